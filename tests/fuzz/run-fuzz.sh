#!/usr/bin/env bash
# The fuzz targets' short runs for the tests (tests/fuzz/CMakeLists.txt).
#   run-fuzz.sh build SOURCE BUILD CLANGXX   configures and builds the fuzz targets with clang
#   run-fuzz.sh run TARGET CORPUS FOUND      runs one target for FB_FUZZ_SECONDS (3) on the corpus
set -euo pipefail
case "$1" in
build)
  source=$2 build=$3 clangxx=$4
  cmake -S "$source" -B "$build" -DCMAKE_CXX_COMPILER="$clangxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFB_FUZZ=ON -DFB_TESTS=OFF -DFB_BENCH=OFF -DFB_SDL=OFF >/dev/null
  cmake --build "$build" -j"${FB_FUZZ_JOBS:-4}" --target fb_fuzz_redis_replies fb_fuzz_cloud_copy fb_fuzz_save_reader
  ;;
run)
  target=$2 corpus=$3 found=$4
  mkdir -p "$found"
  # New inputs go to FOUND, never into the corpus of the tree; a crash's input is kept beside them.
  ASAN_OPTIONS=detect_leaks=1 "$target" -max_total_time="${FB_FUZZ_SECONDS:-3}" \
    -timeout=5 -rss_limit_mb=1536 -max_len=65536 -print_final_stats=1 -artifact_prefix="$found/" "$found" "$corpus"
  ;;
*)
  echo "usage: $0 build SOURCE BUILD CLANGXX | run TARGET CORPUS FOUND" >&2
  exit 2
  ;;
esac
