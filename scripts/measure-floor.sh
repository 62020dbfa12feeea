#!/usr/bin/env bash
# Measures the game in a window against the floor program (bench/FloorProgram.cpp) on each
# renderer: the default one (OpenGL, Mesa llvmpipe with its threads under Xvfb), llvmpipe on one
# thread (LP_NUM_THREADS=0) and SDL's CPU-only path (SDL_RENDER_DRIVER=software with
# SDL_FRAMEBUFFER_ACCELERATION=0). One program runs at a time. For each renderer it prints one
# JSON line with:
#   - the first interactive frame: the process's start to its first frame presented, as each
#     program logs it, median of five starts (after a first start has filled the sprite cache);
#   - the battle's CPU per frame (the fight after the new-game steps, battery saver off) against
#     the floor drawing as much as a whole frame of the game shows (its atlas page, its number of
#     quads and their cover, read from the game's log, where the game also says how much of that
#     it drew again); frames are counted at SDL_RenderPresent by a preloaded counter, the same
#     way for both;
#   - the peak memory of that battle run against the floor holding the same atlas;
#   - the CPU per second of a still screen (a new game's first screen) and of an untouched battle
#     (battery saver on) against the bare floor window (clear and present);
# every CPU figure is the whole process, every thread, from /usr/bin/time, counted as the
# difference of a run and the same run SECONDS shorter (start-up left out).
#   scripts/measure-floor.sh BUILD_DIR [SECONDS] [RENDERER...]
# RENDERER is default, one-thread or cpu-only (all three when none is given). GAME=path measures
# another build of the game beside this build's floor (its log may lack the figures of a frame:
# FLOOR_DRAWING=game:PWxPH:N:C gives them). Runs under xvfb-run when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/measure-floor.sh BUILD_DIR [SECONDS] [default|one-thread|cpu-only ...]}
seconds=${2:-20}
shift $(($# < 2 ? $# : 2))
renderers=("$@")
[ ${#renderers[@]} -gt 0 ] || renderers=(default one-thread cpu-only)
if [ -z "${DISPLAY:-}" ] && [ -z "${MEASURE_FLOOR_INSIDE:-}" ]; then
  exec env MEASURE_FLOOR_INSIDE=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$seconds" "${renderers[@]}"
fi
game=${GAME:-$build/app/forgebound}
export FORGEBOUND_DATA=${FORGEBOUND_DATA:-$PWD/data} # the data of this tree, wherever the game was built
floor=$build/bench/fb_floor
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Counts the presents of a program, written at its exit to $FB_PRESENTS (by the one process of
# the command that presents: /usr/bin/time and env load it too).
cat >"$work/presents.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
static long presents;
void SDL_RenderPresent(void* renderer) {
    static void (*next)(void*);
    if (!next) next = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    ++presents;
    next(renderer);
}
__attribute__((destructor)) static void written(void) {
    const char* file = getenv("FB_PRESENTS");
    FILE* out = file && presents > 0 ? fopen(file, "w") : NULL;
    if (out) fprintf(out, "%ld\n", presents), fclose(out);
}
EOF
cc -shared -fPIC -O2 -o "$work/presents.so" "$work/presents.c" -ldl

printf 'quit\n' >"$work/start.txt"
printf 'wait %s\nquit\n' "$seconds" >"$work/still.txt"
# The new player's first steps up to the fight, without going to the background.
grep -E '^(wait|click)' data/scripts/new-game.txt >"$work/steps.txt"
{ cat "$work/steps.txt"; printf 'wait 2\nquit\n'; } >"$work/fight0.txt"
{ cat "$work/steps.txt"; printf 'wait 2\nwait %s\nquit\n' "$seconds"; } >"$work/fight.txt"
# Untouched: the battery saver lowers the rate five seconds after the last click.
{ cat "$work/steps.txt"; printf 'wait 7\nquit\n'; } >"$work/idle0.txt"
{ cat "$work/steps.txt"; printf 'wait 7\nwait %s\nquit\n' "$seconds"; } >"$work/idle.txt"
saverOff=()
"$game" --help 2>/dev/null | grep -q -- --no-battery-saver && saverOff=(--no-battery-saver)

# Runs a command; prints "wall_seconds cpu_seconds peak_rss_kb presents". Output in $work/out.
measure() {
  rm -f "$work/presents"
  FB_PRESENTS="$work/presents" LD_PRELOAD="$work/presents.so" \
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >"$work/out" 2>/dev/null
  awk -v p="$(cat "$work/presents" 2>/dev/null || echo 0)" '{ printf "%s %.3f %s %s\n", $1, $2 + $3, $4, p }' "$work/time"
}
fresh() { rm -rf "$work/$1" && mkdir -p "$work/$1" && cp -r "$work/first/cache" "$work/$1/" 2>/dev/null || true; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

for renderer in "${renderers[@]}"; do
  case $renderer in
    default) env=() ;;
    one-thread) env=(LP_NUM_THREADS=0) ;;
    cpu-only) env=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) ;;
    *) echo "measure-floor.sh: unknown renderer $renderer (default, one-thread or cpu-only)" >&2; exit 2 ;;
  esac
  run() { measure env "${env[@]}" "$@"; }
  rm -rf "$work/first"
  run "$game" --save-dir "$work/first" --script "$work/start.txt" >/dev/null # fills the sprite cache

  : >"$work/ff" && : >"$work/gf"
  for _ in 1 2 3 4 5; do
    run "$floor" 0 >/dev/null
    sed -n 's/.*"first_frame_ms": \([0-9.]*\).*/\1/p' "$work/out" >>"$work/ff"
    fresh a
    run "$game" --save-dir "$work/a" --script "$work/start.txt" >/dev/null
    sed -n 's/.*first frame after \([0-9]*\) ms.*/\1/p' "$work/a/forgebound.log" | tail -1 >>"$work/gf"
  done
  ffirst=$(median <"$work/ff") gfirst=$(median <"$work/gf")

  fresh b
  read -r bw0 bc0 _ bp0 < <(run "$game" "${saverOff[@]}" --save-dir "$work/b" --script "$work/fight0.txt")
  fresh c
  read -r bw bc brss bp < <(run "$game" "${saverOff[@]}" --save-dir "$work/c" --script "$work/fight.txt")
  drawing=${FLOOR_DRAWING:-}
  if [ -z "$drawing" ]; then
    page=$(sed -n 's/.*atlas page 0: \([0-9]*x[0-9]*\).*/\1/p' "$work/c/forgebound.log" | tail -1)
    read -r quads cover < <(sed -n 's/.*a frame \(drew\|showed\) \([0-9]*\) quads covering \([0-9.]*\) windows.*/\2 \3/p' \
      "$work/c/forgebound.log" | tail -1)
    drawing="game:$page:$quads:$cover"
  fi
  # What of a shown frame the game drew again (its kept frame), when its log says.
  drew=$(sed -n 's/.*drew \([0-9]*\) of them covering \([0-9.]*\).*/\1 quads covering \2 windows/p' \
    "$work/c/forgebound.log" | tail -1)
  read -r fw0 fc0 _ fp0 < <(run "$floor" 0 540x960 "$drawing")
  read -r fw fc frss fp < <(run "$floor" "$seconds" 540x960 "$drawing")
  read -r cw0 cc0 _ _ < <(run "$floor" 0)
  read -r cw cc crss _ < <(run "$floor" "$seconds")
  fresh d
  read -r sw0 sc0 _ _ < <(run "$game" --save-dir "$work/d" --script "$work/start.txt")
  fresh e
  read -r sw sc _ _ < <(run "$game" --save-dir "$work/e" --script "$work/still.txt")
  fresh f
  read -r iw0 ic0 _ ip0 < <(run "$game" --save-dir "$work/f" --script "$work/idle0.txt")
  fresh g
  read -r iw ic _ ip < <(run "$game" --save-dir "$work/g" --script "$work/idle.txt")

  awk -v r="$renderer" -v d="$drawing" -v drew="${drew:-all}" -v ff="$ffirst" -v gf="$gfirst" \
      -v bw0="$bw0" -v bc0="$bc0" -v bp0="$bp0" -v bw="$bw" -v bc="$bc" -v bp="$bp" -v brss="$brss" \
      -v fw0="$fw0" -v fc0="$fc0" -v fp0="$fp0" -v fw="$fw" -v fc="$fc" -v fp="$fp" -v frss="$frss" \
      -v cw0="$cw0" -v cc0="$cc0" -v cw="$cw" -v cc="$cc" -v crss="$crss" \
      -v sw0="$sw0" -v sc0="$sc0" -v sw="$sw" -v sc="$sc" -v iw0="$iw0" -v ic0="$ic0" -v iw="$iw" -v ic="$ic" -v ip0="$ip0" -v ip="$ip" 'BEGIN {
    gframe = (bc - bc0) / (bp - bp0) * 1000; fframe = (fc - fc0) / (fp - fp0) * 1000
    gfps = (bp - bp0) / (bw - bw0); ffps = (fp - fp0) / (fw - fw0)
    bare = (cc - cc0) / (cw - cw0); still = (sc - sc0) / (sw - sw0); idle = (ic - ic0) / (iw - iw0)
    printf "{\"renderer\": \"%s\", \"floor_drawing\": \"%s\", ", r, d
    printf "\"first_frame_ms\": {\"game\": %.0f, \"floor\": %.0f, \"ratio\": %.2f}, ", gf, ff, (ff > 0 ? gf / ff : 0)
    printf "\"battle_cpu_ms_per_frame\": {\"game\": %.2f, \"floor\": %.2f, \"ratio\": %.2f, \"game_fps\": %.1f, \"floor_fps\": %.1f, \"game_drew\": \"%s\"}, ", gframe, fframe, gframe / fframe, gfps, ffps, drew
    printf "\"peak_rss_mb\": {\"game\": %.1f, \"floor\": %.1f, \"ratio\": %.2f, \"bare_floor\": %.1f}, ", brss / 1024, frss / 1024, brss / frss, crss / 1024
    printf "\"cpu_per_second\": {\"bare_floor\": %.3f, \"still\": %.3f, \"still_ratio\": %.2f, \"untouched_battle\": %.3f, \"untouched_ratio\": %.2f, \"untouched_fps\": %.1f}}\n", bare, still, still / bare, idle, idle / bare, (ip - ip0) / (iw - iw0)
  }'
done
