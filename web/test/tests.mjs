// The tests of the page that need no radio. The rules themselves are tested in the core; these
// show that the page reaches them and paints what they say, in both languages.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { newPage } from "./browser.mjs";
import { assertNoProblems, caption, cell, cellTexts, kFilePickerStandIn, listWindow, menu,
  messageBox, openPage, queueOpenFile, savedFile, typeCell } from "./page_driver.mjs";
import { defineRadioTests } from "./radio_tests.mjs";

const require = createRequire(import.meta.url);

// What the page shows in each language, as the core's texts have it.
export const kLanguages = {
  "en-US": { file: "File", saveAs: "Save As", outOfRange: "Frequency is out of range.",
    scanAdd: "Add", fileName: "File Name" },
  "zh-CN": { file: "文件F", saveAs: "另存为(A)", outOfRange: "频率超出范围。", scanAdd: "添加",
    fileName: "文件名" },
};

export function defineTests(env) {
  const tests = [];
  const test = (name, run) => tests.push({ name, run });

  // A page with the file pickers' stand-in, in a new context of the browser.
  const start = async (locale, options, before) => {
    const opened = await newPage(env.browser, locale, options);
    await opened.page.addInitScript(kFilePickerStandIn);
    if (before) await before(opened.page);
    await openPage(opened.page, env.server.url);
    return opened;
  };
  const shot = async (page, name) => {
    if (env.screenshots) await page.screenshot({ path: join(env.screenshots, `${name}.png`) });
  };

  for (const [locale, words] of Object.entries(kLanguages)) {
    const lang = locale.slice(0, 2);
    test(`${lang}: cells typed in a new document, and Save As writes what hb7210ctl makes of the same edits`, async () => {
      const { page, context, problems } = await start(locale);
      await typeCell(page, 2, 1, "28.5");
      // Enter moves to the TX cell, whose editor opens with the frequency a new channel got.
      await page.waitForFunction(() => document.activeElement?.classList.contains("cell-editor") &&
        document.activeElement.value === "28.500000");
      await page.keyboard.type("28.6");
      await page.keyboard.press("Enter");
      const row = await cellTexts(page, 2);
      assert.equal(row[1], "28.500000");
      assert.equal(row[2], "28.600000");
      assert.equal(row[9], words.scanAdd);
      await typeCell(page, 3, 1, "30");
      assert.equal((await messageBox(page)).text, words.outOfRange);
      assert.equal((await cellTexts(page, 3))[1], "");
      await shot(page, `web_channels_${lang}`);

      await page.evaluate(() => (window.__hbFiles.saveAs = "edits.dat"));
      await menu(page, words.file, words.saveAs);
      const saved = await savedFile(page, "edits.dat");
      assert.match(await caption(page), new RegExp(`\\[${words.fileName}:edits\\.dat\\]$`));

      assert.equal(env.ctl("new", "-o", join(env.work, "base.dat")).status, 0);
      env.file("edits.csv", "Group,Channel,RX,TX\r\nA,2,28.500000,28.600000\r\n");
      assert.equal(env.ctl("import-csv", join(env.work, "base.dat"), join(env.work, "edits.csv"),
        "-o", join(env.work, "expected.dat")).status, 0);
      env.file(`saved-${lang}.dat`, saved);
      const dump = (name) => env.ctl("dump", join(env.work, name)).stdout.toString();
      assert.equal(dump(`saved-${lang}.dat`), dump("expected.dat"));
      assert.ok(saved.equals(env.read("expected.dat")), "the saved bytes differ");
      assertNoProblems(problems);
      await context.close();
    });
  }

  test("en: Open of a file made by hb7210ctl, and of bad files with their messages", async () => {
    const { page, context, problems } = await start("en-US");
    assert.equal(env.ctl("new", "--band", "1", "-o", join(env.work, "band1.dat")).status, 0);
    const good = env.read("band1.dat");
    await queueOpenFile(page, "band1.dat", good);
    await menu(page, "File", "Open");
    await page.waitForFunction(() => document.title.endsWith("[File Name:band1.dat]"));
    assert.equal(await caption(page), "HB-7210[24.715000 - 30.105000 MHz][File Name:band1.dat]");
    assert.equal(await page.locator("#ch-band").inputValue(), "24.715000 - 30.105000 MHz");
    // The document as saving writes it is the file it came from.
    await queueOpenFile(page, "band1.dat", good);
    await menu(page, "File", "Compare With...");
    const compared = await listWindow(page);
    assert.equal(compared.title, "Compare With");
    assert.match(compared.text, /No differences\./);

    const bad = Buffer.concat([Buffer.from("V7A0"), Buffer.alloc(18859)]);
    await queueOpenFile(page, "bad.dat", bad);
    await menu(page, "File", "Open");
    assert.equal((await messageBox(page)).text, "Unknown version Of DataFile!");
    await queueOpenFile(page, "long.dat", Buffer.concat([good, Buffer.from([0])]));
    await menu(page, "File", "Open");
    assert.equal((await messageBox(page)).text, "Fail to start the software. This version does not exist.");
    // A failed open keeps the file that was open.
    assert.equal(await caption(page), "HB-7210[24.715000 - 30.105000 MHz][File Name:band1.dat]");
    assertNoProblems(problems);
    await context.close();
  });

  test("en: a file dropped on the page opens; leaving with unsaved changes is warned", async () => {
    const { page, context, problems } = await start("en-US");
    assert.equal(env.ctl("new", "-o", join(env.work, "drop.dat")).status, 0);
    const bytes = [...env.read("drop.dat")];
    await page.evaluate((b) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(b)], "dropped.dat"));
      document.dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
    }, bytes);
    await page.waitForFunction(() => document.title.endsWith("[File Name:dropped.dat]"));
    await typeCell(page, 4, 1, "28.5");
    // The page asks the browser to warn by cancelling the leave event. Headless Chromium can go
    // down when a page is closed with its leave warning shown, so the event is sent here instead.
    const warned = await page.evaluate(() => {
      const leave = new Event("beforeunload", { cancelable: true });
      window.dispatchEvent(leave);
      return leave.defaultPrevented;
    });
    assert.equal(warned, true);
    assertNoProblems(problems);
    await context.close();
  });

  test("en: CSV import with a bad row reports it, then imports the good row with consent", async () => {
    const { page, context, problems } = await start("en-US");
    const csv = "Group,Channel,RX\r\nA,2,28.500000\r\nA,3,30.000000\r\n";
    await queueOpenFile(page, "channels.csv", Buffer.from(csv));
    await menu(page, "File", "Import Channels (CSV)...");
    assert.match((await messageBox(page, "No")).text, /^Replace the channels/);
    await page.locator("dialog.list-window[open]").waitFor();
    await shot(page, "web_import_report_en");
    const report = await listWindow(page);
    assert.equal(report.title, "Import Channels (CSV)");
    assert.deepEqual(report.rows, [["3", "RX", "30.000000 MHz is outside the band 28.000000 - 29.700000 MHz."]]);
    assert.equal((await messageBox(page, "Yes")).text,
      "Rows with problems: 1. Leave them out and import the other rows (1)?");
    assert.equal((await messageBox(page)).text, "Channels imported: 1.");
    assert.equal((await cellTexts(page, 2))[1], "28.500000");

    // Export: this program's layout, UTF-8 with a byte-order mark, every channel by group.
    await menu(page, "File", "Export Channels (CSV)...");
    await page.locator("dialog[open] .buttons button").first().click();
    const exported = (await savedFile(page, "channels.csv")).toString("utf8");
    assert.match(exported, /^\ufeffGroup,Channel,RX,TX,Busy,Echo,HiCut,\+10KHz,NB\/ANL,RB,Scan,Decode,Encode\r\nA,1,28\.015000,/);
    assert.match(exported, /\r\nA,2,28\.500000,28\.500000,/);
    assertNoProblems(problems);
    await context.close();
  });

  test("zh: Language Setup switches to English; undo and redo name their step", async () => {
    const { page, context, problems } = await start("zh-CN");
    await typeCell(page, 2, 1, "28.5");
    await menu(page, "编辑(E)", "撤销 编辑信道 2 (A) 的接收频率(U)");
    assert.equal((await cellTexts(page, 2))[1], "");
    await menu(page, "编辑(E)", "重做 编辑信道 2 (A) 的接收频率(R)");
    assert.equal((await cellTexts(page, 2))[1], "28.500000");
    // A value moved onto the raster is said to screen readers with its cell's place.
    await typeCell(page, 3, 1, "28.125004");
    await page.waitForFunction(() => /已存为 28\.125000/.test(document.querySelector(".spoken[role=status]")?.textContent ?? ""));
    assert.match(await page.locator(".spoken").textContent(), /^信道 3.*接收频率.*已存为 28\.125000$/);
    await menu(page, "设置(S)", "语言设置(L)");
    await page.getByLabel("语言模式").selectOption({ label: "英语" });
    await page.getByRole("button", { name: "确定(O)" }).click();
    await page.getByRole("menuitem", { name: "File", exact: true }).waitFor();
    assert.equal(await page.locator(".grid thead th.c1").textContent(), "RX Frequency");
    // The choice is kept for the next visit.
    await page.reload();
    await page.waitForSelector("html[data-ready=true]", { state: "attached" });
    await page.getByRole("menuitem", { name: "File", exact: true }).waitFor();
    assertNoProblems(problems);
    await context.close();
  });

  for (const [locale, edit, options, channels] of [["en-US", "Edit", "Option Features", /Channel Information/],
    ["zh-CN", "编辑(E)", "可选功能(O)", /信道信息/]]) {
    const lang = locale.slice(0, 2);
    test(`${lang}: Optional Features shows the channel switches when Single Change Data is ticked`, async () => {
      const { page, context, problems } = await start(locale);
      await menu(page, edit, options);
      await page.locator("#chk-6").check();
      await expectDisabled(page.locator("#chk-9"), true);
      await shot(page, `web_options_${lang}`);
      await page.getByRole("tab", { name: channels }).click();
      await page.locator(".grid thead th.c3").waitFor({ state: "visible" });
      assertNoProblems(problems);
      await context.close();
    });
  }

  for (const [locale, lang, title] of [["en-US", "en", "HB_7210 Radio Programming Information"],
    ["zh-CN", "zh", "HB_7210 对讲机编程信息"]]) {
    test(`${lang}: the printout goes to PDF with the channels`, async () => {
      const { page, context, problems } = await start(locale);
      await page.evaluate(() => {
        window.print = () => undefined;
      });
      await typeCell(page, 2, 1, "28.5");
      await page.locator(".toolbar .icon-print").click();
      await page.locator("dialog.print-window[open]").waitFor();
      await shot(page, `web_print_window_${lang}`);
      await page.locator("dialog.print-window .buttons button").nth(2).click();
      await page.locator(".printout").waitFor({ state: "attached" });
      const pdf = join(env.work, `printout-${lang}.pdf`);
      await page.pdf({ path: pdf });
      const text = spawnSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" }).stdout;
      // pdftotext lays the words out with spaces of its own between scripts.
      assert.ok(text.replace(/\s+/g, "").includes(title.replace(/\s+/g, "")), text);
      assert.ok(text.includes("28.500000"), text);
      assert.match(text, /1 ?\/ ?\d/);
      assertNoProblems(problems);
      await context.close();
    });
  }

  test("en: offline after the first visit, no request to another origin, no serious axe finding", async () => {
    const { page, context, problems } = await start("en-US");
    const origins = new Set();
    context.on("request", (r) => origins.add(new URL(r.url()).origin));
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true }));
      }
    });
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector("html[data-ready=true]", { state: "attached" });
    await typeCell(page, 2, 1, "28.5");
    assert.equal((await cellTexts(page, 2))[1], "28.500000");
    await context.setOffline(false);
    const own = new URL(env.server.url).origin;
    assert.deepEqual([...origins].filter((o) => o !== own && o !== "null"), []);

    await page.evaluate(readFileSync(require.resolve("axe-core/axe.min.js"), "utf8"));
    const findings = [];
    const check = async (where) => {
      const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ["violations"] }));
      for (const v of result.violations) {
        if (v.impact === "serious" || v.impact === "critical") {
          findings.push(`${where}: ${v.id} ${v.nodes.map((n) => n.target).join(" ")}`);
        }
      }
    };
    await check("channel table");
    await menu(page, "Edit", "Option Features");
    await check("optional features");
    await menu(page, "Edit", "Local Information");
    await check("local information");
    await page.locator(".toolbar .icon-print").click();
    await check("print window");
    assert.deepEqual(findings, []);
    assertNoProblems(problems);
    await context.close();
  });

  tests.push(...defineRadioTests(env, { start, shot }));
  return tests;
}

async function expectDisabled(locator, shouldBeDisabled) {
  await locator.waitFor();
  assert.equal(await locator.isDisabled(), shouldBeDisabled);
}
