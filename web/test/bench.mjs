// The web page's figures: the site's size, the time from navigation to a usable channel table,
// the repaint of a group switch and of a cell edit, and a read and a write through the bridge
// to the paced simulator against the time their bytes need on the wire. Not a test: it prints.
// node web/test/bench.mjs --site build-web/site --programs build/dist/V700 [--runs N]
import { spawn } from "node:child_process";
import { readFileSync, readdirSync, mkdtempSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { gzipSync } from "node:zlib";
import { launchBrowser, newPage } from "./browser.mjs";
import { kFilePickerStandIn, menu, messageBox, typeCell } from "./page_driver.mjs";
import { kSerialStandIn } from "./radio_tests.mjs";
import { startServer } from "./server.mjs";

const { values } = parseArgs({ options: {
  site: { type: "string", default: "build-web/site" },
  programs: { type: "string", default: "build/dist/V700" },
  runs: { type: "string", default: "5" },
} });
const site = resolve(values.site);
const runs = Number(values.runs);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// ---- Size ----
let total = 0;
const sizes = [];
for (const f of readdirSync(site).filter((f) => /\.(wasm|js|css|html)$/.test(f))) {
  const gz = gzipSync(readFileSync(join(site, f)), { level: 9 }).length;
  total += gz;
  sizes.push(`${f} ${(gz / 1024).toFixed(1)} KB`);
}
console.log(`site, gzip: ${(total / 1024).toFixed(1)} KB (goal under 400 KB): ${sizes.join(", ")}`);

const work = mkdtempSync(join(tmpdir(), "hb7210-web-bench-"));
const devices = new Set();
const server = await startServer(site, devices);
const browser = await launchBrowser();

// ---- Navigation to a usable channel table, cold: a new context has no cache and no worker ----
const loads = [];
for (let i = 0; i < runs; i++) {
  const { context, page } = await newPage(browser, "en-US");
  await page.goto(server.url);
  await page.waitForSelector("html[data-ready=true]", { state: "attached" });
  loads.push(await page.evaluate(() => performance.getEntriesByName("hb7210-ready")[0].startTime));
  await context.close();
}
console.log(`navigation to a usable channel table, cold: median ${median(loads).toFixed(0)} ms ` +
  `(goal under 500 ms; runs ${loads.map((t) => t.toFixed(0)).join(", ")})`);

// ---- Repaints: the core's call and the page's layout, as one task ----
{
  const { context, page } = await newPage(browser, "en-US");
  await page.addInitScript(kFilePickerStandIn);
  await page.goto(server.url);
  await page.waitForSelector("html[data-ready=true]", { state: "attached" });
  for (let row = 2; row <= 40; row++) await typeCell(page, row, 1, `28.${row}`);
  const times = await page.evaluate((n) => {
    const group = document.getElementById("ch-group");
    const editor = document.querySelector("input.cell-editor");
    const switches = [];
    const edits = [];
    for (let i = 0; i < n; i++) {
      for (const g of [1, 0]) {
        const t0 = performance.now();
        group.selectedIndex = g;
        group.dispatchEvent(new Event("change"));
        void document.body.offsetHeight;
        switches.push(performance.now() - t0);
      }
      document.querySelector('.grid td[data-row="5"][data-col="1"]').dispatchEvent(
        new MouseEvent("mousedown", { bubbles: true }));
      editor.value = `28.${500 + i}`;
      const t0 = performance.now();
      editor.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
      void document.body.offsetHeight;
      edits.push(performance.now() - t0);
    }
    return { switches, edits };
  }, runs * 4);
  console.log(`group switch repaint (40 channels): median ${median(times.switches).toFixed(2)} ms, ` +
    `worst ${Math.max(...times.switches).toFixed(2)} ms (goal under 16 ms)`);
  console.log(`cell edit repaint: median ${median(times.edits).toFixed(2)} ms, ` +
    `worst ${Math.max(...times.edits).toFixed(2)} ms (goal under 16 ms)`);
  await context.close();
}

// ---- Read and write through the bridge to the paced simulator ----
// Bytes on the wire, both directions, 10 bits each at 9600 baud (as bench/transfer_bench.sh).
const wire = { read: 9027 * 10 / 9600, write: 10521 * 10 / 9600 };
const link = join(work, "radio");
const sim = spawn(join(resolve(values.programs), "hb7210-sim"), ["--link", link, "--pace", "--log"],
  { stdio: ["ignore", "ignore", "pipe"] });
let simLog = "";
sim.stderr.on("data", (d) => (simLog += d));
await new Promise((r) => { const look = () => (existsSync(link) ? r() : setImmediate(look)); look(); });
devices.add(link);
// The simulator's line per session: "session N took S s; the PC's turns took T s ... median M ms".
const lastSession = () => {
  const m = [...simLog.matchAll(/session \d+ took ([0-9.]+) s; the PC's turns took ([0-9.]+) s.*median ([0-9.]+) ms/g)].at(-1);
  return m ? { seconds: Number(m[1]), turns: Number(m[2]), medianMs: Number(m[3]) } : { seconds: NaN, turns: NaN, medianMs: NaN };
};
{
  const { context, page } = await newPage(browser, "en-US");
  await page.addInitScript(kFilePickerStandIn);
  await page.addInitScript(kSerialStandIn, link);
  await page.goto(server.url);
  await page.waitForSelector("html[data-ready=true]", { state: "attached" });
  // The stand-in notes the page's own share of each turn; the rest is the bridge.
  const pageTurns = async () => {
    const turns = await page.evaluate(() => navigator.serial.pageTurns.splice(0));
    return { total: turns.reduce((a, b) => a + b, 0) / 1000, median: turns.length ? median(turns) : NaN };
  };
  for (let i = 0; i < Math.max(1, Math.ceil(runs / 2)); i++) {
    for (const [kind, item] of [["write", "Write to Radio"], ["read", "Read from Radio"]]) {
      await menu(page, "Program", item);
      const t0 = Date.now();
      await messageBox(page, "Ok");
      await messageBox(page, "Ok", 300_000);
      const seconds = (Date.now() - t0) / 1000;
      const session = lastSession();
      const inPage = await pageTurns();
      console.log(`${kind.padEnd(5)} wire ${wire[kind].toFixed(3)} s | session at the radio ` +
        `${session.seconds.toFixed(3)} s (${(session.seconds / wire[kind]).toFixed(3)}x, goal 1.03x; ` +
        `the PC's turns ${session.turns.toFixed(3)} s, median ${session.medianMs.toFixed(2)} ms, of which ` +
        `in the page ${inPage.total.toFixed(3)} s, median ${inPage.median.toFixed(2)} ms) | page, ` +
        `confirmation to completion message ${seconds.toFixed(3)} s (${(seconds / wire[kind]).toFixed(3)}x)`);
    }
  }
  await context.close();
}
sim.kill("SIGTERM");
await browser.close();
await server.close();
rmSync(work, { recursive: true, force: true });
console.log(`load average ${readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" ")}`);
