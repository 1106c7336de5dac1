#!/usr/bin/env python3
"""Two builds of outline_command_bench timed by turns on one processor, pair by pair.

usage: bench_pairs.py CPU PAIRS FILE BENCH_A BENCH_B [--after-peer] [--offset MM] [--peers DIR]
                      [--wall] [--copies N] [--warm MB] [--smooth]

Each pair runs A, then B, on the processor CPU (taskset -c), and reads the processor time and
page faults the bench prints for its command. It prints each bench's medians, the median of the
pairs' ratios B/A and how many pairs B won. Runs by turns see the same host: a step of a few
tenths of a percent shows in the pairs' ratios long before it shows in separate medians.

With --wall the command's wall time is read instead (for CPU a list such as 0-7, where the
helper threads run beside the calling thread). With --copies N each run is given the file N
times, one command per copy in one process, as a program outlines layer after layer: the first
command and the later ones (each run's median of them) are paired and printed apart.

With --warm MB that much memory is touched in large pages and given back before each run, so
that a virtual machine whose host takes its free memory back finds the pages in place
(contour_vs_peers.warm_memory).

With --smooth both benches smooth the outlined loops as the program's isolation contour smooths
its first pass (outline_command_bench --smooth).

With --after-peer, the Clipper peer of contour_vs_peers.py runs on the same processor before
each of our runs, as the peers' table runs them: our command then starts with the caches another
program has filled, as a user's command does, where one of our runs after another finds them
warm (a small board's command is some 20 % slower that way).
"""

import argparse
import os
import re
import statistics
import subprocess
import sys

sys.dont_write_bytecode = True  # the table's module is read from the source tree: leave it clean
from contour_vs_peers import PEERS, PROCESSOR_CLOCK, PYTHON, warm_memory  # noqa: E402

OURS = re.compile(r"([0-9.]+) ms wall, ([0-9.]+) ms cpu, ([0-9]+) page faults")


def run_peer(args):
    script = os.path.join(args.peers, PEERS["Clipper"])
    subprocess.run(["taskset", "-c", args.cpu, PYTHON, "-c", PROCESSOR_CLOCK, script, args.file,
                    str(args.offset)], capture_output=True, check=False)


def run_ours(args, bench):
    """[(ms, page faults)] of each command of `bench` on the layer: processor ms, or wall ms."""
    if args.after_peer:
        run_peer(args)
    warm_memory(args.warm)
    smooth = ["--smooth"] if args.smooth else []
    out = subprocess.run(["taskset", "-c", args.cpu, bench, "--no-area", "--offset",
                          str(args.offset)] + smooth + [args.file] * args.copies,
                         capture_output=True, text=True, check=False).stdout
    found = OURS.findall(out)
    if len(found) != args.copies:
        sys.exit(f"{bench}: not {args.copies} timings in its output for {args.file}:\n{out}")
    return [(float(wall if args.wall else cpu), int(faults)) for wall, cpu, faults in found]


def report(args, label, a_ms, b_ms, a_faults, b_faults):
    ratios = [b / a if a > 0 else 1.0 for a, b in zip(a_ms, b_ms)]
    won = sum(ratio < 1 for ratio in ratios)
    print(f"{os.path.basename(args.file)}{' after the peer' if args.after_peer else ''}{label}: "
          f"A {statistics.median(a_ms):.3f} ms {statistics.median(a_faults)} faults, "
          f"B {statistics.median(b_ms):.3f} ms {statistics.median(b_faults)} faults, "
          f"B/A {statistics.median(ratios):.3f}, B faster {won}/{args.pairs}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("cpu")
    parser.add_argument("pairs", type=int)
    parser.add_argument("file")
    parser.add_argument("bench_a")
    parser.add_argument("bench_b")
    parser.add_argument("--after-peer", action="store_true",
                        help="run the Clipper peer on the processor before each of ours")
    parser.add_argument("--offset", type=float, default=0.1, help="tool radius, mm")
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))))
    parser.add_argument("--peers", default=os.path.join(os.path.dirname(root), "shared",
                                                        "peers"))
    parser.add_argument("--wall", action="store_true", help="time the wall, not the processor")
    parser.add_argument("--warm", type=int, default=0, metavar="MB",
                        help="memory touched in large pages before each run (warm_memory)")
    parser.add_argument("--copies", type=int, default=1,
                        help="the file given this many times, one command each")
    parser.add_argument("--smooth", action="store_true",
                        help="the loops smoothed as the isolation contour's first pass")
    args = parser.parse_args()
    if args.copies < 1 or args.pairs < 1:
        parser.error("--copies and PAIRS take 1 or more")
    first = ([], [], [], [])  # A's ms, B's ms, A's faults, B's faults
    later = ([], [], [], [])
    for _ in range(args.pairs):
        a_runs = run_ours(args, args.bench_a)
        b_runs = run_ours(args, args.bench_b)
        for kept, a, b in ((first, a_runs[:1], b_runs[:1]), (later, a_runs[1:], b_runs[1:])):
            if not a:
                continue
            kept[0].append(statistics.median(ms for ms, _ in a))
            kept[1].append(statistics.median(ms for ms, _ in b))
            kept[2].append(statistics.median(faults for _, faults in a))
            kept[3].append(statistics.median(faults for _, faults in b))
    clock = " wall" if args.wall else ""
    if args.copies == 1:
        report(args, clock, *first)
    else:
        report(args, f"{clock}, the first command", *first)
        report(args, f"{clock}, the later {args.copies - 1}", *later)


if __name__ == "__main__":
    main()
