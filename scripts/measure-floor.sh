#!/usr/bin/env bash
# Measures the game in a window against the floor program (bench/FloorProgram.cpp), one after the
# other on the same display, and prints one JSON line for each: start-up (the process's start to
# its quit when the script quits at once, after a first start has filled the sprite cache, and
# the process's start to its first frame presented, as each program reports it), CPU
# of the whole process per second on a still screen (the first screen of a new game, nothing
# touched) and on a moving battle screen (the fight after the new-game steps; the floor presents
# as many frames a second), and the peak memory of the still screen.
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
# The new player's first steps up to the fight, without going to the background.
grep -E '^(wait|click)' data/scripts/new-game.txt >"$work/steps.txt"
{ cat "$work/steps.txt"; printf 'wait 2\nquit\n'; } >"$work/fight0.txt"
{ cat "$work/steps.txt"; printf 'wait 2\nwait %s\nquit\n' "$seconds"; } >"$work/fight.txt"

# Prints "wall_seconds cpu_seconds peak_rss_kb" of a command; its output is left in $work/out.
measure() {
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >"$work/out" 2>/dev/null
  awk '{ printf "%s %.3f %s\n", $1, $2 + $3, $4 }' "$work/time"
}

read -r fstart fstartcpu fstartrss < <(measure "$build/bench/fb_floor" 0)
ffirst=$(sed -n 's/.*"first_frame_ms": \([0-9.]*\).*/\1/p' "$work/out")
read -r fwall fcpu frss < <(measure "$build/bench/fb_floor" "$seconds")
# The first start draws the sprites and caches them; every start of the same build after it,
# with or without a save, reads them.
measure "$build/app/forgebound" --save-dir "$work/first" --script "$work/start.txt" >/dev/null
fresh() { rm -rf "$work/$1" && mkdir -p "$work/$1" && cp -r "$work/first/cache" "$work/$1/" 2>/dev/null || true; }
fresh a
read -r gstart gstartcpu gstartrss < <(measure "$build/app/forgebound" --save-dir "$work/a" --script "$work/start.txt")
gfirst=$(sed -n 's/.*first frame after \([0-9]*\) ms.*/\1/p' "$work/a/forgebound.log" | tail -1)
fresh b
read -r gwall gcpu grss < <(measure "$build/app/forgebound" --save-dir "$work/b" --script "$work/still.txt")
fresh c
read -r bwall0 bcpu0 _ < <(measure "$build/app/forgebound" --save-dir "$work/c" --script "$work/fight0.txt")
fresh d
read -r bwall bcpu _ < <(measure "$build/app/forgebound" --save-dir "$work/d" --script "$work/fight.txt")

awk -v s="$seconds" -v fs="$fstart" -v fw="$fwall" -v fc="$fcpu" -v fr="$frss" -v fsr="$fstartrss" \
    -v fsc="$fstartcpu" -v gs="$gstart" -v gw="$gwall" -v gc="$gcpu" -v gr="$grss" -v gsr="$gstartrss" \
    -v gsc="$gstartcpu" -v ff="${ffirst:-0}" -v gf="${gfirst:-0}" -v bw0="$bwall0" -v bc0="$bcpu0" -v bw="$bwall" -v bc="$bcpu" 'BEGIN {
  fcps = (fc - fsc) / (fw - fs); gcps = (gc - gsc) / (gw - gs); bcps = (bc - bc0) / (bw - bw0)
  printf "{\"program\": \"floor\", \"start_ms\": %.0f, \"first_frame_ms\": %.0f, \"still_cpu_per_second\": %.3f, \"peak_rss_mb\": %.1f}\n", fs * 1000, ff, fcps, fr / 1024
  printf "{\"program\": \"game\", \"start_ms\": %.0f, \"first_frame_ms\": %.0f, \"still_cpu_per_second\": %.3f, \"battle_cpu_per_second\": %.3f, \"peak_rss_mb\": %.1f}\n", gs * 1000, gf, gcps, bcps, gr / 1024
  printf "{\"ratio\": \"game / floor\", \"start\": %.2f, \"first_frame\": %.2f, \"still_cpu\": %.2f, \"battle_cpu\": %.2f, \"peak_rss\": %.2f}\n", gs / fs, (ff > 0 ? gf / ff : 0), gcps / fcps, bcps / fcps, gr / fr
}'
