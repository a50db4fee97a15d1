"""The bench table's verdicts. Each section judges its rows against their targets with
judge(); every verdict is appended to the file BENCH_VERDICTS names, and
`python3 scripts/bench_verdicts.py summary` ends the table with the rows met and missed,
each missed row with why: the floor it is held at, with that floor's measurement, or the
work left. Stretch goals are not rows.
"""
import os
import sys


def judge(row, value, sense, target, unit="x", why="", shown=None):
    """Records whether value meets target (sense ">=" or "<=") and answers "met" or "missed".

    shown is the figure as the row prints it (by default the value with its unit); why is
    the reason the row is missed when it is (by default, work left)."""
    met = value is not None and (value >= target if sense == ">=" else value <= target)
    if shown is None:
        shown = f"{value:.2f}{unit}" if value is not None else "n/a"
    reason = "" if met else (why or ("not measured" if value is None else "work left"))
    with open(os.environ["BENCH_VERDICTS"], "a", encoding="utf-8") as out:
        out.write("\t".join(("met" if met else "missed", row, f"{shown} against {sense} {target}{unit}",
                             reason)) + "\n")
    return "met" if met else "missed"


def summary(path):
    rows = [line.rstrip("\n").split("\t") for line in open(path, encoding="utf-8") if line.strip()]
    missed = [r for r in rows if r[0] == "missed"]
    print(f"\nRows judged: {len(rows)}; met {len(rows) - len(missed)}, missed {len(missed)}.")
    for _, row, figure, why in missed:
        print(f"- missed: {row}: {figure}; {why}.")


if __name__ == "__main__" and sys.argv[1:] == ["summary"]:
    summary(os.environ["BENCH_VERDICTS"])
