#!/usr/bin/env bash
# Regenerates the screenshot gallery in docs/gallery/ (the list is docs/gallery/shots.txt) with
# the built game, so that a change of looks shows in review. Every picture comes from a fresh copy
# of its start, so the pictures depend only on the code, the data, the seed and the kept games.
# English pictures go to docs/gallery/, those of another language to docs/gallery/LANGUAGE/.
#   scripts/gallery.sh [BUILD_DIR] [LANGUAGE]     (defaults: build/test, English)
# The progressed games (the starts "autoplay", "hour" and "day") are kept in docs/gallery/saves/:
# the game the automatic player played for an hour and for a day (seed 2, from
# 2030-01-01T00:00:00). --new-saves plays them again and writes them there (about a minute in a
# Release build, half an hour in a sanitizer build).
#   scripts/gallery.sh --new-saves [BUILD_DIR]
# With --layout-check it writes no pictures: it checks the layout of every screen of the list in
# English and Chinese (or LANGUAGE alone), each at three window sizes (the game's --layout-check),
# and fails on any fault not listed in docs/gallery/layout-known.txt, printing each with its
# screen, language and sizes. --part K/N checks every N-th screen from the K-th (1 to N), so that
# CI can run the check in parallel parts.
#   scripts/gallery.sh --layout-check [--part K/N] [BUILD_DIR] [LANGUAGE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode=pictures part=1/1
while [[ "${1:-}" == --* ]]; do
    case "$1" in
    --layout-check) mode=check ;;
    --new-saves) mode=saves ;;
    --part)
        part="${2:-}"
        shift
        ;;
    *) echo "gallery: unknown option $1 (--layout-check, --part K/N, --new-saves)" >&2; exit 2 ;;
    esac
    shift
done
[[ "$part" =~ ^([0-9]+)/([0-9]+)$ ]] && ((BASH_REMATCH[1] >= 1 && BASH_REMATCH[1] <= BASH_REMATCH[2])) ||
    { echo "gallery: --part takes K/N with 1 <= K <= N, not \"$part\"" >&2; exit 2; }
part_index=$((BASH_REMATCH[1] - 1)) part_count=${BASH_REMATCH[2]}
build="${1:-build/test}"
[[ "$build" == /* ]] || build="$root/$build"
language="${2:-}"
game="$build/app/forgebound"
list="$root/docs/gallery/shots.txt"
saves="$root/docs/gallery/saves"
[[ -x "$game" ]] || { echo "gallery: no game at $game; build first (see README.md)" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [[ $mode == saves ]]; then
    printf 'date 2030-01-01T00:00:00\n' >"$work/date.txt"
    for kept in hour:3600 day:86400; do
        name=${kept%%:*}
        echo "gallery: $name of autoplay"
        "$game" --headless --autoplay --seconds "${kept#*:}" --seed 2 --script "$work/date.txt" \
            --save-dir "$work/$name" >/dev/null 2>"$work/log.txt" || { cat "$work/log.txt" >&2; exit 1; }
        rm -rf "${saves:?}/$name" && mkdir -p "$saves/$name"
        cp "$work/$name/zuvuZevorGameDataFile201811.sgf" "$work/$name/SaveData.sgf" "$saves/$name/"
    done
    echo "gallery: the kept games in $saves"
    exit 0
fi

if [[ $mode == pictures ]]; then
    language="${language:-English}"
    out="$root/docs/gallery"
    [[ "$language" == English ]] || out="$out/$language"
    mkdir -p "$out"
    languages=("$language")
else
    languages=(English ChineseSimplified)
    [[ -z "$language" ]] || languages=("$language")
    : >"$work/findings.txt"
fi

shot() { # NAME SAVE_DIR SCRIPT_FILE
    if [[ $mode == pictures ]]; then
        "$game" --screenshot "$out/$1.png" --seconds 0 --seed 1 --language "$language" \
            --save-dir "$2" --script "$3" >/dev/null
        return
    fi
    local lang status
    for lang in "${languages[@]}"; do
        rm -rf "$2.run" && cp -r "$2" "$2.run"
        status=0
        "$game" --screenshot "$work/shot.png" --layout-check --seconds 0 --seed 1 \
            --language "$lang" --save-dir "$2.run" --script "$3" >"$work/out.txt" 2>"$work/err.txt" || status=$?
        if [[ $status != 0 && $status != 4 ]]; then
            echo "gallery: $1 ($lang) exited $status:" >&2
            cat "$work/err.txt" >&2
            exit 1
        fi
        sed -n "s/^layout: /$1 $lang /p" "$work/out.txt" >>"$work/findings.txt"
    done
    echo "layout check: $1" >&2
}

# A saved game after a first run, copied for every picture that starts from one.
"$game" --headless --seconds 0 --seed 1 --save-dir "$work/game" --script "$root/data/scripts/new-game.txt" \
    >/dev/null 2>"$work/log.txt" || { cat "$work/log.txt" >&2; exit 1; }
# The starts "hour" and "day" come back a minute after the kept games ended and take the offline
# gold, then run the picture's own script.
printf 'date 2030-01-01T01:01:00\nwait 6\nclick Canvas/offlineGoldObj/collectButton\nwait 2\n' >"$work/return-hour.txt"
printf 'date 2030-01-02T00:01:00\nwait 6\nclick Canvas/offlineGoldObj/collectButton\nwait 2\n' >"$work/return-day.txt"

index="$work/README.md"
[[ $mode == pictures ]] && index="$out/README.md"
{
    echo "# Screenshot gallery"
    echo
    echo "Made by \`scripts/gallery.sh\` from \`docs/gallery/shots.txt\` ($language, 540x960)."
    [[ "$language" == English ]] || echo "English pictures: [../README.md](../README.md)."
    echo
} >"$index"
n=0 line=0
while read -r name start script; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    line=$((line + 1))
    (((line - 1) % part_count == part_index)) || continue
    save="$work/$name"
    script_file="$root/data/scripts/gallery/$script"
    case "$start" in
    fresh) mkdir -p "$save" ;;
    game) cp -r "$work/game" "$save" ;;
    autoplay) cp -r "$saves/hour" "$save" ;;
    hour | day)
        cp -r "$saves/$start" "$save"
        cat "$work/return-$start.txt" "$script_file" >"$work/$name.txt"
        script_file="$work/$name.txt"
        ;;
    scene:*)
        cp -r "$work/game" "$save"
        for f in "$save"/zuvuZevorGameDataFile201811.sgf*; do
            sed -i -E "s/\"gameSceneIndex\": *[0-9]+/\"gameSceneIndex\":${start#scene:}/" "$f"
        done
        ;;
    *) echo "gallery: $list: unknown start \"$start\" for $name (fresh, game, autoplay, hour, day or scene:N)" >&2; exit 2 ;;
    esac
    shot "$name" "$save" "$script_file"
    echo "![$name]($name.png)" >>"$index"
    n=$((n + 1))
done <"$list"
if [[ $mode == pictures ]]; then
    echo "gallery: $n pictures in $out"
    exit 0
fi

# The known faults name screen and fault without the language and sizes they show at.
known="$root/docs/gallery/layout-known.txt"
sed -E 's/^([^ ]+) [^ ]+ [^ ]+( sizes)?  /\1  /' "$work/findings.txt" | sort -u >"$work/found.txt"
{ grep -v '^#' "$known" || true; } | sed '/^$/d' | sort -u >"$work/known.txt"
new_faults="$(comm -23 "$work/found.txt" "$work/known.txt")"
echo "layout check: $n screens in ${languages[*]}, $(wc -l <"$work/found.txt") faults, $(wc -l <"$work/known.txt") known"
if [[ -n "$new_faults" ]]; then
    echo "layout check: faults not in docs/gallery/layout-known.txt (fix them, or list them there with the reason):"
    while read -r fault; do
        grep -F -- "${fault#*  }" "$work/findings.txt" | grep -m1 "^${fault%%  *} " || echo "$fault"
    done <<<"$new_faults"
    exit 1
fi
# A part sees only its own screens, so only a whole check can tell which known faults are gone.
if ((part_count == 1)); then
    gone="$(comm -13 "$work/found.txt" "$work/known.txt")"
    [[ -z "$gone" ]] || { echo "layout check: fixed, remove from docs/gallery/layout-known.txt:"; echo "$gone"; }
fi
exit 0
