#!/usr/bin/env bash
# Builds the web page into build-web/site/ and serves it at http://127.0.0.1:8080 (a plain
# static server on this machine only). --build only builds.
#   scripts/web.sh [--build] [--port N]
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
port=8080
while (($#)); do
    case "$1" in
        --build) serve=0 ;;
        --port) port="$2"; shift ;;
        *) echo "usage: scripts/web.sh [--build] [--port N]" >&2; exit 2 ;;
    esac
    shift
done

# Debian's Emscripten runs its tools with Debian's node modules, also when another node comes
# first on PATH.
for modules in /usr/share/nodejs /usr/lib/nodejs; do
    [[ -d $modules ]] && export NODE_PATH="$modules${NODE_PATH:+:$NODE_PATH}" && break
done

common=(-DCMAKE_BUILD_TYPE=Release -DHB_WERROR=ON)
if command -v ccache >/dev/null; then
    common+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# The core as WebAssembly, from the same source lists as the desktop program.
emcmake cmake -S . -B build-wasm "${common[@]}" >/dev/null
cmake --build build-wasm --target hb7210_core -j"$(nproc)"

# The page's packages, exactly as the lock file has them.
if [[ ! -d web/node_modules ]] || [[ web/package-lock.json -nt web/node_modules/.package-lock.json ]]; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
node web/build.mjs build-wasm/web build-web/site

if ((serve)); then
    echo "Serving http://127.0.0.1:$port/ (Ctrl+C ends)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
fi
