#!/usr/bin/env python3
"""Tables and progress charts of a balance run (scripts/balance.sh).

Reads DIR/seed-N.json (the headless summaries), DIR/seed-N.log (the automatic player's
progress lines) and DIR/night-N.json (the same game resumed after a night away), prints a
Markdown report, and with --docs replaces the section of docs/BALANCE.md generated for the same
game time and pattern (--tag). A sessions run (forgebound --sessions) has no progress lines and
no separate night: its summary lists every session's end, which gives the chart's points, and
each night's offline gold is set against the hour played before it. Charts are SVG files drawn by gnuplot: the level of the current scene and the worn weapon level over time, one line per seed.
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
        night = None
        night_file = folder / f"night-{seed}.json"
        if night_file.exists():
            try:
                night = json.loads(night_file.read_text())
            except (OSError, ValueError) as e:
                print(f"balance_report: cannot read {night_file}: {e}; no offline gold for that seed", file=sys.stderr)
        run = {"seed": seed, "summary": data, "points": points, "night": night, "nights": []}
        if "sessions" in data:
            read_sessions(run)
        runs.append(run)
    return runs


def pattern_value(run, name):
    """A setting of the sessions pattern the run played ("sessions=6,...,night=32400")."""
    for part in str(get(run["summary"], "sessions", "pattern", default="")).split(","):
        key, _, value = part.partition("=")
        if key == name:
            return float(value)
    return None


def hourly_gold(history):
    """Gold per hour of the last hour played (or of all the play when there was less), each
    session's gold spread evenly over its played seconds; None before any gold."""
    gold, left = 0.0, 3600.0
    for _, length, earned in reversed(history):
        take = min(left, length)
        gold += earned * take / length if length > 0 else 0
        left -= take
        if left <= 0:
            break
    played = 3600.0 - left
    return gold * 3600.0 / played if gold > 0 and played > 0 else None


def read_sessions(run):
    """Chart points and night ratios from a sessions summary's list of sessions."""
    sessions = get(run["summary"], "sessions", "list", default=[])
    night = pattern_value(run, "night")
    played, history = 0.0, []  # (played seconds at the session's end, gold the session earned)
    for i, s in enumerate(sessions):
        after_night = i > 0 and night is not None and sessions[i - 1].get("awayAfter") == night
        offered = s.get("offlineOffered")
        if after_night and offered is not None:
            hour = hourly_gold(history)
            if hour:
                run["nights"].append(offered / hour)
        played += s.get("played", 0)
        history.append((played, s.get("played", 0), s.get("gold", 0)))
        worn = s.get("worn") or [0, 0, 0]
        if "level" in s:
            run["points"].append([int(played // 60), s.get("scene", 0), s["level"]] + [w + 1 for w in worn])
    run["lastHourGold"] = hourly_gold(history)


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
    for key, label in (("abilities", "abilities"), ("skills", "skill levels"), ("quests", "quests"),
                       ("surprises", "surprises"), ("shop", "shop")):
        value = game.get(key)
        if key == "skills" and isinstance(value, list):
            # Boost skills start at level 0, so their levels are the levels bought.
            parts.append(f"{label} {sum(x.get('level', 0) for x in value)}")
        elif isinstance(value, list):
            parts.append(f"{label} {len(value)}")
        elif isinstance(value, dict):
            n = value.get("chosen", value.get("levelsBought", value.get("paid", value.get("accepted", value.get("bought")))))
            if n is not None:
                parts.append(f"{label} {n}")
    return ", ".join(parts)


def offline_ratio(run):
    """Gold offered after a night away over the gold earned in the last hour of play, or None.
    For sessions, the last night's."""
    if "sessions" in run["summary"]:
        return run["nights"][-1] if run["nights"] else None
    hour = get(run["summary"], "autoplay", "goldEarnedLastHour")
    night = get(run["night"], "game", "offlineGold", "offered")
    if not hour or night is None:
        return None
    return night / hour


def offline_share(run):
    """Sessions: the offline gold collected over the gold earned in play, or None."""
    s = run["summary"].get("sessions", {})
    gold = get(s, "totals", "gold")
    return s.get("offlineGoldCollected", 0) / gold if gold else None


def big(x):
    for value, suffix in ((1e12, "T"), (1e9, "B"), (1e6, "M"), (1e3, "K")):
        if x >= value:
            return f"{x / value:.1f}{suffix}"
    return f"{x:.0f}"


def table(runs):
    rows = ["| seed | scene-level after | kills | gems | worn w/a/h | boss falls | longest stall (s) | "
            "gold last hour | night away (8 h) | ratio | features used |",
            "|---|---|---|---|---|---|---|---|---|---|---|"]
    for r in runs:
        g = r["summary"].get("game", {})
        a = r["summary"].get("autoplay", {})
        worn = g.get("worn") or {}
        w = "/".join(str(get(worn, k, "ID", default=-1) + 1) for k in ("weapon", "armor", "helmet"))
        ratio = offline_ratio(r)
        night = get(r["night"], "game", "offlineGold", "offered")
        if "sessions" in r["summary"]:
            # The last night's offer, and the hour played before it.
            last = (get(r["summary"], "sessions", "list", default=[]) or [{}])[-1]
            night = last.get("offlineOffered")
            a = dict(a, goldEarnedLastHour=r.get("lastHourGold") or 0)
        rows.append(f"| {r['seed']} | {g.get('scene')}-{g.get('level')} | {g.get('kills')} | {g.get('gems')} | {w} | "
                    f"{a.get('bossFalls')} | {a.get('longestStallSeconds', a.get('longestIdleSeconds', 0)):.0f} | "
                    f"{big(a.get('goldEarnedLastHour', 0))} | {'-' if night is None else big(night)} | "
                    f"{'-' if ratio is None else f'{ratio:.2f}'} | {feature_use(g)} |")
    return "\n".join(rows)


def overview(runs):
    """One line per goal figure over all seeds: ranges and counts, so the goals table can quote them."""
    def span(values, fmt="{:.0f}"):
        values = [v for v in values if v is not None]
        return "-" if not values else f"{fmt.format(min(values))}–{fmt.format(max(values))}"
    games = [r["summary"].get("game", {}) for r in runs]
    plays = [r["summary"].get("autoplay", {}) for r in runs]
    scenes = [g.get("scene", 0) for g in games]
    lines = [
        f"- scene reached (0 Urban, 1 Wood, 2 the third): " +
        ", ".join(f"{s}: {scenes.count(s)} seeds" for s in sorted(set(scenes))),
        f"- boss falls: {span(p.get('bossFalls') for p in plays)}; seeds with at least one: "
        f"{sum(1 for p in plays if p.get('bossFalls', 0) > 0)} of {len(runs)}",
        f"- longest idle (no merge, purchase or collection): {span([p.get('longestIdleSeconds') for p in plays], '{:.1f}')} s; "
        f"seeds within 20 s: {sum(1 for p in plays if p.get('longestIdleSeconds', 0) <= 20)} of {len(runs)}",
        f"- longest stall: {span(p.get('longestStallSeconds') for p in plays)} s; seeds under 600 s: "
        f"{sum(1 for p in plays if p.get('longestStallSeconds', 0) < 600)} of {len(runs)}",
        f"- pets unlocked: {span(sum(1 for x in g.get('pets', []) if x.get('unlocked')) for g in games)}; "
        f"skill levels bought: {span(sum(x.get('level', 0) for x in g.get('skills', [])) for g in games)}",
        f"- offline gold of a night away over the last hour's earnings: "
        f"{span((offline_ratio(r) for r in runs), '{:.2f}')} (×3 when tripled by a video)",
    ]
    if any("sessions" in r["summary"] for r in runs):
        nights = sorted(x for r in runs for x in r["nights"])
        days = [get(r["summary"], "sessions", "count", default=0) / (pattern_value(r, "sessions") or 6) for r in runs]
        lines += [
            f"- every night of every seed, offline gold over the hour played before it: {len(nights)} nights, "
            f"{span(nights, '{:.2f}')}, median {nights[len(nights) // 2]:.2f}" if nights else "- no night measured",
            f"- days of sessions: {span(days, '{:.1f}')}; sessions killed without a save: "
            f"{span(get(r['summary'], 'sessions', 'kills') for r in runs)}; offline gold collected over gold "
            f"earned in play: {span((offline_share(r) for r in runs), '{:.2f}')}",
        ]
    return "\n".join(lines)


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
    parser.add_argument("--tag", help="name of the section and charts (default: the hours, e.g. 1h)")
    parser.add_argument("--docs", type=pathlib.Path, help="docs/BALANCE.md to update")
    parser.add_argument("--charts", type=pathlib.Path, help="folder for the SVG charts")
    args = parser.parse_args()

    runs = read_runs(args.folder)
    if not runs:
        sys.exit(f"balance_report: no seed-N.json in {args.folder}; run scripts/balance.sh first")
    charts = args.charts or args.folder
    charts.mkdir(parents=True, exist_ok=True)
    tag = args.tag or f"{args.hours}h"
    sessions = tag.startswith("sessions")
    what = f"{args.hours} game hour(s) in sessions" if sessions else f"{args.hours} game hour(s)"
    if tag.endswith("d") and sessions:
        what = f"{tag[len('sessions-'):-1]} days of sessions"
    level_svg, worn_svg = charts / f"level-{tag}.svg", charts / f"weapon-{tag}.svg"
    chart(runs, 2, f"Level of the current scene, {len(runs)} seeds", "level", level_svg)
    chart(runs, 3, f"Worn weapon level, {len(runs)} seeds", "weapon level", worn_svg)

    rel = (lambda p: p.relative_to(args.docs.parent)) if args.docs else (lambda p: p.name)
    command = f"scripts/balance.sh --hours {args.hours}" + (" --sessions ..." if sessions else "")
    report = (f"<!-- balance {tag} begin: generated by {command} -->\n"
              f"### {what}, {len(runs)} seeds\n\n{overview(runs)}\n\n{table(runs)}\n\n"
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
