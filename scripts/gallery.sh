#!/usr/bin/env bash
# Regenerates the screenshot gallery in docs/gallery/ (the list is docs/gallery/shots.txt) with
# the built game, so that a change of looks shows in review. Every picture comes from a fresh save
# directory, so the pictures depend only on the code, the data and the seed.
#   scripts/gallery.sh [BUILD_DIR] [LANGUAGE]     (defaults: build/test, English)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-build/test}"
language="${2:-English}"
game="$root/$build/app/forgebound"
list="$root/docs/gallery/shots.txt"
out="$root/docs/gallery"
[[ -x "$game" ]] || { echo "gallery: no game at $game; build first (see README.md)" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

shot() { # NAME SAVE_DIR SCRIPT
    "$game" --screenshot "$out/$1.png" --seconds 0 --seed 1 --language "$language" \
        --save-dir "$2" --script "$root/data/scripts/gallery/$3" >/dev/null
}

# A saved game after a first run, copied for every picture that starts from one.
"$game" --headless --seconds 0 --seed 1 --save-dir "$work/game" --script "$root/data/scripts/new-game.txt" >/dev/null
# A game the automatic player played for an hour from a fixed date, for the windows of a later
# game; a picture's script sets the date of its return, so the time away is always the same.
printf 'date 2030-01-01T00:00:00\n' >"$work/date.txt"
"$game" --headless --autoplay --seconds 3600 --seed 2 --script "$work/date.txt" --save-dir "$work/autoplay" >/dev/null

index="$out/README.md"
{
    echo "# Screenshot gallery"
    echo
    echo "Made by \`scripts/gallery.sh\` from \`docs/gallery/shots.txt\` ($language, 540x960)."
    echo
} >"$index"
n=0
while read -r name start script; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    save="$work/$name"
    case "$start" in
    fresh) mkdir -p "$save" ;;
    game) cp -r "$work/game" "$save" ;;
    autoplay) cp -r "$work/autoplay" "$save" ;;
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
    *) echo "gallery: $list: unknown start \"$start\" for $name (fresh, game, autoplay or scene:N)" >&2; exit 2 ;;
    esac
    shot "$name" "$save" "$script"
    echo "![$name]($name.png)" >>"$index"
    n=$((n + 1))
done <"$list"
echo "gallery: $n pictures in $out"
