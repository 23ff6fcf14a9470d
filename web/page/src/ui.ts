// Small helpers for building the page's controls.

type Attrs = Record<string, string | number | boolean | undefined>;

// An element with attributes (false and undefined leave one out) and children.
export function h<K extends keyof HTMLElementTagNameMap>(tag: K, attrs: Attrs = {},
    ...children: (Node | string)[]): HTMLElementTagNameMap[K] {
  const el = document.createElement(tag);
  for (const [name, value] of Object.entries(attrs)) {
    if (value === false || value === undefined) continue;
    if (name === "class") el.className = String(value);
    else el.setAttribute(name, value === true ? "" : String(value));
  }
  el.append(...children);
  return el;
}

// A caption without its access-key marker: "&Open" -> "Open", "打开(&O)" -> "打开(O)"... the
// desktop program underlines the letter; here it is shown underlined too (captionNode).
export function plain(caption: string): string {
  return caption.replace(/&(.)/g, "$1");
}

// The caption with its access key underlined.
export function captionNode(caption: string): DocumentFragment {
  const out = document.createDocumentFragment();
  const at = caption.search(/&[^&]/);
  if (at < 0) {
    out.append(caption);
    return out;
  }
  out.append(caption.slice(0, at), h("u", {}, caption[at + 1]), caption.slice(at + 2));
  return out;
}

// The access key of a caption, lower case; "" when it has none.
export function accessKey(caption: string): string {
  const m = /&([^&])/.exec(caption);
  return m ? m[1].toLowerCase() : "";
}

export function clear(el: Element): void {
  el.replaceChildren();
}
