// The tests' web server on 127.0.0.1: the site's files, and at /bridge a WebSocket whose bytes
// go to and come from a serial device (the simulated radio's pseudo-terminal), so the page's
// stand-in for navigator.serial reaches a radio. One origin, so the page's Content-Security-
// Policy ('self') holds unchanged in the tests.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import { WebSocketServer } from "ws";
import { openSerialDevice } from "./bridge.mjs";

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".svg": "image/svg+xml",
  ".png": "image/png", ".webmanifest": "application/manifest+json", ".txt": "text/plain",
};

// Serves `site` and bridges WebSockets at /bridge?device=<path> to that device. `devices` says
// which devices may be opened (the pseudo-terminals the test made): nothing else is.
export async function startServer(site, devices = new Set()) {
  const requests = [];
  const server = createServer(async (req, res) => {
    requests.push(req.url);
    const url = new URL(req.url, "http://127.0.0.1");
    const path = normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, "");
    const file = join(site, path.endsWith("/") ? `${path}index.html` : path);
    if (!file.startsWith(site)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      res.writeHead(200, { "content-type": kTypes[extname(file)] ?? "application/octet-stream",
        "cache-control": "no-cache" });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  const sockets = new WebSocketServer({ noServer: true });
  server.on("upgrade", (req, socket, head) => {
    const url = new URL(req.url, "http://127.0.0.1");
    const device = url.searchParams.get("device") ?? "";
    if (url.pathname !== "/bridge" || !devices.has(device)) {
      socket.destroy();
      return;
    }
    sockets.handleUpgrade(req, socket, head, (ws) => bridge(ws, device));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    close: () => new Promise((resolve) => {
      for (const ws of sockets.clients) ws.terminate();
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// One open port: binary messages carry bytes both ways; closing the socket closes the device.
function bridge(ws, device) {
  let link;
  try {
    link = openSerialDevice(device);
  } catch (e) {
    ws.close(1011, String(e.message ?? e).slice(0, 120));
    return;
  }
  link.onData((bytes) => {
    if (ws.readyState === ws.OPEN) ws.send(bytes);
  });
  ws.on("message", (data) => link.write(Buffer.from(data)));
  ws.on("close", () => link.close());
  ws.send(JSON.stringify({ opened: true }));
}
