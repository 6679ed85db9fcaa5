// The browser game on a phone's network: headless Chromium with the network
// throttled through the DevTools protocol, the site served by apps/web/serve.py.
//
//   NODE_PATH=build-web/webtest/node_modules node bench/web/web_bench.js \
//       --site build-web/site-release [--runs 3] [--work /tmp/web-bench]
//
// Measures, each first visit on a fresh profile:
//   - the bytes sent before the title's first frame (goal: at most 1 MB)
//   - the first title frame at 1.6 Mbit/s and at 10 Mbit/s, 150 ms round trip
//     (goals: 6 s and 1.5 s)
//   - from tapping Classic level 1 to its pictures on screen, at 10 Mbit/s (goal: 2 s)
//   - a second visit's first title frame (goal: 0.5 s)
//   - with the network off (the server gone too): the title and level 1, played before
// Prints one line per figure (the median of the runs) and writes screenshots
// of the loader to the work folder.
'use strict';

const fs = require('fs');
const path = require('path');
const {serve} = require('../../tests/web/serve_site');
const puppeteer = require('puppeteer-core');

const args = {runs: '3', work: '/tmp/web-bench'};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const runs = Number(args.runs);
const kView = {width: 568, height: 320, deviceScaleFactor: 2, hasTouch: true, isMobile: true};
const kNetworks = {
  slow: {label: '1.6 Mbit/s, 150 ms', latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8},
  fast: {label: '10 Mbit/s, 150 ms', latency: 150, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8},
};

async function throttle(page, network) {
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  await client.send('Network.emulateNetworkConditions', {offline: false, ...network, label: undefined});
  return client;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function waitFor(page, fn, arg, timeout = 120000) {
  await page.waitForFunction(fn, {timeout, polling: 'raf'}, arg);
}

// In the page: the bytes sent (compressed) for the page and every file whose download ended by `time`.
function bytesBefore(time) {
  const [navigation] = performance.getEntriesByType('navigation');
  return performance.getEntriesByType('resource').filter((e) => e.responseEnd <= time)
    .reduce((sum, e) => sum + e.transferSize, navigation ? navigation.transferSize : 0);
}

async function tap(page, x, y) { await page.touchscreen.tap(x / 2, y / 2); }

// Title -> seasons -> modes -> Classic's stages -> the first stage's level grid, waiting as a player would.
async function toLevelGrid(page) {
  await waitFor(page, () => window.findiff.state.packages.interface === 'ready');
  await sleep(300);
  await tap(page, 568, 355);
  await sleep(900);
  await tap(page, 568, 320);
  await waitFor(page, () => window.findiff.state.packages.season1 === 'ready');
  await sleep(900);
  await tap(page, 250, 305);
  await sleep(900);
  await tap(page, 568, 320);
  await sleep(1200);
}

// From the tap on level 1 to its pictures drawn (the play scene holds them and has drawn a frame since).
async function tapLevelOne(page) {
  const before = await page.evaluate(() => performance.now());
  await tap(page, 178, 196);
  await waitFor(page, () => window.findiff.textureNames().filter((n) => n.includes('imageResource/1')).length >= 2);
  const shown = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now()))));
  return shown - before;
}

async function firstVisit(browser, address, network, shotAt) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(kView);
  await throttle(page, network);
  const navigation = page.goto(address);
  if (shotAt) {
    await sleep(shotAt.after);
    await page.screenshot({path: shotAt.file});
  }
  await navigation;
  await waitFor(page, () => window.findiff && window.findiff.state.firstFrameAt > 0);
  const firstFrame = await page.evaluate(() => window.findiff.state.firstFrameAt);
  const bytes = await page.evaluate(bytesBefore, firstFrame);
  return {context, page, firstFrame, bytes};
}

async function main() {
  fs.mkdirSync(args.work, {recursive: true});
  const chromium = ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find((p) => fs.existsSync(p));
  const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  let {server, address} = await serve(args.site);
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args: flags});
  const figures = {};
  const note = (name, value) => { (figures[name] = figures[name] || []).push(value); };
  try {
    for (let run = 0; run < runs; ++run) {
      const slow = await firstVisit(browser, address, kNetworks.slow,
                                    run === 0 ? {after: 1500, file: path.join(args.work, 'loader-slow-1.5s.png')} : null);
      note('bytes before the title (MB)', slow.bytes / 1e6);
      note('first title frame, ' + kNetworks.slow.label + ' (s)', slow.firstFrame / 1000);
      await slow.context.close();

      const fast = await firstVisit(browser, address, kNetworks.fast,
                                    run === 0 ? {after: 500, file: path.join(args.work, 'loader-fast-0.5s.png')} : null);
      note('first title frame, ' + kNetworks.fast.label + ' (s)', fast.firstFrame / 1000);
      if (run === 0) console.log('first visit marks (ms): ' + JSON.stringify(await fast.page.evaluate(() => window.findiff.state.marks)));
      await toLevelGrid(fast.page);
      const held = tapLevelOne(fast.page);
      if (run === 0) {
        await sleep(250);
        await fast.page.screenshot({path: path.join(args.work, 'loader-level-0.25s.png')});
      }
      note('tap on Classic level 1 to its pictures, ' + kNetworks.fast.label + ' (s)', (await held) / 1000);
      await sleep(1500);  // the service worker has the site by now

      // The second visit: the same profile, the same network.
      await fast.page.goto(address);
      await waitFor(fast.page, () => window.findiff && window.findiff.state.firstFrameAt > 0);
      note('second visit first title frame, ' + kNetworks.fast.label + ' (s)',
           (await fast.page.evaluate(() => window.findiff.state.firstFrameAt)) / 1000);
      if (run === 0) console.log('second visit marks (ms): ' + JSON.stringify(await fast.page.evaluate(() => window.findiff.state.marks)));

      if (run === runs - 1) {
        // The network off, the server gone: the title and level 1 come up.
        const client = await fast.page.createCDPSession();
        await client.send('Network.enable');
        await client.send('Network.emulateNetworkConditions', {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
        server.kill();
        await fast.page.goto(address).catch(() => {});
        await waitFor(fast.page, () => window.findiff && window.findiff.state.firstFrameAt > 0, null, 30000);
        const title = await fast.page.evaluate(() => window.findiff.state.firstFrameAt);
        await fast.page.screenshot({path: path.join(args.work, 'title-offline.png')});
        await toLevelGrid(fast.page);
        const level = await tapLevelOne(fast.page);
        await sleep(600);
        await fast.page.screenshot({path: path.join(args.work, 'level-offline.png')});
        console.log(`offline: the title at ${(title / 1000).toFixed(2)} s, level 1's pictures ${(level / 1000).toFixed(2)} s after the tap`);
      }
      await fast.context.close();
    }
  } finally {
    await browser.close();
    server.kill();
  }
  for (const [name, values] of Object.entries(figures))
    console.log(`${name}: median ${median(values).toFixed(2)} (${values.map((v) => v.toFixed(2)).join(', ')})`);
  console.log('screenshots in ' + args.work);
}

main().catch((error) => {
  console.error(error.stack);
  process.exit(1);
});
