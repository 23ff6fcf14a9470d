// The core as Emscripten builds it (build-wasm/web/core.mjs), bundled under this name.
declare module "hb-core" {
  const createCore: () => Promise<unknown>;
  export default createCore;
}
