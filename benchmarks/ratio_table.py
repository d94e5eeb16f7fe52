#!/usr/bin/env python3
"""Ratio table of a benchmark run: each BM_<Name> against BM_<Name>_Baseline of the same arguments
(or against the other benchmark a goal names with vs=<Name>), then the counters that goals name (such as the uploads of a burst), each at its worst over the run,
then the growth of a benchmark measured at sizes ten times apart (its time per item at the larger
size against the smaller).

Usage: ratio_table.py [--short] GOALS RESULT.json...
Exit status: 1 when a benchmark reported an error, or (without --short) when a goal is over; else 0.
Ratios, not absolute times, are compared: both sides of a pair run on the same noisy machine.
"""

import fnmatch
import json
import re
import sys

UNITS_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
KINDS = ("ratio", "extra", "report", "counter", "growth")
# Goals that are not a comparison with the baseline.
OWN_ROWS = ("counter", "growth")
# What Google Benchmark writes into every entry; any other number is a counter.
ENTRY_KEYS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
              "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
              "aggregate_name", "aggregate_unit", "error_occurred", "error_message", "label"}
COMPARISONS = {"<=": lambda value, limit: value <= limit, ">=": lambda value, limit: value >= limit,
               "==": lambda value, limit: value == limit}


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
            description = fields[3] if len(fields) > 3 else ""
            reference = None
            if description.startswith("vs="):
                if kind in OWN_ROWS:
                    sys.exit(f"{path}:{number}: a {kind} goal compares with no other benchmark")
                reference, _, description = description[3:].partition(" ")
                description = description.strip()
            if kind == "counter":
                match = re.fullmatch(r"(\w+)(<=|>=|==)([0-9.]+)", limit)
                if not match:
                    sys.exit(f"{path}:{number}: a counter limit reads <counter><=|>=|==<number>: {limit}")
                counter, comparison, value = match[1], match[2], float(match[3])
                goals.append({"pattern": pattern, "kind": kind, "counter": counter, "comparison": comparison,
                              "limit": value, "text": f"{comparison} {match[3]}", "description": description})
                continue
            if kind == "extra":
                match = re.fullmatch(r"([0-9.]+)(ns|us|ms|s)", limit)
                if not match:
                    sys.exit(f"{path}:{number}: an extra-time limit needs a unit (ns, us, ms, s): {limit}")
                value = float(match[1]) * UNITS_NS[match[2]]
            else:
                value = float(limit)
            goals.append({"pattern": pattern, "kind": kind, "limit": value, "text": limit, "reference": reference,
                          "description": description})
    return goals


def load_runs(paths):
    """Time in ns per run name (the median over repetitions when there are several); None for a run
    that reported an error. Also every value each counter took per run name: of every single run,
    and of the "min" and "max" aggregates (means and spreads of counters say nothing of a goal)."""
    medians, singles, errors, counters = {}, {}, {}, {}
    for path in paths:
        with open(path, encoding="utf-8") as results:
            for entry in json.load(results).get("benchmarks", []):
                name = entry.get("run_name", entry["name"])
                if entry.get("error_occurred"):
                    errors[name] = entry.get("error_message", "error")
                    continue
                if entry.get("run_type") != "aggregate" or entry.get("aggregate_name") in ("min", "max"):
                    for key, value in entry.items():
                        if key not in ENTRY_KEYS and isinstance(value, (int, float)):
                            counters.setdefault(name, {}).setdefault(key, []).append(float(value))
                time_ns = entry["real_time"] * UNITS_NS[entry.get("time_unit", "ns")]
                if entry.get("run_type") == "aggregate":
                    if entry.get("aggregate_name") == "median":
                        medians[name] = time_ns
                else:
                    singles.setdefault(name, []).append(time_ns)
    runs = {name: sorted(times)[len(times) // 2] for name, times in singles.items()}
    runs.update(medians)
    runs.update({name: None for name in errors})
    return runs, errors, counters


def split_name(run_name):
    family, slash, arguments = run_name.partition("/")
    return family, slash + arguments


def short_name(family):
    return family[3:] if family.startswith("BM_") else family


def goals_for(family, goals):
    """The comparison goals of a family, in the order of the goals file."""
    return [goal for goal in goals
            if goal["kind"] not in OWN_ROWS and fnmatch.fnmatchcase(short_name(family), goal["pattern"])]


def goal_key(goal):
    """What names a goal in the list of goals measured: its pattern, and what it compares."""
    if goal["kind"] == "counter":
        return goal["pattern"] + " " + goal["counter"]
    if goal["kind"] == "growth":
        return goal["pattern"] + " growth"
    return goal["pattern"] + (" vs " + goal["reference"] if goal.get("reference") else "")


def counter_rows(runs, counters, goals, measured, over):
    """One row per counter goal and run it names: the counter's worst value against the limit."""
    rows = []
    for name in sorted(runs):
        family, _ = split_name(name)
        for goal in goals:
            if goal["kind"] != "counter" or not fnmatch.fnmatchcase(short_name(family), goal["pattern"]):
                continue
            measured.add(goal_key(goal))
            values = counters.get(name, {}).get(goal["counter"])
            label = f"{name} [{goal['counter']}]"
            if runs[name] is None or not values:
                rows.append((label, "-", "-", "-", goal["text"], "ERROR" if runs[name] is None else "no counter"))
                continue
            check = COMPARISONS[goal["comparison"]]
            worst = next((v for v in values if not check(v, goal["limit"])), values[0])
            if check(worst, goal["limit"]):
                worst = max(values) if goal["comparison"] == "<=" else min(values)
                result = "pass"
            else:
                result = "OVER"
                over.append(label)
            rows.append((label, f"{worst:.4g}", "-", "-", goal["text"], result))
    return rows


def growth_rows(runs, goals, measured, over):
    """One row per growth goal and pair of sizes n and 10n of a family (its first argument the size,
    any further arguments equal): time per item at 10n over time per item at n."""
    rows = []
    sizes = {}
    for name, time_ns in runs.items():
        family, args = split_name(name)
        match = re.fullmatch(r"/(\d+)(.*)", args)
        if family.endswith("_Baseline") or not match:
            continue
        sizes.setdefault((family, match[2]), {})[int(match[1])] = time_ns
    for (family, rest), times in sorted(sizes.items()):
        for goal in goals:
            if goal["kind"] != "growth" or not fnmatch.fnmatchcase(short_name(family), goal["pattern"]):
                continue
            measured.add(goal_key(goal))
            for size in sorted(times):
                if size * 10 not in times:
                    continue
                label = f"{family}/{size * 10}{rest} vs /{size}"
                small, large = times[size], times[size * 10]
                if small is None or large is None or small <= 0:
                    rows.append((label, "-", "-", "-", f"<= {goal['text']}x", "ERROR"))
                    continue
                value = (large / (size * 10)) / (small / size)
                result = "pass" if value <= goal["limit"] else "OVER"
                if result == "OVER":
                    over.append(label)
                rows.append((label, format_time(large / (size * 10)) + "/item",
                             format_time(small / size) + "/item", f"{value:.2f}x", f"<= {goal['text']}x", result))
    return rows


def comparison_row(name, family, args, goal, runs, measured, over):
    """The row of run `name` against its baseline, or against the benchmark its goal names, under
    that goal (None: no goal)."""
    reference = f"BM_{goal['reference']}{args}" if goal and goal.get("reference") else f"{family}_Baseline{args}"
    label = f"{name} vs {reference}" if goal and goal.get("reference") else name
    limit = "-"
    if goal:
        measured.add(goal_key(goal))
        limit = f"<= +{goal['text']}" if goal["kind"] == "extra" else f"<= {goal['text']}x"
    time_ns, baseline_ns = runs[name], runs.get(reference)
    if time_ns is None or (baseline_ns is None and reference in runs):
        return (label, "-", "-", "-", limit, "ERROR")
    if baseline_ns is None:
        return (label, format_time(time_ns), "-", "-", limit, "no baseline")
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
        over.append(label)
    return (label, format_time(time_ns), format_time(baseline_ns), shown, limit, result)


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
    runs, errors, counters = load_runs(arguments[1:])

    rows, over, measured = [], [], set()
    for name in sorted(runs):
        family, args = split_name(name)
        if family.endswith("_Baseline"):
            continue
        family_goals = goals_for(family, goals)
        if not family_goals and f"{family}_Baseline{args}" in runs:
            family_goals = [None]
        for goal in family_goals:
            rows.append(comparison_row(name, family, args, goal, runs, measured, over))
    rows += counter_rows(runs, counters, goals, measured, over)
    rows += growth_rows(runs, goals, measured, over)

    header = ("benchmark", "time", "baseline", "ratio", "goal", "result")
    widths = [max(len(str(row[i])) for row in rows + [header]) for i in range(len(header))]
    for row in [header] + rows:
        print("  ".join(str(cell).ljust(width) for cell, width in zip(row, widths)).rstrip())
    for goal in goals:
        if goal_key(goal) not in measured:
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
