// The service worker: keeps the site so that a second visit starts from the
// browser and the game plays offline whatever it fetched before. The page
// (findiff-web.js) puts the code and the packages in the cache itself, once
// their length and hash are checked; their names carry a hash of their
// contents, so a kept copy is always right. The page and the other files
// without a hash are answered from the cache at once and fetched
// again behind it (the next visit gets the new ones); with no copy, or for
// anything else, the network answers.
'use strict';

const kBuild = 'BUILD';
const kShellCache = 'findiff-shell-' + kBuild;
const kFileCache = 'findiff-files';
const kShell = ['./', 'manifest.webmanifest', 'loader.jpg', 'icon-192.png', 'icon-512.png',
                'packages/packages.json'];
// Hashed names: findiff.<hash>.js / .wasm, packages/<name>.<hash>.pack.
const kHashed = /\/(findiff\.[0-9a-f]{16}\.(js|wasm)|packages\/[^/]+\.[0-9a-f]{16}\.pack)$/;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kShellCache).then((cache) => cache.addAll(kShell)).then(() => self.skipWaiting()));
});

// A new build's worker drops the older shells; the hashed files stay (the page drops none it may need).
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('findiff-shell-') && name !== kShellCache).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

function shellKey(url) {
  const path = new URL(url).pathname;
  return path.endsWith('/') || path.endsWith('/index.html') ? new URL('./', self.registration.scope).href : url;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const url = request.url.split('?')[0].split('#')[0];
  if (kHashed.test(url)) {
    event.respondWith(caches.open(kFileCache).then((cache) => cache.match(url)).then((kept) => kept || fetch(request)));
    return;
  }
  const key = shellKey(url);
  event.respondWith(caches.open(kShellCache).then(async (cache) => {
    const kept = await cache.match(key);
    const fresh = fetch(request).then((response) => {
      if (response.ok) cache.put(key, response.clone());
      return response;
    });
    if (kept) {
      event.waitUntil(fresh.catch(() => {}));
      return kept;
    }
    return fresh;
  }));
});
