// Builds the site: the page's script bundled with the core's loader (esbuild), the service
// worker, the core's WebAssembly, the styles, the manifest and the icons.
// node web/build.mjs <core build folder> <site folder>
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "esbuild";

const here = dirname(fileURLToPath(import.meta.url));
const [coreDir, siteDir] = process.argv.slice(2).map((p) => resolve(p));
if (!coreDir || !siteDir) {
  console.error("usage: node web/build.mjs <core build folder> <site folder>");
  process.exit(2);
}
rmSync(siteDir, { recursive: true, force: true });
mkdirSync(siteDir, { recursive: true });

const icons = join(here, "..", "dist-files", "desktop", "icons");
copyFileSync(join(coreDir, "core.wasm"), join(siteDir, "core.wasm"));
for (const f of ["index.html", "styles.css", "manifest.webmanifest"]) {
  copyFileSync(join(here, "page", f), join(siteDir, f));
}
copyFileSync(join(icons, "hb7210.svg"), join(siteDir, "icon.svg"));
copyFileSync(join(icons, "hb7210-256.png"), join(siteDir, "icon-256.png"));

const common = { bundle: true, minify: true, format: "esm", target: ["chrome100", "edge100"],
  legalComments: "none", logLevel: "warning" };
await build({ ...common, entryPoints: [join(here, "page", "src", "main.ts")],
  outfile: join(siteDir, "app.js"), alias: { "hb-core": join(coreDir, "core.mjs") } });

// The service worker keeps every file of this build under a name made from their contents.
const files = readdirSync(siteDir).sort();
const hash = createHash("sha256");
for (const f of files) hash.update(f).update(readFileSync(join(siteDir, f)));
const buildId = hash.digest("hex").slice(0, 16);
await build({ ...common, format: "iife", entryPoints: [join(here, "page", "src", "sw.ts")],
  outfile: join(siteDir, "sw.js"),
  define: { BUILD_ID: JSON.stringify(buildId), SITE_FILES: JSON.stringify(["./", ...files]) } });
writeFileSync(join(siteDir, "build-id.txt"), `${buildId}\n`);
console.log(`site ${siteDir} (${buildId})`);
