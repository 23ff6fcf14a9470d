// The main window: menu bar, toolbar, the tree on the left, the open windows as tabs, the status
// bar. It forwards the user's commands to the core and paints what the core says.
import { ChannelTable, keyName, kRowCommands } from "./channels";
import { Core, Prompt, Reply, State } from "./core";
import { listWindow, messageBox, setBoxTitle } from "./dialogs";
import { answerFilePrompt, deliverWritten, putFile } from "./files";
import { LocalWindow } from "./local";
import { OptionsWindow } from "./options";
import { setTexts, T, Texts, texts } from "./texts";
import { captionNode, h, plain } from "./ui";
import { aboutWindow, fillDialog, languageDialog, printWindow, Printout, renderPrintout }
  from "./windows";

interface MenuItem {
  text: string;
  run?: () => void;
  shortcut?: string;
  enabled?: () => boolean;
  checked?: () => boolean;
  // A separator before the item.
  group?: boolean;
  // The text is computed (Undo and Redo name their step).
  label?: () => string;
}

interface Menu {
  text: string;
  items: () => MenuItem[];
}

export interface AppHooks {
  // The radio commands, carried out over Web Serial (link.ts); absent without it.
  readFromRadio?: () => Promise<void>;
  writeToRadio?: () => Promise<void>;
  readRadioInfo?: () => Promise<void>;
  portDialog?: () => Promise<void>;
  backups?: () => Promise<void>;
}

const kSettingsKey = "hb7210.mysetup.ini";
const kVersion = "7.0.1";

export class App {
  readonly core: Core;
  hooks: AppHooks = {};
  private state!: State;
  private readonly menubar = h("nav", { class: "menubar", role: "menubar" });
  private readonly toolbar = h("div", { class: "toolbar", role: "toolbar" });
  private readonly tree = h("ul", { class: "tree", role: "tree" });
  private readonly treeTitle = h("span", { class: "tree-title" });
  private readonly treePane: HTMLElement;
  private readonly tabs = h("div", { class: "tabs", role: "tablist" });
  private readonly panes = h("div", { class: "panes" });
  private readonly status = [h("span", { class: "panel" }), h("span", { class: "panel" }), h("span", { class: "panel" })];
  private readonly statusBar = h("footer", { class: "statusbar" }, ...this.status);
  private readonly channels: ChannelTable;
  private readonly options: OptionsWindow;
  private readonly local: LocalWindow;
  private readonly menus: Menu[];
  private openMenu: HTMLElement | null = null;
  private queue: Promise<unknown> = Promise.resolve();
  private lang = 0;
  private activeWindow: string | undefined;

  constructor(core: Core) {
    this.core = core;
    this.channels = new ChannelTable({
      core,
      settle: (prompts) => this.settle(prompts),
      rowCommand: (c) => this.rowCommand(c),
      changeBand: (band) => this.changeBand(band),
      closeWindow: (w) => this.command("closeWindow", [w]),
    });
    this.options = new OptionsWindow(core, (id, value) => this.command("option", [id, value]),
      () => this.command("closeWindow", ["options"]));
    this.local = new LocalWindow(core, (line, text) => this.command("messageLine", [line, text]),
      () => this.command("closeWindow", ["local"]));
    this.panes.append(this.channels.element, this.options.element, this.local.element);
    this.channels.element.addEventListener("caption", () => this.paintTabs());
    core.setGridView(this.channels);

    const closePane = h("button", { type: "button", class: "close-pane", "aria-label": "×" }, "×");
    closePane.addEventListener("click", () => {
      this.treePane.hidden = true;
    });
    this.treePane = h("aside", { class: "tree-pane" }, h("div", { class: "tree-head" }, this.treeTitle, closePane), this.tree);
    this.menus = this.defineMenus();
  }

  mount(root: HTMLElement): void {
    root.replaceChildren(this.menubar, this.toolbar,
      h("div", { class: "main" }, this.treePane,
        h("main", { class: "workspace" }, this.tabs, this.panes)),
      this.statusBar);
    document.addEventListener("keydown", (e) => this.onKey(e));
    document.addEventListener("mousedown", (e) => {
      if (this.openMenu && !this.openMenu.parentElement?.contains(e.target as Node)) this.closeMenu();
    });
    this.wireDrop();
    window.addEventListener("beforeunload", (e) => {
      this.core.runOnce("commit", [], []);
      if (this.core.query<State>("state").unsaved) e.preventDefault();
    });
  }

  async start(): Promise<void> {
    await this.command("start");
  }

  // ---- Running commands ---------------------------------------------------------------------

  // Runs a core command to its end, one at a time: the answers to its questions, the files it
  // wrote handed to the disk, then the page brought up to date.
  command(name: string, args: unknown[] = []): Promise<unknown> {
    const next = this.queue.then(async () => {
      const { value, written } = await this.core.run(name, args, (p) => this.answer(p));
      await this.deliver(written);
      this.refresh();
      return value;
    });
    this.queue = next.catch(() => undefined);
    return next;
  }

  private async deliver(written: string[]): Promise<void> {
    try {
      await deliverWritten(this.core, written);
    } catch (e) {
      await this.answer([{ kind: "box", text: T("fileError"), buttons: "Ok", icon: "None",
        detail: String(e), checkLabel: "", checked: false, defaultNo: false, proposed: "",
        headers: [], rows: [] }]);
    }
  }

  // Shows the prompts of a run in order and gives back the user's answers.
  async answer(prompts: Prompt[]): Promise<Reply[]> {
    const replies: Reply[] = [];
    for (const p of prompts) {
      if (p.kind === "box") replies.push(await messageBox(p));
      else if (p.kind === "list") {
        await listWindow(p.text, p.headers, p.rows, p.proposed);
        replies.push({ answer: "Ok" });
      } else replies.push(await answerFilePrompt(this.core, p));
    }
    return replies;
  }

  // After a call of the channel table's model: its messages, then the page up to date.
  settle(prompts: Prompt[]): void {
    this.refresh();
    if (prompts.length) void this.answer(prompts);
  }

  private rowCommand(command: string): void {
    void this.command("showWindow", ["channels"]).then(async () => {
      if (command === "fill") {
        this.core.runOnce("commit", [], []);
        const request = await fillDialog(this.core);
        if (request) await this.command("grid.fill", [request]);
        return;
      }
      if (command === "pasteRows" && !this.channels.clipboardText()) await this.channels.readClipboard();
      await this.command(`grid.${command}`);
    });
  }

  private changeBand(band: string): void {
    // A refused change has the grid's model show the band again.
    void this.command("grid.band", [band]);
  }

  // ---- Painting ----------------------------------------------------------------------------

  refresh(): void {
    this.state = this.core.query<State>("state");
    const s = this.state;
    if (s.lang !== this.lang) this.applyTexts();
    document.title = s.caption;
    this.status[1].textContent = s.model;
    this.status[2].textContent = s.port;
    this.channels.showBand(s.band);
    this.paintTabs();
    this.paintToolbar();
    // The option and message windows are painted only while they are the one shown (and when
    // they come to the front): a cell edit or a step of a transfer leaves them as they were.
    const front = s.windows[s.windows.length - 1];
    if (front === "options") this.options.show();
    if (front === "local" && !this.local.boxes.includes(document.activeElement as HTMLInputElement)) {
      this.local.show();
    }
    const settings = this.core.query<string>("settingsText");
    try {
      if (localStorage.getItem(kSettingsKey) !== settings) localStorage.setItem(kSettingsKey, settings);
    } catch {
      // Storage refused (private mode): the choice holds for this visit.
    }
  }

  private applyTexts(): void {
    setTexts(this.core.query<Texts>("texts"));
    this.lang = this.state.lang;
    document.documentElement.lang = this.lang === 2 ? "zh-CN" : "en";
    setBoxTitle(texts().programTitle as string);
    this.paintMenus();
    this.paintTree();
    this.channels.applyTexts();
  }

  private paintTabs(): void {
    if (!this.state) return;
    const open = this.state.windows;
    const active = open[open.length - 1];
    const captions: Record<string, string> = {
      channels: this.channels.caption || plain(T("mnuChannelInfo")),
      options: T("optionsCaption"),
      local: T("localCaption"),
    };
    this.tabs.replaceChildren(...open.map((w) => {
      const tab = h("button", { type: "button", role: "tab", id: `tab-${w}`, "aria-selected": w === active,
        "aria-controls": `pane-${w}` }, captions[w]);
      tab.addEventListener("click", () => void this.command("showWindow", [w]));
      return tab;
    }));
    for (const [name, pane] of [["channels", this.channels.element], ["options", this.options.element],
      ["local", this.local.element]] as const) {
      pane.hidden = name !== active;
      pane.setAttribute("role", "tabpanel");
      if (open.includes(name)) pane.setAttribute("aria-labelledby", `tab-${name}`);
      else pane.removeAttribute("aria-labelledby");
    }
    // The channel table hears when it becomes the active window (its first activation opens
    // the editor on row 1).
    const becameActive = active !== this.activeWindow;
    this.activeWindow = active;
    if (becameActive && active === "channels") queueMicrotask(() => this.channels.activate());
  }

  private paintTree(): void {
    this.treeTitle.textContent = T("programTitle");
    const node = (key: string, text: string, run: () => void) => {
      const item = h("li", { role: "treeitem", tabindex: 0, "data-key": key }, text);
      item.addEventListener("click", run);
      item.addEventListener("keydown", (e) => {
        if (e.key === "Enter") run();
      });
      return item;
    };
    this.tree.setAttribute("aria-label", T("programTitle"));
    this.tree.replaceChildren(h("li", { role: "treeitem", "aria-expanded": true, "data-key": "N0" },
      h("span", {}, T("programTitle")),
      h("ul", { role: "group" },
        node("N1", T("mnuChannelInfo"), () => void this.command("showWindow", ["channels"])),
        node("N2", T("mnuOptFeature"), () => void this.command("showWindow", ["options"])),
        node("N8", T("mnuEmbeddedMsg"), () => void this.command("showWindow", ["local"])),
        node("N9", T("mnuEMG"), () => void this.hooks.readRadioInfo?.()))));
  }

  private paintToolbar(): void {
    const buttons: [string, string, () => void, boolean?][] = [
      ["new", "mnuFileNew", () => void this.command("newFromToolbar")],
      ["open", "mnuFileOpen", () => void this.command("open")],
      ["save", "mnuFileSave", () => void this.command("save")],
      ["", "", () => undefined],
      ["print", "mnuFilePrint", () => this.print()],
      ["", "", () => undefined],
      ["read", "mnuReadFromRadio", () => void this.hooks.readFromRadio?.(), !this.hooks.readFromRadio],
      ["port", "mnuComm", () => void this.hooks.portDialog?.(), !this.hooks.portDialog],
      ["write", "mnuWriteToRadio", () => void this.hooks.writeToRadio?.(), !this.hooks.writeToRadio],
      ["", "", () => undefined],
      ["about", "mnuHelpAbout", () => aboutWindow(kVersion)],
    ];
    if (this.toolbar.childElementCount === buttons.length && this.toolbar.dataset.lang === String(this.lang)) return;
    this.toolbar.dataset.lang = String(this.lang);
    this.toolbar.setAttribute("aria-label", plain(T("mnuViewToolbar")));
    this.toolbar.replaceChildren(...buttons.map(([icon, text, run, disabled]) => {
      if (!icon) return h("span", { class: "separator", role: "separator" });
      // The tooltip is the menu caption as it stands, ampersand included.
      const b = h("button", { type: "button", class: `tool icon-${icon}`, title: T(text),
        "aria-label": plain(T(text)), disabled: !!disabled });
      b.addEventListener("click", run);
      return b;
    }));
  }

  // ---- Menus --------------------------------------------------------------------------------

  private defineMenus(): Menu[] {
    const show = (w: string) => () => void this.command("showWindow", [w]);
    const radio = (hook: keyof AppHooks) => ({ run: () => void this.hooks[hook]?.(), enabled: () => !!this.hooks[hook] });
    return [
      { text: "mnuFile", items: () => [
        { text: "mnuFileNew", run: () => void this.command("new"), shortcut: "Ctrl+N" },
        { text: "mnuFileOpen", run: () => void this.command("open"), shortcut: "Ctrl+O" },
        { text: "mnuFileSave", run: () => void this.command("save"), shortcut: "Ctrl+S" },
        { text: "mnuFileSaveAs", run: () => void this.command("saveAs") },
        { text: "mnuFileExportCsv", run: () => void this.command("exportCsv"), group: true },
        { text: "mnuFileImportCsv", run: () => void this.command("importCsv") },
        { text: "mnuFileCompare", run: () => void this.command("compare") },
        { text: "mnuFileBackups", ...radio("backups") },
        { text: "mnuFilePrint", run: () => this.print(), shortcut: "Ctrl+P", group: true },
      ] },
      { text: "mnuEdit", items: () => [
        { text: "mnuEditUndo", run: () => void this.command("undo").then((p) => this.showPlace(p)), shortcut: "Ctrl+Z",
          enabled: () => this.state.canUndo, label: () => this.stepCaption("mnuEditUndo", this.state.undo) },
        { text: "mnuEditRedo", run: () => void this.command("redo").then((p) => this.showPlace(p)), shortcut: "Ctrl+Y",
          enabled: () => this.state.canRedo, label: () => this.stepCaption("mnuEditRedo", this.state.redo) },
        { text: "mnuChannelInfo", run: show("channels"), group: true },
        { text: "mnuOptFeature", run: show("options"), group: true },
        { text: "mnuEmbeddedMsg", run: show("local"), group: true },
        { text: "mnuEMG", ...radio("readRadioInfo") },
        ...kRowCommands.map((rc, i) => ({ text: rc.text, run: () => this.rowCommand(rc.command),
          shortcut: rc.key.replace("Arrow", ""), group: i === 0 || rc.group })),
      ] },
      { text: "mnuProgram", items: () => [
        { text: "mnuReadFromRadio", ...radio("readFromRadio") },
        { text: "mnuWriteToRadio", ...radio("writeToRadio") },
      ] },
      { text: "mnuSet", items: () => [
        { text: "mnuComm", ...radio("portDialog") },
        { text: "mnuLanguage", run: () => void this.languageSetup() },
        { text: "MnuInitial", run: () => void this.command("initialSetting") },
      ] },
      { text: "mnuView", items: () => [
        { text: "mnuTreeView", run: () => (this.treePane.hidden = !this.treePane.hidden), checked: () => !this.treePane.hidden },
        { text: "mnuViewToolbar", run: () => (this.toolbar.hidden = !this.toolbar.hidden), checked: () => !this.toolbar.hidden, group: true },
        { text: "mnuViewStatusBar", run: () => (this.statusBar.hidden = !this.statusBar.hidden), checked: () => !this.statusBar.hidden },
      ] },
      { text: "mnuWindow", items: () => [
        { text: "mnuCloseAll", run: () => void this.command("closeAll") },
        ...this.state.windows.map((w, i) => ({ text: "", label: () => `&${i + 1} ${this.windowCaption(w)}`,
          run: show(w), group: i === 0, checked: () => i === this.state.windows.length - 1 })),
      ] },
      { text: "mnuHelp", items: () => [
        { text: "mnuHelpAbout", run: () => aboutWindow(kVersion) },
      ] },
    ];
  }

  private windowCaption(w: string): string {
    return w === "channels" ? this.channels.caption : w === "options" ? T("optionsCaption") : T("localCaption");
  }

  private stepCaption(plainKey: string, step: string): string {
    return step ? T(`${plainKey}Step`).replace("%1", step) : T(plainKey);
  }

  private paintMenus(): void {
    this.menubar.setAttribute("aria-label", T("programTitle"));
    this.menubar.replaceChildren(...this.menus.map((menu) => {
      const top = h("button", { type: "button", role: "menuitem", "aria-haspopup": "menu", "aria-expanded": "false" },
        captionNode(T(menu.text)));
      const popup = h("div", { class: "popup-menu", role: "menu", hidden: true, "aria-label": plain(T(menu.text)) });
      const wrap = h("div", { class: "menu" }, top, popup);
      top.addEventListener("click", () => (this.openMenu === popup ? this.closeMenu() : this.showMenu(menu, popup, top)));
      top.addEventListener("mouseenter", () => {
        if (this.openMenu && this.openMenu !== popup) this.showMenu(menu, popup, top);
      });
      return wrap;
    }));
  }

  private showMenu(menu: Menu, popup: HTMLElement, top: HTMLElement): void {
    this.closeMenu();
    popup.replaceChildren(...menu.items().flatMap((item) => {
      const caption = item.label ? item.label() : T(item.text);
      const enabled = item.run !== undefined && (item.enabled ? item.enabled() : true);
      const role = item.checked ? "menuitemcheckbox" : "menuitem";
      const b = h("button", { type: "button", role, disabled: !enabled,
        "aria-checked": item.checked ? item.checked() : undefined,
        "aria-keyshortcuts": item.shortcut?.replace("Ctrl", "Control") },
        h("span", { class: "mark", "aria-hidden": "true" }, item.checked?.() ? "✓" : ""),
        h("span", { class: "caption" }, captionNode(caption)),
        h("span", { class: "shortcut", "aria-hidden": "true" }, item.shortcut ?? ""));
      b.addEventListener("click", () => {
        this.closeMenu();
        item.run?.();
      });
      return item.group ? [h("div", { class: "separator", role: "separator" }), b] : [b];
    }));
    popup.hidden = false;
    top.setAttribute("aria-expanded", "true");
    this.openMenu = popup;
    (popup.querySelector("button:not([disabled])") as HTMLElement | null)?.focus();
  }

  private closeMenu(): void {
    if (!this.openMenu) return;
    this.openMenu.hidden = true;
    this.openMenu.parentElement?.querySelector("[aria-expanded]")?.setAttribute("aria-expanded", "false");
    this.openMenu = null;
  }

  private onKey(e: KeyboardEvent): void {
    if (document.querySelector("dialog[open]")) return;
    if (this.openMenu) {
      const items = [...this.openMenu.querySelectorAll<HTMLElement>("button:not([disabled])")];
      const at = items.indexOf(document.activeElement as HTMLElement);
      if (e.key === "Escape") this.closeMenu();
      else if (e.key === "ArrowDown" || e.key === "ArrowUp") {
        e.preventDefault();
        items[(at + (e.key === "ArrowDown" ? 1 : items.length - 1)) % items.length]?.focus();
      }
      return;
    }
    const key = keyName(e);
    // Keys of the row commands belong to the grid; the others work everywhere.
    for (const menu of this.menus) {
      for (const item of menu.items()) {
        if (!item.shortcut || item.shortcut !== key || !item.run) continue;
        if (kRowCommands.some((rc) => rc.text === item.text)) continue;
        if (item.enabled && !item.enabled()) continue;
        e.preventDefault();
        // What is being typed belongs to the document before any of these.
        (document.activeElement as HTMLElement | null)?.blur?.();
        item.run();
        return;
      }
    }
  }

  private showPlace(place: unknown): void {
    const p = place as { control?: number; line?: number } | undefined;
    if (p?.control !== undefined) this.options.focusControl(p.control);
    if (p?.line !== undefined) this.local.boxes[p.line]?.focus();
  }

  // ---- Commands with windows of the page ----------------------------------------------------

  private async languageSetup(): Promise<void> {
    const chosen = await languageDialog(this.core, this.state.lang);
    if (chosen !== null) await this.command("language", [chosen]);
  }

  private print(): void {
    this.core.runOnce("commit", [], []);
    printWindow(this.core, this.state.radioInfoRead, async (choice, first, last) => {
      const today = new Date();
      const printout = await this.command("print", [choice, first, last,
        { year: today.getFullYear(), month: today.getMonth() + 1, day: today.getDate() }]) as Printout | undefined;
      if (!printout) return false;
      const sheet = renderPrintout(printout, choice.paper);
      document.body.append(sheet);
      document.documentElement.classList.add("printing");
      const done = () => {
        sheet.remove();
        document.documentElement.classList.remove("printing");
      };
      window.addEventListener("afterprint", done, { once: true });
      window.print();
      return true;
    });
  }

  // ---- Dropping a file opens it ----------------------------------------------------------

  private wireDrop(): void {
    document.addEventListener("dragover", (e) => {
      if (e.dataTransfer?.types.includes("Files")) {
        e.preventDefault();
        e.dataTransfer.dropEffect = "copy";
      }
    });
    document.addEventListener("drop", (e) => {
      const file = e.dataTransfer?.files[0];
      if (!file) return;
      e.preventDefault();
      void (async () => {
        const path = await putFile(this.core, file);
        await this.command("openDropped", [path]);
      })();
    });
  }
}

export function storedSettings(): string {
  try {
    return localStorage.getItem(kSettingsKey) ?? "";
  } catch {
    return "";
  }
}
