// The channel table: the channels of one group as a grid, edited cell by cell through one
// editor laid over the current cell (a text box for the frequencies, a drop-down list for the
// other columns). Where the cursor goes, which editor opens and what is stored is decided by
// the core's grid model; this view forwards what the user does and paints what the model says
// (it is the model's ChannelGridView).
import { Core } from "./core";
import { T, texts } from "./texts";
import { h, plain } from "./ui";

const kRows = 60;
const kColumns = 12;
const kFirstList = 3;
const kLastList = 11;
const kFirstSwitch = 3;
const kLastSwitch = 8;
const kFocusDelayMs = 10;
const kScrollHoldMs = 500;
const kMaxFrequencyChars = 9;

// The row commands with their keys while the grid has the focus, in the Edit menu's order.
export const kRowCommands: { command: string; key: string; text: string; group?: boolean }[] = [
  { command: "cutRows", key: "Ctrl+X", text: "mnuRowCut" },
  { command: "copyRows", key: "Ctrl+C", text: "mnuRowCopy" },
  { command: "pasteRows", key: "Ctrl+V", text: "mnuRowPaste" },
  { command: "deleteRows", key: "Delete", text: "mnuRowDelete" },
  { command: "insertRow", key: "Insert", text: "mnuRowInsert", group: true },
  { command: "moveUp", key: "Alt+ArrowUp", text: "mnuRowUp" },
  { command: "moveDown", key: "Alt+ArrowDown", text: "mnuRowDown" },
  { command: "sortByRx", key: "", text: "mnuRowSort", group: true },
  { command: "fill", key: "", text: "mnuRowFill" },
];

export function keyName(e: KeyboardEvent): string {
  return (e.ctrlKey || e.metaKey ? "Ctrl+" : "") + (e.altKey ? "Alt+" : "") +
    (e.shiftKey ? "Shift+" : "") + (e.key.length === 1 ? e.key.toUpperCase() : e.key);
}

export interface ChannelHost {
  core: Core;
  // Shows the messages a call of the model brought, and brings the page up to date.
  settle(prompts: import("./core").Prompt[]): void;
  rowCommand(command: string): void;
  changeBand(bandText: string): void;
  closeWindow(name: string): void;
}

export class ChannelTable {
  readonly element: HTMLElement;
  private readonly scroll: HTMLElement;
  private readonly table: HTMLTableElement;
  private readonly cells: HTMLTableCellElement[][] = [];
  private readonly headers: HTMLTableCellElement[] = [];
  private readonly textEditor: HTMLInputElement;
  private readonly listEditors = new Map<number, HTMLSelectElement>();
  private readonly groupSelector: HTMLSelectElement;
  private readonly bandSelector: HTMLSelectElement;
  private readonly emergencySelectors: HTMLSelectElement[] = [];
  private readonly emergencyLabels: HTMLLabelElement[] = [];
  private readonly groupLabel: HTMLLabelElement;
  private readonly bandLabel: HTMLLabelElement;
  private readonly closeButton: HTMLButtonElement;
  private readonly rowMenu: HTMLElement;
  private cursor = { row: 0, col: 0 };
  private focusTimer = 0;
  private scrollHold = 0;
  // Scrolls the page makes itself (bringing the cursor into view) are not the user's.
  private programScroll = false;
  private clipboard = "";
  private clipboardEvent: ClipboardEvent | null = null;
  caption = "";

  private readonly spoken = h("p", { class: "spoken", role: "status", "aria-live": "polite" });

  constructor(private readonly host: ChannelHost) {
    this.groupSelector = h("select", { id: "ch-group" });
    this.bandSelector = h("select", { id: "ch-band" });
    this.groupLabel = h("label", { for: "ch-group" });
    this.bandLabel = h("label", { for: "ch-band" });
    const selectors = h("div", { class: "selectors" }, this.groupLabel, this.groupSelector,
      this.bandLabel, this.bandSelector);
    for (let g = 0; g < 6; g++) {
      const sel = h("select", { id: `ch-emergency-${g}` });
      const label = h("label", { for: `ch-emergency-${g}` });
      sel.addEventListener("change", () => this.call("emergency", g, sel.selectedIndex));
      this.emergencySelectors.push(sel);
      this.emergencyLabels.push(label);
      selectors.append(h("span", { class: "emergency", hidden: g !== 0 }, label, sel));
    }
    this.groupSelector.addEventListener("change", () =>
      this.call("group", this.groupSelector.selectedIndex));
    this.bandSelector.addEventListener("change", () => {
      const chosen = this.bandSelector.value;
      this.host.changeBand(chosen);
    });

    this.table = h("table", { class: "grid", role: "grid", "aria-rowcount": kRows + 1 });
    const headRow = h("tr", {});
    for (let c = 0; c < kColumns; c++) {
      const th = h("th", { scope: "col", class: `c${c}` });
      this.headers.push(th);
      headRow.append(th);
    }
    const body = h("tbody", {});
    for (let r = 1; r <= kRows; r++) {
      const tr = h("tr", { "aria-rowindex": r + 1 });
      const row: HTMLTableCellElement[] = [];
      for (let c = 0; c < kColumns; c++) {
        const cell = c === 0
          ? h("th", { scope: "row", class: "c0 rownum" }, String(r))
          : h("td", { class: `c${c}`, "data-row": r, "data-col": c });
        row.push(cell);
        tr.append(cell);
      }
      this.cells.push(row);
      body.append(tr);
    }
    this.table.append(h("thead", {}, headRow), body);

    this.textEditor = h("input", { class: "cell-editor", type: "text", hidden: true,
      maxlength: kMaxFrequencyChars, autocomplete: "off", inputmode: "decimal" });
    this.scroll = h("div", { class: "grid-scroll", tabindex: 0 }, this.table, this.textEditor);
    for (let c = kFirstList; c <= kLastList; c++) {
      const list = h("select", { class: "cell-list", hidden: true, "data-col": c });
      this.listEditors.set(c, list);
      this.scroll.append(list);
    }
    this.closeButton = h("button", { type: "button" });
    this.closeButton.addEventListener("click", () => this.host.closeWindow("channels"));
    this.rowMenu = h("div", { class: "popup-menu", role: "menu", hidden: true });
    this.element = h("div", { class: "pane channels", id: "pane-channels" }, selectors,
      this.scroll, h("div", { class: "buttons" }, this.closeButton), this.rowMenu, this.spoken);
    this.wireEvents();
  }

  // Every text of the window in the current language.
  applyTexts(): void {
    const t = texts();
    this.groupLabel.textContent = T("groupLabel");
    this.bandLabel.textContent = T("bandSelectLabel");
    this.closeButton.textContent = plain(T("close"));
    t.headers.forEach((text, c) => (this.headers[c].textContent = text));
    this.groupSelector.replaceChildren(...t.groupNames.map((g) => h("option", {}, g)));
    this.bandSelector.replaceChildren(...t.bandTexts.map((b) => h("option", { value: b }, b)));
    t.groupNames.forEach((g, i) => (this.emergencyLabels[i].textContent = `${T("emergencyLabel")} ${g}`));
    const lists = this.host.core.query<Record<string, string[]>>("cellLists");
    for (const [col, list] of this.listEditors) {
      list.setAttribute("aria-label", t.headers[col]);
      list.replaceChildren(...lists[String(col)].map((e) => h("option", {}, e)));
    }
    this.textEditor.setAttribute("aria-label", t.headers[1]);
    this.scroll.setAttribute("aria-label", T("mnuChannelInfo").replace(/&/g, ""));
    this.rowMenu.replaceChildren(...kRowCommands.map((rc) => {
      const item = h("button", { type: "button", role: "menuitem" }, plain(T(rc.text)));
      item.addEventListener("click", () => {
        this.rowMenu.hidden = true;
        this.host.rowCommand(rc.command);
      });
      return item;
    }));
  }

  showBand(band: string): void {
    this.bandSelector.value = band;
  }

  // ---- What the user does ---------------------------------------------------------------

  private call(command: string, ...args: unknown[]): void {
    const core = this.host.core;
    if (core.running) return;
    const result = core.runOnce(`grid.${command}`, args, []);
    this.host.settle(result.prompts);
  }

  private wireEvents(): void {
    this.table.addEventListener("mousedown", (e) => {
      const cell = (e.target as HTMLElement).closest("td, th.rownum") as HTMLElement | null;
      if (!cell) return;
      const row = Number(cell.parentElement?.getAttribute("aria-rowindex")) - 1;
      if (cell.classList.contains("rownum")) {
        e.preventDefault();
        if (e.button === 2) return;
        this.call("rowHeaderClicked", row, e.shiftKey, e.ctrlKey || e.metaKey);
        return;
      }
      const col = Number(cell.dataset.col);
      e.preventDefault();
      if (row !== this.cursor.row || col !== this.cursor.col) this.call("cellEntered", row, col);
      this.call("cellClicked", row, col);
    });
    this.table.addEventListener("contextmenu", (e) => {
      const cell = (e.target as HTMLElement).closest("th.rownum");
      e.preventDefault();
      if (!cell) return;
      const row = Number(cell.parentElement?.getAttribute("aria-rowindex")) - 1;
      this.call("rowHeaderMenu", row);
      this.showRowMenu(e.clientX, e.clientY);
    });
    document.addEventListener("mousedown", (e) => {
      if (!this.rowMenu.hidden && !this.rowMenu.contains(e.target as Node)) this.rowMenu.hidden = true;
    });

    this.scroll.addEventListener("keydown", (e) => {
      if (e.target !== this.scroll) return;
      if (e.key === "Enter") {
        e.preventDefault();
        this.call("gridEnter");
        return;
      }
      const rc = kRowCommands.find((c) => c.key && c.key === keyName(e));
      // Ctrl+C, Ctrl+X and Ctrl+V come back as the browser's clipboard events.
      if (rc && !["Ctrl+C", "Ctrl+X", "Ctrl+V"].includes(rc.key)) {
        e.preventDefault();
        this.host.rowCommand(rc.command);
        return;
      }
      const moves: Record<string, [number, number]> = {
        ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1],
        PageUp: [-25, 0], PageDown: [25, 0],
      };
      const move = moves[e.key];
      if (!move || e.altKey || e.ctrlKey) return;
      e.preventDefault();
      const row = Math.min(kRows, Math.max(1, (this.cursor.row || 1) + move[0]));
      let col = this.cursor.col || 1;
      do col += move[1]; while (col > 0 && col < kColumns && this.isHidden(col));
      col = Math.min(kColumns - 1, Math.max(1, col));
      if (row !== this.cursor.row || col !== this.cursor.col) this.call("cellEntered", row, col);
    });
    // The clipboard keys in the grid itself: the browser's copy, cut and paste events carry
    // the clipboard's text both ways.
    for (const [type, command] of [["copy", "copyRows"], ["cut", "cutRows"], ["paste", "pasteRows"]]) {
      this.scroll.addEventListener(type, (e) => {
        if (e.target !== this.scroll) return;
        const event = e as ClipboardEvent;
        event.preventDefault();
        if (type === "paste") this.clipboard = event.clipboardData?.getData("text/plain") ?? this.clipboard;
        this.clipboardEvent = event;
        try {
          this.host.rowCommand(command);
        } finally {
          this.clipboardEvent = null;
        }
      });
    }

    this.textEditor.addEventListener("keydown", (e) => {
      if (e.key === "Enter") {
        e.preventDefault();
        this.call("textEnter");
        return;
      }
      // The clipboard keys are refused here, as a typed character's code is below.
      if ((e.ctrlKey || e.metaKey) && ["c", "v", "x"].includes(e.key.toLowerCase())) e.preventDefault();
    });
    this.textEditor.addEventListener("beforeinput", (e) => {
      // Only what is typed, key by key, and only what the frequency cells take.
      if (e.inputType === "insertFromPaste" || e.inputType === "insertFromDrop" ||
          e.inputType === "insertReplacementText") {
        e.preventDefault();
        return;
      }
      if (e.data == null) return;
      for (const ch of e.data) {
        if (!this.host.core.query<boolean>("keyAllowed", "frequency", ch.codePointAt(0))) {
          e.preventDefault();
          return;
        }
      }
    });
    this.textEditor.addEventListener("contextmenu", (e) => e.preventDefault());
    this.textEditor.addEventListener("blur", (e) => {
      if (this.leftForInside(e)) this.call("textLeft");
    });
    for (const [col, list] of this.listEditors) {
      list.addEventListener("keydown", (e) => {
        if (e.key === "Enter") {
          e.preventDefault();
          this.call("listEnter");
        }
      });
      list.addEventListener("blur", (e) => {
        if (!list.disabled && this.leftForInside(e)) this.call("listLeft", col);
      });
    }
    this.scroll.addEventListener("scroll", () => {
      if (this.programScroll) {
        this.programScroll = false;
        return;
      }
      this.placeEditors();
      this.call("scrolled");
    });
  }

  // An editor that loses the focus to another control of this window stores its value; losing
  // it to a message box, a menu or another window leaves the edit going on.
  private leftForInside(e: FocusEvent): boolean {
    const next = e.relatedTarget as Node | null;
    return next !== null && this.element.contains(next);
  }

  private showRowMenu(x: number, y: number): void {
    this.rowMenu.style.left = `${x}px`;
    this.rowMenu.style.top = `${y}px`;
    this.rowMenu.hidden = false;
    (this.rowMenu.firstElementChild as HTMLElement | null)?.focus();
  }

  activate(): void {
    this.call("activate");
  }

  // The text the clipboard holds, for Paste Rows from a menu.
  async readClipboard(): Promise<void> {
    try {
      this.clipboard = await navigator.clipboard.readText();
    } catch {
      // The browser keeps its clipboard to itself: the rows last copied in this page serve.
    }
  }

  private isHidden(col: number): boolean {
    return col >= kFirstSwitch && col <= kLastSwitch && this.table.classList.contains("no-switch");
  }

  private placeEditors(): void {
    const { row, col } = this.editing;
    if (row < 1 || col < 1) return;
    const cell = this.cells[row - 1][col];
    const target = col <= 2 ? this.textEditor : this.listEditors.get(col);
    if (!target || target.hidden) return;
    target.style.left = `${cell.offsetLeft}px`;
    target.style.top = `${cell.offsetTop}px`;
    target.style.width = `${Math.max(cell.offsetWidth, col <= 2 ? 0 : 72)}px`;
    target.style.height = `${cell.offsetHeight}px`;
  }

  private editing = { row: 0, col: 0 };

  // ---- ChannelGridView: what the model paints --------------------------------------------

  topRow(): number {
    const rowHeight = this.cells[0][0].offsetHeight || 20;
    return Math.min(kRows, Math.floor(this.scroll.scrollTop / rowHeight) + 1);
  }
  textEditorText(): string {
    return this.textEditor.value;
  }
  listEditorIndex(col: number): number {
    return this.listEditors.get(col)?.selectedIndex ?? -1;
  }
  showCursor(row: number, col: number): void {
    const old = this.cursor;
    if (old.row > 0 && old.col > 0) this.cells[old.row - 1][old.col].classList.remove("current");
    this.cursor = { row, col };
    if (row < 1 || col < 1) return;
    const cell = this.cells[row - 1][col];
    cell.classList.add("current");
    const top = cell.offsetTop - this.headers[0].offsetHeight;
    if (top < this.scroll.scrollTop || top + cell.offsetHeight > this.scroll.scrollTop + this.scroll.clientHeight - this.headers[0].offsetHeight) {
      this.programScroll = true;
      cell.scrollIntoView({ block: "nearest" });
      if (this.scroll.scrollTop === 0 && top <= 0) this.programScroll = false;
    }
  }
  showCell(row: number, col: number, text: string): void {
    const cell = this.cells[row - 1][col];
    if (cell.textContent !== text) cell.textContent = text;
  }
  // Many cells at once: "row TAB col TAB text" lines.
  showCells(lines: string): void {
    for (const line of lines.split("\n")) {
      if (!line) continue;
      const [row, col, text] = line.split("\t");
      this.showCell(Number(row), Number(col), text ?? "");
    }
  }
  openTextEditor(row: number, col: number, text: string): void {
    this.editing = { row, col };
    this.textEditor.hidden = false;
    this.textEditor.value = text;
    this.textEditor.setAttribute("aria-label", `${texts().headers[col]} ${row}`);
    this.placeEditors();
    if (text) this.textEditor.select();
  }
  openListEditor(row: number, col: number, index: number): void {
    this.editing = { row, col };
    const list = this.listEditors.get(col);
    if (!list) return;
    list.selectedIndex = index;
    list.hidden = false;
    list.setAttribute("aria-label", `${texts().headers[col]} ${row}`);
    this.placeEditors();
  }
  clearTextEditor(): void {
    this.textEditor.value = "";
  }
  hideTextEditor(): void {
    this.textEditor.hidden = true;
  }
  hideListEditor(col: number): void {
    const list = this.listEditors.get(col);
    if (list) list.hidden = true;
  }
  focusTextEditor(): void {
    if (this.textEditor.hidden || this.textEditor.disabled) return;
    this.textEditor.focus();
    if (this.textEditor.value && this.textEditor.selectionStart === this.textEditor.selectionEnd) {
      this.textEditor.select();
    }
  }
  focusListEditor(col: number): void {
    const list = this.listEditors.get(col);
    if (list && !list.hidden && !list.disabled) list.focus();
  }
  startFocusTimer(): void {
    clearTimeout(this.focusTimer);
    this.focusTimer = window.setTimeout(() => this.call("focusTimerExpired"), kFocusDelayMs);
  }
  stopFocusTimer(): void {
    clearTimeout(this.focusTimer);
  }
  startScrollHold(): void {
    clearTimeout(this.scrollHold);
    this.scrollHold = window.setTimeout(() => this.call("scrollHoldExpired"), kScrollHoldMs);
  }
  showCaption(caption: string): void {
    this.caption = caption;
    this.element.dispatchEvent(new CustomEvent("caption", { bubbles: true }));
  }
  // Said to screen readers only: a value stored otherwise than it was typed.
  announce(text: string): void {
    // The same words twice in a row are still said: the region is emptied first.
    this.spoken.textContent = "";
    requestAnimationFrame(() => (this.spoken.textContent = text));
  }
  showSwitchColumns(shown: boolean): void {
    this.table.classList.toggle("no-switch", !shown);
    this.placeEditors();
  }
  showEmergencyLists(lists: number[][]): void {
    lists.forEach((list, g) => this.emergencySelectors[g].replaceChildren(
      ...list.map((n) => h("option", {}, String(n)))));
  }
  showEmergencyChoice(group: number, index: number): void {
    this.emergencySelectors[group].selectedIndex = index;
  }
  showEmergencyGroup(group: number): void {
    this.emergencySelectors.forEach((s, g) => {
      (s.parentElement as HTMLElement).hidden = g !== group;
    });
  }
  showGroup(group: number): void {
    this.groupSelector.selectedIndex = group;
  }
  showRowSelection(rows: number[]): void {
    const chosen = new Set(rows);
    this.cells.forEach((row, i) => row[0].parentElement?.classList.toggle("chosen", chosen.has(i + 1)));
  }
  focusGrid(): void {
    this.scroll.focus();
  }
  clipboardText(): string {
    return this.clipboard;
  }
  setClipboardText(text: string): void {
    this.clipboard = text;
    if (this.clipboardEvent?.clipboardData) {
      this.clipboardEvent.clipboardData.setData("text/plain", text);
      return;
    }
    navigator.clipboard?.writeText(text).catch(() => undefined);
  }
}
