// A serial device (the simulated radio's pseudo-terminal) as a byte stream for the tests'
// WebSocket bridge: opened in raw mode, so every byte passes unchanged in both directions.
import { openSync, closeSync } from "node:fs";
import { ReadStream, WriteStream } from "node:tty";

export function openSerialDevice(path) {
  const fd = openSync(path, "r+");
  const input = new ReadStream(fd);
  input.setRawMode(true);
  const output = new WriteStream(fd);
  let closed = false;
  // The radio may go away under the bridge (its program ended): the port just falls silent.
  input.on("error", () => undefined);
  output.on("error", () => undefined);
  return {
    onData(handler) {
      input.on("data", (chunk) => handler(chunk));
    },
    write(bytes) {
      if (!closed) output.write(bytes);
    },
    close() {
      if (closed) return;
      closed = true;
      input.destroy();
      try {
        closeSync(fd);
      } catch {
        // Already closed with the streams.
      }
    },
  };
}
