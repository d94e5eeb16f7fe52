#!/usr/bin/env python3
"""Ratio table of a benchmark run: each BM_<Name> against BM_<Name>_Baseline of the same arguments.

Usage: ratio_table.py [--short] GOALS RESULT.json...
Exit status: 1 when a benchmark reported an error, or (without --short) when a goal is over; else 0.
Ratios, not absolute times, are compared: both sides of a pair run on the same noisy machine.
"""

import fnmatch
import json
import re
import sys

UNITS_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
KINDS = ("ratio", "extra", "report")


def parse_goals(path):
    goals = []
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = line.split(None, 3)
            if len(fields) < 3 or fields[1] not in KINDS:
                sys.exit(f"{path}:{number}: expected '<pattern> <{'|'.join(KINDS)}> <limit> <description>'")
            pattern, kind, limit = fields[:3]
            if kind == "extra":
                match = re.fullmatch(r"([0-9.]+)(ns|us|ms|s)", limit)
                if not match:
                    sys.exit(f"{path}:{number}: an extra-time limit needs a unit (ns, us, ms, s): {limit}")
                value = float(match[1]) * UNITS_NS[match[2]]
            else:
                value = float(limit)
            goals.append({"pattern": pattern, "kind": kind, "limit": value, "text": limit,
                          "description": fields[3] if len(fields) > 3 else ""})
    return goals


def load_runs(paths):
    """Time in ns per run name (the median over repetitions when there are several); None for a run
    that reported an error."""
    medians, singles, errors = {}, {}, {}
    for path in paths:
        with open(path, encoding="utf-8") as results:
            for entry in json.load(results).get("benchmarks", []):
                name = entry.get("run_name", entry["name"])
                if entry.get("error_occurred"):
                    errors[name] = entry.get("error_message", "error")
                    continue
                time_ns = entry["real_time"] * UNITS_NS[entry.get("time_unit", "ns")]
                if entry.get("run_type") == "aggregate":
                    if entry.get("aggregate_name") == "median":
                        medians[name] = time_ns
                else:
                    singles.setdefault(name, []).append(time_ns)
    runs = {name: sorted(times)[len(times) // 2] for name, times in singles.items()}
    runs.update(medians)
    runs.update({name: None for name in errors})
    return runs, errors


def split_name(run_name):
    family, slash, arguments = run_name.partition("/")
    return family, slash + arguments


def goal_for(family, goals):
    short_name = family[3:] if family.startswith("BM_") else family
    return next((goal for goal in goals if fnmatch.fnmatchcase(short_name, goal["pattern"])), None)


def format_time(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if abs(ns) >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def main(argv):
    short = "--short" in argv
    arguments = [a for a in argv if a != "--short"]
    if len(arguments) < 1:
        sys.exit(__doc__)
    goals = parse_goals(arguments[0])
    runs, errors = load_runs(arguments[1:])

    rows, over, measured = [], [], set()
    for name in sorted(runs):
        family, args = split_name(name)
        if family.endswith("_Baseline"):
            continue
        goal = goal_for(family, goals)
        limit = "-"
        if goal:
            measured.add(goal["pattern"])
            limit = f"<= +{goal['text']}" if goal["kind"] == "extra" else f"<= {goal['text']}x"
        time_ns, baseline_ns = runs[name], runs.get(f"{family}_Baseline{args}")
        if time_ns is None or (baseline_ns is None and f"{family}_Baseline{args}" in runs):
            rows.append((name, "-", "-", "-", limit, "ERROR"))
            continue
        if baseline_ns is None:
            if goal:
                rows.append((name, format_time(time_ns), "-", "-", limit, "no baseline"))
            continue
        if goal and goal["kind"] == "extra":
            value = time_ns - baseline_ns
            shown = f"{'+' if value >= 0 else '-'}{format_time(abs(value))}"
        else:
            value = time_ns / baseline_ns if baseline_ns > 0 else float("inf")
            shown = f"{value:.2f}x"
        if not goal:
            result = "no goal"
        elif goal["kind"] == "report":
            result = "pass (report only)" if value <= goal["limit"] else "over (report only)"
        elif value <= goal["limit"]:
            result = "pass"
        else:
            result = "OVER"
            over.append(name)
        rows.append((name, format_time(time_ns), format_time(baseline_ns), shown, limit, result))

    header = ("benchmark", "time", "baseline", "ratio", "goal", "result")
    widths = [max(len(str(row[i])) for row in rows + [header]) for i in range(len(header))]
    for row in [header] + rows:
        print("  ".join(str(cell).ljust(width) for cell, width in zip(row, widths)).rstrip())
    for goal in goals:
        if goal["pattern"] not in measured:
            print(f"not measured: {goal['pattern']} ({goal['description']})")
    if short:
        print("short run: every benchmark ran once, briefly; the ratios above are not measurements")
    for name, message in errors.items():
        print(f"error: {name}: {message}", file=sys.stderr)
    if over and not short:
        print(f"over goal: {', '.join(over)}", file=sys.stderr)
    return 1 if errors or (over and not short) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
