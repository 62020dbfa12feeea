#!/usr/bin/env python3
"""Tables and progress charts of a balance run (scripts/balance.sh).

Reads DIR/seed-N.json (the headless summaries) and DIR/seed-N.log (the automatic player's
progress lines, one every 10 game minutes), prints a Markdown report, and with --docs replaces
the section of docs/BALANCE.md generated for the same game time. Charts are SVG files drawn by
gnuplot: the level of the current scene and the worn weapon level over time, one line per seed.
"""

import argparse
import json
import pathlib
import re
import subprocess
import sys

PROGRESS = re.compile(
    r"^\[\s*(\d+) min\] scene (\d+) level (\d+)-(\d+) kills (\d+) gold (\S+) gems (\d+) worn (\d+)/(\d+)/(\d+)")


def read_runs(folder):
    runs = []
    for summary in sorted(folder.glob("seed-*.json"), key=lambda p: int(p.stem.split("-")[1])):
        seed = int(summary.stem.split("-")[1])
        try:
            data = json.loads(summary.read_text())
        except (OSError, ValueError) as e:
            print(f"balance_report: cannot read {summary}: {e}; that seed is left out", file=sys.stderr)
            continue
        points = []
        log = summary.with_suffix(".log")
        if log.exists():
            for line in log.read_text(errors="replace").splitlines():
                m = PROGRESS.match(line)
                if m:
                    points.append([int(m.group(1)), int(m.group(2)), int(m.group(3))] +
                                  [int(m.group(i)) for i in (8, 9, 10)])
        runs.append({"seed": seed, "summary": data, "points": points})
    return runs


def get(d, *keys, default=None):
    for k in keys:
        if not isinstance(d, dict) or k not in d:
            return default
        d = d[k]
    return d


def feature_use(game):
    """A short account of what the automatic player did with the features, from the summary."""
    parts = []
    pets = game.get("pets")
    if isinstance(pets, list):
        parts.append(f"pets {sum(1 for p in pets if p.get('unlocked'))}")
    ads = game.get("ads")
    if isinstance(ads, dict):
        parts.append(f"videos {ads.get('videosRewarded', 0)}")
    if "sold" in game:
        parts.append(f"sold {game['sold']}")
    boxes = game.get("boxes")
    if isinstance(boxes, dict):
        parts.append(f"boxes {boxes.get('opened', 0)}+{boxes.get('bossOpened', 0)}")
    for key, label in (("abilities", "abilities"), ("skills", "skills"), ("quests", "quests"),
                       ("surprises", "surprises"), ("shop", "shop")):
        value = game.get(key)
        if isinstance(value, list):
            parts.append(f"{label} {len(value)}")
        elif isinstance(value, dict):
            n = value.get("chosen", value.get("levelsBought", value.get("paid", value.get("accepted", value.get("bought")))))
            if n is not None:
                parts.append(f"{label} {n}")
    return ", ".join(parts)


def table(runs):
    rows = ["| seed | scene-level after | kills | gems | worn w/a/h | boss falls | longest stall (s) | features used |",
            "|---|---|---|---|---|---|---|---|"]
    for r in runs:
        g = r["summary"].get("game", {})
        a = r["summary"].get("autoplay", {})
        worn = g.get("worn") or {}
        w = "/".join(str(get(worn, k, "ID", default=-1) + 1) for k in ("weapon", "armor", "helmet"))
        rows.append(f"| {r['seed']} | {g.get('scene')}-{g.get('level')} | {g.get('kills')} | {g.get('gems')} | {w} | "
                    f"{a.get('bossFalls')} | {a.get('longestStallSeconds', a.get('longestIdleSeconds', 0)):.0f} | "
                    f"{feature_use(g)} |")
    return "\n".join(rows)


def chart(runs, column, title, ylabel, path):
    data = path.with_suffix(".dat")
    with data.open("w") as f:
        for r in runs:
            f.write(f'# seed {r["seed"]}\n')
            for p in r["points"]:
                f.write(f"{p[0] / 60:.3f} {p[column]}\n")
            f.write("\n\n")
    plots = ", ".join(f"'{data}' index {i} with lines notitle" for i in range(len(runs)))
    script = (f"set terminal svg size 720,360 font 'DejaVu Sans,11' background '#ffffff'\n"
              f"set output '{path}'\nset title '{title}'\nset xlabel 'game hours'\nset ylabel '{ylabel}'\n"
              f"set grid\nplot {plots}\n")
    subprocess.run(["gnuplot"], input=script, text=True, check=True)
    data.unlink()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=pathlib.Path)
    parser.add_argument("--hours", required=True)
    parser.add_argument("--docs", type=pathlib.Path, help="docs/BALANCE.md to update")
    parser.add_argument("--charts", type=pathlib.Path, help="folder for the SVG charts")
    args = parser.parse_args()

    runs = read_runs(args.folder)
    if not runs:
        sys.exit(f"balance_report: no seed-N.json in {args.folder}; run scripts/balance.sh first")
    charts = args.charts or args.folder
    charts.mkdir(parents=True, exist_ok=True)
    tag = f"{args.hours}h"
    level_svg, worn_svg = charts / f"level-{tag}.svg", charts / f"weapon-{tag}.svg"
    chart(runs, 2, f"Level of the current scene, {len(runs)} seeds", "level", level_svg)
    chart(runs, 3, f"Worn weapon level, {len(runs)} seeds", "weapon level", worn_svg)

    rel = (lambda p: p.relative_to(args.docs.parent)) if args.docs else (lambda p: p.name)
    report = (f"<!-- balance {tag} begin: generated by scripts/balance.sh --hours {args.hours} -->\n"
              f"### {args.hours} game hour(s), {len(runs)} seeds\n\n{table(runs)}\n\n"
              f"![level over time]({rel(level_svg)})\n![worn weapon over time]({rel(worn_svg)})\n"
              f"<!-- balance {tag} end -->\n")
    if not args.docs:
        (args.folder / "report.md").write_text(report)
        print(report)
        return
    text = args.docs.read_text()
    section = re.compile(rf"<!-- balance {re.escape(tag)} begin.*?<!-- balance {re.escape(tag)} end -->\n", re.S)
    text = section.sub(report.replace("\\", "\\\\"), text) if section.search(text) else text.rstrip("\n") + "\n\n" + report
    args.docs.write_text(text)
    print(f"updated {args.docs} and {charts}")


if __name__ == "__main__":
    main()
