// The service worker: the first visit stores the whole build, so the game starts with no
// network from then on. A new build has a new cache name; the old cache goes when it takes over.
'use strict';
const CACHE = '@CACHE_NAME@';
const FILES = ['@FILES@'];

self.addEventListener('install', (event) => {
    event.waitUntil(
        caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
                        .then(
                            (names) => Promise.all(
                                names.filter((n) => n.startsWith('breachpoint-') && n !== CACHE)
                                    .map((n) => caches.delete(n))))
                        .then(() => self.clients.claim()));
});

// The build's files from the cache (the page with any URL parameters, ?autoplay=3 included);
// anything else from the network.
self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET') return;
    event.respondWith(caches.open(CACHE)
                          .then((cache) => cache.match(event.request, {ignoreSearch: true}))
                          .then((hit) => hit || fetch(event.request)));
});
