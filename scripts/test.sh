#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds every test with AddressSanitizer and
# UndefinedBehaviorSanitizer (warnings are errors; the layer check runs in the build) and runs them
# all, then checks every data file. Any failure or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

echo "== formatting"
scripts/check-format.sh

build=build/test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DFB_WERROR=ON -DFB_SANITIZE=ON -DFB_BENCH=ON
cmake --build "$build" -j"$(nproc)"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -LE bench

echo "== data check"
"$build/app/forgebound" --check-data
