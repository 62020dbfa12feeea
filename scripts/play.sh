#!/usr/bin/env bash
# Installs what is missing, builds Forgebound in Release and starts the game in a window.
# Extra arguments go to the game (for example --headless --seconds 60).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DFB_TESTS=OFF -DFB_BENCH=OFF
cmake --build build/release -j"$(nproc)" --target forgebound
exec build/release/app/forgebound "$@"
