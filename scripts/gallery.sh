#!/usr/bin/env bash
# Regenerates the screenshot gallery in docs/gallery/ (the list is docs/gallery/shots.txt) with
# the built game, so that a change of looks shows in review. Every picture comes from a fresh save
# directory, so the pictures depend only on the code, the data and the seed. English pictures go
# to docs/gallery/, those of another language to docs/gallery/LANGUAGE/. A day of autoplay takes a
# while in a sanitizer build; a Release build (build/release) makes the gallery in a few minutes.
#   scripts/gallery.sh [BUILD_DIR] [LANGUAGE]     (defaults: build/test, English)
# With --layout-check first it writes no pictures: it checks the layout of every screen of the list
# in both languages at three window sizes (the game's --layout-check) and fails on any fault not
# listed in docs/gallery/layout-known.txt, printing each with its screen, language and size.
#   scripts/gallery.sh --layout-check [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
check=""
if [[ "${1:-}" == "--layout-check" ]]; then
    check=1
    shift
fi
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
    if [[ -z "$check" ]]; then
        "$game" --screenshot "$out/$1.png" --seconds 0 --seed 1 --language "$language" \
            --save-dir "$2" --script "$3" >/dev/null
        return
    fi
    local lang size status
    for lang in English ChineseSimplified; do
        for size in 540x960 1080x2400 1024x768; do
            rm -rf "$2.run" && cp -r "$2" "$2.run"
            status=0
            "$game" --screenshot "$work/shot.png" --layout-check --size "$size" --seconds 0 --seed 1 \
                --language "$lang" --save-dir "$2.run" --script "$3" >"$work/out.txt" || status=$?
            [[ $status == 0 || $status == 4 ]] || { echo "gallery: $1 ($lang, $size) exited $status" >&2; exit 1; }
            sed -n "s/^layout: /$1 $lang $size  /p" "$work/out.txt" >>"$work/findings.txt"
        done
    done
    echo "layout check: $1" >&2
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
[[ -n "$check" ]] && { index="$work/README.md"; : >"$work/findings.txt"; }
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
if [[ -n "$check" ]]; then
    # The known faults name screen and fault without the language and size they show in.
    known="$root/docs/gallery/layout-known.txt"
    sed -E 's/^([^ ]+) [^ ]+ [^ ]+  /\1  /' "$work/findings.txt" | sort -u >"$work/found.txt"
    grep -v '^#' "$known" | sed '/^$/d' | sort -u >"$work/known.txt"
    new_faults="$(comm -23 "$work/found.txt" "$work/known.txt")"
    echo "layout check: $n screens, $(wc -l <"$work/found.txt") faults, $(wc -l <"$work/known.txt") known"
    if [[ -n "$new_faults" ]]; then
        echo "layout check: faults not in docs/gallery/layout-known.txt (fix them, or list them there):"
        while read -r fault; do
            grep -F -- "${fault#*  }" "$work/findings.txt" | grep -m1 "^${fault%%  *} " || echo "$fault"
        done <<<"$new_faults"
        exit 1
    fi
    gone="$(comm -13 "$work/found.txt" "$work/known.txt")"
    [[ -z "$gone" ]] || { echo "layout check: fixed, remove from docs/gallery/layout-known.txt:"; echo "$gone"; }
    exit 0
fi
echo "gallery: $n pictures in $out"
