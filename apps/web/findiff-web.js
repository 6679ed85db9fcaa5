// The page around the game (apps/web/WebFrontEnd.cpp). It starts every
// download the title needs at once (the code, compiled while it streams, and
// the title's package), loads the saves from IndexedDB, starts the game, then
// fetches the other screens' pictures and the sounds; a level's pictures come
// when the game asks for them. Every package is checked against the length
// and SHA-256 the build wrote down before it is used or kept in the browser's
// cache. The page also keeps the canvas filling the page at the device's
// pixel ratio, forwards pointers, keys, history back and the page's
// visibility, and copies the saves back to IndexedDB after every flush.
//
// Page options (for tests): ?fixed (every frame steps 1/60 s), ?hold=N (stop
// stepping after frame N until findiff.holdAt(0)), ?scene=NAME (first scene),
// ?lang=CODE (the page's language, one of kTexts).
//
// While the viewport stands upright (taller than wide) the game waits in the
// background, as on a hidden page, under the asset tool's "turn your device"
// picture; the picture comes with the title's package, so it shows over the
// loader too.
'use strict';

(function () {
  // The page's words, one entry a language; Chinese unless asked otherwise.
  const kTexts = {
    zh: {
      code: 'zh',
      htmlLang: 'zh-CN',
      title: '四季找不同',
      turnDevice: '请把设备横过来',
      loading: '正在加载…',
      loadingPictures: '正在加载图片…',
      bytesLeft: (megabytes) => '还剩 ' + megabytes + ' MB',
      failed: '下载失败，请检查网络后重试。',
      cannotStart: '游戏无法启动。',
      retry: '重试',
      back: '返回',
      fullscreen: '全屏',
      brokenSavesTitle: '存档无法读取',
      brokenSaves: '之前的存档已损坏，已另存一份。游戏将从头开始。',
    },
    en: {
      code: 'en',
      htmlLang: 'en',
      title: 'Seasons: Spot the Difference',
      turnDevice: 'Rotate your device',
      loading: 'Loading…',
      loadingPictures: 'Loading pictures…',
      bytesLeft: (megabytes) => megabytes + ' MB to go',
      failed: 'The download failed. Check your connection and try again.',
      cannotStart: 'The game cannot start.',
      retry: 'Try again',
      back: 'Back',
      fullscreen: 'Full screen',
      brokenSavesTitle: 'Saves unreadable',
      brokenSaves: 'Your old saves were damaged and have been set aside. The game starts afresh.',
    },
  };
  const params = new URLSearchParams(location.search);
  // The browser's language, passed to the game as a desktop's LANG is; the game's
  // rule: English when it is English, else Chinese; a stored choice wins (read with the saves).
  const systemLanguage = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  const languageOf = (locale) => (/^en(?:[-_.@]|$)/i.test(locale) ? 'en' : 'zh');
  let language = languageOf(systemLanguage);
  const forcedTexts = kTexts[params.get('lang')];
  let texts = forcedTexts || kTexts[language];
  const options = {
    fixedStep: params.has('fixed'),
    holdAt: Number(params.get('hold') || 0),
    scene: params.get('scene') || '',
  };
  const boot = window.findiffBoot;
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const statusLine = document.getElementById('status');
  const detailLine = document.getElementById('detail');
  const bar = document.querySelector('#progress > div');
  const retryButton = document.getElementById('retry');
  const backButton = document.getElementById('back');
  const fullscreenButton = document.getElementById('fullscreen');
  const turnCover = document.getElementById('turn');
  const turnPicture = document.getElementById('turn-picture');
  const turnWords = document.getElementById('turn-words');

  const kAssets = '/assets';
  const kData = '/data';
  const kCache = 'findiff-files';
  const kTouchPhase = {began: 0, moved: 1, ended: 2, cancelled: 3};
  // Level packages kept in the file system at once (the browser's cache keeps them all).
  const kInstalledLevels = 24;

  // What tests and curious developers can read: window.findiff.
  const state = {
    frame: 0,              // frames the game has stepped
    drawn: 0,              // frames drawn (a held game draws without stepping)
    started: false,
    log: [],
    bytesFetched: 0,       // bytes of packages and code read from the network (unpacked)
    packages: {},          // name -> 'loading' | 'ready' | 'failed'
    savesRequested: 0,     // flushes the game made
    savesCompleted: 0,     // of them, copied to IndexedDB
    firstFrameAt: 0,       // ms since navigation when the game drew its first frame
    frameTimes: [],        // ms of the game's code in each recent frame
    failures: [],          // what could not be downloaded, and why
    marks: {script: performance.now()},  // ms since navigation: this script, the code compiled, the runtime, the title's package
  };

  // Every text the page shows, in the language of `texts`; a shown loader is written again.
  function showTexts() {
    document.documentElement.lang = texts.htmlLang;
    document.title = texts.title;
    retryButton.textContent = texts.retry;
    backButton.textContent = texts.back;
    fullscreenButton.title = texts.fullscreen;
    fullscreenButton.setAttribute('aria-label', texts.fullscreen);
    turnWords.textContent = texts.turnDevice;
    turnPicture.alt = texts.turnDevice;
    showTurnPicture();
    if (!shownTask) return;
    if (shownTask.failed) statusLine.textContent = texts[shownTask.failure];
    else updateProgress(shownTask);
  }

  // The game's language became `code` (the stored choice, read at start or after the title's switch).
  function useLanguage(code) {
    language = code;
    if (forcedTexts) return;
    texts = kTexts[code];
    showTexts();
  }

  // ---- the loader -----------------------------------------------------------

  // What the loader shows: one foreground task at a time (the start, or a
  // level's pictures the game waits for); background downloads show nothing.
  let shownTask = null;

  function megabytes(bytes) { return (bytes / 1e6).toFixed(bytes < 1e7 ? 1 : 0); }

  function showTask(task) {
    shownTask = task;
    loading.hidden = false;
    loading.classList.toggle('over-game', task.overGame);
    statusLine.textContent = texts[task.words];
    bar.parentElement.hidden = false;
    retryButton.hidden = true;
    backButton.hidden = !task.onBack;
    updateProgress(task);
  }

  function updateProgress(task) {
    if (task !== shownTask || task.failed) return;
    const {received, total} = task.progress();
    const fraction = total ? Math.min(1, received / total) : 0;
    bar.style.width = Math.round(fraction * 100) + '%';
    statusLine.textContent = texts[task.words] + ' ' + Math.floor(fraction * 100) + '%';
    detailLine.textContent = total ? texts.bytesLeft(megabytes(Math.max(0, total - received))) : '';
  }

  // `failure`: the name of the words that say what failed.
  function showFailure(task, failure, retry) {
    task.failed = true;
    task.failure = failure;
    shownTask = task;
    loading.hidden = false;
    loading.classList.toggle('over-game', task.overGame);
    statusLine.textContent = texts[failure];
    detailLine.textContent = '';
    bar.parentElement.hidden = true;
    retryButton.hidden = false;
    backButton.hidden = !task.onBack;
    retryButton.onclick = () => { retryButton.hidden = true; retry(); };
  }

  function hideTask(task) {
    if (task !== shownTask) return;
    shownTask = null;
    loading.hidden = true;
  }

  backButton.addEventListener('click', () => leaveDownload());

  // Back while the game waits for a download: the game stays where it was
  // (its waiter is dropped); the download goes on into the cache.
  function leaveDownload() {
    const task = shownTask;
    if (!task || !task.onBack) return false;
    hideTask(task);
    task.onBack();
    canvas.focus();
    return true;
  }

  // ---- verified downloads ---------------------------------------------------

  class BadDownload extends Error {}

  let cachePromise = null;
  function fileCache() {
    if (!cachePromise) cachePromise = (self.caches ? caches.open(kCache) : Promise.reject(new Error('no Cache API'))).catch(() => null);
    return cachePromise;
  }

  async function sha256Hex(bytes) {
    if (!(self.crypto && crypto.subtle)) return null;  // not a secure context: the length is still checked
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
  }

  // The bytes of `entry` ({file, size, sha256}) from the cache or the network;
  // `onBytes(n)` hears of every chunk. A body of the wrong length or hash is
  // refused and never cached. `stream`, when given, also gets the body as it
  // comes (the code is compiled while it downloads).
  // The bytes of `entry` ({file, size, sha256}) from the cache or the network;
  // `onBytes(n)` hears of every chunk. A body of the wrong length or hash is
  // refused and never cached (a wrong copy in the cache is dropped and fetched
  // again). `stream`, when given, also gets the body as it comes (the code is
  // compiled while it downloads).
  async function fetchVerified(url, entry, {signal, onBytes = () => {}, stream = null} = {}) {
    const cache = await fileCache();
    const kept = cache && await cache.match(url).catch(() => null);
    if (kept) {
      try {
        return await readVerified(url, entry, kept, {onBytes, stream, fromCache: true});
      } catch (error) {
        if (!(error instanceof BadDownload)) throw error;
        console.warn('findiff: the kept copy of ' + url + ' is wrong; fetching it again');
        await cache.delete(url).catch(() => {});
      }
    }
    const response = await fetch(url, {signal});
    if (!response.ok) throw new BadDownload(url + ': HTTP ' + response.status);
    const bytes = await readVerified(url, entry, response, {onBytes, stream, fromCache: false});
    if (cache) {
      const type = url.endsWith('.wasm') ? 'application/wasm' : url.endsWith('.js') ? 'text/javascript' : 'application/octet-stream';
      cache.put(url, new Response(bytes, {headers: {'Content-Type': type}})).catch(() => {});
    }
    return bytes;
  }

  async function readVerified(url, entry, response, {onBytes, stream, fromCache}) {
    let body = response.body;
    if (stream) {
      const [mine, theirs] = body.tee();
      body = mine;
      stream(new Response(theirs, {headers: {'Content-Type': 'application/wasm'}}));
    }
    const reader = body.getReader();
    const bytes = new Uint8Array(entry.size);
    let length = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      if (length + value.length > entry.size) {
        reader.cancel().catch(() => {});
        throw new BadDownload(url + ': longer than ' + entry.size + ' bytes');
      }
      bytes.set(value, length);
      length += value.length;
      if (!fromCache) state.bytesFetched += value.length;
      onBytes(value.length);
    }
    if (length !== entry.size) throw new BadDownload(url + ': ' + length + ' of ' + entry.size + ' bytes');
    const digest = await sha256Hex(bytes);
    if (digest !== null && digest !== entry.sha256) throw new BadDownload(url + ': its contents are not the ones the build made');
    return bytes;
  }

  // ---- asset packages -------------------------------------------------------

  let catalogue = {packages: Object.assign({}, boot.packages)};
  let catalogueLoaded = null;          // the whole packages.json, fetched beside the start
  const downloads = new Map();         // name -> {promise, received, size, controller}
  const installed = new Map();         // name -> list of paths
  const levelUse = [];                 // installed level packages, least recently used first
  let runtimeReady = false;
  const arrived = new Map();           // name -> bytes that came before the file system was there

  function packageUrl(name) { return 'packages/' + catalogue.packages[name].file; }

  function install(name, bytes) {
    const FS = Module.FS;
    const paths = [];
    for (const [path, offset, length] of catalogue.packages[name].files) {
      const full = kAssets + '/' + path;
      FS.mkdirTree(full.substring(0, full.lastIndexOf('/')));
      FS.writeFile(full, bytes.subarray(offset, offset + length));
      paths.push(full);
    }
    installed.set(name, paths);
    state.packages[name] = 'ready';
    if (name.includes('-')) levelUse.push(name);
    if (name === 'sounds') Module._findiff_sounds_arrived();
  }

  function uninstall(name) {
    for (const path of installed.get(name) || []) {
      try { Module.FS.unlink(path); } catch (e) { /* already gone */ }
    }
    installed.delete(name);
    delete state.packages[name];
  }

  // Only the level packages used last stay in the file system; those `keep` needs stay too.
  function trimLevels(keep) {
    for (const name of keep) {
      const at = levelUse.indexOf(name);
      if (at >= 0) { levelUse.splice(at, 1); levelUse.push(name); }
    }
    while (levelUse.length > kInstalledLevels && !keep.includes(levelUse[0])) uninstall(levelUse.shift());
  }

  // The download of one package, shared by everyone who asks for it; installed when it arrives.
  function download(name) {
    let job = downloads.get(name);
    if (job) return job;
    const entry = catalogue.packages[name];
    job = {received: 0, size: entry.size, controller: new AbortController(), listeners: new Set()};
    state.packages[name] = 'loading';
    job.promise = fetchVerified(packageUrl(name), entry, {
      signal: job.controller.signal,
      onBytes: (n) => { job.received += n; for (const listener of job.listeners) listener(); },
    }).then((bytes) => {
      keepTurnPictures(name, bytes);
      if (runtimeReady) install(name, bytes);
      else arrived.set(name, bytes);
    }, (error) => {
      downloads.delete(name);  // asked again, it starts again
      state.packages[name] = 'failed';
      state.failures.push(name + ': ' + error.message);
      throw error;
    });
    downloads.set(name, job);
    return job;
  }

  // Every named package installed; a task's progress counts their bytes.
  function packagesTask(names, task) {
    const jobs = names.filter((name) => !installed.has(name)).map(download);
    task.progress = () => jobs.reduce((sum, job) => ({received: sum.received + job.received, total: sum.total + job.size}),
                                      {received: 0, total: 0});
    for (const job of jobs) job.listeners.add(() => updateProgress(task));
    task.stop = () => { for (const job of jobs) job.controller.abort(); };
    return Promise.all(jobs.map((job) => job.promise));
  }

  async function knownPackages(names) {
    if (names.every((name) => catalogue.packages[name])) return names;
    await catalogueLoaded;
    return names.filter((name) => {
      if (catalogue.packages[name]) return true;
      console.warn('findiff: no package "' + name + '"; going on without it');
      return false;
    });
  }

  // The game asks for packages (request 0: in the background, nobody waits).
  async function fetchPackages(asked, request) {
    const ready = () => { if (request) Module._findiff_package_ready(request); };
    let names;
    try {
      names = await knownPackages(asked);
    } catch (error) {
      names = asked.filter((name) => catalogue.packages[name]);
    }
    trimLevels(names);
    if (names.every((name) => installed.has(name))) return ready();
    if (!request) {
      for (const name of names) if (!installed.has(name)) download(name).promise.catch(() => {});
      return;
    }
    const task = {words: 'loadingPictures', overGame: true, left: false};
    task.onBack = () => { task.left = true; Module._findiff_package_cancelled(request); };
    const attempt = () => {
      task.failed = false;
      const done = packagesTask(names, task);
      showTask(task);
      done.then(() => {
        if (task.left) return;
        hideTask(task);
        trimLevels(names);
        ready();
      }, (error) => {
        console.warn('findiff: cannot download the pictures: ' + error.message);
        task.stop();
        if (!task.left) showFailure(task, 'failed', attempt);
      });
    };
    attempt();
  }

  // ---- the viewport standing upright ----------------------------------------

  const kTurnPicture = /^(?:lang\/([^/]+)\/)?turnDevice\.png$/;
  const turnPictures = {};  // language -> the picture's object URL, as its package brings it
  let upright = false;

  // A package's copies of the "turn your device" picture: the shared one is Chinese's.
  function keepTurnPictures(name, bytes) {
    for (const [path, offset, length] of catalogue.packages[name].files) {
      const found = kTurnPicture.exec(path);
      if (!found) continue;
      const code = found[1] || 'zh';
      if (turnPictures[code]) URL.revokeObjectURL(turnPictures[code]);
      turnPictures[code] = URL.createObjectURL(new Blob([bytes.subarray(offset, offset + length)], {type: 'image/png'}));
    }
    showTurnPicture();
  }

  // The picture in the page's language (the Chinese one until its own comes); the words alone before any.
  function showTurnPicture() {
    const url = turnPictures[texts.code] || turnPictures.zh;
    if (url && turnPicture.getAttribute('src') !== url) turnPicture.src = url;
    turnPicture.hidden = !url;
    turnWords.hidden = !!url;
  }

  function followOrientation() {
    const nowUpright = window.innerHeight > window.innerWidth;
    if (nowUpright === upright) return;
    upright = nowUpright;
    turnCover.hidden = !upright;
    if (upright) cancelPresses();  // the cover takes the fingers from here on
    if (state.started) Module._findiff_set_upright(upright ? 1 : 0);
  }

  // ---- saves on IndexedDB ---------------------------------------------------

  let syncing = false;
  let syncAgain = false;

  function syncSaves() {
    syncing = true;
    const upTo = state.savesRequested;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn('findiff: cannot copy the saves to IndexedDB: ' + error);
      else state.savesCompleted = Math.max(state.savesCompleted, upTo);
      if (syncAgain) { syncAgain = false; syncSaves(); }
    });
  }

  // After every flush: a flush is done once its copy to IndexedDB has completed.
  function persistSaves() {
    // The title's language switch stores the choice and flushes it at once.
    const stored = storedLanguage();
    if (stored && languageOf(stored) !== language) useLanguage(languageOf(stored));
    state.savesRequested += 1;
    if (syncing) syncAgain = true;
    else syncSaves();
  }

  window.addEventListener('beforeunload', (event) => {
    if (state.savesCompleted < state.savesRequested) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  // ---- canvas size ----------------------------------------------------------

  let fittedRatio = 0;

  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    fittedRatio = ratio;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    if (state.started) Module._findiff_resize(width, height);
  }


  // ---- input ----------------------------------------------------------------

  const pointers = new Map();  // pointerId -> the game's touch id
  let nextTouchId = 1;

  function canvasPixels(event) {
    const box = canvas.getBoundingClientRect();
    return [(event.clientX - box.left) * canvas.width / box.width,
            (event.clientY - box.top) * canvas.height / box.height];
  }

  function sendTouch(phase, id, event) {
    const [x, y] = event ? canvasPixels(event) : [0, 0];
    Module._findiff_touch(phase, id, x, y);
  }

  // Presses that began before the page was hidden or covered never get their release.
  function cancelPresses() {
    for (const id of pointers.values()) sendTouch(kTouchPhase.cancelled, id, null);
    pointers.clear();
  }

  function attachInput() {
    canvas.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'mouse' && event.button !== 0) return;
      const id = nextTouchId++;
      pointers.set(event.pointerId, id);
      canvas.setPointerCapture(event.pointerId);
      canvas.focus();
      sendTouch(kTouchPhase.began, id, event);
      event.preventDefault();
    });
    canvas.addEventListener('pointermove', (event) => {
      const id = pointers.get(event.pointerId);
      if (id !== undefined) sendTouch(kTouchPhase.moved, id, event);
    });
    const finish = (phase) => (event) => {
      const id = pointers.get(event.pointerId);
      if (id === undefined) return;
      pointers.delete(event.pointerId);
      sendTouch(phase, id, event);
    };
    canvas.addEventListener('pointerup', finish(kTouchPhase.ended));
    canvas.addEventListener('pointercancel', finish(kTouchPhase.cancelled));

    window.addEventListener('keydown', (event) => {
      if (event.repeat || upright) return;  // the game waits under the cover
      const back = event.key === 'Escape' || event.key === 'Backspace';
      if (!loading.hidden) {
        if (back && leaveDownload()) event.preventDefault();
        return;
      }
      if (back) Module._findiff_key(0);
      else if (event.key === 'F1' || event.key === 'ContextMenu') Module._findiff_key(1);
      else return;
      event.preventDefault();
    });

    // The browser's back (a phone's Back key) is the game's Back: one entry of
    // history stays pushed for it to take.
    history.pushState({findiff: true}, '');
    window.addEventListener('popstate', () => {
      history.pushState({findiff: true}, '');
      if (upright) return;
      if (loading.hidden) Module._findiff_key(0);
      else leaveDownload();
    });

    document.addEventListener('visibilitychange', () => {
      if (document.hidden) cancelPresses();
      Module._findiff_set_hidden(document.hidden ? 1 : 0);
    });

    window.addEventListener('resize', fitCanvas);

    const root = document.documentElement;
    if (!root.requestFullscreen) fullscreenButton.hidden = true;
    let hideTimer = 0;
    const showFullscreenButton = () => {
      fullscreenButton.classList.add('shown');
      clearTimeout(hideTimer);
      hideTimer = setTimeout(() => fullscreenButton.classList.remove('shown'), 4000);
    };
    document.addEventListener('pointermove', (event) => { if (event.pointerType === 'mouse') showFullscreenButton(); });
    document.addEventListener('pointerdown', showFullscreenButton);
    showFullscreenButton();
    fullscreenButton.addEventListener('click', () => {
      if (document.fullscreenElement) document.exitFullscreen();
      else root.requestFullscreen().catch(() => {});
      canvas.focus();
    });
  }

  // ---- start ----------------------------------------------------------------
  // ---- start ----------------------------------------------------------------

  // The player's stored choice (the game's user storage, a property list), '' when none.
  function storedLanguage() {
    try {
      const saved = Module.FS.readFile(kData + '/UserDefault.xml', {encoding: 'utf8'});
      const found = /<key>language<\/key>\s*<string>([^<]*)<\/string>/.exec(saved);
      return found ? found[1] : '';
    } catch (e) {
      return '';  // no saves yet
    }
  }

  // The packages of a language's own pictures: none for Chinese (the shared ones).
  function languagePackages(code, shared) {
    return code === 'zh' ? [] : shared.map((name) => name + '_' + code).filter((name) => catalogue.packages[name]);
  }

  function startGame() {
    fitCanvas();
    attachInput();
    state.started = Module.ccall('findiff_start', 'number', ['number', 'number', 'number', 'string', 'string'],
                                 [canvas.width, canvas.height, options.fixedStep ? 1 : 0, options.scene,
                                  systemLanguage]) === 1;
    if (!state.started) {
      showFailure(startTask, 'cannotStart', () => location.reload());
      return;
    }
    if (options.holdAt) Module._findiff_hold_at(options.holdAt);
    if (upright) Module._findiff_set_upright(1);
    hideTask(startTask);
    canvas.focus();
    if (Module._findiff_saves_set_aside())
      Module.ccall('findiff_message_box', null, ['string', 'string'], [texts.brokenSaves, texts.brokenSavesTitle]);
  }

  // After the title is up: the other screens' pictures and the sounds, then the worker that keeps the site offline.
  function afterTitle() {
    for (const name of ['interface', ...languagePackages(language, ['interface']), 'sounds'])
      download(name).promise.catch(() => {});
    if (navigator.serviceWorker && location.protocol !== 'file:')
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn('findiff: no offline copy: ' + error.message));
  }

  const startTask = {words: 'loading', overGame: false, progress: () => ({received: 0, total: 0})};

  // Every download the title needs starts at once: the code (compiled as it
  // streams) and the title's package; the catalogue of the rest comes beside them.
  function start() {
    const code = boot.code;
    let codeReceived = 0;
    const controller = new AbortController();
    let compiled = null;
    const codeBytes = (n) => { codeReceived += n; updateProgress(startTask); };
    const wasm = fetchVerified(code.wasm.file, code.wasm, {
      signal: controller.signal,
      onBytes: codeBytes,
      stream: (response) => { compiled = WebAssembly.compileStreaming(response); compiled.catch(() => {}); },
    }).then(() => compiled).then((module) => { state.marks.compiled = performance.now(); return module; });
    const title = packagesTask(['title'], {}).then(() => { state.marks.title = performance.now(); });
    const titleJobs = [downloads.get('title')].filter((job) => job);
    // The browser's language's title pictures start at once; a stored choice read with the saves may add them.
    const languageTitle = (code) => {
      const jobs = languagePackages(code, ['title']).map(download);
      for (const job of jobs) {
        if (titleJobs.includes(job)) continue;
        titleJobs.push(job);
        job.listeners.add(() => updateProgress(startTask));
      }
      return Promise.all(jobs.map((job) => job.promise));
    };
    startTask.progress = () => titleJobs.reduce((sum, job) => ({received: sum.received + job.received, total: sum.total + job.size}),
                                                {received: codeReceived, total: code.wasm.size + code.js.size});
    for (const job of titleJobs) job.listeners.add(() => updateProgress(startTask));
    languageTitle(language).catch(() => {});
    showTask(startTask);
    catalogueLoaded = fetchVerified(boot.catalogue.file, boot.catalogue).then((bytes) => {
      catalogue = JSON.parse(new TextDecoder().decode(bytes));
    });
    catalogueLoaded.catch((error) => console.warn('findiff: ' + error.message));

    // One failure stops the others, and their progress no longer touches the loader.
    const failed = (error) => {
      console.warn('findiff: ' + error.message);
      state.failures.push(error.message);
      controller.abort();
      for (const job of titleJobs) job.controller.abort();
      showFailure(startTask, 'failed', () => location.reload());
    };
    wasm.catch(failed);
    title.catch(failed);

    window.Module = {
      canvas: canvas,
      print: (text) => { state.log.push(text); console.log(text); },
      printErr: (text) => { state.log.push(text); console.warn(text); },
      instantiateWasm: (imports, receive) => {
        wasm.then((module) => WebAssembly.instantiate(module, imports)).then((instance) => receive(instance), () => {});
        return {};
      },
      preRun: [() => {
        // The saves are read only after IndexedDB's copy is in place; the title's package likewise.
        const FS = Module.FS;
        FS.mkdir(kData);
        FS.mount(Module.IDBFS, {}, kData);
        Module.addRunDependency('saves');
        FS.syncfs(true, (error) => {
          if (error) console.warn('findiff: cannot read the saves from IndexedDB: ' + error);
          const stored = storedLanguage();
          useLanguage(stored ? languageOf(stored) : language);
          Module.addRunDependency('language');
          languageTitle(language).then(() => Module.removeRunDependency('language'), failed);
          Module.removeRunDependency('saves');
        });
        Module.addRunDependency('title');
        title.then(() => Module.removeRunDependency('title'), () => {});
      }],
      onRuntimeInitialized: () => {
        state.marks.runtime = performance.now();
        runtimeReady = true;
        for (const [name, bytes] of arrived) install(name, bytes);
        arrived.clear();
        Module.findiff = {fetchPackages, persistSaves, frameDrawn};
        startGame();
      },
    };
    // The code's script, checked like the rest (and so kept for offline starts).
    fetchVerified(code.js.file, code.js, {signal: controller.signal, onBytes: codeBytes}).then((bytes) => {
      const script = document.createElement('script');
      script.src = URL.createObjectURL(new Blob([bytes], {type: 'text/javascript'}));
      document.body.appendChild(script);
    }).catch(failed);
  }

  // Each frame's time in the game's code (step, draw list, WebGL calls), the last 240 kept.
  function frameDrawn(frame, milliseconds) {
    if (!state.firstFrameAt) {
      state.firstFrameAt = performance.now();
      afterTitle();
    }
    // A new pixel ratio (zoom, another screen) does not fire a resize everywhere.
    if ((window.devicePixelRatio || 1) !== fittedRatio) fitCanvas();
    state.frame = frame;
    state.drawn += 1;
    state.frameTimes.push(milliseconds);
    if (state.frameTimes.length > 240) state.frameTimes.shift();
  }

  window.findiff = {
    state,
    holdAt: (frame) => Module._findiff_hold_at(frame),
    textureCount: () => Module._findiff_texture_count(),
    // The texture cache's pictures, by name.
    textureNames: () => {
      const from = state.log.length;
      Module._findiff_log_textures();
      return state.log.slice(from).filter((line) => line.startsWith('"')).map((line) => line.split('"')[1]);
    },
    readFile: (path) => Module.FS.readFile(path, {encoding: 'utf8'}),
    installedPackages: () => Array.from(installed.keys()),
    // What the running screen shows, in canvas pixels ("screen Play window 1136x640 pair 1/3 found 0/5 ...").
    stateLine: () => Module.ccall('findiff_state_line', 'string', [], []),
  };

  showTexts();
  followOrientation();
  window.addEventListener('resize', followOrientation);
  start();
})();
