#!/usr/bin/python3
"""The isolation contour against GEOS (Shapely) and Clipper, layer by layer.

    contour_vs_peers.py [--runs N] [--one CPU] [--eight LIST] [--timeout S] [--offset MM]
                        [--warm MB] [--build DIR] [--peers DIR] file.gbr ...

For each layer the outline command (outline_command_bench --no-area, pinned with taskset to the
one processor of --one, and with --eight also to that processor list) and the two peers
(gerber_shapely.py and gerber_clipper.py of --peers, pinned to the one processor: they run on
one thread) run by turns, N rounds after one warm-up round of ours. Ours counts the command's
processor milliseconds on one processor and its wall milliseconds on eight; a peer counts the
seconds it prints for its union and its buffer (its Python parse and conversion are left out,
as ours leaves out the load), its clock switched to the process's processor time so that both
sides count processor time whatever else runs on that processor. Per layer the table gives
the medians, the faster peer's median over ours on one and on eight processors, and whether
that is 3x and 10x. With --warm, that many megabytes are touched in large pages just before
each run of ours (warm_memory), for a virtual machine whose host takes its free memory back.

A peer that has not finished within --timeout seconds (wall) is killed and not run again on
that layer: its union and buffer took more than the processor seconds of the killed process
less those of a process that starts Python, imports the peers' modules and reads the layer with
their reader (Clipper's conversion of the rings is not in that, so its bound counts it too),
and the table says "> T s"; a bound that already makes the goal counts as met ("?" when it does
not). A peer that stops with an error on a layer (Clipper on a layer with no dark copper) is
"fails" and the other one counts; below the peers' printed resolution (1 ms) the faster peer is
"< 0.001 s", an upper bound, and a layer on which ours did no work (no copper) has no ratio.

Prints one line and exits 0 when the layers, the peers' scripts or their Python modules are
missing, so a machine without the corpus or the peers skips the comparison.
"""

import argparse
import datetime
import mmap
import os
import re
import resource
import statistics
import subprocess
import sys

# The goals: the faster peer's seconds over ours, on one processor and on eight.
GOAL_ONE = 3.0
GOAL_EIGHT = 10.0

# The peers print their union and buffer seconds to 1 ms each.
PEER_RESOLUTION = 0.001

# A one-processor run of ours whose wall time exceeds its processor time by this much shared
# its processor with another process (counted at the end: the figures are processor time, but
# the caches were shared too).
SHARED_WALL = 1.2
SHARED_SLACK_MS = 0.5

# Ours below this (printed as 0.0 ms) did no work: a layer with no copper has no ratio.
EMPTY_MS = 0.05

PEERS = {"GEOS": "gerber_shapely.py", "Clipper": "gerber_clipper.py"}
PEER_MODULES = ("shapely", "pyclipper")
PYTHON = "/usr/bin/python3"

OURS_FIELDS = re.compile(r"\(([0-9.]+) ms wall, ([0-9.]+) ms cpu")
OURS_STATUS = re.compile(r"status (-?[0-9]+)")
PEER_WORK = re.compile(r"union ([0-9.]+)s buffer ([0-9.]+)s")


class Bound:
    """A time known only to exceed `seconds` (a peer killed at the timeout)."""

    def __init__(self, seconds):
        self.seconds = seconds


class Failed:
    """A peer that stopped with an error on the layer (its last line of error output)."""

    def __init__(self, reason):
        self.reason = reason


def run_command(command, timeout=None):
    """(output, processor seconds) of one run of the command. The output is its standard
    output, None when it ran past the timeout (and was killed), Failed when it exited non-zero;
    the processor seconds are the kernel's count for the finished or killed process."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    try:
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              text=True, timeout=timeout, check=False)
        out = done.stdout
        if done.returncode != 0:
            lines = done.stderr.strip().splitlines()
            out = Failed(lines[-1] if lines else f"exit status {done.returncode}")
    except subprocess.TimeoutExpired:
        out = None  # subprocess.run has killed and reaped it
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return out, cpu


def warm_memory(megabytes):
    """Touches that much memory in large pages and gives it back, just before a run of ours. A
    virtual machine whose host takes back the guest's free memory (free page reporting) gives
    each page touched again afresh from the host: a large page then took 4.0-4.5 ms instead of
    40-60 us, and a command's runs came in two modes. Pages given back a moment ago are still in
    place for the run after them."""
    if megabytes <= 0:
        return
    size = megabytes << 20
    # Private: a shared mapping is the system's shared memory, which takes no large pages.
    with mmap.mmap(-1, size, flags=mmap.MAP_PRIVATE | mmap.MAP_ANONYMOUS) as block:
        if hasattr(mmap, "MADV_HUGEPAGE"):
            block.madvise(mmap.MADV_HUGEPAGE)
        for offset in range(0, size, mmap.PAGESIZE):
            block[offset] = 1


def ours_ms(bench, cpus, path, offset, warm=0):
    """(wall ms, cpu ms) of one outline command on the layer, pinned to the processors, after
    `warm` MB of memory touched (warm_memory)."""
    warm_memory(warm)
    command = ["taskset", "-c", cpus, bench, "--no-area", "--offset", str(offset), path]
    out, _ = run_command(command)
    if isinstance(out, Failed):
        sys.exit(f"{bench} on {path}: {out.reason}")
    fields, status = OURS_FIELDS.search(out), OURS_STATUS.search(out)
    if not fields or not status:
        sys.exit(f"{bench}: no timing in its output for {path}:\n{out}")
    if int(status.group(1)) != 0:
        sys.exit(f"{path}: the outline command failed (status {status.group(1)})")
    return float(fields.group(1)), float(fields.group(2))


# A peer's script run with its clock read as the process's processor time, so that the union
# and buffer seconds it prints are processor seconds, like ours, whatever else shares the
# processor (the scripts are one-threaded).
PROCESSOR_CLOCK = ("import runpy, sys, time; time.perf_counter = time.process_time; "
                   "sys.argv = sys.argv[1:]; runpy.run_path(sys.argv[0], run_name='__main__')")


def peer_seconds(script, cpu, path, offset, timeout):
    """(union + buffer processor seconds or None past the timeout or Failed, the whole
    process's processor seconds) of one peer run."""
    command = ["taskset", "-c", cpu, PYTHON, "-c", PROCESSOR_CLOCK, script, path, str(offset)]
    out, process_cpu = run_command(command, timeout)
    if out is None or isinstance(out, Failed):
        return out, process_cpu
    work = PEER_WORK.search(out)
    if not work:
        sys.exit(f"{script}: no union and buffer times in its output for {path}:\n{out}")
    return float(work.group(1)) + float(work.group(2)), process_cpu


def start_and_parse_seconds(peers_dir, cpu, path):
    """Processor seconds of a process that starts Python, imports the peers' modules and reads
    the layer with their reader: what a killed peer's run spent before its union."""
    probe = ("import sys; sys.path.insert(0, sys.argv[1]); import pyclipper;"
             " from gerber_shapely import read; read(sys.argv[2])")
    out, process_cpu = run_command(["taskset", "-c", cpu, PYTHON, "-c", probe, peers_dir, path])
    if isinstance(out, Failed):
        sys.exit(f"the peers' reader on {path}: {out.reason}")
    return process_cpu


def missing_requirement(args, bench):
    """Why the comparison cannot run here, or None."""
    absent = [path for path in args.files if not os.path.isfile(path)]
    if absent:
        return f"layer not found: {absent[0]}"
    for script in PEERS.values():
        if not os.path.isfile(os.path.join(args.peers, script)):
            return f"peer script not found: {os.path.join(args.peers, script)}"
    for module in PEER_MODULES:
        probe = subprocess.run([PYTHON, "-c", f"import {module}"], capture_output=True,
                               check=False)
        if probe.returncode != 0:
            return f"{PYTHON} has no module {module}"
    return None


def measure_layer(args, bench, path):
    """Medians of ours on one processor (cpu ms) and on eight (wall ms, None when not run),
    each peer's median seconds (or its Bound or Failed), and how many one-processor runs of
    ours found their processor shared."""
    ours_one, ours_eight = [], []
    peer_runs = {name: [] for name in PEERS}
    killed, failed = {}, {}  # a killed peer's processor seconds; a failed one's error
    shared_runs = 0
    ours_ms(bench, args.one, path, args.offset)  # warm-up: binary and layer in the page cache
    for _ in range(args.runs):
        wall, cpu = ours_ms(bench, args.one, path, args.offset, args.warm)
        ours_one.append(cpu)
        shared_runs += wall > SHARED_WALL * cpu + SHARED_SLACK_MS
        if args.eight:
            ours_eight.append(ours_ms(bench, args.eight, path, args.offset, args.warm)[0])
        for name, script in PEERS.items():
            if name in killed or name in failed:
                continue
            result, process_cpu = peer_seconds(os.path.join(args.peers, script), args.one,
                                               path, args.offset, args.timeout)
            if result is None:
                killed[name] = process_cpu
                continue
            if isinstance(result, Failed):
                failed[name] = result
                print(f"{layer_name(path)}: {name} failed: {result.reason}", file=sys.stderr)
                continue
            peer_runs[name].append(result)
    peers = {}
    for name, runs in peer_runs.items():
        if name in failed:
            peers[name] = failed[name]
        elif name in killed:
            before_union = start_and_parse_seconds(args.peers, args.one, path)
            peers[name] = Bound(killed[name] - before_union)
        else:
            peers[name] = statistics.median(runs)
    return (statistics.median(ours_one),
            statistics.median(ours_eight) if ours_eight else None, peers, shared_runs)


def seconds_text(value):
    if isinstance(value, Failed):
        return "fails"
    if isinstance(value, Bound):
        return f"> {value.seconds:.1f} s"
    if value < PEER_RESOLUTION:
        return f"< {PEER_RESOLUTION:g} s"
    return f"{value:.3f} s"


def faster_peer(peers):
    """The faster peer's seconds and how they are known: "" as measured, ">" a lower bound
    (every peer that ran was killed), "<" an upper bound (below the peers' resolution); None
    when every peer failed."""
    finished = [v for v in peers.values() if isinstance(v, float)]
    if finished:
        fastest = min(finished)
        return (PEER_RESOLUTION, "<") if fastest < PEER_RESOLUTION else (fastest, "")
    bounds = [v.seconds for v in peers.values() if isinstance(v, Bound)]
    return (min(bounds), ">") if bounds else None


def ratio_cells(peer, ours_ms_value, goal):
    """The ratio text and "met", "no" or "?" (a bound on the wrong side of the goal)."""
    if ours_ms_value is None or peer is None or ours_ms_value < EMPTY_MS:
        return "-", "-"
    peer_s, relation = peer
    ratio = peer_s / max(ours_ms_value / 1e3, 1e-6)
    text = f"{relation} {ratio:.1f}".strip()
    if relation == ">":
        return text, "met" if ratio >= goal else "?"
    if relation == "<":
        return text, "no" if ratio < goal else "?"
    return text, "met" if ratio >= goal else "no"


def layer_name(path):
    name = os.path.basename(path)
    return name[:-4] if name.lower().endswith(".gbr") else name


def tree_commit():
    here = os.path.dirname(os.path.abspath(__file__))
    done = subprocess.run(["git", "-C", here, "rev-parse", "--short", "HEAD"],
                          capture_output=True, text=True, check=False)
    return done.stdout.strip() or "unknown"


def load_text():
    return " ".join(f"{v:.2f}" for v in os.getloadavg())


def print_header(args):
    """When, on what and how the table was made, and the table's head."""
    started = datetime.datetime.now(datetime.timezone.utc)
    print(f"{started:%Y-%m-%d %H:%M} UTC, commit {tree_commit()}, load {load_text()}; "
          f"one: processor {args.one}; eight: {args.eight or 'not run'}; medians of "
          f"{args.runs}; timeout {args.timeout:g} s")
    print()
    print("| layer | KB | ours, one (cpu ms) | ours, eight (wall ms) | GEOS | Clipper "
          f"| peer / ours, one | peer / ours, eight | {GOAL_ONE:g}x one | {GOAL_EIGHT:g}x eight |")
    print("|---|---|---|---|---|---|---|---|---|---|")


def table_row(path, one, eight, peers):
    """The layer's line of the table from its medians."""
    peer = faster_peer(peers)
    ratio_one, met_one = ratio_cells(peer, one, GOAL_ONE)
    ratio_eight, met_eight = ratio_cells(peer, eight, GOAL_EIGHT)
    kb = os.path.getsize(path) / 1024.0
    eight_text = f"{eight:.1f}" if eight is not None else "-"
    return (f"| {layer_name(path)} | {kb:.0f} | {one:.1f} | {eight_text} "
            f"| {seconds_text(peers['GEOS'])} | {seconds_text(peers['Clipper'])} "
            f"| {ratio_one} | {ratio_eight} | {met_one} | {met_eight} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("files", nargs="+")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--one", default="14", help="the processor of the one-core runs")
    parser.add_argument("--eight", default=None,
                        help="processor list of the eight-core runs of ours (taskset -c)")
    parser.add_argument("--timeout", type=float, default=60.0,
                        help="seconds after which a peer's run is killed")
    parser.add_argument("--offset", type=float, default=0.1, help="tool radius, mm")
    parser.add_argument("--warm", type=int, default=0, metavar="MB",
                        help="memory touched in large pages before each run of ours")
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))))
    parser.add_argument("--build", default=os.path.join(root, "build", "release"))
    parser.add_argument("--peers", default=os.path.join(os.path.dirname(root), "shared",
                                                        "peers"))
    args = parser.parse_intermixed_args()
    bench = os.path.join(args.build, "bench", "engine", "outline_command_bench")
    why = missing_requirement(args, bench)
    if why:
        print(f"contour_vs_peers: skipped: {why}")
        return
    if not os.access(bench, os.X_OK):
        sys.exit(f"{bench}: not found (build with -DQX_BUILD_BENCHMARKS=ON)")
    print_header(args)
    shared_runs = 0
    for path in args.files:
        one, eight, peers, shared = measure_layer(args, bench, path)
        shared_runs += shared
        print(table_row(path, one, eight, peers), flush=True)
    print()
    print(f"load at the end {load_text()}; one-processor runs of ours that found processor "
          f"{args.one} shared: {shared_runs} of {args.runs * len(args.files)}")

if __name__ == "__main__":
    main()
