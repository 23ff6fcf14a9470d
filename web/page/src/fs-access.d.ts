// The File System Access API's pickers, which the DOM library does not declare yet.
interface FilePickerType {
  description?: string;
  accept: Record<string, string[]>;
}
interface Window {
  showOpenFilePicker(options?: { types?: FilePickerType[]; multiple?: boolean }):
    Promise<FileSystemFileHandle[]>;
  showSaveFilePicker(options?: { suggestedName?: string; types?: FilePickerType[] }):
    Promise<FileSystemFileHandle>;
}
