// Keeps the game for play without a network: the page, its code, the launch pack and every
// activity pack fetched so far, in one cache named after this build. A new build brings a new
// worker (this file changes with it), which starts with a cache of its own and, once no page
// of the old build is open, drops the old cache whole: the two never mix.
'use strict';
const BUILD = '@BUILD@';
const CACHE = 'pellavo-' + BUILD;

// The page itself, which is loaded before the worker can see it; the rest (the game's code and
// its packs, the big files) is kept as the page loads it through the worker, never fetched twice.
const PAGE = ['./', 'index.html', 'page.js', 'page.css', 'turn.svg', 'manifest.webmanifest', 'icon-192.png'];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(PAGE)));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((n) => n.startsWith('pellavo-') && n !== CACHE).map((n) => caches.delete(n))))
        .then(() => self.clients.claim()));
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
