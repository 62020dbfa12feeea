#!/usr/bin/env bash
# Builds the web version with Emscripten into a folder that any static web server can host:
#   scripts/build-web.sh [BUILD_DIR]     (default build/web; the page is BUILD_DIR/site; FB_JOBS=N
#   sets the parallel jobs, all cores by default)
# The page is index.html with index.js, index.wasm and index.data (the game's data and icons).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/web}
if ! command -v emcmake >/dev/null 2>&1; then
  echo "build-web: Emscripten is not installed (emcmake not found); run scripts/install-deps.sh" >&2
  exit 1
fi
scripts/fetch-icons.sh
# Debian's Emscripten runs its JavaScript tools with the system's Node.js modules (acorn among them).
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$build"
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >"$build/configure.log" 2>&1 || {
  cat "$build/configure.log" >&2
  exit 1
}
cmake --build "$build" -j"${FB_JOBS:-$(nproc)}"
echo "built the web version in $build/site (serve it with scripts/serve-web.sh)"
