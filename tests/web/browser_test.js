// The game in headless Chromium, served as scripts/web serves it: the title
// screen drawn as the software renderer draws the same moment, a tap journey
// through the season chooser, the mode menu, the stage chooser and the level
// grid into a Classic level, played to its end by tapping where the game's
// state line puts each live difference (the first find's outline seen), then
// a reload that keeps the saves and the audio switches; viewport changes and
// an upright viewport in a level.
// Chromium speaks Chinese here (--lang=zh-CN), the game's own language; one
// part switches to English on the title and plays a level in it after a reload.
//
//   node browser_test.js --site DIR --findiff PROGRAM --compare FRAME_COMPARE --work DIR
//
// The page runs at a device pixel ratio of 2 (568 x 320 CSS pixels, a
// 1136 x 640 drawing buffer), so every tap also crosses the CSS-to-buffer
// conversion. Exit 0 when every check holds, 1 otherwise, 77 when Chromium
// or puppeteer-core is missing (ctest reports a skip).
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const {serve} = require('./serve_site');

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];

const kRatio = 2;
const kView = {width: 568, height: 320};
const kBuffer = {width: kView.width * kRatio, height: kView.height * kRatio};
const kTitleFrame = 90;

let puppeteer;
try {
  puppeteer = require('puppeteer-core');
} catch (error) {
  console.log('SKIP: puppeteer-core is not installed (scripts/build --web installs it)');
  process.exit(77);
}
const chromium = ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find((p) => fs.existsSync(p));
if (!chromium) {
  console.log('SKIP: no Chromium on this machine');
  process.exit(77);
}

if (!fs.existsSync(path.join(args.site || '', 'index.html'))) {
  console.log('SKIP: ' + args.site + ' has no index.html (scripts/build --web makes it)');
  process.exit(77);
}

const failures = [];
function check(condition, what) {
  console.log((condition ? 'ok   ' : 'FAIL ') + what);
  if (!condition) failures.push(what);
  return condition;
}

// The page's script errors, if any, are named in the failure.
function checkNoScriptErrors(errors, what) {
  check(errors.length === 0, what + (errors.length ? ': ' + errors.join('; ') : ''));
}

async function launch() {
  const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
                 '--lang=zh-CN', '--accept-lang=zh-CN'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromium, headless: true, args: flags});
}

class Game {
  constructor(page) { this.page = page; }

  state() { return this.page.evaluate(() => window.findiff && window.findiff.state); }

  // The play scene's pair, finds, seconds, pause and where to tap, from the game's state line; null elsewhere.
  async playState() { return playStateOf(await this.page.evaluate(() => window.findiff.stateLine())); }

  async waitFor(fn, what, timeout = 30000, arg = null) {
    try {
      await this.page.waitForFunction(fn, {timeout, polling: 50}, arg);
      return true;
    } catch (error) {
      return check(false, 'in time: ' + what);
    }
  }

  // Waits until `count` more frames have been drawn.
  async frames(count) {
    const now = (await this.state()).drawn;
    await this.waitFor((target) => window.findiff.state.drawn >= target, count + ' more frames', 30000, now + count);
  }

  // Taps the drawing-buffer pixel (x, y) with a finger.
  async tap(x, y) { await this.page.touchscreen.tap(x / kRatio, y / kRatio); }

  async screenshot(file) {
    const data = await this.page.screenshot({path: file, captureBeyondViewport: false});
    return Buffer.from(data).toString('base64');
  }

  savesSettled() {
    return this.waitFor(() => window.findiff.state.savesRequested > 0 &&
                              window.findiff.state.savesCompleted === window.findiff.state.savesRequested,
                        'the saves copied to IndexedDB');
  }

  storedValues() {
    return this.page.evaluate(() => {
      try {
        const text = window.findiff.readFile('/data/UserDefault.xml');
        const values = {};
        for (const m of text.matchAll(/<key>([^<]*)<\/key>\s*<(integer|string)>([^<]*)<\/\2>|<key>([^<]*)<\/key>\s*<(true|false)\/>/g))
          if (m[1] !== undefined) values[m[1]] = m[3]; else values[m[4]] = m[5];
        return values;
      } catch (e) { return null; }
    });
  }

  // The music asked for and its volume, as the Web Audio backend holds them.
  music() {
    return this.page.evaluate(() => Module.webAudio && {path: Module.webAudio.music.path, volume: Module.webAudio.musicGain.gain.value});
  }

  // The page's own controls (the fullscreen button) out of the way of a comparison.
  hideControls(hidden) {
    return this.page.evaluate((h) => { document.getElementById('fullscreen').style.visibility = h ? 'hidden' : ''; }, hidden);
  }
}

// In the page: which pictures the game opens from now on, in window.openedFiles.
function watchOpenedFiles() {
  const FS = Module.FS, open = FS.open;
  window.openedFiles = [];
  FS.open = function (path, flags, ...rest) {
    // Files opened for reading only: the page writes the packages it installs (the next level's too).
    const reading = flags === undefined || flags === 'r' || (typeof flags === 'number' && (flags & 3) === 0);
    if (typeof path === 'string' && reading) window.openedFiles.push(path);
    return open.call(this, path, flags, ...rest);
  };
}

// In the page: the RGB of a screenshot at each [x, y].
function pixelsAt([png, points]) {
  return new Promise((resolve) => {
    const image = new Image();
    image.onload = () => {
      const c = document.createElement('canvas');
      c.width = image.width; c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      resolve(points.map(([x, y]) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3))));
    };
    image.src = 'data:image/png;base64,' + png;
  });
}

// In the page: how many pixels of `box` (grown by `margin`) changed between two screenshots.
function changedPixels([before, after, box, margin]) {
  const load = (png) => new Promise((resolve) => {
    const image = new Image();
    image.onload = () => {
      const c = document.createElement('canvas');
      c.width = image.width; c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      resolve(g.getImageData(0, 0, c.width, c.height));
    };
    image.src = 'data:image/png;base64,' + png;
  });
  return Promise.all([load(before), load(after)]).then(([a, b]) => {
    let changed = 0;
    for (let y = Math.max(0, box.y - margin); y < Math.min(a.height, box.y + box.height + margin); ++y)
      for (let x = Math.max(0, box.x - margin); x < Math.min(a.width, box.x + box.width + margin); ++x) {
        const i = (y * a.width + x) * 4;
        if (Math.max(Math.abs(a.data[i] - b.data[i]), Math.abs(a.data[i + 1] - b.data[i + 1]), Math.abs(a.data[i + 2] - b.data[i + 2])) > 40) ++changed;
      }
    return changed;
  });
}

// Compares two screenshots with the desktop tests' frame comparison; true when they agree.
function framesAgree(expected, actual) {
  try {
    console.log('info ' + execFileSync(args.compare, [expected, actual], {encoding: 'utf8'}).trim().split('\n')[0]);
    return true;
  } catch (error) {
    console.log('info ' + String(error.stdout || error.message).trim());
    return false;
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : 0;
}

async function run() {
  const work = args.work;
  fs.rmSync(work, {recursive: true, force: true});
  fs.mkdirSync(work, {recursive: true});
  const shot = (name) => path.join(work, name);

  // The software renderer's frame of the same moment, from the headless runner.
  const reference = shot('title-software.png');
  execFileSync(args.findiff, ['--headless', '--frames', String(kTitleFrame), '--size', kBuffer.width + 'x' + kBuffer.height,
                              '--data-dir', path.join(work, 'headless-data'), '--screenshot', reference + '@' + kTitleFrame],
               {stdio: 'ignore'});

  const {server, address} = await serve(args.site);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({...kView, deviceScaleFactor: kRatio, hasTouch: true, isMobile: false});
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    let bytes = 0;
    const client = await page.createCDPSession();
    await client.send('Network.enable');
    client.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
    const game = new Game(page);
    const logged = (text) => page.evaluate((t) => window.findiff.state.log.some((line) => line.includes(t)), text);

    // 1. The title screen, held at its frame, against the software renderer;
    //    then again after the WebGL context was lost and given back.
    await page.goto(address + '?fixed&hold=' + kTitleFrame);
    await game.waitFor((frame) => window.findiff && window.findiff.state.frame >= frame, 'the title screen', 60000, kTitleFrame);
    const firstFrame = (await game.state()).firstFrameAt;
    const beforeTitle = await page.evaluate(bytesBefore, firstFrame);
    console.log(`info navigation to the first frame: ${Math.round(firstFrame)} ms; ${(beforeTitle / 1e6).toFixed(2)} MB sent before the title`);
    await checkStreamedStart(page, firstFrame);
    await game.hideControls(true);
    await game.screenshot(shot('title-web.png'));
    check(framesAgree(reference, shot('title-web.png')), `the title screen in WebGL matches the software renderer's frame ${kTitleFrame}`);
    await page.evaluate(() => { window.lostContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context'); window.lostContext.loseContext(); });
    await game.waitFor(() => window.findiff.state.log.some((l) => l.includes('WebGL context is lost')), 'the context loss noticed');
    await page.evaluate(() => window.lostContext.restoreContext());
    await game.waitFor(() => window.findiff.state.log.some((l) => l.includes('WebGL context is back')), 'the context restored');
    await game.frames(5);
    await game.screenshot(shot('title-restored-web.png'));
    check(framesAgree(reference, shot('title-restored-web.png')), 'the title screen is drawn the same on the restored context');
    await game.hideControls(false);
    const titleMusic = await game.music();
    check(/cover\.mp3$/.test(titleMusic.path || '') && titleMusic.volume === 1, 'the title music plays through Web Audio');
    await page.evaluate(() => window.findiff.holdAt(0));

    // 2. The music switch off: the music falls silent and the switch is saved.
    await game.frames(10);
    await game.tap(80, 62);
    await game.frames(10);
    check((await game.music()).volume === 0, 'the music switch silences the music');
    await game.savesSettled();
    check((await game.storedValues() || {}).BackgroundMusicMute === 'true', 'the music switch is in the saves');

    // 3. The page hidden and shown again: the game goes to the background and comes back.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', {value: h, configurable: true});
      Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await game.frames(3);
    check(await logged('web: the page is hidden') && (await page.evaluate(() => Module.webAudio.music.paused)),
          'a hidden page sends the game to the background (music paused)');
    await setHidden(false);
    await game.frames(3);
    check(await logged('web: the page is shown again') && !(await page.evaluate(() => Module.webAudio.music.paused)),
          'a shown page brings it back (music resumed)');

    // 4. Title -> season chooser -> (the season's package) -> mode menu -> stage chooser -> level grid -> level 1.
    await game.tap(568, 355);
    await game.frames(90);
    await game.screenshot(shot('seasons-web.png'));
    const bytesBeforeSeason = bytes;
    await game.tap(568, 320);
    await game.waitFor(() => window.findiff.state.packages.season1 === 'ready', 'the spring package downloaded', 60000);
    console.log(`info the spring package: ${((bytes - bytesBeforeSeason) / 1e6).toFixed(2)} MB downloaded`);
    await game.frames(90);
    await game.screenshot(shot('modes-web.png'));
    await game.tap(250, 305);
    await game.frames(90);
    await game.tap(568, 320);
    await game.frames(90);
    const gridBefore = await game.screenshot(shot('levels-web.png'));
    const texturesBeforePlay = await page.evaluate(() => window.findiff.textureCount());
    await game.tap(178, 196);
    await game.waitFor(() => / taps yes /.test(window.findiff.stateLine()), 'the level takes taps', 30000);
    const inPlay = await game.screenshot(shot('play-web.png'));
    const texturesInPlay = await page.evaluate(() => window.findiff.textureCount());
    check(texturesInPlay > texturesBeforePlay, `the play scene holds its pictures (${texturesBeforePlay} -> ${texturesInPlay} textures)`);
    const playFrames = (await game.state()).frameTimes.slice(-120);
    console.log(`info frame time in play (the game's code per frame): median ${median(playFrames).toFixed(2)} ms, ` +
                `largest ${Math.max(...playFrames).toFixed(2)} ms`);

    // 5. Tap each live difference where the game's state line says one is, pair
    //    after pair, until the level ends; each tap finds one, and the first one's outline is seen.
    let pairs = 0, finds = 0, misses = 0;
    for (let taps = 0; taps < 60; ++taps) {
      const state = await game.playState();
      if (!state) break;  // the level is over
      if (!state.takesTaps || !state.diff.length) {  // "great", then the next pair
        await game.frames(30);
        continue;
      }
      if (state.found === 0) ++pairs;
      const [x, y] = state.diff;
      await game.tap(x, y);
      await game.frames(20);
      const after = await game.playState();
      if (after && after.pair === state.pair && after.found !== state.found + 1) ++misses;
      else ++finds;
      if (finds !== 1 || misses) continue;
      const picture = await game.screenshot(shot('found-web.png'));
      const changed = await page.evaluate(changedPixels, [inPlay, picture, {x: x - 30, y: y - 30, width: 60, height: 60}, 12]);
      check(changed > 60 && after.seconds >= state.seconds - 1, `the found difference is outlined (${changed} pixels changed around it) and costs no time`);
    }
    check(pairs >= 1 && misses === 0, `every tap where the state line puts a difference finds one (${finds} finds in ${pairs} pairs, ${misses} missed)`);
    console.log(`info ${pairs} pairs played`);
    await game.frames(300);
    await game.screenshot(shot('cleared-web.png'));
    // The home button leaves the play scene, which lets its pictures go.
    await game.tap(568, 570);
    await game.frames(120);
    await game.screenshot(shot('after-play-web.png'));
    const held = (await page.evaluate(() => window.findiff.textureNames())).filter((name) => name.includes('imageResource'));
    check(held.length === 0, `the pair's pictures are released when the play scene leaves (${held.join(', ') || 'none left'})`);

    // 6. A reload right after the saves settle keeps them: the cleared level and the music switch.
    await game.savesSettled();
    const saved = await game.storedValues();
    check(Number((saved || {}).star_5_1_1_1 || 0) >= 1, 'the cleared level\'s stars are saved (' + (saved || {}).star_5_1_1_1 + ')');
    await page.reload();
    await game.waitFor(() => window.findiff && window.findiff.state.frame >= 30, 'the title screen after the reload', 60000);
    await page.evaluate(() => window.findiff.holdAt(0));  // the reloaded address holds at the title frame too
    const again = await page.evaluate(() => ({fetched: window.findiff.state.bytesFetched, worker: !!navigator.serviceWorker.controller}));
    check(again.fetched === 0 && again.worker,
          `a reload starts from the browser's cache under the service worker (${again.fetched} bytes of code and packages downloaded)`);
    const reloaded = await game.storedValues();
    check(reloaded !== null && JSON.stringify(reloaded) === JSON.stringify(saved),
          'the saves after the reload are the ones flushed before it (' + Object.keys(saved || {}).length + ' values)');
    const musicAfter = await game.music();
    check(/cover\.mp3$/.test(musicAfter.path || '') && musicAfter.volume === 0, 'the music stays silenced after the reload');
    await game.screenshot(shot('title-after-reload-web.png'));
    // The level grid shows level 2 open now.
    await game.tap(568, 355);
    await game.frames(90);
    await game.tap(568, 320);
    await game.waitFor(() => window.findiff.state.packages.season1 === 'ready', 'the spring package downloaded again', 60000);
    await game.frames(90);
    await game.tap(250, 305);
    await game.frames(90);
    await game.tap(568, 320);
    await game.frames(90);
    const gridAfter = await game.screenshot(shot('levels-after-reload-web.png'));
    const secondCard = {x: 290, y: 150, width: 86, height: 96};
    const opened = await page.evaluate(changedPixels, [gridBefore, gridAfter, secondCard, 0]);
    check(opened > 500, `level 2's card opens after the reload (${opened} pixels changed)`);

    // Escape is Back: the level grid goes back to the stage chooser.
    const logFrom = (await game.state()).log.length;
    await page.keyboard.press('Escape');
    await game.frames(60);
    check(await page.evaluate((from) => window.findiff.state.log.slice(from).some((l) => l.includes('createInstance:ChooseGuanka')), logFrom),
          'Escape goes back from the level grid to the stage chooser');
    await game.screenshot(shot('back-web.png'));

    // The browser's back is Back too: the stage chooser goes back to the mode menu.
    const historyFrom = (await game.state()).log.length;
    await page.goBack();
    await game.frames(60);
    check(await page.evaluate((from) => window.findiff.state.log.slice(from).some((l) => l.includes('createInstance:MenuLayer')), historyFrom) &&
          page.url().startsWith(address), 'the browser\'s back goes back from the stage chooser to the mode menu, on the same page');

    // The fullscreen button takes the page to fullscreen and back.
    await page.click('#fullscreen');
    await game.waitFor(() => document.fullscreenElement !== null, 'fullscreen', 5000);
    await page.click('#fullscreen');
    await game.waitFor(() => document.fullscreenElement === null, 'fullscreen left', 5000);

    // 7. A wider window widens the design area (320 points high, no bars); another pixel ratio resizes the buffer.
    await page.setViewport({width: 700, height: 320, deviceScaleFactor: kRatio, hasTouch: true});
    await game.frames(5);
    const canvasSize = () => page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    let size = await canvasSize();
    check(size[0] === 1400 && size[1] === 640, 'the canvas follows the page at the pixel ratio (' + size.join('x') + ')');
    const wide = await game.screenshot(shot('wide-web.png'));
    const [bar, middle] = await page.evaluate(pixelsAt, [wide, [[30, 320], [700, 320]]]);
    check(bar.some((v) => v > 40) && middle.some((v) => v > 40), 'the design area reaches the left edge: no bar');
    await page.setViewport({width: 700, height: 320, deviceScaleFactor: 1, hasTouch: true});
    await game.frames(5);
    size = await canvasSize();
    check(size[0] === 700 && size[1] === 320, 'a new pixel ratio alone gives a new drawing buffer (' + size.join('x') + ')');

    checkNoScriptErrors(errors, 'no script errors on the page');

    for (const part of [brokenDownloadsAtStart, levelDownloads, brokenSaves, englishAfterReload, viewportChanges]) {
      const began = Date.now();
      await part(browser, address, shot);
      console.log(`info ${part.name}: ${((Date.now() - began) / 1000).toFixed(1)} s`);
    }

    // 8. Offline (Chromium's offline emulation, the server gone too): the title and level 1, played before, come up.
    await page.setViewport({...kView, deviceScaleFactor: kRatio, hasTouch: true});
    await page.setOfflineMode(true);
    server.kill();
    await page.goto(address + '?fixed');
    await game.waitFor(() => window.findiff && window.findiff.state.frame >= 30, 'the title screen offline', 60000);
    await game.screenshot(shot('title-offline-web.png'));
    await journeyToGrid(game);
    await game.tap(178, 196);
    await game.frames(180);
    await game.screenshot(shot('play-offline-web.png'));
    const offline = await page.evaluate(() => ({
      pictures: window.findiff.textureNames().filter((name) => name.includes('imageResource/1')).length,
      failures: window.findiff.state.failures}));
    check(offline.pictures >= 2 && offline.failures.length === 0,
          `offline, level 1 plays with its pictures (${offline.pictures} of its pictures drawn; ${offline.failures.join('; ') || 'no failed download'})`);
  } finally {
    await browser.close();
    server.kill();
  }
}

// In the page: the bytes that came over the network (as sent, compressed)
// for the page and every file whose download ended by `time`.
function bytesBefore(time) {
  const [navigation] = performance.getEntriesByType('navigation');
  return performance.getEntriesByType('resource').filter((e) => e.responseEnd <= time)
    .reduce((sum, e) => sum + e.transferSize, navigation ? navigation.transferSize : 0);
}

// The start is streamed: the code and the title's package download side by
// side, the code compiled from its stream; the sounds and the other screens'
// pictures are asked for only once the title is up.
async function checkStreamedStart(page, firstFrame) {
  const entries = await page.evaluate(() => performance.getEntriesByType('resource')
    .map((e) => ({name: e.name, start: e.startTime, end: e.responseEnd})));
  const find = (pattern) => entries.find((e) => pattern.test(e.name));
  const wasm = find(/findiff\.[0-9a-f]{16}\.wasm$/), title = find(/title\.[0-9a-f]{16}\.pack$/);
  const sounds = find(/sounds\.[0-9a-f]{16}\.pack$/), screens = find(/interface\.[0-9a-f]{16}\.pack$/);
  check(wasm && title && wasm.start < title.end && title.start < wasm.end, 'the code and the title\'s package download side by side');
  check(sounds && screens && sounds.start >= firstFrame && screens.start >= firstFrame,
        'the sounds and the other screens\' pictures are asked for after the title\'s first frame');
  check(await page.evaluate(() => window.findiff.state.log.every((l) => !/streaming|falling back/i.test(l))),
        'the code compiles from its stream (no fallback logged)');
}

// The journey from the title to the mode menu, and on to Classic's first stage's level grid.
async function journeyToModes(game) {
  await game.tap(568, 355);
  await game.frames(90);
  await game.tap(568, 320);
  await game.waitFor(() => window.findiff.state.packages.season1 === 'ready', 'the spring season file', 60000);
  await game.frames(90);
}

async function journeyToGrid(game) {
  await journeyToModes(game);
  await game.tap(250, 305);
  await game.frames(90);
  await game.tap(568, 320);
  await game.frames(90);
}

// A fresh profile's page whose requests the test may hold, fail or answer
// itself (the service worker is bypassed so every request is seen).
async function controlledPage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({...kView, deviceScaleFactor: kRatio, hasTouch: true, isMobile: false});
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  const rules = [];
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('request', (request) => {
    const rule = rules.find((r) => r.pattern.test(request.url()));
    if (rule) rule.action(request); else request.continue().catch(() => {});
  });
  const control = {
    page, context, errors, game: new Game(page),
    // Requests matching `pattern` wait until released.
    hold(pattern) {
      const waiting = [];
      const rule = {pattern, action: (request) => waiting.push(request)};
      rules.push(rule);
      return {waiting, release: () => { control.drop(rule); for (const r of waiting) r.continue().catch(() => {}); }};
    },
    // Requests matching `pattern` get `body(theRealBytes)` instead, or fail when it gives null.
    answer(pattern, body) {
      const rule = {pattern, action: (request) => {
        const real = fs.readFileSync(path.join(args.site, new URL(request.url()).pathname));
        const made = body(real);
        if (made === null) request.abort('connectionreset').catch(() => {});
        else request.respond({status: 200, contentType: 'application/octet-stream', body: made}).catch(() => {});
      }};
      rules.push(rule);
      return rule;
    },
    drop(rule) { const at = rules.indexOf(rule); if (at >= 0) rules.splice(at, 1); },
    loader: () => page.evaluate(() => ({
      shown: !document.getElementById('loading').hidden,
      overGame: document.getElementById('loading').classList.contains('over-game'),
      status: document.getElementById('status').textContent,
      detail: document.getElementById('detail').textContent,
      retry: !document.getElementById('retry').hidden,
      back: !document.getElementById('back').hidden})),
    cached: (pattern) => page.evaluate(async (source) => {
      const cache = await caches.open('findiff-files');
      return (await cache.keys()).map((r) => r.url).filter((url) => new RegExp(source).test(url));
    }, pattern.source),
  };
  return control;
}

const kFailed = '下载失败';

// A download that breaks before the title: the code cut off (the connection
// reset, or half its length) or the title's package damaged. The retry stays
// though the other downloads go on or stop, nothing broken is kept, and the
// retry then starts the game.
async function brokenDownloadsAtStart(browser, address, shot) {
  const half = (bytes) => bytes.subarray(0, bytes.length >> 1);
  const garbage = (bytes) => Buffer.alloc(bytes.length, 0x5a);
  const cases = [
    {what: 'the code\'s download reset', pattern: /findiff\.[0-9a-f]{16}\.wasm$/, body: () => null},
    {what: 'the code cut off at half its length', pattern: /findiff\.[0-9a-f]{16}\.wasm$/, body: half},
    {what: 'the title\'s package garbled', pattern: /title\.[0-9a-f]{16}\.pack$/, body: garbage},
  ];
  for (const [index, c] of cases.entries()) {
    const control = await controlledPage(browser);
    const {page, game} = control;
    try {
      const broken = control.answer(c.pattern, c.body);
      // The other big download is still coming when the broken one fails.
      const other = control.hold(c.pattern.source.includes('wasm') ? /title\.[0-9a-f]{16}\.pack$/ : /findiff\.[0-9a-f]{16}\.wasm$/);
      await page.goto(address + '?fixed');
      await game.waitFor((text) => document.getElementById('status').textContent.includes(text), c.what + ': the failure shown', 20000, kFailed);
      other.release();
      await new Promise((resolve) => setTimeout(resolve, 1500));
      const loader = await control.loader();
      if (index === 0) await game.screenshot(shot('loader-failed-web.png'));
      const kept = await control.cached(c.pattern);
      check(loader.shown && loader.retry && loader.status.includes(kFailed) && kept.length === 0 &&
            !(await page.evaluate(() => window.findiff.state.started)),
            `${c.what}: the retry stays while the other download ends, and nothing broken is kept (${loader.status})`);
      control.drop(broken);
      await Promise.all([page.waitForNavigation(), page.click('#retry')]);
      await game.waitFor(() => window.findiff && window.findiff.state.frame >= 10, c.what + ': the retry starts the game', 60000);
      checkNoScriptErrors(control.errors, c.what + ': no script errors');
    } finally {
      await control.context.close();
    }
  }
}

// A level opened before its pictures arrive: a damaged package shows the
// retry (and is not kept), the retry shows the loader over the level grid
// until the pictures come, then play opens. Back leaves a download: Vs's
// pictures still coming, the mode menu stays, and stays once they arrive.
async function levelDownloads(browser, address, shot) {
  const control = await controlledPage(browser);
  const {page, game} = control;
  const level1 = /season1-1\.[0-9a-f]{16}\.pack$/;
  const inPlay = (from) => page.evaluate((f) => window.findiff.state.log.slice(f).some((l) => l.includes('MessageBox') === false && /FindDiffGameHelper: (a pair|no pair)|createInstance:FindDiff/.test(l)) ||
                                                window.findiff.textureNames().some((n) => n.includes('imageResource/')), from);
  try {
    await page.goto(address + '?fixed');
    await game.waitFor(() => window.findiff && window.findiff.state.frame >= 30, 'the title screen (level downloads)', 60000);
    await journeyToGrid(game);

    const garbled = control.answer(level1, (bytes) => Buffer.alloc(bytes.length, 0x33));
    await game.tap(178, 196);
    await game.waitFor((text) => document.getElementById('status').textContent.includes(text), 'a damaged level package refused', 20000, kFailed);
    let loader = await control.loader();
    check(loader.retry && loader.back && loader.overGame && (await control.cached(level1)).length === 0 &&
          (await game.state()).packages['season1-1'] === 'failed',
          'a damaged level package shows the retry and Back over the grid, and is not kept');

    control.drop(garbled);
    const held = control.hold(level1);
    await page.click('#retry');
    await game.waitFor(() => !document.getElementById('loading').hidden && document.getElementById('status').textContent.includes('%'), 'the loader again', 10000);
    await game.frames(10);
    loader = await control.loader();
    await game.screenshot(shot('loader-level-web.png'));
    check(loader.shown && !loader.retry && /正在加载图片… \d+%/.test(loader.status) && /还剩 [\d.]+ MB/.test(loader.detail),
          `the loader shows over the level grid with a percentage and the bytes left (${loader.status} / ${loader.detail})`);
    check(!(await inPlay(0)), 'the level waits for its pictures');
    held.release();
    await game.waitFor(() => document.getElementById('loading').hidden, 'the loader gone once the pictures came', 20000);
    await game.frames(120);
    await game.screenshot(shot('play-after-loader-web.png'));
    check(await page.evaluate(() => window.findiff.textureNames().filter((n) => n.includes('imageResource/1')).length >= 2),
          'then the level plays with its pictures');

    // Back during a download, from the mode menu's Vs (the pictures of three stages).
    await page.goto(address + '?fixed');
    await game.waitFor(() => window.findiff && window.findiff.state.frame >= 30, 'the title screen again', 60000);
    await journeyToModes(game);
    const levels = control.hold(/season1-\d+\.[0-9a-f]{16}\.pack$/);
    const logFrom = (await game.state()).log.length;
    await game.tap(408, 485);
    await game.waitFor(() => !document.getElementById('loading').hidden, 'the loader for Vs', 10000);
    await page.keyboard.press('Escape');
    await game.frames(30);
    loader = await control.loader();
    check(!loader.shown, 'Back leaves the download');
    levels.release();
    await game.waitFor(() => Object.entries(window.findiff.state.packages).filter(([n, s]) => n.startsWith('season1-') && s === 'ready').length >= 60,
                       'Vs\'s pictures downloaded after Back', 60000);
    await game.frames(60);
    await game.screenshot(shot('back-from-download-web.png'));
    const after = await page.evaluate((from) => window.findiff.state.log.slice(from), logFrom);
    check(!after.some((l) => l.includes('FindDiffGameHelper')) && !(await control.loader()).shown,
          'the mode menu stays once the download left with Back ends');
    await page.keyboard.press('Escape');  // Back works on the menu again
    await game.frames(60);
    check(await page.evaluate((from) => window.findiff.state.log.slice(from).some((l) => l.includes('createInstance:ChooseSeason')), logFrom),
          'Back goes back from the mode menu afterwards');
    checkNoScriptErrors(control.errors, 'no script errors on the level downloads\' page');
  } finally {
    await control.context.close();
  }
}

// A save in IndexedDB that cannot be read is set aside and the player is told once, in a message box.
async function brokenSaves(browser, address, shot) {
  const control = await controlledPage(browser);
  const {page, game} = control;
  const told = () => page.evaluate(() => window.findiff.state.log.filter((l) => l.startsWith('MessageBox') && l.includes('存档')).length);
  try {
    await page.goto(address + '?fixed');
    await game.waitFor(() => window.findiff && window.findiff.state.frame >= 10, 'the title screen (saves)', 60000);
    await page.evaluate(() => new Promise((resolve) => {
      Module.FS.writeFile('/data/UserDefault.xml', '<plist><dict><key>coinNumber</key><integer>5');
      Module.FS.syncfs(false, resolve);
    }));
    await page.reload();
    await game.waitFor(() => window.findiff && window.findiff.state.frame >= 60, 'the title screen after the broken save', 60000);
    await game.screenshot(shot('broken-save-web.png'));
    const first = await told();
    const aside = await page.evaluate(() => Module.FS.readdir('/data').filter((n) => n.startsWith('UserDefault.xml.broken-')).length);
    await page.evaluate(() => new Promise((resolve) => Module.FS.syncfs(false, resolve)));
    await page.reload();
    await game.waitFor(() => window.findiff && window.findiff.state.frame >= 60, 'the title screen once more', 60000);
    const second = await told();
    check(first === 1 && aside === 1 && second === 0, `a broken save is set aside and told once (told ${first}, then ${second}; ${aside} set aside)`);
  } finally {
    await control.context.close();
  }
}

// The play scene's state from the game's line of what its screen shows
// (findiff.stateLine()), or null on another screen; pixels are the canvas's.
function playStateOf(line) {
  if (!/^screen Play /.test(line)) return null;
  const field = (pattern) => (pattern.exec(line) || []).slice(1);
  return {pair: Number(field(/ pair (\d+)\//)[0]), found: Number(field(/ found (\d+)\//)[0]),
          seconds: Number(field(/ seconds (-?\d+)/)[0]), paused: field(/ paused (\w+)/)[0] === 'yes',
          takesTaps: field(/ taps (\w+)/)[0] === 'yes', diff: field(/ diff (\d+),(\d+)/).map(Number),
          pause: field(/ pause (\d+),(\d+)/).map(Number)};
}

// Whether a screenshot of the window shows a black bar at each edge (left,
// right, top, bottom): the edge's middle is near black.
async function barsAt(page, png, {width, height}) {
  const edges = [[2, height >> 1], [width - 3, height >> 1], [width >> 1, 2], [width >> 1, height - 3]];
  return (await page.evaluate(pixelsAt, [png, edges])).map((rgb) => Math.max(...rgb) <= 40);
}

// The cover over the game while the viewport stands upright, as the page shows it.
function turnCover(page) {
  return page.evaluate(() => {
    const picture = document.getElementById('turn-picture');
    return {shown: !document.getElementById('turn').hidden, picture: !picture.hidden && picture.complete && picture.naturalWidth > 0,
            src: picture.getAttribute('src')};
  });
}

// A level through viewport changes: two other landscape shapes re-lay it out
// with no bar and the same pair, finds and countdown; an upright viewport
// covers it with the "turn your device" picture and stops its clock, and
// landscape again lets it run on. The picture shows over the start as well.
async function viewportChanges(browser, address, shot) {
  const control = await controlledPage(browser);
  const {page, game} = control;
  const upright = {width: 450, height: 800, deviceScaleFactor: 1, hasTouch: true};
  try {
    await page.setViewport(upright);
    await page.goto(address + '?fixed');
    await game.waitFor(() => window.findiff && window.findiff.state.frame >= 30, 'the game started upright', 60000);
    await game.waitFor(() => document.getElementById('turn-picture').naturalWidth > 0, 'the picture over the start', 10000);
    await game.screenshot(shot('turn-at-start-web.png'));
    let cover = await turnCover(page);
    check(cover.shown && cover.picture && /^blob:/.test(cover.src) && (await page.evaluate(() => Module.webAudio.music.paused)),
          'an upright start shows the "turn your device" picture from the title\'s package, the game waiting (music paused)');

    await page.setViewport({...kView, deviceScaleFactor: kRatio, hasTouch: true, isMobile: false});
    await game.frames(5);
    check(!(await turnCover(page)).shown, 'the picture goes when the viewport lies landscape');
    await journeyToGrid(game);
    await page.evaluate(watchOpenedFiles);
    await game.tap(178, 196);
    await game.waitFor(() => / taps yes /.test(window.findiff.stateLine()), 'the level takes taps', 30000);
    const [x, y] = (await game.playState()).diff;
    await game.tap(x, y);
    await game.frames(20);
    const before = await game.playState();
    const frameBefore = (await game.state()).frame;
    check(before && before.found === 1 && !before.paused,
          `a difference found in the level (${JSON.stringify(before)})`);
    const samePlay = (now, what) => {
      const ran = Math.ceil((now.frame - frameBefore) / 60) + 1;  // the clock may have run on by the frames stepped
      check(now.state && now.state.pair === before.pair && now.state.found === before.found &&
            now.state.seconds <= before.seconds && now.state.seconds >= before.seconds - ran && now.pictures === 1,
            `${what}: the same pair, finds and countdown (${JSON.stringify(now.state)}, ${now.pictures} pair picture opened)`);
    };
    const now = async () => ({state: await game.playState(), frame: (await game.state()).frame,
                              pictures: await page.evaluate(() => new Set(window.openedFiles.filter((p) => /imageResource\/\d+_\d+\./.test(p))).size)});

    for (const size of [{width: 1024, height: 768}, {width: 1600, height: 720}]) {
      const name = size.width + 'x' + size.height;
      await page.setViewport({...size, deviceScaleFactor: 1, hasTouch: true});
      await game.frames(30);
      const picture = await game.screenshot(shot(`turn-play-${name}-web.png`));
      const bars = await barsAt(page, picture, size);
      check(!bars.some((bar) => bar), `at ${name}: no bar at any edge (left, right, top, bottom: ${bars.join(', ')})`);
      samePlay(await now(), 'at ' + name);
    }

    await page.setViewport(upright);
    await game.frames(10);
    const covered = await game.playState();
    await game.frames(180);
    const stillCovered = await game.playState();
    await game.screenshot(shot('turn-upright-web.png'));
    cover = await turnCover(page);
    check(cover.shown && cover.picture && stillCovered.seconds === covered.seconds &&
          (await page.evaluate(() => Module.webAudio.music.paused)),
          `upright: the picture covers the game, its clock and music stand still for 180 frames (${covered.seconds} -> ${stillCovered.seconds} s)`);
    samePlay(await now(), 'upright');

    await page.setViewport({width: 1600, height: 720, deviceScaleFactor: 1, hasTouch: true});
    await game.frames(150);
    const resumed = await game.playState();
    await game.screenshot(shot('turn-back-web.png'));
    check(!(await turnCover(page)).shown && resumed.seconds < stillCovered.seconds && resumed.found === before.found,
          `landscape again: the picture goes and the clock runs on (${stillCovered.seconds} -> ${resumed.seconds} s)`);

    // A level the player paused stays paused through an upright viewport and back.
    const [pauseX, pauseY] = resumed.pause;
    await game.tap(pauseX * kRatio, pauseY * kRatio);  // the canvas is at one pixel per CSS pixel here
    await game.frames(60);
    const paused = await game.playState();
    await page.setViewport(upright);
    await game.frames(30);
    await page.setViewport({width: 1600, height: 720, deviceScaleFactor: 1, hasTouch: true});
    await game.frames(120);
    const stillPaused = await game.playState();
    await game.screenshot(shot('turn-paused-web.png'));
    check(paused.paused && stillPaused.paused && stillPaused.seconds === paused.seconds,
          `a level the player paused stays paused after the viewport stood upright (${JSON.stringify(stillPaused)})`);
    checkNoScriptErrors(control.errors, 'no script errors through the viewport changes');
  } finally {
    await control.context.close();
  }
}

// The title's language switch: the English pictures are downloaded (only
// then, with the loader) and the title opens in English; the choice is stored,
// so after a reload the page fetches the English title pictures before the
// title, and a level plays with English words.
async function englishAfterReload(browser, address, shot) {
  const control = await controlledPage(browser);
  const {page, game} = control;
  const english = () => page.evaluate(() => window.findiff.textureNames().filter((name) => name.includes('lang/en/')));
  try {
    await page.goto(address + '?fixed');
    await game.waitFor(() => window.findiff && window.findiff.state.frame >= 30, 'the title screen (language)', 60000);
    const before = await page.evaluate(() => Object.keys(window.findiff.state.packages));
    check(!before.some((name) => name.endsWith('_en')) && (await english()).length === 0,
          `in Chinese no English picture is downloaded or drawn (${before.join(', ')})`);
    const pageTexts = () => page.evaluate(() => ({title: document.title, lang: document.documentElement.lang,
                                                   retry: document.getElementById('retry').textContent,
                                                   turn: document.getElementById('turn-picture').getAttribute('src')}));
    const chinese = await pageTexts();
    const from = (await game.state()).log.length;
    await game.tap(284, 64);
    await game.waitFor((at) => window.findiff.state.log.slice(at).some((l) => l.includes('createInstance:CoverLayer')),
                       'the title opened again after the switch', 60000, from);
    await game.frames(60);
    const switched = await page.evaluate(() => window.findiff.state.packages);
    check(switched.title_en === 'ready' && switched.interface_en === 'ready' && (await english()).length > 0,
          'the switch downloads the English pictures and the title opens with them');
    const englishTexts = await pageTexts();
    check(chinese.retry === '重试' && chinese.lang === 'zh-CN' && englishTexts.retry === 'Try again' &&
          englishTexts.lang === 'en' && /Spot the Difference/.test(englishTexts.title) && englishTexts.turn !== chinese.turn,
          `the page's own texts and its "turn your device" picture follow the switch at once (${JSON.stringify(englishTexts)})`);
    await page.setViewport({width: 450, height: 800, deviceScaleFactor: 1, hasTouch: true});
    await game.frames(5);
    await game.screenshot(shot('turn-en-web.png'));
    await page.setViewport({...kView, deviceScaleFactor: kRatio, hasTouch: true, isMobile: false});
    await game.frames(5);
    await game.savesSettled();
    check((await game.storedValues() || {}).language === 'en', 'the choice is in the saves');
    await page.reload();
    await game.waitFor(() => window.findiff && window.findiff.state.frame >= 30, 'the English title after the reload', 60000);
    const reloaded = await english();
    check(reloaded.some((name) => name.endsWith('covertitle.png')), `after a reload the title is in English (${reloaded.join(', ')})`);
    await game.screenshot(shot('title-en-web.png'));
    await journeyToGrid(game);
    await game.tap(178, 196);
    await game.frames(180);
    await game.screenshot(shot('play-en-web.png'));
    const inPlay = await page.evaluate(() => ({
      pictures: window.findiff.textureNames().filter((name) => name.includes('imageResource/1')).length,
      english: window.findiff.textureNames().filter((name) => name.includes('lang/en/'))}));
    check(inPlay.pictures >= 2 && inPlay.english.some((name) => /time\.png$/.test(name)),
          `a level plays in English (${inPlay.pictures} of its pictures; ${inPlay.english.join(', ')})`);
    checkNoScriptErrors(control.errors, 'no script errors on the English page');
  } finally {
    await control.context.close();
  }
}

run().then(() => {
  console.log(failures.length ? `${failures.length} checks failed` : 'every check passed');
  process.exit(failures.length ? 1 : 0);
}, (error) => {
  console.log('FAIL ' + error.stack);
  process.exit(1);
});
