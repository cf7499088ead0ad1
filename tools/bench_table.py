#!/usr/bin/env python3
"""Prints one table from the outputs of tools/run-benchmarks.sh.

Each row is a measure, its figure, the yardstick measured in the same run, and
their ratio (measure over yardstick). Rows come from two places: the lines
"compare: NAME FIGURE UNIT | YARDSTICK FIGURE UNIT | RATIO" that a benchmark
prints itself, and the pairs below, taken from the Google Benchmark JSON files
of benchmarks that compare two of their own runs.
"""
import json
import pathlib
import re
import sys

# (benchmark, measure label, measure run, yardstick label, yardstick run, field, unit)
# A run name matches its aggregate "_median" when there is one, and the runs
# whose names go on with the fixed settings ("/repeats:5", "/iterations:20"). The field is
# "real_time" (converted to the unit), "bytes_per_second" or a counter's name.
PAIRS = [
    ("content_bench", "DecompressContentEntry", "BM_DecompressContentEntry",
     "zlib inflate", "BM_ZlibInflate", "bytes_per_second", "MB/s"),
    ("content_bench", "PalmDOC text per compressed byte", "BM_DecompressContentEntry",
     "zlib -9", "BM_ZlibInflate", "ratio", ""),
    ("book_bench", "FetchContent per book entry", "BM_FetchContentAllEntries",
     "zlib inflate per entry", "BM_ZlibInflateAllEntries", "median_us_per_entry", "us"),
    ("book_bench", "book PalmDOC size / text", "BM_FetchContentAllEntries",
     "zlib -9 size / text", "BM_ZlibInflateAllEntries", "palmdoc_ratio|zlib9_ratio", ""),
    ("textview_bench", "layout, longest book lesson", "BM_LayOutLongestLesson/0",
     "QTextLayout, same paragraphs", "BM_QTextLayoutSameParagraphs/0", "real_time", "us"),
    ("textview_bench", "layout, 45 KB lesson", "BM_LayOutLongestLesson/1",
     "QTextLayout, same paragraphs", "BM_QTextLayoutSameParagraphs/1", "real_time", "us"),
    ("app_bench", "reader first frame (in process)", "BM_ReaderFirstFrame",
     "bare main window", "BM_BareMainWindowFirstFrame", "real_time", "ms"),
    ("calendar_dialog_bench", "calendar dialog first frame", "BM_CalendarDialogFirstFrame",
     "empty dialog", "BM_EmptyDialogFirstFrame", "real_time", "ms"),
    ("print_bench", "longest lesson printed into a PDF", "BM_PrintLongestLessonToPdf",
     "laid out and drawn on screen", "BM_LayOutAndDrawOnScreen", "real_time", "ms"),
]

TO_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
COMPARE = re.compile(
    r"^compare: (\S+) ([-0-9.e+]+) ?(\S*) \| (\S+) ([-0-9.e+]+) ?(\S*) \| ([-0-9.e+]+)\s*$")


def runs_of(path):
    try:
        data = json.loads(path.read_text())
    except (OSError, ValueError):
        return {}
    runs = {}
    for run in data.get("benchmarks", []):
        name = run.get("name", "")
        # The median of repetitions stands for the benchmark; a plain run only
        # when there is no median.
        if run.get("aggregate_name") == "median":
            runs[run.get("run_name", name)] = run
        elif run.get("run_type", "iteration") == "iteration":
            runs.setdefault(run.get("run_name", name), run)
    return runs


def find(runs, name):
    if name in runs:
        return runs[name]
    for key, run in runs.items():
        rest = key[len(name):] if key.startswith(name + "/") else None
        if rest is not None and all(part.split(":")[0] in ("repeats", "iterations", "min_time",
                                                           "real_time", "manual_time")
                                    for part in rest.strip("/").split("/")):
            return run
    return None


def figure(run, field, unit):
    if run is None:
        return None
    if field == "real_time":
        seconds = run["real_time"] * TO_SECONDS[run.get("time_unit", "ns")]
        return seconds / TO_SECONDS[unit]
    if field == "bytes_per_second":
        value = run.get("bytes_per_second")
        return None if value is None else value / 1e6
    value = run.get(field)
    return None if value is None else float(value)


def number(x):
    return f"{x:.1f}" if abs(x) >= 100 else f"{x:.3g}"


def main():
    folder = pathlib.Path(sys.argv[1])
    rows = []
    for bench, label, name, ylabel, yname, field, unit in PAIRS:
        runs = runs_of(folder / f"{bench}.json")
        if not runs:
            continue
        fields = field.split("|")
        mine = figure(find(runs, name), fields[0], unit)
        theirs = figure(find(runs, yname), fields[-1], unit)
        if mine is None or theirs is None:
            rows.append((bench, label, "missing", ylabel, "missing", ""))
            continue
        ratio = number(mine / theirs) if theirs else "-"
        rows.append((bench, label, f"{number(mine)} {unit}".strip(), ylabel,
                     f"{number(theirs)} {unit}".strip(), ratio))
    for text in sorted(folder.glob("*.txt")):
        bench = text.stem
        for line in text.read_text(errors="replace").splitlines():
            m = COMPARE.match(line)
            if m:
                name, value, unit, yname, yvalue, yunit, ratio = m.groups()
                rows.append((bench, name.replace("_", " "), f"{value} {unit}".strip(),
                             yname.replace("_", " "), f"{yvalue} {yunit}".strip(), ratio))
    header = ("benchmark", "measure", "figure", "yardstick", "yardstick figure", "ratio")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    line = lambda r: "  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip()
    print(line(header))
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print(line(r))


if __name__ == "__main__":
    main()
