#!/usr/bin/env python3
"""Whole-process Gerber load of both readers against gerbv, file by file.

    load_vs_gerbv.py [--runs N] [--build DIR] [--gerbv PATH] file.gbr ...

For each file the engine's reader (gerber_load_bench -r 1), Lumora's reader
(gerber274x_bench -r 1) and gerbv (an RS-274X export to /dev/null: gerbv cannot load without
doing something with the layer, and that export is its cheapest) run in turn, one after the
other, N times after one warm-up round. Each run's processor time (user + system, from the
kernel's accounting of the finished process) is kept; per file the line gives the median of
each program and the median of the paired ratios gerbv / ours, so that a machine whose speed
drifts during the call still compares like with like.
"""

import argparse
import os
import statistics
import subprocess
import sys


def cpu_seconds(command):
    """Processor seconds of one run of the command, its output thrown away."""
    with open(os.devnull, "wb") as null:
        process = subprocess.Popen(command, stdout=null, stderr=null)
        _, _, usage = os.wait4(process.pid, 0)
    return usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("files", nargs="+")
    parser.add_argument("--runs", type=int, default=7)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))))
    parser.add_argument("--build", default=os.path.join(root, "build", "release"))
    parser.add_argument("--gerbv", default="/usr/bin/gerbv")
    args = parser.parse_args()
    readers = {
        "engine": os.path.join(args.build, "bench", "engine", "gerber_load_bench"),
        "lumora": os.path.join(args.build, "bench", "Utils", "gerber274x_bench"),
    }
    for program in list(readers.values()) + [args.gerbv]:
        if not os.access(program, os.X_OK):
            sys.exit(f"{program}: not found (build with -DQX_BUILD_BENCHMARKS=ON)")
    print(f"{'file':<60} {'gerbv s':>8} {'engine s':>9} {'x gerbv':>8} "
          f"{'lumora s':>9} {'x gerbv':>8}")
    for path in args.files:
        commands = {name: [program, "-r", "1", path] for name, program in readers.items()}
        commands["gerbv"] = [args.gerbv, "-x", "rs274x", "-o", os.devnull, path]
        times = {name: [] for name in commands}
        for run in range(args.runs + 1):
            for name, command in commands.items():
                seconds = cpu_seconds(command)
                if run > 0:
                    times[name].append(seconds)
        row = f"{os.path.basename(path)[:60]:<60} {statistics.median(times['gerbv']):8.4f}"
        for name in readers:
            ratios = [g / max(o, 1e-6) for g, o in zip(times["gerbv"], times[name])]
            row += f" {statistics.median(times[name]):9.4f} {statistics.median(ratios):8.2f}"
        print(row)


if __name__ == "__main__":
    main()
