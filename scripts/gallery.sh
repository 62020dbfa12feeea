#!/usr/bin/env bash
# Regenerates the screenshot gallery in docs/gallery/ (the list is docs/gallery/shots.txt) with
# the built game, so that a change of looks shows in review. Every picture comes from a fresh save
# directory, so the pictures depend only on the code, the data and the seed. English pictures go
# to docs/gallery/, those of another language to docs/gallery/LANGUAGE/. A day of autoplay takes a
# while in a sanitizer build; a Release build (build/release) makes the gallery in a few minutes.
#   scripts/gallery.sh [BUILD_DIR] [LANGUAGE]     (defaults: build/test, English)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-build/test}"
language="${2:-English}"
game="$root/$build/app/forgebound"
list="$root/docs/gallery/shots.txt"
out="$root/docs/gallery"
[[ "$language" == English ]] || out="$out/$language"
mkdir -p "$out"
[[ -x "$game" ]] || { echo "gallery: no game at $game; build first (see README.md)" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

shot() { # NAME SAVE_DIR SCRIPT_FILE
    "$game" --screenshot "$out/$1.png" --seconds 0 --seed 1 --language "$language" \
        --save-dir "$2" --script "$3" >/dev/null
}

# A saved game after a first run, copied for every picture that starts from one.
"$game" --headless --seconds 0 --seed 1 --save-dir "$work/game" --script "$root/data/scripts/new-game.txt" >/dev/null
# A game the automatic player played for an hour from a fixed date, for the windows of a later
# game; a picture's script sets the date of its return, so the time away is always the same.
printf 'date 2030-01-01T00:00:00\n' >"$work/date.txt"
"$game" --headless --autoplay --seconds 3600 --seed 2 --script "$work/date.txt" --save-dir "$work/autoplay" >/dev/null
echo "gallery: a day of autoplay for the pictures of a long game"
"$game" --headless --autoplay --seconds 86400 --seed 2 --script "$work/date.txt" --save-dir "$work/day" >/dev/null
# The starts "hour" and "day" come back a minute after those games ended and take the offline gold,
# then run the picture's own script.
printf 'date 2030-01-01T01:01:00\nwait 6\nclick Canvas/offlineGoldObj/collectButton\nwait 2\n' >"$work/return-hour.txt"
printf 'date 2030-01-02T00:01:00\nwait 6\nclick Canvas/offlineGoldObj/collectButton\nwait 2\n' >"$work/return-day.txt"

index="$out/README.md"
{
    echo "# Screenshot gallery"
    echo
    echo "Made by \`scripts/gallery.sh\` from \`docs/gallery/shots.txt\` ($language, 540x960)."
    [[ "$language" == English ]] || echo "English pictures: [../README.md](../README.md)."
    echo
} >"$index"
n=0
while read -r name start script; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    save="$work/$name"
    script_file="$root/data/scripts/gallery/$script"
    case "$start" in
    fresh) mkdir -p "$save" ;;
    game) cp -r "$work/game" "$save" ;;
    autoplay) cp -r "$work/autoplay" "$save" ;;
    hour | day)
        cp -r "$work/$([[ $start == hour ]] && echo autoplay || echo day)" "$save"
        cat "$work/return-$start.txt" "$script_file" >"$work/$name.txt"
        script_file="$work/$name.txt"
        ;;
    scene:*)
        cp -r "$work/game" "$save"
        python3 - "$save" "${start#scene:}" <<'PY'
import json, pathlib, sys
save, scene = pathlib.Path(sys.argv[1]), int(sys.argv[2])
for f in save.glob("zuvuZevorGameDataFile201811.sgf*"):
    data = json.loads(f.read_text())
    data["zuvuZevorGameData201811"]["gameData"]["gameSceneIndex"] = scene
    f.write_text(json.dumps(data))
PY
        ;;
    *) echo "gallery: $list: unknown start \"$start\" for $name (fresh, game, autoplay, hour, day or scene:N)" >&2; exit 2 ;;
    esac
    shot "$name" "$save" "$script_file"
    echo "![$name]($name.png)" >>"$index"
    n=$((n + 1))
done <"$list"
echo "gallery: $n pictures in $out"
