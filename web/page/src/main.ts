// The page's start: the core, the main window, the first document, the service worker that
// keeps the page working offline.
import { App, storedSettings } from "./app";
import { Core } from "./core";
import { startLink } from "./link";

async function boot(): Promise<void> {
  const root = document.getElementById("app");
  if (!root) return;
  const core = await Core.load(navigator.language || "en", storedSettings(), new Date());
  const app = new App(core);
  app.mount(root);
  startLink(app);
  await app.start();
  document.documentElement.dataset.ready = "true";
  performance.mark("hb7210-ready");
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => undefined);
  }
}

void boot().catch((e: unknown) => {
  const root = document.getElementById("app");
  if (root) root.textContent = `The programmer cannot start in this browser. ${String(e)}`;
});
