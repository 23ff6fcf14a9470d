// Local Information: the two message lines of the record, typed key by key (only what the
// radio's display shows) and stored when a box is left.
import { Core } from "./core";
import { T } from "./texts";
import { h, plain } from "./ui";

const kLineLength = 32;

export class LocalWindow {
  readonly element: HTMLElement;
  readonly boxes: HTMLInputElement[];
  private readonly closeButton: HTMLButtonElement;
  private readonly helpButton: HTMLButtonElement;

  constructor(private readonly core: Core, store: (line: number, text: string) => void,
      close: () => void) {
    this.boxes = [0, 1].map((i) => {
      const box = h("input", { type: "text", id: `msg-line-${i}`, maxlength: kLineLength,
        autocomplete: "off", spellcheck: false });
      box.addEventListener("keydown", (e) => {
        if (e.key === "Enter") {
          // Enter moves on to the next control.
          e.preventDefault();
          (i === 0 ? this.boxes[1] : this.closeButton).focus();
        }
      });
      box.addEventListener("beforeinput", (e) => {
        if (e.inputType === "insertFromPaste" || e.inputType === "insertFromDrop" ||
            e.inputType === "insertReplacementText" || e.inputType === "insertCompositionText") {
          e.preventDefault();
          return;
        }
        for (const ch of e.data ?? "") {
          if (!this.core.query<boolean>("keyAllowed", "message", ch.codePointAt(0))) {
            e.preventDefault();
            return;
          }
        }
      });
      box.addEventListener("contextmenu", (e) => e.preventDefault());
      box.addEventListener("change", () => store(i, box.value));
      return box;
    });
    this.closeButton = h("button", { type: "button" });
    this.closeButton.addEventListener("click", close);
    this.helpButton = h("button", { type: "button", disabled: true });
    this.element = h("div", { class: "pane local", id: "pane-local" },
      h("p", {}, this.boxes[0]), h("p", {}, this.boxes[1]),
      h("div", { class: "buttons" }, this.closeButton, this.helpButton));
  }

  show(): void {
    const lines = this.core.query<string[]>("messageLines");
    this.boxes.forEach((b, i) => {
      b.value = lines[i];
      b.setAttribute("aria-label", `${T("localCaption")} ${i + 1}`);
    });
    this.closeButton.textContent = plain(T("close"));
    this.helpButton.textContent = plain(T("help"));
  }
}
