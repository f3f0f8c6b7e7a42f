#!/usr/bin/env python3
"""Runs two commands alternately, A then B, for a number of pairs, and prints the median wall
time and peak memory of each and the median of the pairs' ratios (B's time / A's time: how many
times as fast A is). The machine's speed drifts from one minute to the next; a pair's two runs
see nearly the same machine, so the ratio of each pair is steadier than either time.

  pairs.py --pairs 5 --a 'CMD' --b 'CMD' [--prep-a 'CMD'] [--prep-b 'CMD'] [--label-a A] [--label-b B]
           [--units N --unit files]

A prep command runs before each run of its side and is not timed (a fresh catalogue, an empty
output folder). With --units, the rates (units per second) are printed too. Commands run through
bash; a command that fails ends the run with its output.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run(cmd, timed):
    if not timed:
        subprocess.run(["bash", "-c", cmd], check=True, stdout=subprocess.DEVNULL)
        return 0.0, 0
    with tempfile.NamedTemporaryFile("r", suffix=".time") as t:
        start = time.monotonic()
        p = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", t.name, "bash", "-c", cmd],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        wall = time.monotonic() - start
        if p.returncode != 0:
            sys.exit(f"failed ({p.returncode}): {cmd}\n{p.stderr[-2000:]}")
        lines = [l for l in t.read().splitlines() if l.strip().isdigit()]
        return wall, int(lines[-1]) if lines else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--pairs", type=int, default=5)
    ap.add_argument("--a", required=True)
    ap.add_argument("--b", required=True)
    ap.add_argument("--prep-a", default="")
    ap.add_argument("--prep-b", default="")
    ap.add_argument("--label-a", default="A")
    ap.add_argument("--label-b", default="B")
    ap.add_argument("--units", type=float, default=0)
    ap.add_argument("--unit", default="units")
    o = ap.parse_args()
    if o.pairs < 1:
        sys.exit("--pairs must be at least 1")

    times = {"a": [], "b": []}
    peaks = {"a": [], "b": []}
    for i in range(o.pairs):
        for side in ("a", "b"):
            prep = getattr(o, "prep_" + side)
            if prep:
                run(prep, False)
            wall, peak = run(getattr(o, side), True)
            times[side].append(wall)
            peaks[side].append(peak)
        print(f"pair {i + 1}: {o.label_a} {times['a'][-1]:.3f} s, {o.label_b} {times['b'][-1]:.3f} s, "
              f"ratio {times['b'][-1] / times['a'][-1]:.2f}", flush=True)

    ratios = [b / a for a, b in zip(times["a"], times["b"])]
    for side, label in (("a", o.label_a), ("b", o.label_b)):
        med = statistics.median(times[side])
        rate = f", {o.units / med:,.0f} {o.unit}/s" if o.units else ""
        print(f"{label}: median {med:.3f} s{rate}, peak memory {statistics.median(peaks[side]) / 1024:.0f} MB")
    print(f"median of the pairs' ratios ({o.label_b} / {o.label_a}): {statistics.median(ratios):.2f} "
          f"(range {min(ratios):.2f}-{max(ratios):.2f}, {o.pairs} pairs)")


if __name__ == "__main__":
    main()
