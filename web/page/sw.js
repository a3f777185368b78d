// Keeps the game for play without a network: the page, its code, the launch pack and every
// activity pack fetched so far, in one cache named after what it keeps (the same files, the same
// name). A new build brings a new worker, which waits until the page says nothing can break
// (the game not started yet, or on Home) and then takes over; the old build's cache goes then.
// The old build's packs stay on the server beside the new ones, so an old tab plays on.
'use strict';
const BUILD = '@BUILD@';
const CACHE = 'pellavo-' + BUILD;

// The page itself, which is loaded before the worker can see it; the rest (the game's code and
// its packs, the big files) is kept as the page loads it through the worker, or as the page
// names it once the worker has it.
const PAGE = ['./', 'index.html', 'page.js', 'packs.js', 'page.css', 'turn.svg', 'unplugged.svg', 'manifest.webmanifest',
              'icon-192.png'];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(PAGE)));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((n) => n.startsWith('pellavo-') && n !== CACHE).map((n) => caches.delete(n))))
        .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
    const data = event.data || {};
    if (data.takeOver) {
        event.waitUntil(self.skipWaiting());
    } else if (Array.isArray(data.keep)) {
        // What the page fetched before this worker had it: asked for again, in the background.
        event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(data.keep.map((file) => {
            const key = new Request(new URL(file, self.registration.scope).href);
            return cache.match(key).then((kept) => kept || fetch(key).then((response) => {
                if (response.ok && response.status === 200) return cache.put(key, response);
                return undefined;
            })).catch(() => undefined);  // the next visit asks again
        }))));
    }
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== 'GET' || url.origin !== self.location.origin || url.pathname.endsWith('/sw.js')) return;
    // A page's own query (?clock=steps) is the same page.
    const key = new Request(url.origin + url.pathname);
    event.respondWith(caches.open(CACHE).then((cache) => cache.match(key).then((kept) => kept || fetch(request).then((response) => {
        if (response.ok && response.status === 200) cache.put(key, response.clone());
        return response;
    }))));
});
