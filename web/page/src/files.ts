// Files: what the user opens is read into the page's file system, where the core's File menu
// finds it; what a command writes there goes to the user's disk through the File System Access
// API (back into the file that was opened, or where the save dialog put it), or as a download
// where the browser lacks that API. Nothing leaves the user's machine.
import { Core, Prompt, Reply } from "./core";
import { openDialog } from "./dialogs";
import { T } from "./texts";
import { h, plain } from "./ui";

interface FileKind {
  description: string;
  extension: string;
  mime: string;
}

// The handles the user gave, by the path the core knows the file under.
const handles = new Map<string, FileSystemFileHandle>();
let counter = 0;

function newPath(name: string): string {
  counter += 1;
  return `/files/${counter}/${name.replace(/[/\\]/g, "_") || "file"}`;
}

export function baseName(path: string): string {
  return path.slice(Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\")) + 1);
}

function isAbort(e: unknown): boolean {
  return e instanceof DOMException && e.name === "AbortError";
}

// The file picker of the browser: the File System Access API where there is one, else a file
// input. Nothing when the user cancels.
async function pickFile(kind: FileKind): Promise<{ file: File; handle?: FileSystemFileHandle } | null> {
  if ("showOpenFilePicker" in window) {
    try {
      const [handle] = await window.showOpenFilePicker({
        types: [{ description: kind.description, accept: { [kind.mime]: [kind.extension] } }],
      });
      return { file: await handle.getFile(), handle };
    } catch (e) {
      if (isAbort(e)) return null;
      throw e;
    }
  }
  return new Promise((resolve) => {
    const input = h("input", { type: "file", accept: kind.extension, hidden: true });
    input.addEventListener("change", () => {
      resolve(input.files?.[0] ? { file: input.files[0] } : null);
      input.remove();
    });
    input.addEventListener("cancel", () => {
      resolve(null);
      input.remove();
    });
    document.body.append(input);
    input.click();
  });
}

// Puts a file the user chose into the page's file system; returns its path there.
export async function putFile(core: Core, file: File, handle?: FileSystemFileHandle): Promise<string> {
  const path = newPath(file.name);
  const bytes = new Uint8Array(await file.arrayBuffer());
  core.runOnce("putFile", [path, bytes], []);
  if (handle) handles.set(path, handle);
  return path;
}

async function chooseToOpen(core: Core, kind: FileKind): Promise<Reply> {
  const picked = await pickFile(kind);
  if (!picked) return { path: null };
  return { path: await putFile(core, picked.file, picked.handle) };
}

// A path for a file to be saved, in a folder of its own.
function savePath(core: Core, name: string): string {
  const path = newPath(name);
  core.runOnce("makeFolder", [path.slice(0, path.lastIndexOf("/"))], []);
  return path;
}

async function chooseToSave(core: Core, proposed: string, kind: FileKind): Promise<Reply> {
  const suggested = baseName(proposed) || `file${kind.extension}`;
  if ("showSaveFilePicker" in window) {
    try {
      const handle = await window.showSaveFilePicker({
        suggestedName: suggested,
        types: [{ description: kind.description, accept: { [kind.mime]: [kind.extension] } }],
      });
      const path = savePath(core, handle.name);
      handles.set(path, handle);
      return { path };
    } catch (e) {
      if (isAbort(e)) return { path: null };
      throw e;
    }
  }
  // Without a save dialog the file is downloaded under the proposed name.
  return { path: savePath(core, suggested) };
}

// Export Channels (CSV): the layout first, then where.
function chooseCsvLayout(): Promise<number | null> {
  return new Promise((resolve) => {
    const options = [T("filterNative"), T("filterChirp")].map((label, i) =>
      h("p", {}, h("input", { type: "radio", name: "csv-layout", id: `csv-layout-${i}`, value: i,
        checked: i === 0 }), h("label", { for: `csv-layout-${i}` }, label)));
    const ok = h("button", { type: "button" }, plain(T("ok")));
    const cancel = h("button", { type: "button" }, plain(T("cancel")));
    const dialog = openDialog(plain(T("mnuFileExportCsv")).replace(/\.\.\.$/, ""),
      [h("fieldset", {}, h("legend", {}, T("filterCsv")), ...options),
        h("div", { class: "buttons" }, ok, cancel)]);
    let chosen: number | null = null;
    ok.addEventListener("click", () => {
      const picked = dialog.querySelector<HTMLInputElement>("input[name=csv-layout]:checked");
      chosen = Number(picked?.value ?? 0);
      dialog.close();
    });
    cancel.addEventListener("click", () => dialog.close());
    dialog.addEventListener("close", () => resolve(chosen));
  });
}

const dataKind = (): FileKind => ({
  description: T("dataFile"), extension: ".dat", mime: "application/octet-stream",
});
const csvKind = (): FileKind => ({ description: T("filterCsv"), extension: ".csv", mime: "text/csv" });

// The reply to a file prompt of the core.
export async function answerFilePrompt(core: Core, prompt: Prompt): Promise<Reply> {
  switch (prompt.kind) {
    case "openFile":
      return chooseToOpen(core, dataKind());
    case "openCsv":
      return chooseToOpen(core, csvKind());
    case "saveFile":
      return chooseToSave(core, prompt.proposed, dataKind());
    case "saveCsv": {
      const layout = await chooseCsvLayout();
      if (layout === null) return { path: null };
      return { ...(await chooseToSave(core, "channels.csv", csvKind())), choice: layout };
    }
    default:
      return { answer: "Ok" };
  }
}

export function download(name: string, bytes: Uint8Array<ArrayBuffer>, mime = "application/octet-stream"): void {
  const url = URL.createObjectURL(new Blob([bytes], { type: mime }));
  const a = h("a", { href: url, download: name, hidden: true });
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

// Hands what a command wrote to the user's disk.
export async function deliverWritten(core: Core, paths: string[]): Promise<void> {
  for (const path of paths) {
    if (!path.startsWith("/files/")) continue;
    const bytes = core.query<Uint8Array<ArrayBuffer>>("readFile", path);
    const handle = handles.get(path);
    if (handle && "createWritable" in handle) {
      const writable = await handle.createWritable();
      await writable.write(bytes);
      await writable.close();
    } else {
      download(baseName(path), bytes);
    }
  }
}
