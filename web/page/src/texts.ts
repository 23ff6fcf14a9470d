// The texts of the page's controls in the current language, as the core gives them.
export interface Texts extends Record<string, unknown> {
  headers: string[];
  groupNames: string[];
  bandTexts: string[];
}

let current: Texts = { headers: [], groupNames: [], bandTexts: [] };

export function setTexts(texts: Texts): void {
  current = texts;
}

export function texts(): Texts {
  return current;
}

// One text by its key; the key itself when the core has no such text.
export function T(key: string): string {
  const t = current[key];
  return typeof t === "string" ? t : key;
}

// A text with %1, %2, ... filled in.
export function fill(key: string, ...args: string[]): string {
  return T(key).replace(/%(\d)/g, (_m, n: string) => args[Number(n) - 1] ?? "");
}
