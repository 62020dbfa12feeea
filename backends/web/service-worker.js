// The page's service worker: keeps the page's files in a cache named after the build, so a second
// visit and an offline start load from it. A new build installs its own cache beside the old one
// and takes over once it holds every file; the old cache is then deleted. The saves live in
// IndexedDB, which this never touches.
const version = '@VERSION@';
const files = ['@FILES@'];
const cacheName = 'forgebound-' + version;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('forgebound-') && name !== cacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The page's own files come from the cache, the rest (none today) from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(cacheName).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request)),
    ),
  );
});
