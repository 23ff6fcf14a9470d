// Driving the page as its user does: menus, cells, message boxes, files. Every wait is for a
// state of the page, never for a length of time.
import assert from "node:assert/strict";

// A stand-in for the File System Access pickers, put into the page before its scripts run: the
// test queues the files the open dialog "chooses" and reads back what a save wrote.
export const kFilePickerStandIn = () => {
  const saved = {};
  const picks = [];
  const writer = (name) => {
    const bytes = [];
    return {
      write: async (data) => bytes.push(...new Uint8Array(data.buffer ?? data)),
      close: async () => {
        saved[name] = bytes;
      },
    };
  };
  const handle = (name, file) => ({ name, getFile: async () => file, createWritable: async () => writer(name) });
  window.__hbFiles = { saved, picks, saveAs: null };
  window.showOpenFilePicker = async () => {
    const next = picks.shift();
    if (!next) throw new DOMException("cancelled", "AbortError");
    return [handle(next.name, new File([new Uint8Array(next.bytes)], next.name))];
  };
  window.showSaveFilePicker = async ({ suggestedName }) => {
    const name = window.__hbFiles.saveAs ?? suggestedName;
    window.__hbFiles.saveAs = null;
    return handle(name, null);
  };
};

export async function openPage(page, url) {
  await page.goto(url);
  await page.waitForSelector("html[data-ready=true]", { state: "attached" });
}

// Chooses a menu item by the captions shown (access-key marks left out).
export async function menu(page, top, item) {
  await page.getByRole("menuitem", { name: top, exact: true }).click();
  await page.getByRole("menu").getByRole("menuitem", { name: item, exact: true }).click();
}

// Waits for the next message box; returns its text. `answer` presses that button.
// A transfer's message comes when the transfer ends: give `timeout` for that. `check` ticks
// the box's check box first.
export async function messageBox(page, answer = "Ok", timeout = 30_000, check = false) {
  const box = page.locator("dialog.message-box[open]").last();
  await box.waitFor({ timeout });
  if (check) await box.locator("input[type=checkbox]").check();
  const text = await box.locator(".box-text").innerText();
  const detail = await box.locator(".box-detail p").count() ? await box.locator(".box-detail p").textContent() : "";
  const shown = await box.elementHandle();
  await box.locator(`button[data-answer=${answer}]`).click();
  await page.waitForFunction((el) => !el.isConnected, shown);
  return { text, detail };
}

export async function listWindow(page) {
  const win = page.locator("dialog.list-window[open]").last();
  await win.waitFor();
  const title = await win.locator(".dialog-title").innerText();
  const rows = await win.locator("tbody tr").evaluateAll((trs) =>
    trs.map((tr) => [...tr.children].map((td) => td.textContent)));
  const text = await win.innerText();
  const shown = await win.elementHandle();
  await win.locator(".buttons button").click();
  await page.waitForFunction((el) => !el.isConnected, shown);
  return { title, rows, text };
}

export function cell(page, row, col) {
  return page.locator(`.grid td[data-row="${row}"][data-col="${col}"]`);
}

// Types into a frequency cell as the user does: click, type, Enter.
export async function typeCell(page, row, col, text) {
  await cell(page, row, col).click();
  const editor = page.locator("input.cell-editor");
  await editor.waitFor();
  await page.waitForFunction(() => document.activeElement?.classList.contains("cell-editor"));
  await editor.press("Control+A");
  if (text) await editor.pressSequentially(text);
  else await editor.press("Delete");
  await editor.press("Enter");
}

export async function cellTexts(page, row) {
  return page.locator(`.grid tbody tr:nth-child(${row}) > *`).allTextContents();
}

export async function queueOpenFile(page, name, bytes) {
  await page.evaluate(([n, b]) => window.__hbFiles.picks.push({ name: n, bytes: b }), [name, [...bytes]]);
}

export async function savedFile(page, name) {
  await page.waitForFunction((n) => window.__hbFiles.saved[n] !== undefined, name);
  return Buffer.from(await page.evaluate((n) => window.__hbFiles.saved[n], name));
}

export async function caption(page) {
  return page.title();
}

export function assertNoProblems(problems) {
  assert.deepEqual(problems, [], problems.join("\n"));
}
