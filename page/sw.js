// The page's service worker: after one visit the page works with the
// network off. Every file of one build is kept together under that build's
// name; the markup comes from the server whenever it answers, so that a new
// build is seen at once, and it names the files of its own build.
"use strict";
var VERSION = "@KALIDOR_SITE_VERSION@";
var CACHE = "kalidor-" + VERSION;
var SHELL = "./";
var FILES = [SHELL, "kalidor.js?v=" + VERSION, "kalidor.wasm?v=" + VERSION,
             "DejaVuSansMono.ttf?v=" + VERSION, "manifest.webmanifest", "icon.svg"];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE)
    .then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

// Other builds' files go once this one is in charge.
self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys()
    .then(function (names) {
      return Promise.all(names.filter(function (name) {
        return name.indexOf("kalidor-") === 0 && name !== CACHE;
      }).map(function (name) { return caches.delete(name); }));
    })
    .then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET") return;
  if (request.mode === "navigate") {
    event.respondWith(fetch(request).catch(function () {
      return caches.open(CACHE).then(function (cache) { return cache.match(SHELL); })
        .then(function (kept) { return kept || Response.error(); });
    }));
    return;
  }
  event.respondWith(caches.open(CACHE)
    .then(function (cache) { return cache.match(request); })
    .then(function (kept) { return kept || fetch(request); }));
});
