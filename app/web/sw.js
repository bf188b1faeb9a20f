// Keeps the page and its content-hashed files for offline play. A new version (a new
// list) takes over as soon as it has everything and drops the old copy: the running page
// has already loaded its files, and the next visit starts the new version.
const VERSION = '@@version@@';
const FILES = ['@@files@@'];
const CACHE = `bubblehatch-${VERSION}`;
const PAGE = 'index.html';

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('bubblehatch-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

// The kept copy first; the page's address with any query or folder path is the page.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const page = url.pathname.endsWith('/') || url.pathname.endsWith(`/${PAGE}`);
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(page ? PAGE : request, { ignoreSearch: page }))
      .then((kept) => kept || fetch(request)),
  );
});
