// Debian's Chromium, headless, driven by playwright-core: one browser for all tests, a fresh
// context (storage, service workers, language) for each, nothing reaching out to other hosts.
import { chromium } from "playwright-core";

export const kChromium = process.env.HB_CHROMIUM ?? "/usr/bin/chromium";

export async function launchBrowser() {
  return chromium.launch({
    executablePath: kChromium,
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
}

// A page in a new context whose browser speaks `locale` ("en-US", "zh-CN").
export async function newPage(browser, locale, options = {}) {
  const context = await browser.newContext({ locale, viewport: { width: 1280, height: 860 },
    acceptDownloads: true, ...options });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  page.on("console", (m) => {
    if (m.type() === "error") problems.push(`console: ${m.text()}`);
  });
  return { context, page, problems };
}
