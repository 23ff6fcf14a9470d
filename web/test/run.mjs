// The web page's tests in headless Chromium: one browser for all of them, a fresh context each.
// node web/test/run.mjs --site build-web/site --programs build/dist/V700 [--screenshots DIR]
//                       [--only NAME]
import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { launchBrowser } from "./browser.mjs";
import { startServer } from "./server.mjs";
import { defineTests } from "./tests.mjs";

const { values } = parseArgs({ options: {
  site: { type: "string", default: "build-web/site" },
  programs: { type: "string", default: "build/dist/V700" },
  screenshots: { type: "string" },
  only: { type: "string" },
} });
const site = resolve(values.site);
const programs = resolve(values.programs);
const work = mkdtempSync(join(tmpdir(), "hb7210-web-test-"));
const root = join(work, "root");
mkdirSync(root);

// The command-line program on a temporary root, in English: status and output.
function ctl(...args) {
  const run = spawnSync(join(programs, "hb7210ctl"), ["--root", root, "--lang", "en", ...args],
    { encoding: "buffer" });
  return { status: run.status, stdout: run.stdout, stderr: run.stderr.toString() };
}

const env = {
  work,
  ctl,
  sim: join(programs, "hb7210-sim"),
  screenshots: values.screenshots ? resolve(values.screenshots) : null,
  file: (name, bytes) => {
    const path = join(work, name);
    writeFileSync(path, bytes);
    return path;
  },
  read: (name) => readFileSync(join(work, name)),
};

const tests = defineTests(env).filter((t) => !values.only || t.name.includes(values.only));
const browser = await launchBrowser();
const devices = new Set();
const server = await startServer(site, devices);
env.server = server;
env.browser = browser;
env.devices = devices;

let failed = 0;
const started = Date.now();
for (const t of tests) {
  const t0 = Date.now();
  try {
    await t.run();
    console.log(`ok   ${t.name} (${Date.now() - t0} ms)`);
  } catch (e) {
    failed += 1;
    console.log(`FAIL ${t.name}\n${e.stack ?? e}`);
    // What the page showed when the test failed, for the one who looks into it.
    const failures = join(tmpdir(), "hb7210-web-failures");
    mkdirSync(failures, { recursive: true });
    let n = 0;
    for (const context of browser.contexts()) {
      for (const page of context.pages()) {
        const shot = join(failures, `${t.name.replace(/[^a-z0-9]+/gi, "_").slice(0, 60)}-${n++}.png`);
        await page.screenshot({ path: shot }).catch(() => undefined);
        console.log(`     screenshot: ${shot}`);
      }
      await context.close().catch(() => undefined);
    }
  }
}
await browser.close();
await server.close();
rmSync(work, { recursive: true, force: true });
console.log(`${tests.length - failed} of ${tests.length} web tests passed in ${Date.now() - started} ms`);
process.exit(failed ? 1 : 0);
