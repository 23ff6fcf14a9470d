// Optional Features: one drop-down list or check box per radio-wide setting, drawn from the
// core's table of them; every change is stored at once and the core says what follows.
import { Core } from "./core";
import { T } from "./texts";
import { h, plain } from "./ui";

interface OptionsState {
  selectors: { label: string; entries: string[]; position: number; enabled: boolean }[];
  checks: { caption: string; checked: boolean; enabled: boolean; hidden: boolean }[];
}

// Where the check boxes sit: the mode frame, the frame of the channel functions (the hidden
// VOIC box sits nowhere), and the window itself.
const kModeBoxes = [0, 1, 2, 3, 4, 5];
const kFunctionBoxes = [6, 9, 11, 12, 13, 14, 15];
const kWindowBoxes = [7, 8, 16, 17];
const kCheckIdBase = 100;
const kSelectorsPerColumn = 14;

export class OptionsWindow {
  readonly element: HTMLElement;
  private readonly selectors: HTMLSelectElement[] = [];
  private readonly labels: HTMLLabelElement[] = [];
  private readonly checks: HTMLInputElement[] = [];
  private readonly checkLabels: HTMLLabelElement[] = [];
  private readonly modeLegend: HTMLElement;
  private readonly closeButton: HTMLButtonElement;

  constructor(private readonly core: Core, private readonly store: (id: number, value: number) => void,
      close: () => void) {
    const columns = [h("div", { class: "option-column" }), h("div", { class: "option-column" })];
    for (let i = 0; i < 28; i++) {
      const select = h("select", { id: `opt-${i}` });
      const label = h("label", { for: `opt-${i}` });
      select.addEventListener("change", () => this.store(i, select.selectedIndex));
      this.selectors.push(select);
      this.labels.push(label);
      columns[Math.floor(i / kSelectorsPerColumn)].append(label, select);
    }
    for (let i = 0; i < 18; i++) {
      const box = h("input", { type: "checkbox", id: `chk-${i}` });
      const label = h("label", { for: `chk-${i}` });
      box.addEventListener("change", () => this.store(kCheckIdBase + i, box.checked ? 1 : 0));
      this.checks.push(box);
      this.checkLabels.push(label);
    }
    const boxes = (list: number[]) => list.map((i) => h("span", { class: "check" }, this.checks[i], this.checkLabels[i]));
    this.modeLegend = h("legend", {});
    this.closeButton = h("button", { type: "button" });
    this.closeButton.addEventListener("click", close);
    this.element = h("div", { class: "pane options", id: "pane-options" },
      h("div", { class: "option-columns" }, ...columns),
      h("div", { class: "option-checks" },
        h("fieldset", {}, this.modeLegend, ...boxes(kModeBoxes)),
        h("fieldset", { "aria-label": "BUSY - RB" }, ...boxes(kFunctionBoxes)),
        h("div", { class: "window-boxes" }, ...boxes(kWindowBoxes))),
      h("div", { class: "buttons" }, this.closeButton));
  }

  // Texts, lists and values from the record.
  show(): void {
    const state = this.core.query<OptionsState>("options");
    state.selectors.forEach((s, i) => {
      this.labels[i].textContent = s.label;
      const select = this.selectors[i];
      if (select.options.length !== s.entries.length || select.options[0]?.text !== s.entries[0]) {
        select.replaceChildren(...s.entries.map((e) => h("option", {}, e)));
      }
      select.selectedIndex = s.position;
      select.disabled = !s.enabled;
    });
    state.checks.forEach((c, i) => {
      this.checkLabels[i].textContent = c.caption;
      this.checks[i].checked = c.checked;
      this.checks[i].disabled = !c.enabled;
      const place = this.checks[i].parentElement;
      if (place) place.hidden = c.hidden;
    });
    this.modeLegend.textContent = T("modeOptionFrame");
    this.closeButton.textContent = plain(T("close"));
  }

  focusControl(id: number): void {
    (id >= kCheckIdBase ? this.checks[id - kCheckIdBase] : this.selectors[id])?.focus();
  }
}
