// The page around the game (apps/web/WebFrontEnd.cpp): downloads the code and
// the start package with a progress bar, loads the saves from IndexedDB,
// starts the game, keeps the canvas filling the page at the device's pixel
// ratio, forwards pointers, keys, history back and the page's visibility, fetches a
// season's package when the game asks for it and copies the saves back to
// IndexedDB after every flush.
//
// Page options (for tests): ?fixed (every frame steps 1/60 s), ?hold=N (stop
// stepping after frame N until findiff.holdAt(0)), ?scene=NAME (first scene).
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const options = {
    fixedStep: params.has('fixed'),
    holdAt: Number(params.get('hold') || 0),
    scene: params.get('scene') || '',
  };
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const statusLine = document.getElementById('status');
  const bar = document.querySelector('#progress > div');
  const retryButton = document.getElementById('retry');
  const fullscreenButton = document.getElementById('fullscreen');

  const kAssets = '/assets';
  const kData = '/data';
  const kTouchPhase = {began: 0, moved: 1, ended: 2, cancelled: 3};

  // What tests and curious developers can read: window.findiff.
  const state = {
    frame: 0,              // frames the game has stepped
    drawn: 0,              // frames drawn (a held game draws without stepping)
    started: false,
    log: [],
    bytesFetched: 0,
    packages: {},          // name -> 'loading' | 'ready' | 'failed'
    savesRequested: 0,     // flushes the game made
    savesCompleted: 0,     // of them, copied to IndexedDB
    firstFrameAt: 0,       // ms since navigation when the game drew its first frame
    frameTimes: [],        // ms of the game's code in each recent frame
  };

  function showProgress(text, fraction) {
    loading.hidden = false;
    retryButton.hidden = true;
    statusLine.textContent = text;
    bar.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
  }

  function showFailure(text, retry) {
    loading.hidden = false;
    statusLine.textContent = text;
    retryButton.hidden = false;
    retryButton.onclick = () => { retryButton.hidden = true; retry(); };
  }

  // Fetches several files, reporting the bytes received against their total.
  async function fetchAll(urls, onProgress) {
    const responses = await Promise.all(urls.map(async (url) => {
      const response = await fetch(url);
      if (!response.ok) throw new Error(url + ': ' + response.status);
      return response;
    }));
    const totals = responses.map((r) => Number(r.headers.get('X-Uncompressed-Length') || r.headers.get('Content-Length') || 0));
    const total = totals.reduce((a, b) => a + b, 0);
    let received = 0;
    return Promise.all(responses.map(async (response) => {
      const reader = response.body.getReader();
      const chunks = [];
      let length = 0;
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        chunks.push(value);
        length += value.length;
        received += value.length;
        state.bytesFetched += value.length;
        if (total) onProgress(received / total);
      }
      const bytes = new Uint8Array(length);
      let at = 0;
      for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
      return bytes;
    }));
  }

  // ---- asset packages -------------------------------------------------------

  let catalogue = null;         // packages.json
  let seasonPackage = null;     // the one fetched-on-demand package kept in memory
  const installed = new Map();  // name -> list of paths

  function install(name, bytes) {
    const FS = Module.FS;
    const entry = catalogue.packages[name];
    const paths = [];
    for (const [path, offset, length] of entry.files) {
      const full = kAssets + '/' + path;
      FS.mkdirTree(full.substring(0, full.lastIndexOf('/')));
      FS.writeFile(full, bytes.subarray(offset, offset + length));
      paths.push(full);
    }
    installed.set(name, paths);
    state.packages[name] = 'ready';
  }

  function uninstall(name) {
    for (const path of installed.get(name) || []) {
      try { Module.FS.unlink(path); } catch (e) { /* already gone */ }
    }
    installed.delete(name);
    delete state.packages[name];
  }

  function packageUrl(name) { return 'packages/' + catalogue.packages[name].file; }

  // The game asks for a package (a season's pictures) before it reads it.
  function fetchPackage(name, request) {
    const ready = () => Module._findiff_package_ready(request);
    if (installed.has(name)) return ready();
    if (!catalogue.packages[name]) {
      console.warn('findiff: no package "' + name + '"; going on without it');
      return ready();
    }
    state.packages[name] = 'loading';
    showProgress('Loading the pictures…', 0);
    fetchAll([packageUrl(name)], (f) => showProgress('Loading the pictures…', f)).then(([bytes]) => {
      // Only one season's pictures stay in memory; the game frees their decoded copies itself.
      if (seasonPackage && seasonPackage !== name) uninstall(seasonPackage);
      install(name, bytes);
      seasonPackage = name;
      loading.hidden = true;
      ready();
    }).catch((error) => {
      state.packages[name] = 'failed';
      console.warn('findiff: cannot download package "' + name + '": ' + error.message);
      showFailure('The pictures could not be downloaded.', () => fetchPackage(name, request));
    });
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
      if (event.repeat || !loading.hidden) return;
      if (event.key === 'Escape' || event.key === 'Backspace') Module._findiff_key(0);
      else if (event.key === 'F1' || event.key === 'ContextMenu') Module._findiff_key(1);
      else return;
      event.preventDefault();
    });

    // The browser's back (a phone's Back key) is the game's Back: one entry of
    // history stays pushed for it to take.
    history.pushState({findiff: true}, '');
    window.addEventListener('popstate', () => {
      history.pushState({findiff: true}, '');
      if (loading.hidden) Module._findiff_key(0);
    });

    document.addEventListener('visibilitychange', () => {
      if (document.hidden) {
        // Presses that began before the page was hidden never get their release.
        for (const id of pointers.values()) sendTouch(kTouchPhase.cancelled, id, null);
        pointers.clear();
      }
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

  function startGame() {
    fitCanvas();
    attachInput();
    state.started = Module.ccall('findiff_start', 'number', ['number', 'number', 'number', 'string'],
                                 [canvas.width, canvas.height, options.fixedStep ? 1 : 0, options.scene]) === 1;
    if (!state.started) {
      showFailure('The game could not start (see the console).', () => location.reload());
      return;
    }
    if (options.holdAt) Module._findiff_hold_at(options.holdAt);
    loading.hidden = true;
    canvas.focus();
  }

  async function boot() {
    showProgress('Loading…', 0);
    const listing = await fetch('packages/packages.json');
    if (!listing.ok) throw new Error('packages.json: ' + listing.status);
    catalogue = await listing.json();
    const [wasm, start] = await fetchAll(['findiff.wasm', packageUrl('start')], (f) => showProgress('Loading…', f));

    window.Module = {
      wasmBinary: wasm,
      canvas: canvas,
      print: (text) => { state.log.push(text); console.log(text); },
      printErr: (text) => { state.log.push(text); console.warn(text); },
      preRun: [() => {
        // The saves are read only after IndexedDB's copy is in place.
        const FS = Module.FS;
        FS.mkdir(kData);
        FS.mount(Module.IDBFS, {}, kData);
        Module.addRunDependency('saves');
        FS.syncfs(true, (error) => {
          if (error) console.warn('findiff: cannot read the saves from IndexedDB: ' + error);
          Module.removeRunDependency('saves');
        });
      }],
      onRuntimeInitialized: () => {
        install('start', start);
        Module.findiff = {fetchPackage, persistSaves, frameDrawn};
        startGame();
      },
    };
    const script = document.createElement('script');
    script.src = 'findiff.js';
    script.onerror = () => showFailure('The game could not be downloaded.', () => location.reload());
    document.body.appendChild(script);
  }

  // Each frame's time in the game's code (step, draw list, WebGL calls), the last 240 kept.
  function frameDrawn(frame, milliseconds) {
    if (!state.firstFrameAt) state.firstFrameAt = performance.now();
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
  };

  boot().catch((error) => {
    console.warn('findiff: ' + error.message);
    showFailure('The game could not be downloaded.', () => location.reload());
  });
})();
