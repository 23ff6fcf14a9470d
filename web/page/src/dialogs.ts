// Modal windows: the message box, the list window and the frame every dialog of the page uses.
import { AnswerName, ButtonSet, Prompt, Reply } from "./core";
import { T } from "./texts";
import { h, plain } from "./ui";

const kButtons: Record<ButtonSet, AnswerName[]> = {
  Ok: ["Ok"],
  OkCancel: ["Ok", "Cancel"],
  YesNo: ["Yes", "No"],
  YesNoCancel: ["Yes", "No", "Cancel"],
  RetryCancel: ["Retry", "Cancel"],
};

const kCaptionKeys: Record<AnswerName, string> = {
  Ok: "ok", Cancel: "cancel", Yes: "yes", No: "no", Retry: "retry",
};

// What Escape (or closing the window) answers: the button that refuses.
function refusing(buttons: ButtonSet): AnswerName {
  return buttons === "Ok" ? "Ok" : buttons === "YesNo" ? "No" : "Cancel";
}

// A modal dialog: shown at once, removed when closed. `onCancel` runs for Escape.
export function openDialog(title: string, body: Node[], className = ""): HTMLDialogElement {
  const heading = h("h2", { class: "dialog-title" }, title);
  const id = `dlg-${Math.random().toString(36).slice(2)}`;
  heading.id = id;
  const dialog = h("dialog", { class: `dialog ${className}`, "aria-labelledby": id },
    heading, ...body);
  document.body.append(dialog);
  dialog.addEventListener("close", () => dialog.remove());
  dialog.showModal();
  return dialog;
}

// The program's title on every message box, as the desktop program's boxes have it.
let boxTitle = "";
export function setBoxTitle(title: string): void {
  boxTitle = title;
}

export function messageBox(prompt: Prompt): Promise<Reply> {
  return new Promise((resolve) => {
    const answers = kButtons[prompt.buttons];
    let check: HTMLInputElement | undefined;
    const body: Node[] = [];
    const icon = prompt.icon === "None" ? "" :
      h("span", { class: `box-icon icon-${prompt.icon.toLowerCase()}`, "aria-hidden": "true" });
    body.push(h("div", { class: "box-body" }, icon, h("p", { class: "box-text" }, prompt.text)));
    if (prompt.detail) {
      body.push(h("details", { class: "box-detail" }, h("summary", {}, "…"),
        h("p", {}, prompt.detail)));
    }
    if (prompt.checkLabel) {
      check = h("input", { type: "checkbox", id: "box-check", checked: prompt.checked });
      body.push(h("p", {}, check, h("label", { for: "box-check" }, prompt.checkLabel)));
    }
    let finish = (_answer: AnswerName) => {};
    // Enter answers the first button, or No where No is the safe default.
    const wanted = prompt.defaultNo ? "No" : answers[0];
    const row = h("div", { class: "buttons" }, ...answers.map((a) => {
      const b = h("button", { type: "button", "data-answer": a, autofocus: a === wanted },
        plain(T(kCaptionKeys[a])));
      b.addEventListener("click", () => finish(a));
      return b;
    }));
    body.push(row);
    const dialog = openDialog(boxTitle, body, "message-box");
    dialog.setAttribute("role", "alertdialog");
    let done = false;
    finish = (answer: AnswerName) => {
      if (done) return;
      done = true;
      const reply: Reply = { answer };
      if (check) reply.checked = check.checked;
      dialog.close();
      resolve(reply);
    };
    dialog.addEventListener("cancel", (e) => {
      e.preventDefault();
      finish(refusing(prompt.buttons));
    });
  });
}

// A list in a window: the import's report, the differences of a comparison.
export function listWindow(title: string, headers: string[], rows: string[][],
    emptyText: string): Promise<void> {
  return new Promise((resolve) => {
    const body: Node[] = [];
    if (rows.length === 0 && emptyText) {
      body.push(h("p", {}, emptyText));
    } else {
      const table = h("table", { class: "list" },
        h("thead", {}, h("tr", {}, ...headers.map((t) => h("th", { scope: "col" }, t)))),
        h("tbody", {}, ...rows.map((r) => h("tr", {}, ...r.map((c) => h("td", {}, c))))));
      body.push(h("div", { class: "list-scroll", tabindex: 0, role: "region", "aria-label": title },
        table));
    }
    const close = h("button", { type: "button" }, plain(T("close")));
    body.push(h("div", { class: "buttons" }, close));
    const dialog = openDialog(title, body, "list-window");
    close.addEventListener("click", () => dialog.close());
    dialog.addEventListener("close", () => resolve());
    close.focus();
  });
}
