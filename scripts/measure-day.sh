#!/usr/bin/env bash
# Plays a whole autoplayed day headless (or HOURS game hours) from a new game and prints, for each
# game hour, the wall-clock seconds it took and its speed-up over real time, then the whole run's
# and what the engine held at its end (the summary's objects and "engine" counts: running tweens,
# pending calls by name, pooled objects), so hours that cost more than the first show, and what
# grows with them.
#   scripts/measure-day.sh BUILD_DIR [HOURS] [SEED]
# One JSON line per hour, then one for the run. Wall-clock figures move with the machine's load;
# the instructions of one hour (valgrind --tool=callgrind on the same command with --seconds 3600)
# do not.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/measure-day.sh BUILD_DIR [HOURS] [SEED]}
hours=${2:-24}
seed=${3:-3}
game=${GAME:-$build/app/forgebound}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'date 2030-01-01T08:00:00\n' >"$work/start.txt"

now() { date +%s.%N; }
# One hour's line: its number, and when it started and ended.
hourLine() { awk -v h="$1" -v a="$2" -v b="$3" 'BEGIN { printf "{\"hour\": %d, \"wall_seconds\": %.3f, \"speed\": %.0f}\n", h, b - a, 3600 / (b - a) }'; }
start=$(now)
last=$start
hour=0
# The progress line of each game hour comes on stderr as the hour ends.
while IFS= read -r line; do
  case $line in
    "["*" min]"*)
      t=$(now)
      hour=$((hour + 1))
      hourLine "$hour" "$last" "$t"
      last=$t
      ;;
  esac
done < <("$game" --headless --autoplay --seconds $((hours * 3600)) --seed "$seed" --language English \
  --data-dir "$PWD/data" --script "$work/start.txt" --save-dir "$work/save" --progress-every 3600 \
  --summary "$work/summary.json" 2>&1 >/dev/null)
end=$(now)
# The last hour ends with the run, before its progress line would come.
if [ "$hour" -lt "$hours" ]; then
  hourLine "$((hour + 1))" "$last" "$end"
fi
python3 - "$work/summary.json" "$start" "$end" "$hours" <<'EOF'
import json, sys
summary = json.load(open(sys.argv[1]))
wall = float(sys.argv[3]) - float(sys.argv[2])
hours = int(sys.argv[4])
print(json.dumps({"hours": hours, "wall_seconds": round(wall, 3), "speed": round(hours * 3600 / wall),
                  "objects": summary["objects"], "engine": summary.get("engine", {})}))
EOF
