// Read from Radio, Write to Radio and the radio information: the core's transfer engine says
// what to do (open the port, send a frame and wait so long for so many bytes, ask, tell, show
// the progress), this carries it out on Web Serial and hands back what happened. Also the port
// choice (Setup) and the backups kept in the browser (File > Backups).
import { App } from "./app";
import { Prompt, RunResult } from "./core";
import { listWindow, messageBox, openDialog } from "./dialogs";
import { download } from "./files";
import { SerialLine, usbId } from "./serial";
import { fill, T } from "./texts";
import { h, plain } from "./ui";
import { radioInfoWindow } from "./windows";

type Action =
  | { kind: "open"; device: string; handshaking: number; stopBits: number }
  | { kind: "close" } | { kind: "listPorts" } | { kind: "closeProgress" } | { kind: "backupKept" }
  | { kind: "send"; frame: Uint8Array; answerLength: number; waitMs: number }
  | { kind: "ask" | "tell"; question?: number; text: string; buttons: Prompt["buttons"];
      icon: Prompt["icon"]; detail: string; checkLabel?: string; checked?: boolean }
  | { kind: "openProgress" | "caption"; caption: string }
  | { kind: "progress"; percent: number }
  | { kind: "finished"; mode: number; ok: boolean };

// What the engine asks for in the middle of a transfer, carried out without repainting the page.
const kQuietActions = new Set<Action["kind"]>(["send", "progress", "caption"]);

const kRead = 1;
const kWrite = 2;
const kRadioInfo = 3;

interface Persistence {
  ready: Promise<void>;
  save(): void;
}

class Progress {
  private dialog: HTMLDialogElement | null = null;
  private bar = h("progress", { class: "progress", max: 100, value: 0 });
  private label = h("span", {}, "0%");
  private title: HTMLElement | null = null;

  open(caption: string): void {
    this.close();
    this.bar.value = 0;
    this.label.textContent = "0%";
    const id = "progress-bar";
    this.bar.id = id;
    this.dialog = openDialog(caption, [h("p", { class: "field" },
      h("label", { for: id }, T("progressCompletion")), this.bar, this.label)], "progress-window");
    this.title = this.dialog.querySelector(".dialog-title");
    // The window has no buttons: the transfer's end closes it.
    this.dialog.addEventListener("cancel", (e) => e.preventDefault());
  }
  set(percent: number): void {
    this.bar.value = percent;
    this.label.textContent = `${percent}%`;
  }
  caption(text: string): void {
    if (this.title) this.title.textContent = text;
  }
  close(): void {
    this.dialog?.close();
    this.dialog = null;
  }
}

export class Link {
  private readonly line: SerialLine;
  private readonly progress = new Progress();
  private carrying = false;
  private timer = 0;

  constructor(private readonly app: App, serial: Serial, private readonly persist: Persistence) {
    this.line = new SerialLine(serial);
    this.line.onBytes = (bytes) => {
      if (this.carrying) return;
      void this.batch(this.app.core.runOnce("link.received", [bytes], []));
    };
    this.app.core.runOnce("link.setDecoder", [(bytes: Uint8Array, codePage: number) =>
      new TextDecoder(codePage === 936 ? "gbk" : "windows-1252").decode(bytes)], []);
  }

  // Starts a transfer on the port chosen once (asked for when there is none yet).
  async run(mode: number): Promise<void> {
    const core = this.app.core;
    if (this.carrying || core.query<boolean>("linkActive")) return;
    await this.persist.ready;
    const settings = core.query<{ usbId: string }>("serialSettings");
    if (!(await this.line.remembered(settings.usbId)) && !(await this.choosePort(false))) return;
    if (mode === kWrite) core.runOnce("commit", [], []);
    await this.batch(core.runOnce("link.start", [mode], []));
  }

  private async choosePort(every: boolean): Promise<boolean> {
    const port = await this.line.choose(every);
    if (!port) return false;
    const id = usbId(port);
    this.app.core.runOnce("link.choosePort", [id ? fill("usbPort", id) : T("serialPort"), id], []);
    this.app.refresh();
    return true;
  }

  // Carries out one list of the engine's actions; the last may need a reply, which brings the
  // next list.
  private async batch(result: RunResult): Promise<void> {
    const actions = (result.value ?? []) as Action[];
    if (result.prompts.length) await this.app.answer(result.prompts);
    // An empty list leaves the wait for an answer running.
    if (actions.length === 0) return;
    clearTimeout(this.timer);
    this.carrying = true;
    let next: RunResult | null = null;
    try {
      for (const action of actions) {
        next = await this.carry(action);
        if (next) break;
      }
    } finally {
      this.carrying = false;
    }
    // Most of a transfer is frames and progress, which change nothing else on the page; a
    // repaint of the whole page on each of them would add its time to every exchange.
    if (!actions.every((a) => kQuietActions.has(a.kind))) this.app.refresh();
    if (next) await this.batch(next);
  }

  private async carry(a: Action): Promise<RunResult | null> {
    const core = this.app.core;
    switch (a.kind) {
      case "open": {
        const opened = await this.line.open(a.handshaking, a.stopBits);
        return core.runOnce("link.portOpened", [opened.ok,
          opened.kind === "held" ? T("portHeld") : opened.reason, opened.kind], []);
      }
      case "close":
        await this.line.close();
        return null;
      case "listPorts":
        // The settings search runs over the line settings on the port the user chose.
        return core.runOnce("link.portsListed",
          [this.line.port ? [core.query<{ device: string }>("serialSettings").device] : []], []);
      case "send":
        this.timer = window.setTimeout(() => {
          if (!this.carrying) void this.batch(core.runOnce("link.timeout", [], []));
        }, a.waitMs);
        this.line.setThreshold(a.answerLength);
        this.line.discard();
        this.line.write(a.frame);
        return null;
      case "ask": {
        const reply = await messageBox({ kind: "box", text: a.text, buttons: a.buttons, icon: a.icon,
          detail: a.detail, checkLabel: a.checkLabel ?? "", checked: a.checked ?? false,
          defaultNo: false, proposed: "", headers: [], rows: [] });
        return core.runOnce("link.answer", [a.question, reply.answer, reply.checked ?? false], []);
      }
      case "tell":
        await messageBox({ kind: "box", text: a.text, buttons: a.buttons, icon: a.icon,
          detail: a.detail, checkLabel: "", checked: false, defaultNo: false, proposed: "",
          headers: [], rows: [] });
        return null;
      case "openProgress":
        this.progress.open(a.caption);
        return null;
      case "progress":
        this.progress.set(a.percent);
        return null;
      case "caption":
        this.progress.caption(a.caption);
        return null;
      case "closeProgress":
        this.progress.close();
        return null;
      case "backupKept":
        this.persist.save();
        return null;
      case "finished":
        this.app.refresh();
        // The radio information is shown before the port closes.
        if (a.ok && a.mode === kRadioInfo) await radioInfoWindow(core);
        return null;
    }
    return null;
  }

  // Setup > Communication Port: the port the browser lets the page use, and its line settings.
  async portDialog(): Promise<void> {
    const core = this.app.core;
    const settings = core.query<{ device: string; usbId: string; handshaking: number; stopBits: number }>("serialSettings");
    await this.line.remembered(settings.usbId);
    const current = h("p", { role: "status" });
    const show = () => {
      const s = core.query<{ device: string }>("serialSettings");
      current.textContent = this.line.port ? fill("portChosen", s.device) : T("noPortChosen");
    };
    const every = h("input", { type: "checkbox", id: "port-every" });
    const choose = h("button", { type: "button" }, T("choosePort"));
    choose.addEventListener("click", () => void this.choosePort(every.checked).then(show));
    const names = T("handshakingNames").split("|");
    const close = h("button", { type: "button" }, plain(T("close")));
    const dialog = openDialog(T("communicationPort"), [current,
      h("p", {}, choose, " ", every, h("label", { for: "port-every" }, T("showAllPorts"))),
      h("dl", { class: "line-settings" },
        h("dt", {}, T("handshaking")), h("dd", {}, names[settings.handshaking] ?? String(settings.handshaking)),
        h("dt", {}, T("stopBits")), h("dd", {}, String(settings.stopBits))),
      h("div", { class: "buttons" }, close)]);
    close.addEventListener("click", () => dialog.close());
    show();
  }
}

// File > Backups: the data files kept of every read and write, to download.
async function backupsWindow(app: App, persist: Persistence): Promise<void> {
  await persist.ready;
  const core = app.core;
  const list = core.query<{ name: string; path: string }[]>("backups");
  if (list.length === 0) {
    await listWindow(T("backupsTitle"), [], [], T("noBackups"));
    return;
  }
  const rows = list.map((b) => {
    const get = h("button", { type: "button", "aria-label": `${T("download")} ${b.name}` }, T("download"));
    get.addEventListener("click", () => download(b.name, core.query<Uint8Array<ArrayBuffer>>("readFile", b.path)));
    return h("tr", {}, h("td", {}, b.name), h("td", {}, get));
  });
  const close = h("button", { type: "button" }, plain(T("close")));
  const dialog = openDialog(T("backupsTitle"), [
    h("div", { class: "list-scroll", tabindex: 0, role: "region", "aria-label": T("backupsTitle") },
      h("table", { class: "list" }, h("tbody", {}, ...rows))),
    h("div", { class: "buttons" }, close)]);
  close.addEventListener("click", () => dialog.close());
}

export function startLink(app: App): void {
  const persist = app.core.persistentFolder();
  const noSerial = async () => {
    await messageBox({ kind: "box", text: T("noWebSerial"), buttons: "Ok", icon: "Information",
      detail: "", checkLabel: "", checked: false, defaultNo: false, proposed: "", headers: [], rows: [] });
  };
  if (!("serial" in navigator)) {
    app.hooks = { readFromRadio: noSerial, writeToRadio: noSerial, readRadioInfo: noSerial,
      portDialog: noSerial, backups: () => backupsWindow(app, persist) };
    return;
  }
  const link = new Link(app, navigator.serial, persist);
  app.hooks = {
    readFromRadio: () => link.run(kRead),
    writeToRadio: () => link.run(kWrite),
    readRadioInfo: () => link.run(kRadioInfo),
    portDialog: () => link.portDialog(),
    backups: () => backupsWindow(app, persist),
  };
}
