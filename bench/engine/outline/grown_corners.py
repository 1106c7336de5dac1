#!/usr/bin/env python3
"""Regions grown by the pen, held against where their concave corners belong.

    grown_corners.py make FOLDER [--radius MM]
    grown_corners.py check FOLDER SAVED [SAVED ...] [--radius MM]
    grown_corners.py pour LAYER.gbr SAVED.gbr [SAVED.gbr ...] [--radius MM]

make writes star-shaped G36/G37 regions of lines only, one a file, in both orientations: n
spikes, every valley turning by the same angle against the loop (5 to 170 degrees) and every
peak by that angle plus 360 / n. Their sides are long enough (six times the crossing's
distance from the vertex, at least 3 mm) that the region grown by the radius has only local
loops: the two moved lines at a valley cross, and nothing else of the outline comes within
twice the radius. Two convex polygons check the growth's area on its own. Each file's exact
grown area goes to FOLDER/exact.json:

    A + P r + r^2 (sum over convex vertices of turn / 2) - r^2 (sum over concave vertices of
    tan(turn / 2)),

the turns being the angles between the neighbouring sides' outward normals. (The area of the
offset at distance s grows by the perimeter then, P + s (sum convex turns) - 2 s (sum concave
tan(turn / 2)): each moved side loses s tan(turn / 2) at each concave end; integrated from 0 to
r. A convex polygon gives A + P r + pi r^2.)

check reads the outlines `outline_command_bench --save SAVED` wrote of those files and, for
each valley, finds the grown ring's points within 20 um of the true crossing X of the two moved
lines: the corner is exact where one of them lies within 0.01 um of X and every one lies on a
moved line (within 0.01 um). The local error is the area between the ring and the true outline
from the last ring point on one moved line before the corner to the first on the other after it
(signed as the ring runs; left out where the ring's points either side lie off the moved lines,
an arc's end there). Convex joins are not judged: the ring's arcs there are not exact either (the
convex polygons' areas show it).

pour judges a board's largest region (its ground pour, lines only) so, at the valleys whose
crossing lies in the later half of the side before and the earlier half of the side after (the
local ones, mostly): how many of them the outlines of the layer lay on their crossing, and the
sum of their local errors. Its
other copper may lie within reach of a valley; a valley without a ring point within 20 um of
its crossing is not counted.

Given several outlines, check and pour also count the valleys each later one lays closer to
their crossing than the first, as close and farther (by the local error's size where both have
one, else by being exact or not).
"""

import argparse
import json
import math
import os
import re

FILE_UNIT = 1e-6  # mm per coordinate unit of the boards written (format 4.6)
ON_LINE = 1e-5  # mm: a ring point within this of a moved line lies on it
NEAR_CORNER = 0.02  # mm: the ring's points taken as a corner's
SAME_ERROR = 1e-8  # mm2: two outlines' local errors at a valley this close are as close
TURNS = (5, 10, 20, 30, 45, 60, 90, 120, 150, 170)  # degrees
ROTATION = 0.1234567  # radians: no side along an axis of the grid
LARGEST_PEAK_TURN = 176  # degrees: the thinnest spike's turn


def star(spikes, valley_turn, side, centre=(0.0, 0.0)):
    """The points of a symmetric star whose valleys turn by valley_turn (radians)."""
    peak_turn = valley_turn + 2 * math.pi / spikes
    at_centre = math.pi / spikes  # between a peak and the valley after it
    at_peak = (math.pi - peak_turn) / 2
    at_valley = math.pi - at_centre - at_peak
    outer = side * math.sin(at_valley) / math.sin(at_centre)
    inner = side * math.sin(at_peak) / math.sin(at_centre)
    points = []
    for k in range(2 * spikes):
        radius = outer if k % 2 == 0 else inner
        angle = ROTATION + k * at_centre
        points.append((centre[0] + radius * math.cos(angle), centre[1] + radius * math.sin(angle)))
    return points


def spikes_for(turn_degrees):
    """The fewest spikes (of a few choices) whose peaks stay under the largest turn."""
    for spikes in (12, 18, 24, 36, 72):
        if turn_degrees + 360 / spikes <= LARGEST_PEAK_TURN:
            return spikes
    raise ValueError(turn_degrees)


def in_units(points):
    return [(round(x / FILE_UNIT), round(y / FILE_UNIT)) for x, y in points]


def orientation(points):
    twice = sum(points[i - 1][0] * points[i][1] - points[i][0] * points[i - 1][1]
                for i in range(len(points)))
    return 1 if twice > 0 else -1


def turns(points):
    """Each vertex's turn (radians, positive where it turns as the loop does)."""
    sense = orientation(points)
    out = []
    for i in range(len(points)):
        a, b, c = points[i - 1], points[i], points[(i + 1) % len(points)]
        d1 = (b[0] - a[0], b[1] - a[1])
        d2 = (c[0] - b[0], c[1] - b[1])
        out.append(sense * math.atan2(d1[0] * d2[1] - d1[1] * d2[0], d1[0] * d2[0] + d1[1] * d2[1]))
    return out


def exact_grown_area(points, r):
    n = len(points)
    area = abs(math.fsum(points[i - 1][0] * points[i][1] - points[i][0] * points[i - 1][1]
                         for i in range(n))) / 2
    perimeter = math.fsum(math.dist(points[i - 1], points[i]) for i in range(n))
    t = turns(points)
    convex = math.fsum(x / 2 for x in t if x > 0)
    concave = math.fsum(math.tan(-x / 2) for x in t if x < 0)
    return area + perimeter * r + r * r * (convex - concave)


def gerber(points_in_units):
    lines = ["%FSLAX46Y46*%", "%MOMM*%", "%LPD*%", "G01*", "G36*"]
    x, y = points_in_units[0]
    lines.append(f"X{x}Y{y}D02*")
    lines += [f"X{x}Y{y}D01*" for x, y in points_in_units[1:] + points_in_units[:1]]
    lines += ["G37*", "M02*"]
    return "\n".join(lines) + "\n"


def make(folder, r):
    os.makedirs(folder, exist_ok=True)
    shapes = {
        "convex_square": [(0, 0), (10, 0), (10, 7), (0, 7)],
        "convex_heptagon": [(4 * math.cos(0.3 + 2 * math.pi * k / 7),
                             4 * math.sin(0.3 + 2 * math.pi * k / 7)) for k in range(7)],
    }
    for turn in TURNS:
        side = max(3.0, 6 * r * math.tan(math.radians(turn) / 2))
        shapes[f"star{turn:03d}"] = star(spikes_for(turn), math.radians(turn), side)
    exact = {}
    for name, points in shapes.items():
        units = in_units(points)
        for sense, ring in (("ccw", units), ("cw", units[::-1])):
            path = os.path.join(folder, f"{name}_{sense}.gbr")
            with open(path, "w") as out:
                out.write(gerber(ring))
            exact[os.path.basename(path)] = exact_grown_area(
                [(x * FILE_UNIT, y * FILE_UNIT) for x, y in ring], r)
    with open(os.path.join(folder, "exact.json"), "w") as out:
        json.dump(exact, out, indent=1)
    for name, area in exact.items():
        print(f"{name:24s} exact grown area {area:.12f} mm2")


def distance_to_line(p, line):
    (a, b) = line
    e = (b[0] - a[0], b[1] - a[1])
    return abs((p[0] - a[0]) * e[1] - (p[1] - a[1]) * e[0]) / math.hypot(*e)


def valleys(points, r):
    """Each concave vertex's two moved lines and their crossing."""
    sense = orientation(points)
    out = []
    for i, turn in enumerate(turns(points)):
        if turn >= 0:
            continue
        a, b, c = points[i - 1], points[i], points[(i + 1) % len(points)]

        def moved(p, q):
            d = (q[0] - p[0], q[1] - p[1])
            length = math.hypot(*d)
            n = (sense * d[1] / length * r, -sense * d[0] / length * r)
            return ((p[0] + n[0], p[1] + n[1]), (q[0] + n[0], q[1] + n[1]))

        l1, l2 = moved(a, b), moved(b, c)
        e1 = (l1[1][0] - l1[0][0], l1[1][1] - l1[0][1])
        e2 = (l2[1][0] - l2[0][0], l2[1][1] - l2[0][1])
        t = (((l2[0][0] - l1[0][0]) * e2[1] - (l2[0][1] - l1[0][1]) * e2[0]) /
             (e1[0] * e2[1] - e1[1] * e2[0]))
        out.append(((l1[0][0] + t * e1[0], l1[0][1] + t * e1[1]), l1, l2))
    return out


def judge_corner(ring, crossing, l1, l2):
    """(exact, local error or None) of the ring at one valley."""
    n = len(ring)
    closest = min(range(n), key=lambda i: math.dist(ring[i], crossing))
    first = last = closest
    while first - closest > -n and math.dist(ring[(first - 1) % n], crossing) < NEAR_CORNER:
        first -= 1
    while last - closest < n and math.dist(ring[(last + 1) % n], crossing) < NEAR_CORNER:
        last += 1
    near = [ring[i % n] for i in range(first, last + 1)]

    def on_a_line(p):
        return distance_to_line(p, l1) < ON_LINE or distance_to_line(p, l2) < ON_LINE

    exact = (any(math.dist(p, crossing) < ON_LINE for p in near) and all(map(on_a_line, near)))
    before, after = ring[(first - 1) % n], ring[(last + 1) % n]
    if not (on_a_line(before) and on_a_line(after)):
        return exact, None
    loop = [before] + near + [after, crossing]
    error = 0.5 * sum(loop[i - 1][0] * loop[i][1] - loop[i][0] * loop[i - 1][1]
                      for i in range(len(loop)))
    return exact, error


def against_first(judged, first):
    """How many valleys one outline lays closer to their crossing than the first outline does,
    as close, and farther: by the local error where both have one, else by being exact."""
    closer = same = farther = 0
    for (exact, error), (exact0, error0) in zip(judged, first):
        if error is not None and error0 is not None:
            a, b = abs(error), abs(error0)
        else:
            a, b = (0 if exact else 1), (0 if exact0 else 1)
        if math.isclose(a, b, rel_tol=1e-3, abs_tol=SAME_ERROR):
            same += 1
        elif a < b:
            closer += 1
        else:
            farther += 1
    return f"against the first: {closer} closer, {same} as close, {farther} farther"


def check(folder, saved_folders, r):
    names = sorted(json.load(open(os.path.join(folder, "exact.json"))))
    for name in names:
        corners = valleys(gerber_regions(os.path.join(folder, name))[0], r)
        if not corners:
            continue  # a convex check: its area is the bench's
        row = f"{name:22s}"
        first = None
        for saved in saved_folders:
            ring = max(gerber_regions(os.path.join(saved, name)), key=len)
            judged = [judge_corner(ring, *c) for c in corners]
            errors = [e for _, e in judged if e is not None]
            row += (f" | {os.path.basename(saved.rstrip('/'))}: exact "
                    f"{sum(x for x, _ in judged)}/{len(corners)}, local {math.fsum(errors):+.1e} "
                    f"over {len(errors)}, worst {max(errors, key=abs) if errors else 0:+.1e} mm2")
            if first is not None:
                row += ", " + against_first(judged, first)
            first = first or judged
        print(row)


def gerber_regions(path):
    """The point lists of a Gerber file's regions, in mm (an arc by its ends)."""
    text = open(path).read()
    decimals = int(re.search(r"%FSLAX\d(\d)", text).group(1))
    regions, region, x, y = [], None, 0, 0
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("G36"):
            region = []
        elif line.startswith("G37"):
            regions.append(region)
            region = None
        elif region is not None:
            mx, my = re.search(r"X(-?\d+)", line), re.search(r"Y(-?\d+)", line)
            if mx:
                x = int(mx.group(1))
            if my:
                y = int(my.group(1))
            if mx or my:
                point = (x / 10 ** decimals, y / 10 ** decimals)
                if not region or point != region[-1]:
                    region.append(point)
    return [q[:-1] if len(q) > 1 and q[0] == q[-1] else q for q in regions]


def local_valleys(points, r):
    """The valleys whose crossing lies within the nearer half of both sides."""
    out = []
    corners = iter(valleys(points, r))
    for i, turn in enumerate(turns(points)):
        if turn >= 0:
            continue
        corner = next(corners)
        reach = r * math.tan(-turn / 2)
        before = math.dist(points[i - 1], points[i])
        after = math.dist(points[i], points[(i + 1) % len(points)])
        if reach < before / 2 and reach < after / 2:
            out.append(corner)
    return out


def pour(layer, saved_files, r):
    points = max(gerber_regions(layer), key=len)
    corners = local_valleys(points, r)
    print(f"{os.path.basename(layer)}: the largest region's {len(points)} points, "
          f"{len(corners)} local valleys")
    cell = NEAR_CORNER  # the rings near a crossing found by the cells of a coarse grid
    first = None
    for saved in saved_files:
        rings = gerber_regions(saved)
        by_cell = {}
        for index, ring in enumerate(rings):
            for p in ring:
                key = (math.floor(p[0] / cell), math.floor(p[1] / cell))
                by_cell.setdefault(key, set()).add(index)
        found = exact = 0
        judged = []  # the valleys found on every outline so far, by their index
        for index, (crossing, l1, l2) in enumerate(corners):
            cx, cy = math.floor(crossing[0] / cell), math.floor(crossing[1] / cell)
            near = set().union(*(by_cell.get((cx + dx, cy + dy), set())
                                 for dx in (-1, 0, 1) for dy in (-1, 0, 1)))
            best = min(near, default=None,
                       key=lambda k: min(math.dist(p, crossing) for p in rings[k]))
            if best is None or min(math.dist(p, crossing) for p in rings[best]) > NEAR_CORNER:
                continue
            found += 1
            judged.append((index, judge_corner(rings[best], crossing, l1, l2)))
            exact += judged[-1][1][0]
        errors = [e for _, (_, e) in judged if e is not None]
        row = (f"  {saved}: {found} valleys on the outline, {exact} of them exact, local "
               f"{math.fsum(errors):+.2e} mm2 over {len(errors)}")
        if first is not None:
            firsts = dict(first)
            both = [(j, firsts[i]) for i, j in judged if i in firsts]
            row += ", " + against_first([j for j, _ in both], [f for _, f in both])
        first = first or judged
        print(row)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("what", choices=("make", "check", "pour"))
    parser.add_argument("folder")
    parser.add_argument("saved", nargs="*")
    parser.add_argument("--radius", type=float, default=0.1)
    args = parser.parse_args()
    if args.what == "make":
        make(args.folder, args.radius)
    elif args.what == "pour":
        pour(args.folder, args.saved, args.radius)
    else:
        check(args.folder, args.saved, args.radius)


if __name__ == "__main__":
    main()
