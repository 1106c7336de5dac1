#!/usr/bin/env python3
"""Whole-process runs of several builds of a reader on one file, interleaved.

    interleaved_runs.py [--runs N] [--cpu C] [--pause S] [--gerbv] file.gbr program ...

Each round runs every program once (`program -r 1 file`), the order turned every round, and
keeps its processor time (user + system of the finished process) and its page faults; the
first round is a warm-up. Per program the line gives the median, the mean of the fastest and of
the slowest tenth of the runs (milliseconds) and the median of the faults.

--pause S sleeps S seconds before every run: on a machine whose system gives the memory of free
large pages back to its host after a second or two, each run then finds no large page ready,
as a program run after the machine was idle does. --gerbv runs gerbv's RS-274X export of the
file after each round, as load_vs_gerbv.py does between the readers' runs.
"""

import argparse
import os
import statistics
import subprocess
import time


def run(command):
    """Processor milliseconds and page faults of one run, its output thrown away."""
    with open(os.devnull, "wb") as null:
        process = subprocess.Popen(command, stdout=null, stderr=null)
        _, _, usage = os.wait4(process.pid, 0)
    return (usage.ru_utime + usage.ru_stime) * 1e3, usage.ru_minflt


def tenth_mean(values, slowest):
    """The mean of the fastest or the slowest tenth of the values (one at least)."""
    ordered = sorted(values)
    count = max(1, len(ordered) // 10)
    return statistics.mean(ordered[-count:] if slowest else ordered[:count])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file")
    parser.add_argument("programs", nargs="+")
    parser.add_argument("--runs", type=int, default=60)
    parser.add_argument("--cpu", default="8", help="the processor the runs are pinned to")
    parser.add_argument("--pause", type=float, default=0.0)
    parser.add_argument("--gerbv", action="store_true")
    args = parser.parse_args()
    pinned = ["taskset", "-c", args.cpu]
    times = {program: [] for program in args.programs}
    faults = {program: [] for program in args.programs}
    for round_index in range(args.runs + 1):
        order = args.programs if round_index % 2 == 0 else list(reversed(args.programs))
        for program in order:
            if args.pause > 0:
                time.sleep(args.pause)
            milliseconds, page_faults = run(pinned + [program, "-r", "1", args.file])
            if round_index > 0:
                times[program].append(milliseconds)
                faults[program].append(page_faults)
        if args.gerbv:
            run(pinned + ["/usr/bin/gerbv", "-x", "rs274x", "-o", os.devnull, args.file])
    print(f"{os.path.basename(args.file)}: {args.runs} runs each, load average "
          f"{os.getloadavg()[0]:.1f}")
    for program in args.programs:
        values = times[program]
        print(f"  {program:<40} median {statistics.median(values):7.2f}  fastest tenth "
              f"{tenth_mean(values, False):7.2f}  slowest tenth {tenth_mean(values, True):7.2f}  "
              f"faults {statistics.median(faults[program]):.0f}")


if __name__ == "__main__":
    main()
