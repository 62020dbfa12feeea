#!/usr/bin/env bash
# Measures the game in a window against the floor program (bench/FloorProgram.cpp), one after the
# other on the same display, and prints one JSON line for each: start-up (the process's start to
# its quit when the script quits at once), CPU of the whole process per second on a still screen
# (the first screen of a new game, nothing touched), and peak memory.
#   scripts/measure-floor.sh BUILD_DIR [SECONDS]
# Runs under xvfb-run when there is no display. Use a Release build; the figures are process CPU,
# every thread counted, from /usr/bin/time.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/measure-floor.sh BUILD_DIR [SECONDS]}
seconds=${2:-20}
if [ -z "${DISPLAY:-}" ] && [ -z "${MEASURE_FLOOR_INSIDE:-}" ]; then
  exec env MEASURE_FLOOR_INSIDE=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'quit\n' >"$work/start.txt"
printf 'wait %s\nquit\n' "$seconds" >"$work/still.txt"

# Prints "wall_seconds cpu_seconds peak_rss_kb" of a command.
measure() {
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >/dev/null 2>&1
  awk '{ printf "%s %.3f %s\n", $1, $2 + $3, $4 }' "$work/time"
}

read -r fstart fstartcpu fstartrss < <(measure "$build/bench/fb_floor" 0)
read -r fwall fcpu frss < <(measure "$build/bench/fb_floor" "$seconds")
read -r gstart gstartcpu gstartrss < <(measure "$build/app/forgebound" --save-dir "$work/a" --script "$work/start.txt")
read -r gwall gcpu grss < <(measure "$build/app/forgebound" --save-dir "$work/b" --script "$work/still.txt")

awk -v s="$seconds" -v fs="$fstart" -v fw="$fwall" -v fc="$fcpu" -v fr="$frss" -v fsr="$fstartrss" \
    -v fsc="$fstartcpu" -v gs="$gstart" -v gw="$gwall" -v gc="$gcpu" -v gr="$grss" -v gsr="$gstartrss" \
    -v gsc="$gstartcpu" 'BEGIN {
  fcps = (fc - fsc) / (fw - fs); gcps = (gc - gsc) / (gw - gs)
  printf "{\"program\": \"floor\", \"start_ms\": %.0f, \"still_cpu_per_second\": %.3f, \"peak_rss_mb\": %.1f}\n", fs * 1000, fcps, fr / 1024
  printf "{\"program\": \"game\", \"start_ms\": %.0f, \"still_cpu_per_second\": %.3f, \"peak_rss_mb\": %.1f}\n", gs * 1000, gcps, gr / 1024
  printf "{\"ratio\": \"game / floor\", \"start\": %.2f, \"still_cpu\": %.2f, \"peak_rss\": %.2f}\n", gs / fs, gcps / fcps, gr / fr
}'
