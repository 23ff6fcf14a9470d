// The programming cable through the Web Serial API: the port the user chose once (the browser
// remembers it), opened at 9600 baud with the stored line settings, bytes written, and bytes
// received handed on once as many as the transfer waits for are there.

// The usual USB serial adapters of programming cables: FTDI, Prolific, Silicon Labs, WCH.
const kUsualAdapters: SerialPortFilter[] = [0x0403, 0x067b, 0x10c4, 0x1a86, 0x4348]
  .map((usbVendorId) => ({ usbVendorId }));

export interface OpenResult {
  ok: boolean;
  // The browser's words, and whether the port is gone ("gone") or held elsewhere ("held").
  reason: string;
  kind: "" | "gone" | "held";
}

function hex4(n: number | undefined): string {
  return (n ?? 0).toString(16).padStart(4, "0");
}

// "0403:6001" for a USB adapter; "" for any other port.
export function usbId(port: SerialPort): string {
  const info = port.getInfo();
  return info.usbVendorId === undefined ? "" : `${hex4(info.usbVendorId)}:${hex4(info.usbProductId)}`;
}

export class SerialLine {
  port: SerialPort | null = null;
  // Called with every byte buffered once at least `threshold` are there.
  onBytes: (bytes: Uint8Array) => void = () => undefined;
  private reader: ReadableStreamDefaultReader<Uint8Array> | null = null;
  private writer: WritableStreamDefaultWriter<Uint8Array> | null = null;
  private buffer: number[] = [];
  private threshold = 1;
  private reading: Promise<void> = Promise.resolve();

  constructor(private readonly serial: Serial) {
    serial.addEventListener("disconnect", (e) => {
      if (e.target === this.port) void this.close();
    });
  }

  // The port the browser remembers from an earlier choice: the one with the remembered adapter,
  // else the first.
  async remembered(wantedUsbId: string): Promise<SerialPort | null> {
    const ports = await this.serial.getPorts();
    this.port = ports.find((p) => usbId(p) === wantedUsbId) ?? ports[0] ?? this.port;
    return this.port;
  }

  // The browser's port chooser; null when the user cancels.
  async choose(every: boolean): Promise<SerialPort | null> {
    try {
      this.port = await this.serial.requestPort(every ? {} : { filters: kUsualAdapters });
      return this.port;
    } catch {
      return null;
    }
  }

  get isOpen(): boolean {
    return this.reader !== null;
  }

  async open(handshaking: number, stopBits: number): Promise<OpenResult> {
    await this.close();
    if (!this.port) return { ok: false, reason: "", kind: "gone" };
    try {
      // Web Serial has hardware flow control only; XON/XOFF is the radio's own business.
      await this.port.open({ baudRate: 9600, dataBits: 8, parity: "none",
        stopBits: stopBits === 2 ? 2 : 1, flowControl: handshaking >= 2 ? "hardware" : "none" });
    } catch (e) {
      const error = e as DOMException;
      return { ok: false, reason: error.message,
        kind: error.name === "NotFoundError" ? "gone" : error.name === "NetworkError" ? "held" : "" };
    }
    if (!this.port.readable || !this.port.writable) return { ok: false, reason: "", kind: "gone" };
    this.buffer = [];
    this.reader = this.port.readable.getReader();
    this.writer = this.port.writable.getWriter();
    this.reading = this.readLoop(this.reader);
    return { ok: true, reason: "", kind: "" };
  }

  private async readLoop(reader: ReadableStreamDefaultReader<Uint8Array>): Promise<void> {
    try {
      for (;;) {
        const { value, done } = await reader.read();
        if (done) return;
        if (reader !== this.reader) return;
        for (const b of value) this.buffer.push(b);
        this.deliver();
      }
    } catch {
      // The port went away or was closed: nothing more comes, and the transfer's wait runs out.
    }
  }

  private deliver(): void {
    if (this.buffer.length < this.threshold) return;
    const bytes = Uint8Array.from(this.buffer);
    this.buffer = [];
    this.onBytes(bytes);
  }

  // From now on, hand over all buffered bytes once at least n are buffered.
  setThreshold(n: number): void {
    this.threshold = Math.max(1, n);
  }

  // Drops what was received and not yet handed over.
  discard(): void {
    this.buffer = [];
  }

  write(bytes: Uint8Array): void {
    this.writer?.write(bytes).catch(() => undefined);
  }

  async close(): Promise<void> {
    const reader = this.reader;
    const writer = this.writer;
    this.reader = null;
    this.writer = null;
    if (!reader && !writer) return;
    try {
      await reader?.cancel();
      reader?.releaseLock();
      await this.reading;
      writer?.releaseLock();
      await this.port?.close();
    } catch {
      // A port that went away is closed already.
    }
  }
}
