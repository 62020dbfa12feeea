#!/usr/bin/env bash
# Measures the game's balance with the automatic player: plays N seeds from a new game in
# parallel for a given game time (headless, Release build), then writes the tables and progress
# charts (level and worn item levels over time, one line per seed, SVG drawn with gnuplot) that
# docs/BALANCE.md shows.
#
#   scripts/balance.sh [--seeds N] [--hours H] [--sessions PATTERN] [--jobs J] [--out DIR] [--write-docs]
#
# Unbroken (the default), each seed plays H hours in one session, and its save is then resumed as
# after a night away (8 hours later, no play) to measure the offline gold against the last hour's
# earnings. With --sessions (PATTERN as forgebound --sessions takes it, e.g. "default" or
# "days=7"), each seed plays H hours in the foreground as a phone user does: short sessions, app
# switches, killed apps and nights away; each night's offline gold is set against the hour played
# before it.
#
# --write-docs replaces the generated section of docs/BALANCE.md for that game time and puts the
# charts under docs/balance/. Without it the report goes to DIR/report.md.
set -euo pipefail
cd "$(dirname "$0")/.."

seeds=20 hours=1 jobs=$(nproc) out="" write_docs=0 sessions=""
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) seeds="$2"; shift 2 ;;
    --hours) hours="$2"; shift 2 ;;
    --sessions) sessions="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --write-docs) write_docs=1; shift ;;
    -h|--help) sed -n 2,18p "$0"; exit 0 ;;
    *) echo "balance.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
case "$seeds$hours$jobs" in *[!0-9.]*) echo "balance.sh: --seeds, --hours and --jobs take numbers" >&2; exit 2 ;; esac
case "$sessions" in *[!A-Za-z0-9=.,-]*) echo "balance.sh: --sessions takes a pattern such as default or days=7,sessions=6" >&2; exit 2 ;; esac
tag=${hours}h
[ -z "$sessions" ] || tag=sessions-${hours}h
# A pattern with days=N is measured by its days: the hours only bound the play.
days=$(printf '%s' "$sessions" | sed -n 's/.*days=\([0-9]*\).*/\1/p')
[ -z "$days" ] || tag=sessions-${days}d
out=${out:-build/balance/$tag}

# What the measurement needs beyond the build: gnuplot for the charts, python3 for the tables.
need=()
command -v gnuplot >/dev/null 2>&1 || need+=(gnuplot-nox)
command -v python3 >/dev/null 2>&1 || need+=(python3)
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DFB_TESTS=OFF -DFB_BENCH=OFF >/dev/null
cmake --build build/release -j8 --target forgebound >/dev/null
game=build/release/app/forgebound
seconds=$(python3 -c "print(int(float('$hours') * 3600))")
# Enough points for the charts: about 60 per run, at least one a minute apart.
every=$(python3 -c "print(max(60, $seconds // 60))")

rm -rf "$out"
mkdir -p "$out"
# Every seed starts on the same date and hour: the local date moves with game time in a headless
# run, so the daily quests and caps renew at the same moments of every run.
start_date=2030-01-01T08:00:00
printf 'date %s\n' "$start_date" >"$out/start.txt"
# Unbroken runs print a progress line now and then for the charts; sessions runs chart each
# session's end, which the summary lists.
if [ -n "$sessions" ]; then
  mode="--sessions '$sessions'" how=" in sessions ($sessions)"
else
  mode="--progress-every $every" how=""
fi
echo "playing $seeds seeds for $hours game hour(s)$how, $jobs at a time, into $out"
start=$(date +%s)
seq 1 "$seeds" | xargs -P "$jobs" -I{} sh -c \
  "'$game' --headless --autoplay $mode --seconds $seconds --seed {} --script '$out/start.txt' \
     --save-dir '$out/save-{}' \
     --summary '$out/seed-{}.json' 2>'$out/seed-{}.log' >/dev/null && echo '  seed {} done' \
   || echo '  seed {} FAILED (see $out/seed-{}.log)'"
echo "played in $(( $(date +%s) - start )) s"

# Offline gold of an unbroken run: each seed's game is resumed from its save as after a night away
# (8 hours after the play ended), and the gold the game offers on return is set against what the
# last hour of play brought in (autoplay.goldEarnedLastHour). Sessions have nights of their own.
if [ -z "$sessions" ]; then
  night_date=$(python3 -c "import datetime as d; print((d.datetime.fromisoformat('$start_date') + d.timedelta(seconds=$seconds + 28800)).isoformat())")
  printf 'date %s\nwait 60\n' "$night_date" >"$out/night-away.txt"
  seq 1 "$seeds" | xargs -P "$jobs" -I{} sh -c \
    "rm -rf '$out/night-{}' && cp -r '$out/save-{}' '$out/night-{}' && \
     '$game' --headless --seconds 65 --seed {} --script '$out/night-away.txt' --save-dir '$out/night-{}' \
       --summary '$out/night-{}.json' 2>'$out/night-{}.log' >/dev/null \
     || echo '  seed {}: the night away FAILED (see $out/night-{}.log)'"
fi

args=("$out" --hours "$hours" --tag "$tag")
if [ "$write_docs" -eq 1 ]; then args+=(--docs docs/BALANCE.md --charts docs/balance); fi
python3 scripts/balance_report.py "${args[@]}"
