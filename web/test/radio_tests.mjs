// Reading and writing hb7210-sim from the page. The page's own code uses only the Web Serial
// API; the test puts a stand-in for navigator.serial into the page whose port streams go over
// a WebSocket to the tests' bridge, which is attached to the simulator's pseudo-terminal.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { assertNoProblems, cellTexts, menu, messageBox, savedFile, typeCell } from "./page_driver.mjs";

// The longest a transfer may take in the tests: a paced write needs 11 s on the wire.
const kTransferMs = 120_000;

// navigator.serial as the page sees it in a browser with one USB adapter (FTDI) plugged in.
export const kSerialStandIn = (device) => {
  const makePort = () => {
    let socket = null;
    const port = {
      readable: null,
      writable: null,
      opened: [],
      getInfo: () => ({ usbVendorId: 0x0403, usbProductId: 0x6001 }),
      async open(options) {
        port.opened.push(options);
        serial.lastIn = null;
        socket = new WebSocket(`ws://${location.host}/bridge?device=${encodeURIComponent(device)}`);
        socket.binaryType = "arraybuffer";
        await new Promise((resolve, reject) => {
          socket.addEventListener("message", resolve, { once: true });
          socket.addEventListener("close", () => reject(new DOMException("Failed to open serial port.", "NetworkError")), { once: true });
        });
        const s = socket;
        port.readable = new ReadableStream({
          start(controller) {
            s.addEventListener("message", (e) => {
              serial.lastIn = performance.now();
              controller.enqueue(new Uint8Array(e.data));
            });
            s.addEventListener("close", () => {
              try { controller.close(); } catch { /* closed already */ }
            });
          },
          cancel() { s.close(); },
        });
        port.writable = new WritableStream({ write(chunk) {
          // The page's own turn: from the radio's last bytes in to its next frame out.
          if (serial.lastIn !== null) serial.pageTurns.push(performance.now() - serial.lastIn);
          serial.lastIn = null;
          s.send(chunk);
        } });
      },
      async close() {
        socket?.close();
        port.readable = null;
        port.writable = null;
      },
    };
    return port;
  };
  let granted = [];
  const serial = new EventTarget();
  serial.lastIn = null;
  serial.pageTurns = [];
  serial.getPorts = async () => granted;
  serial.requestPort = async () => {
    granted = [makePort()];
    return granted[0];
  };
  Object.defineProperty(navigator, "serial", { value: serial, configurable: true });
};

// The simulated radio on a pseudo-terminal under the test folder, until stop().
async function startRadio(env, name, args = []) {
  const link = join(env.work, `${name}.tty`);
  const sim = spawn(env.sim, ["--link", link, ...args], { stdio: ["ignore", "ignore", "pipe"] });
  let log = "";
  sim.stderr.on("data", (d) => (log += d));
  await new Promise((resolve, reject) => {
    sim.on("exit", (code) => reject(new Error(`hb7210-sim ended (${code}): ${log}`)));
    const look = () => (existsSync(link) ? resolve() : setImmediate(look));
    look();
  });
  env.devices.add(link);
  return {
    link,
    stop: () => new Promise((resolve) => {
      sim.removeAllListeners("exit");
      sim.on("exit", resolve);
      sim.kill("SIGTERM");
    }),
  };
}

export function defineRadioTests(env, { start, shot }) {
  const tests = [];
  const test = (name, run) => tests.push({ name, run });
  const radioPage = async (locale, device) => {
    const opened = await start(locale, {}, (page) => page.addInitScript(kSerialStandIn, device));
    return opened;
  };

  test("en: write to the simulated radio, read it back, and hb7210ctl reads the same", async () => {
    const memory = join(env.work, "radio.mem");
    // Paced only for the screenshots, which show the progress of a write at the speed of the line.
    const radio = await startRadio(env, "radio", [...(env.screenshots ? ["--pace"] : []), "--save", memory]);
    try {
      const { page, context, problems } = await radioPage("en-US", radio.link);
      await typeCell(page, 2, 1, "28.5");
      await menu(page, "Program", "Write to Radio");
      // The write is checked by reading the radio back: the confirmation's check box.
      const confirm = await messageBox(page, "Ok", undefined, true);
      assert.equal(confirm.text, "Write data to radio.\nDo you wish continue?");
      await page.locator("dialog.progress-window[open]").waitFor();
      await shot(page, "web_write_progress_en");
      assert.equal((await messageBox(page, "Ok", kTransferMs)).text, "Write Data Completed.");
      assert.equal((await messageBox(page, "Ok", kTransferMs)).text,
        "The radio was read back: it holds what was written.");

      // Emptying the RX cell deletes the channel from the document; the radio still has it.
      await typeCell(page, 2, 1, "");
      assert.equal((await cellTexts(page, 2))[1], "");
      await menu(page, "Program", "Read from Radio");
      assert.equal((await messageBox(page, "Ok")).text, "Read data from radio.\nDo you wish continue?");
      await page.locator("dialog.progress-window[open]").waitFor();
      assert.equal((await messageBox(page, "Ok", kTransferMs)).text, "Read Data Completed.");
      assert.equal((await cellTexts(page, 2))[1], "28.500000");
      await page.evaluate(() => (window.__hbFiles.saveAs = "read.dat"));
      await menu(page, "File", "Save As");
      env.file("web-read.dat", await savedFile(page, "read.dat"));

      // Both backups are listed, newest first.
      await menu(page, "File", "Backups...");
      const names = await page.locator("dialog[open] tbody td:first-child").allTextContents();
      assert.equal(names.length, 2);
      assert.match(names[0], /_read_HB7210\.dat$/);
      assert.match(names[1], /_write_HB7210\.dat$/);
      await page.locator("dialog[open] .buttons button").click();
      assertNoProblems(problems);
      await context.close();

      const cli = env.ctl("read", "--port", radio.link, "-o", join(env.work, "cli-read.dat"), "--yes");
      assert.equal(cli.status, 0, cli.stderr);
      const dump = (n) => env.ctl("dump", join(env.work, n)).stdout.toString();
      assert.equal(dump("web-read.dat"), dump("cli-read.dat"));
    } finally {
      await radio.stop();
    }
    assert.ok(readFileSync(memory).length === 8192);
  });

  test("en: a silent radio ends in the connection prompt with the doctor's words", async () => {
    const radio = await startRadio(env, "silent", ["--silent-program", "--always"]);
    try {
      const { page, context, problems } = await radioPage("en-US", radio.link);
      await menu(page, "Program", "Read from Radio");
      await messageBox(page, "Ok");
      const lost = await messageBox(page, "Cancel", kTransferMs);
      assert.equal(lost.text, "Check Connection. Retry or Cancel?");
      assert.equal(lost.detail, "No radio answered on any serial port with any serial setting.\n" +
        "Check that the cable is fully plugged in at both ends, that the radio is switched on, " +
        "and that it is in the right mode for programming.");
      // Every line setting was tried on the chosen port.
      const tried = await page.evaluate(async () => (await navigator.serial.getPorts())[0].opened.length);
      assert.ok(tried >= 8, `opened ${tried} times`);
      assertNoProblems(problems);
      await context.close();
    } finally {
      await radio.stop();
    }
  });

  test("en: a port held elsewhere is not opened, with the doctor's words", async () => {
    // The bridge opens only the simulators' terminals: this port stays closed, as one another
    // program holds does.
    const { page, context, problems } = await radioPage("en-US", join(env.work, "held.tty"));
    await menu(page, "Program", "Read from Radio");
    const refused = await messageBox(page);
    assert.equal(refused.text, "Cannot Open Communication Port.");
    assert.equal(refused.detail, "The system says: The browser cannot open the port: another " +
      "program (or another tab) has it open. Close it and try again.");
    // The stand-in's refused connection is the browser's own complaint, not the page's.
    assertNoProblems(problems.filter((p) => !p.includes("WebSocket connection")));
    await context.close();
  });

  test("zh: a block dropped in the middle of a write names the address and the backup", async () => {
    const radio = await startRadio(env, "drop", ["--drop-block", "0x0200"]);
    try {
      const { page, context, problems } = await radioPage("zh-CN", radio.link);
      await menu(page, "编程(P)", "向对讲机写入数据(W)");
      assert.equal((await messageBox(page, "Ok")).text, "向对讲机写入数据。\n是否继续？");
      const lost = await messageBox(page, "Cancel");
      assert.equal(lost.text, "检测连接。重试或取消？");
      assert.match(lost.detail, /^写入过程中对讲机在地址 0x0200 处停止应答：对讲机中现为部分写入的配置。重新写入即可恢复。\n正在写入的配置已保存在 \/persist\/backups\/.*_write_HB7210\.dat；写入该文件同样可以恢复。$/);
      assertNoProblems(problems);
      await context.close();
    } finally {
      await radio.stop();
    }
  });

  test("zh: the radio information is read and shown", async () => {
    const radio = await startRadio(env, "info");
    try {
      const { page, context, problems } = await radioPage("zh-CN", radio.link);
      await page.locator('.tree [data-key="N9"]').click();
      const window = page.locator("dialog.radio-info[open]");
      await window.waitFor();
      assert.equal(await window.locator(".dialog-title").innerText(), "嵌入信息");
      await shot(page, "web_radio_info_zh");
      await window.getByRole("button", { name: "关闭(C)" }).click();
      assertNoProblems(problems);
      await context.close();
    } finally {
      await radio.stop();
    }
  });

  return tests;
}
