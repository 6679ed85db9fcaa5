// The game in headless Chromium, served as scripts/web serves it: the title
// screen drawn as the software renderer draws the same moment, a tap journey
// through the season chooser, the mode menu, the stage chooser and the level
// grid into a Classic level, a difference found by tapping it (and its
// outline seen), then a reload that keeps the saves and the audio switches.
//
//   node browser_test.js --site DIR --findiff PROGRAM --compare FRAME_COMPARE --work DIR
//
// The page runs at a device pixel ratio of 2 (568 x 320 CSS pixels, a
// 1136 x 640 drawing buffer), so every tap also crosses the CSS-to-buffer
// conversion. Exit 0 when every check holds, 1 otherwise, 77 when Chromium
// or puppeteer-core is missing (ctest reports a skip).
'use strict';

const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');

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

function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(__dirname, '../../apps/web/serve.py'), site, '--port', '0'],
                         {stdio: ['ignore', 'pipe', 'inherit']});
    server.stdout.on('data', (data) => {
      const found = /open (http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(data));
      if (found) resolve({server, address: found[1]});
    });
    server.on('exit', (code) => reject(new Error('the server stopped (' + code + ')')));
  });
}

async function launch() {
  const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromium, headless: true, args: flags});
}

class Game {
  constructor(page) { this.page = page; }

  state() { return this.page.evaluate(() => window.findiff && window.findiff.state); }

  async waitFor(fn, what, timeout = 30000, arg = null) {
    try {
      await this.page.waitForFunction(fn, {timeout, polling: 50}, arg);
      return true;
    } catch (error) {
      return check(false, 'in time: ' + what);
    }
  }

  async frames(count) {
    const now = (await this.state()).frame;
    await this.waitFor((target) => window.findiff.state.frame >= target, count + ' more frames', 30000, now + count);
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

// In the page: the largest cluster of pixels where the right picture differs
// from the left one (the same place half the buffer width to the left), as a
// box in drawing-buffer pixels over the right picture.
function findDifference(png) {
  return new Promise((resolve) => {
    const image = new Image();
    image.onload = () => {
      const c = document.createElement('canvas');
      c.width = image.width; c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      const {data, width, height} = g.getImageData(0, 0, c.width, c.height);
      const half = width / 2;
      const cell = 8;
      const columns = Math.ceil(half / cell), rows = Math.ceil(height / cell);
      const counts = new Int32Array(columns * rows);
      // Inside the pictures only: below the top bar and above the bottom one.
      const top = Math.round(height * 0.14), bottom = Math.round(height * 0.86);
      for (let y = top; y < bottom; ++y)
        for (let x = Math.round(width * 0.08); x < half - 8; ++x) {
          const a = (y * width + x) * 4, b = a + half * 4;
          const delta = Math.max(Math.abs(data[a] - data[b]), Math.abs(data[a + 1] - data[b + 1]), Math.abs(data[a + 2] - data[b + 2]));
          if (delta > 40) counts[Math.floor(y / cell) * columns + Math.floor(x / cell)] += 1;
        }
      let best = -1;
      for (let i = 0; i < counts.length; ++i) if (counts[i] > 6 && (best < 0 || counts[i] > counts[best])) best = i;
      if (best < 0) return resolve(null);
      // Grow the box over neighbouring busy cells.
      const seen = new Uint8Array(counts.length);
      const queue = [best];
      seen[best] = 1;
      let x0 = 1e9, y0 = 1e9, x1 = -1, y1 = -1, total = 0;
      while (queue.length) {
        const i = queue.pop();
        const cx = i % columns, cy = Math.floor(i / columns);
        x0 = Math.min(x0, cx); x1 = Math.max(x1, cx); y0 = Math.min(y0, cy); y1 = Math.max(y1, cy);
        total += counts[i];
        for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
          const nx = cx + dx, ny = cy + dy, j = ny * columns + nx;
          if (nx < 0 || ny < 0 || nx >= columns || ny >= rows || seen[j] || counts[j] < 2) continue;
          seen[j] = 1;
          queue.push(j);
        }
      }
      resolve({x: half + x0 * cell, y: y0 * cell, width: (x1 - x0 + 1) * cell, height: (y1 - y0 + 1) * cell, pixels: total});
    };
    image.src = 'data:image/png;base64,' + png;
  });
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

    // 1. The title screen, held at its frame, against the software renderer.
    const started = Date.now();
    await page.goto(address + '?fixed&hold=' + kTitleFrame);
    await game.waitFor((frame) => window.findiff && window.findiff.state.frame >= frame, 'the title screen', 60000, kTitleFrame);
    const firstFrame = (await game.state()).firstFrameAt;
    console.log(`info navigation to the first frame: ${Math.round(firstFrame)} ms; ${(bytes / 1e6).toFixed(2)} MB before the title ` +
                `(${Date.now() - started} ms in all)`);
    await game.hideControls(true);
    await game.screenshot(shot('title-web.png'));
    await game.hideControls(false);
    let agree = true;
    try {
      console.log('info ' + execFileSync(args.compare, [reference, shot('title-web.png')], {encoding: 'utf8'}).trim().split('\n')[0]);
    } catch (error) {
      agree = false;
      console.log('info ' + String(error.stdout || error.message).trim());
    }
    check(agree, 'the title screen in WebGL matches the software renderer\'s frame ' + kTitleFrame);
    const titleMusic = await game.music();
    check(/cover\.mp3$/.test(titleMusic.path || '') && titleMusic.volume === 1, 'the title music plays through Web Audio');
    await page.evaluate(() => window.findiff.holdAt(0));

    // 2. The music switch off: the music stops and the switch is saved.
    await game.frames(10);
    await game.tap(80, 62);
    await game.frames(10);
    check((await game.music()).volume === 0, 'the music switch silences the music');
    await game.savesSettled();
    check((await game.storedValues() || {}).BackgroundMusicMute === 'true', 'the music switch is in the saves');

    // 3. Title -> season chooser -> (the season's package) -> mode menu -> stage chooser -> level grid -> level 1.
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
    await game.screenshot(shot('levels-web.png'));
    const texturesBeforePlay = await page.evaluate(() => window.findiff.textureCount());
    await game.tap(178, 196);
    await game.frames(180);
    const inPlay = await game.screenshot(shot('play-web.png'));

    // 4. Find a difference by comparing the two pictures, tap it, see its outline.
    const box = await page.evaluate(findDifference, inPlay);
    if (check(box !== null, 'a difference is visible between the two pictures')) {
      console.log('info difference at ' + JSON.stringify(box));
      await game.tap(box.x + box.width / 2, box.y + box.height / 2);
      await game.frames(20);
      const found = await game.screenshot(shot('found-web.png'));
      const changed = await page.evaluate(changedPixels, [inPlay, found, box, 24]);
      check(changed > 60, `the found difference is outlined (${changed} pixels changed around it)`);
    }
    const frameTimes = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      let last = performance.now();
      const step = (now) => { times.push(now - last); last = now; if (times.length < 120) requestAnimationFrame(step); else resolve(times); };
      requestAnimationFrame(step);
    }));
    frameTimes.sort((a, b) => a - b);
    console.log(`info frame time in play: median ${frameTimes[60].toFixed(1)} ms, 95th percentile ${frameTimes[114].toFixed(1)} ms`);
    check((await page.evaluate(() => window.findiff.textureCount())) > texturesBeforePlay, 'the play scene holds its pictures');

    // 5. A reload right after the saves settle keeps them, and the music switch with them.
    await game.savesSettled();
    const saved = await game.storedValues();
    await page.reload();
    await game.waitFor(() => window.findiff && window.findiff.state.frame >= 30, 'the title screen after the reload', 60000);
    const reloaded = await game.storedValues();
    check(reloaded !== null && JSON.stringify(reloaded) === JSON.stringify(saved),
          'the saves after the reload are the ones flushed before it (' + Object.keys(saved || {}).length + ' values)');
    const musicAfter = await game.music();
    check(/cover\.mp3$/.test(musicAfter.path || '') && musicAfter.volume === 0, 'the music stays silenced after the reload');
    await game.screenshot(shot('title-after-reload-web.png'));

    // 6. A wider window letterboxes the same design area.
    await page.setViewport({width: 700, height: 320, deviceScaleFactor: kRatio, hasTouch: true});
    await game.frames(5);
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    check(size[0] === 1400 && size[1] === 640, 'the canvas follows the page at the pixel ratio (' + size.join('x') + ')');
    const wide = await game.screenshot(shot('wide-web.png'));
    const [bar, middle] = await page.evaluate(pixelsAt, [wide, [[30, 320], [700, 320]]]);
    check(bar.every((v) => v < 8) && middle.some((v) => v > 40), 'the design area is letterboxed at the sides');

    check(errors.length === 0, 'no script errors on the page' + (errors.length ? ': ' + errors.join('; ') : ''));
  } finally {
    await browser.close();
    server.kill();
  }
}

run().then(() => {
  console.log(failures.length ? `${failures.length} checks failed` : 'every check passed');
  process.exit(failures.length ? 1 : 0);
}, (error) => {
  console.log('FAIL ' + error.stack);
  process.exit(1);
});
