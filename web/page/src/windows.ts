// The modal windows of the page besides the message boxes: Fill Channels, Radio Information,
// Language Setup, About, Print and the printout itself.
import { Core } from "./core";
import { openDialog } from "./dialogs";
import { T, texts } from "./texts";
import { h, plain } from "./ui";

function buttonRow(...buttons: HTMLButtonElement[]): HTMLElement {
  return h("div", { class: "buttons" }, ...buttons);
}

function button(caption: string, onClick: () => void, attrs: Record<string, string | boolean> = {}): HTMLButtonElement {
  const b = h("button", { type: "button", ...attrs }, plain(caption));
  b.addEventListener("click", onClick);
  return b;
}

function field(id: string, label: string, control: HTMLElement): HTMLElement {
  control.id = id;
  return h("p", { class: "field" }, h("label", { for: id }, label), control);
}

// ---- Fill Channels ----------------------------------------------------------------------

interface FillRequest {
  first: number;
  last: number;
  start: string;
  step: string;
  txOffset: string;
  decode: number;
  encode: number;
  scan: number;
  switches: number[];
}

interface FillPlan {
  rows: { chNo: number; rx: string; tx: string; replaces: boolean; inBand: boolean }[];
  ok: boolean;
  problem: string;
}

// Resolves with the request to apply, or nothing when cancelled.
export function fillDialog(core: Core): Promise<FillRequest | null> {
  return new Promise((resolve) => {
    const proposed = core.query<FillRequest>("fillProposal");
    const lists = core.query<Record<string, string[]>>("cellLists");
    const headers = texts().headers;
    const number = (v: number) => h("input", { type: "number", min: 1, max: 60, value: v });
    const text = (v: string) => h("input", { type: "text", value: v, inputmode: "decimal" });
    const list = (col: number, v: number) => {
      const s = h("select", {}, ...lists[String(col)].map((e) => h("option", {}, e)));
      s.selectedIndex = v;
      return s;
    };
    const first = number(proposed.first);
    const last = number(proposed.last);
    const start = text(proposed.start);
    const step = text(proposed.step);
    const offset = text(proposed.txOffset);
    const decode = list(10, proposed.decode);
    const encode = list(11, proposed.encode);
    const scan = list(9, proposed.scan);
    const switches = proposed.switches.map((v, i) => list(3 + i, v));
    const preview = h("tbody", {});
    const problem = h("p", { class: "problem", role: "status" });
    const request = (): FillRequest => ({
      first: Number(first.value), last: Number(last.value), start: start.value, step: step.value,
      txOffset: offset.value, decode: decode.selectedIndex, encode: encode.selectedIndex,
      scan: scan.selectedIndex, switches: switches.map((s) => s.selectedIndex),
    });
    let chosen: FillRequest | null = null;
    const apply = button(T("fillApply"), () => {
      chosen = request();
      dialog.close();
    });
    const update = () => {
      const plan = core.query<FillPlan>("fillPlan", request());
      problem.textContent = plan.problem;
      apply.disabled = !plan.ok;
      preview.replaceChildren(...plan.rows.map((r) => h("tr", { class: r.inBand ? "" : "problem" },
        h("td", {}, String(r.chNo)), h("td", {}, r.rx), h("td", {}, r.tx),
        h("td", {}, r.replaces ? T("fillReplaces") : ""))));
    };
    const dialog = openDialog(T("fillTitle"), [
      h("div", { class: "fill-fields" },
        field("fill-first", T("fillFirst"), first), field("fill-last", T("fillLast"), last),
        field("fill-start", T("fillStart"), start), field("fill-step", T("fillStep"), step),
        field("fill-offset", T("fillOffset"), offset), field("fill-scan", headers[9], scan),
        field("fill-decode", headers[10], decode), field("fill-encode", headers[11], encode),
        ...switches.map((s, i) => field(`fill-sw-${i}`, headers[3 + i], s))),
      h("h3", {}, T("fillPreview")),
      h("div", { class: "list-scroll", tabindex: 0, role: "region", "aria-label": T("fillPreview") },
        h("table", { class: "list" }, h("thead", {}, h("tr", {},
          h("th", { scope: "col" }, headers[0]), h("th", { scope: "col" }, headers[1]),
          h("th", { scope: "col" }, headers[2]), h("th", { scope: "col" }, ""))), preview)),
      problem,
      buttonRow(apply, button(T("fillCancel"), () => dialog.close())),
    ], "fill-dialog");
    dialog.addEventListener("input", update);
    dialog.addEventListener("close", () => resolve(chosen));
    update();
  });
}

// ---- Radio information --------------------------------------------------------------------

export function radioInfoWindow(core: Core): Promise<void> {
  return new Promise((resolve) => {
    const info = core.query<{ fields: { label: string; value: string; dealer: boolean }[] }>("radioInfo");
    const row = (f: { label: string; value: string }, i: number) =>
      field(`ri-${i}`, f.label, h("input", { type: "text", value: f.value, readonly: true, size: 30 }));
    const dealer = info.fields.map((f, i) => ({ f, i })).filter((x) => x.f.dealer);
    const other = info.fields.map((f, i) => ({ f, i })).filter((x) => !x.f.dealer);
    const dialog = openDialog(T("radioInfoCaption"), [
      h("div", { class: "info-fields" },
        ...other.map((x) => row(x.f, x.i)),
        h("fieldset", {}, h("legend", {}, T("dealerFrame")), ...dealer.map((x) => row(x.f, x.i)))),
      buttonRow(button(T("close"), () => dialog.close()), button(T("help"), () => undefined, { disabled: true })),
    ], "radio-info");
    dialog.addEventListener("close", () => resolve());
  });
}

// ---- Language Setup -----------------------------------------------------------------------

// Resolves with the language index chosen, or nothing for Cancel.
export function languageDialog(core: Core, current: number): Promise<number | null> {
  return new Promise((resolve) => {
    const offered = core.query<{ index: number; name: string }[]>("languages");
    const list = h("select", {}, ...offered.map((l) => h("option", { value: l.index, selected: l.index === current }, l.name)));
    let chosen: number | null = null;
    const ok = button(T("ok"), () => {
      chosen = Number(list.value);
      dialog.close();
    }, { autofocus: true });
    list.addEventListener("keydown", (e) => {
      if (e.key === "Enter") {
        e.preventDefault();
        ok.focus();
      }
    });
    const dialog = openDialog(T("languageSetup"), [
      field("lang-list", T("languageMode"), list),
      buttonRow(ok, button(T("cancel"), () => dialog.close())),
    ]);
    dialog.addEventListener("close", () => resolve(chosen));
  });
}

// ---- About --------------------------------------------------------------------------------

export function aboutWindow(version: string): void {
  const dialog = openDialog(plain(T("aboutTitle")), [
    h("p", { class: "about-title" }, T("programTitle")),
    h("p", {}, `${T("versionPrefix")}${version}`),
    h("p", {}, "GPL-3.0-or-later"),
    buttonRow(button(T("ok"), () => dialog.close(), { autofocus: true })),
  ]);
}

// ---- Print ----------------------------------------------------------------------------------

interface PrintChoice {
  channels: boolean;
  options: boolean;
  local: boolean;
  radioInfo: boolean;
  group: number;
  first: number;
  last: number;
  paper: "a4" | "letter";
}

export interface Printout {
  title: string;
  facts: [string, string][];
  tables: { title: string; notes: string[]; header: string[]; rows: string[][]; emptyNote: string }[];
}

// The print window; `print` runs the core's checks and prints, and says whether it printed.
export function printWindow(core: Core, radioInfoRead: boolean,
    print: (choice: PrintChoice, first: string, last: string) => Promise<boolean>): void {
  const choice = core.query<PrintChoice>("printChoice");
  const box = (id: string, label: string, checked: boolean, enabled = true) => {
    const input = h("input", { type: "checkbox", id, checked, disabled: !enabled });
    return { input, node: h("span", { class: "check" }, input, h("label", { for: id }, label)) };
  };
  const channels = box("pr-channels", T("printItemChannels"), choice.channels);
  const options = box("pr-options", T("printItemOptions"), choice.options);
  const local = box("pr-local", T("printItemLocal"), choice.local);
  const radio = box("pr-radio", T("printItemRadioInfo"), choice.radioInfo && radioInfoRead, radioInfoRead);
  const group = h("select", {}, ...texts().groupNames.map((g, i) => h("option", { value: i }, g)),
    h("option", { value: -1 }, T("printAllGroups")));
  group.value = String(choice.group);
  const start = h("input", { type: "text", value: String(choice.first), size: 4, maxlength: 4, "aria-label": `${T("printRange")} 1` });
  const end = h("input", { type: "text", value: String(choice.last), size: 4, maxlength: 4, "aria-label": `${T("printRange")} 2` });
  const paper = h("select", {}, h("option", { value: "a4" }, "A4"), h("option", { value: "letter" }, "Letter"));
  paper.value = choice.paper;
  const current = (): PrintChoice => ({
    channels: channels.input.checked, options: options.input.checked, local: local.input.checked,
    radioInfo: radio.input.checked, group: Number(group.value), first: choice.first,
    last: choice.last, paper: paper.value as "a4" | "letter",
  });
  const all = [channels, options, local, radio];
  const startLabel = h("label", { for: "pr-start" }, T("printRange"));
  start.id = "pr-start";
  const channelParts = [group, start, end];
  // The group and range belong to the channel item.
  const follow = () => channelParts.forEach((c) => (c.disabled = !channels.input.checked));
  channels.input.addEventListener("change", follow);
  follow();
  const dialog = openDialog(T("printCaption"), [
    h("div", { class: "print-items" },
      h("div", { class: "print-row" }, channels.node,
        h("label", { for: "pr-group" }, T("groupLabel")), Object.assign(group, { id: "pr-group" }),
        startLabel, start, end),
      h("div", { class: "print-row" }, options.node),
      h("div", { class: "print-row" }, local.node),
      h("div", { class: "print-row" }, radio.node,
        radioInfoRead ? "" : h("span", { class: "note" }, T("printRadioInfoNotRead"))),
      h("div", { class: "print-row" }, h("label", { for: "pr-paper" }, T("paper")),
        Object.assign(paper, { id: "pr-paper" }))),
    buttonRow(
      button(T("printSelectAll"), () => {
        all.forEach((b) => (b.input.checked = !b.input.disabled));
        follow();
      }),
      button(T("printClearAll"), () => {
        all.forEach((b) => (b.input.checked = false));
        follow();
      }),
      button(T("print"), async () => {
        if (await print(current(), start.value, end.value)) dialog.close();
      }),
      button(T("close"), () => dialog.close())),
  ], "print-window");
}

// The printout as HTML tables for the browser's print; a table's header row repeats on every
// page it runs onto.
export function renderPrintout(printout: Printout, paper: "a4" | "letter"): HTMLElement {
  const sheet = h("div", { class: `printout paper-${paper}` },
    h("h1", {}, printout.title),
    h("dl", {}, ...printout.facts.flatMap(([k, v]) => [h("dt", {}, k), h("dd", {}, v)])));
  for (const t of printout.tables) {
    const section = h("section", {}, h("h2", {}, t.title), ...t.notes.map((n) => h("p", {}, n)));
    if (t.rows.length === 0) {
      section.append(h("p", {}, t.emptyNote));
    } else {
      const table = h("table", {});
      if (t.header.length) table.append(h("thead", {}, h("tr", {}, ...t.header.map((c) => h("th", { scope: "col" }, c)))));
      table.append(h("tbody", {}, ...t.rows.map((r) => h("tr", {}, ...r.map((c, i) =>
        t.header.length || i > 0 ? h("td", {}, c) : h("th", { scope: "row" }, c))))));
      section.append(table);
    }
    sheet.append(section);
  }
  return sheet;
}

