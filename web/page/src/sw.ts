// The service worker: keeps the page's files, so the page installs as an app and works with no
// network after the first visit. It answers only for the page's own files and asks nothing of
// any other origin.
declare const BUILD_ID: string;
declare const SITE_FILES: string[];

const kCache = `hb7210-${BUILD_ID}`;
const sw = globalThis as unknown as ServiceWorkerGlobalScope;

sw.addEventListener("install", (event: ExtendableEvent) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(SITE_FILES)).then(() => sw.skipWaiting()));
});

sw.addEventListener("activate", (event: ExtendableEvent) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name !== kCache) await caches.delete(name);
    await sw.clients.claim();
  })());
});

sw.addEventListener("fetch", (event: FetchEvent) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== sw.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const key = url.pathname.endsWith("/") ? new Request(new URL("index.html", url)) : event.request;
    const cached = await cache.match(key, { ignoreSearch: true });
    if (cached) return cached;
    return fetch(event.request);
  })());
});
