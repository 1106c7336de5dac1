#!/usr/bin/env python3
"""Training boards for a build from a profile: RS-274X copper layers written from a seed.

    make_training_boards.py OUT_DIR [--seed N] [--boards K]

Each board is a pair of layers, OUT_DIR/board<k>-back.gbr and OUT_DIR/board<k>-front.gbr, of
the kinds the outline command spends its time on:

- the back layer: one to three ground pours, each a G36/G37 region of thousands of vertices
  whose holes (the clearance around a pad and its track, around a via, and the four gaps of a
  thermal relief around a pad the pour joins) are cut into its outline by zero-width bridges,
  as board editors write them; some holes and the pours' corners keep their arcs (G02/G03
  under G75), the others are flattened into short chords; the pads flashed inside the holes
  (round, rectangle, obround and a rounded-rectangle aperture macro) and their tracks drawn
  with round apertures;
- the front layer: rows of surface pads and pin headers, tracks between them with 45-degree
  bends, rounded corners and 180-degree meanders (multi-quadrant arcs), and a few small filled
  shapes; no pour.

The same seed writes the same files byte for byte. The holes of a pour never touch one another
and every bridge runs straight up from a hole's top to the first outline above it, so each pour
is one simple contour. Nothing is taken from any other board: sizes and spacings are those of
small two-layer boards (pads of 0.6-2.4 mm, tracks of 0.2-1 mm, clearances of 0.2-0.5 mm).
"""

import argparse
import math
import os
import random

CLEARANCE_RANGE = (0.2, 0.5)  # mm between copper of different nets
MIN_WEB = 0.25  # mm of pour left between two holes
ARC_CHORD_ERROR = 0.005  # mm: how far a flattened arc's chords stray from the arc
KEPT_ARC_SHARE = 0.3  # share of the holes written with their arcs, not flattened
FILE_UNITS = 1e6  # coordinates in nanometres: %FSLAX46Y46*% in millimetres
BUCKET_MM = 2.0  # cell of the placement and ray-cast grids
MAX_TRACK_SPAN = 40.0  # mm: the front layer's tracks join pads at most this far apart
# Tries per square millimetre of board (a try that would touch a hole already placed is
# dropped): tracks with their pads, pads joined by thermals or pin rows, vias; the front
# layer's footprints and small regions.
TRACK_HOLES_PER_MM2 = 1 / 22
PAD_HOLES_PER_MM2 = 1 / 35
VIA_HOLES_PER_MM2 = 1 / 30
FOOTPRINTS_PER_MM2 = 1 / 150
SMALL_REGIONS_PER_MM2 = 1 / 200
PIN_PITCH = 2.54  # mm between the pads of a pin row
SAME_POINT = 1e-6  # mm: a bridge that lands this near a vertex lands on it


# --- Closed paths of lines and arcs -----------------------------------------------------------
#
# A loop is a list of elements, each ("L", end) or ("A", end, center, ccw), starting where the
# last one ends. Points are (x, y) tuples in millimetres.


def polar(center, radius, angle):
    return (center[0] + radius * math.cos(angle), center[1] + radius * math.sin(angle))


def sweep(start, end, center, ccw):
    """The angle an arc turns through, in (0, 2 pi]."""
    a0 = math.atan2(start[1] - center[1], start[0] - center[0])
    a1 = math.atan2(end[1] - center[1], end[0] - center[0])
    turn = (a1 - a0) if ccw else (a0 - a1)
    turn %= 2 * math.pi
    return turn if turn > 1e-12 else 2 * math.pi


def arc_pieces(start, end, center, ccw):
    """The arc cut at the quarter angles it passes, so that a loop's highest point is a vertex."""
    radius = math.dist(start, center)
    a0 = math.atan2(start[1] - center[1], start[0] - center[0])
    total = sweep(start, end, center, ccw)
    sign = 1 if ccw else -1
    cuts = []
    for k in range(-8, 9):
        quarter = k * math.pi / 2
        offset = (quarter - a0) * sign
        if 1e-9 < offset < total - 1e-9:
            cuts.append(offset)
    pieces = []
    for offset in sorted(set(cuts)):
        pieces.append(("A", polar(center, radius, a0 + sign * offset), center, ccw))
    pieces.append(("A", end, center, ccw))
    return pieces


def flatten(start, element):
    """An arc as chords within ARC_CHORD_ERROR of it (a line stays as it is)."""
    if element[0] == "L":
        return [element]
    _, end, center, ccw = element
    radius = math.dist(start, center)
    step = 2 * math.acos(max(-1.0, 1 - ARC_CHORD_ERROR / radius))
    total = sweep(start, end, center, ccw)
    count = max(1, math.ceil(total / step))
    a0 = math.atan2(start[1] - center[1], start[0] - center[0])
    sign = 1 if ccw else -1
    chords = [("L", polar(center, radius, a0 + sign * total * i / count)) for i in range(1, count)]
    chords.append(("L", end))
    return chords


def loop_points(loop):
    """Every element's start, in order: the first is where the last element ends."""
    starts = [loop[-1][1]]
    starts.extend(e[1] for e in loop[:-1])
    return starts


def split_arcs(loop):
    out = []
    for start, element in zip(loop_points(loop), loop):
        out.extend(arc_pieces(start, element[1], element[2], element[3])
                   if element[0] == "A" else [element])
    return out


def flattened(loop):
    out = []
    for start, element in zip(loop_points(loop), loop):
        out.extend(flatten(start, element))
    return out


def signed_area(loop):
    """Twice the area the loop's chords enclose, positive counterclockwise."""
    points = [e[1] for e in flattened(loop)]
    return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(points, points[1:] + points[:1]))


def reversed_loop(loop):
    starts = loop_points(loop)
    out = []
    for start, element in zip(reversed(starts), reversed(loop)):
        if element[0] == "L":
            out.append(("L", start))
        else:
            out.append(("A", start, element[2], not element[3]))
    return out


def oriented(loop, ccw):
    return loop if (signed_area(loop) > 0) == ccw else reversed_loop(loop)


def top_index(loop):
    """The element that ends at the loop's highest vertex (the leftmost of equals)."""
    return max(range(len(loop)), key=lambda i: (loop[i][1][1], -loop[i][1][0]))


def starting_after(loop, index):
    """The same loop, its first element the one after `index`."""
    return loop[index + 1:] + loop[:index + 1]


# --- Hole shapes ------------------------------------------------------------------------------


def circle_loop(center, radius):
    top = (center[0], center[1] + radius)
    bottom = (center[0], center[1] - radius)
    return [("A", bottom, center, False), ("A", top, center, False)]


def thermal_loops(center, inner, outer, half_spoke, rotation):
    """The four gaps of a thermal relief: ring sectors between spokes of width 2 * half_spoke."""
    loops = []
    outer_cut = math.asin(half_spoke / outer)
    inner_cut = math.asin(half_spoke / inner)
    for k in range(4):
        a0 = rotation + k * math.pi / 2
        a1 = a0 + math.pi / 2
        o0, o1 = polar(center, outer, a0 + outer_cut), polar(center, outer, a1 - outer_cut)
        i0, i1 = polar(center, inner, a0 + inner_cut), polar(center, inner, a1 - inner_cut)
        loops.append([("A", o1, center, True), ("L", i1), ("A", i0, center, False), ("L", o0)])
    return loops


def unit(a, b):
    length = math.dist(a, b)
    return ((b[0] - a[0]) / length, (b[1] - a[1]) / length)


def side_path(points, half, start_cut, end_cut):
    """The left offset of a polyline at distance `half`, from start_cut along its first segment
    to end_cut before its last point: miters where it turns left, arcs where it turns right."""
    dirs = [unit(a, b) for a, b in zip(points, points[1:])]
    normals = [(-d[1], d[0]) for d in dirs]
    d0, n0 = dirs[0], normals[0]
    begin = (points[0][0] + start_cut * d0[0] + half * n0[0],
             points[0][1] + start_cut * d0[1] + half * n0[1])
    path = []
    for i in range(1, len(points) - 1):
        p, da, db, na, nb = points[i], dirs[i - 1], dirs[i], normals[i - 1], normals[i]
        cross = da[0] * db[1] - da[1] * db[0]
        if abs(cross) < 1e-12:
            path.append(("L", (p[0] + half * na[0], p[1] + half * na[1])))
        elif cross > 0:
            scale = half / (1 + da[0] * db[0] + da[1] * db[1])
            path.append(("L", (p[0] + scale * (na[0] + nb[0]), p[1] + scale * (na[1] + nb[1]))))
        else:
            path.append(("L", (p[0] + half * na[0], p[1] + half * na[1])))
            path.append(("A", (p[0] + half * nb[0], p[1] + half * nb[1]), p, False))
    dn, nn = dirs[-1], normals[-1]
    path.append(("L", (points[-1][0] - end_cut * dn[0] + half * nn[0],
                       points[-1][1] - end_cut * dn[1] + half * nn[1])))
    return begin, path


def lollipop_loop(points, half, start_radius, end_radius):
    """The clearance around a track and the pads at its two ends: the track's offset at `half`
    joined to circles around its end points, clockwise."""
    start_cut = math.sqrt(start_radius ** 2 - half ** 2)
    end_cut = math.sqrt(end_radius ** 2 - half ** 2)
    begin, left = side_path(points, half, start_cut, end_cut)
    back_begin, right = side_path(points[::-1], half, end_cut, start_cut)
    loop = list(left)
    loop.append(("A", back_begin, points[-1], False))
    loop.extend(right)
    loop.append(("A", begin, points[0], False))
    return loop


# --- Placement: each hole as the capsules it covers -------------------------------------------


def segment_distance(a, b, c, d):
    """The least distance between segments ab and cd."""

    def point_segment(p, s, t):
        dx, dy = t[0] - s[0], t[1] - s[1]
        length2 = dx * dx + dy * dy
        if length2 == 0:
            return math.dist(p, s)
        u = max(0.0, min(1.0, ((p[0] - s[0]) * dx + (p[1] - s[1]) * dy) / length2))
        return math.hypot(p[0] - s[0] - u * dx, p[1] - s[1] - u * dy)

    def crosses(p, q, r, s):
        def orient(u, v, w):
            return (v[0] - u[0]) * (w[1] - u[1]) - (v[1] - u[1]) * (w[0] - u[0])
        return (orient(p, q, r) * orient(p, q, s) < 0) and (orient(r, s, p) * orient(r, s, q) < 0)

    if crosses(a, b, c, d):
        return 0.0
    return min(point_segment(a, c, d), point_segment(b, c, d),
               point_segment(c, a, b), point_segment(d, a, b))


class Placement:
    """The capsules (segment, radius) of the holes placed so far, filed in a grid of cells."""

    def __init__(self, box):
        self.box = box  # (x0, y0, x1, y1) the holes must stay inside
        self.cells = {}

    def _cells_of(self, capsule, margin):
        (a, b), radius = capsule
        reach = radius + margin
        x0, x1 = min(a[0], b[0]) - reach, max(a[0], b[0]) + reach
        y0, y1 = min(a[1], b[1]) - reach, max(a[1], b[1]) + reach
        for i in range(int(x0 // BUCKET_MM), int(x1 // BUCKET_MM) + 1):
            for j in range(int(y0 // BUCKET_MM), int(y1 // BUCKET_MM) + 1):
                yield (i, j)

    def fits(self, capsules):
        x0, y0, x1, y1 = self.box
        for (a, b), radius in capsules:
            for p in (a, b):
                if not (x0 + radius <= p[0] <= x1 - radius and y0 + radius <= p[1] <= y1 - radius):
                    return False
        for capsule in capsules:
            (a, b), radius = capsule
            for cell in self._cells_of(capsule, MIN_WEB):
                for (c, d), other in self.cells.get(cell, ()):
                    if segment_distance(a, b, c, d) < radius + other + MIN_WEB:
                        return False
        return True

    def add(self, capsules):
        for capsule in capsules:
            for cell in self._cells_of(capsule, 0.0):
                self.cells.setdefault(cell, []).append(capsule)


# --- Pads and apertures -----------------------------------------------------------------------


class Apertures:
    """The aperture list: each distinct pad or track shape gets one D code."""

    def __init__(self):
        self.codes = {}

    def code(self, shape):
        if shape not in self.codes:
            self.codes[shape] = 10 + len(self.codes)
        return self.codes[shape]

    def header(self):
        lines = []
        for shape, code in self.codes.items():
            kind = shape[0]
            if kind == "C":
                lines.append("%%ADD%dC,%.6f*%%" % (code, shape[1]))
            elif kind in ("R", "O"):
                lines.append("%%ADD%d%s,%.6fX%.6f*%%" % (code, kind, shape[1], shape[2]))
            else:  # rounded rectangle: width, height and corner radius
                lines.append("%%ADD%dRoundedBox,%.6fX%.6fX%.6f*%%" % ((code,) + shape[1:]))
        return lines


# A rectangle of $1 by $2 with corners rounded to $3: a polygon through the corner circles'
# centres, widened by a stroke along each side and a circle at each corner.
ROUND_RECT_MACRO = [
    "%AMRoundedBox*",
    "0 $1 x $2 with corners of radius $3: the corner circles' centres at +-$4, +-$5*",
    "$4=$1/2-$3*",
    "$5=$2/2-$3*",
    "$6=0-$4*",
    "$7=0-$5*",
    "$8=$3+$3*",
    "4,1,4,$6,$7,$4,$7,$4,$5,$6,$5,$6,$7,0*",
    "20,1,$8,$6,$7,$4,$7,0*",
    "20,1,$8,$4,$7,$4,$5,0*",
    "20,1,$8,$4,$5,$6,$5,0*",
    "20,1,$8,$6,$5,$6,$7,0*",
    "1,1,$8,$6,$7*",
    "1,1,$8,$4,$7*",
    "1,1,$8,$4,$5*",
    "1,1,$8,$6,$5*%",
]


def random_pad(rng, smallest=0.6, largest=2.4):
    """A pad shape and the radius of the circle around it."""
    kind = rng.choice("CCROM")
    w = round(rng.uniform(smallest, largest), 2)
    h = round(rng.uniform(smallest, largest), 2)
    if kind == "C":
        return ("C", w), w / 2
    if kind == "M":
        r = round(min(w, h) * rng.uniform(0.1, 0.25), 3)
        return ("M", w, h, r), math.hypot(w, h) / 2
    if kind == "O" and w == h:
        h = round(h * 0.6, 2)
    return (kind, w, h), math.hypot(w, h) / 2


# --- Writing ----------------------------------------------------------------------------------


def coord(value):
    return str(int(round(value * FILE_UNITS)))


def xy(point):
    return "X%sY%s" % (coord(point[0]), coord(point[1]))


class Plot:
    def __init__(self):
        self.lines = []
        self.aperture = None
        self.mode = "G01"

    def select(self, code):
        if code != self.aperture:
            self.lines.append("D%d*" % code)
            self.aperture = code

    def set_mode(self, mode):
        if mode != self.mode:
            if mode != "G01":
                self.lines.append("G75*")
            self.lines.append(mode + "*")
            self.mode = mode

    def flash(self, code, point):
        self.select(code)
        self.lines.append(xy(point) + "D03*")

    def move(self, point):
        self.lines.append(xy(point) + "D02*")

    def draw(self, at, element):
        """One element from `at`; returns where it ends."""
        if element[0] == "L":
            self.set_mode("G01")
            self.lines.append(xy(element[1]) + "D01*")
        else:
            _, end, center, ccw = element
            self.set_mode("G03" if ccw else "G02")
            self.lines.append("%sI%sJ%sD01*" % (xy(end), coord(center[0] - at[0]),
                                                coord(center[1] - at[1])))
        return element[1]

    def path(self, start, elements):
        self.move(start)
        at = start
        for element in elements:
            at = self.draw(at, element)

    def region(self, start, elements):
        self.set_mode("G01")
        self.lines.append("G36*")
        self.path(start, elements)
        self.set_mode("G01")
        self.lines.append("G37*")


def write_layer(path, name, apertures, plot):
    header = [
        "G04 Training board for a build from a profile: %s*" % name,
        "%FSLAX46Y46*%",
        "%MOMM*%",
        "%LPD*%",
        "G01*",
    ]
    with open(path, "w", newline="\n") as out:
        out.write("\n".join(header + ROUND_RECT_MACRO + apertures.header() + plot.lines + ["M02*"]))
        out.write("\n")


# --- The back layer: pours with their holes ---------------------------------------------------


def track_route(rng, start, length):
    """A track's points: straight, one bend or a dogleg (two opposite bends), 45 or 90 degrees."""
    heading = rng.randrange(8) * math.pi / 4
    bends = rng.choice((0, 1, 2, 2))
    pieces = [length] if bends == 0 else [length * f for f in
                                          ((0.5, 0.5) if bends == 1 else (0.35, 0.3, 0.35))]
    turn = rng.choice((1, -1)) * rng.choice((1, 2)) * math.pi / 4
    points = [start]
    for i, piece in enumerate(pieces):
        if i > 0:
            heading += turn
            if bends == 2:
                turn = -turn
        last = points[-1]
        points.append((last[0] + piece * math.cos(heading), last[1] + piece * math.sin(heading)))
    return points


def rounded_rect_loop(box, r):
    """A box with corners rounded by quarter arcs of radius r, counterclockwise."""
    x0, y0, x1, y1 = box
    return [("L", (x1 - r, y0)), ("A", (x1, y0 + r), (x1 - r, y0 + r), True),
            ("L", (x1, y1 - r)), ("A", (x1 - r, y1), (x1 - r, y1 - r), True),
            ("L", (x0 + r, y1)), ("A", (x0, y1 - r), (x0 + r, y1 - r), True),
            ("L", (x0, y0 + r)), ("A", (x0 + r, y0), (x0 + r, y0 + r), True)]


class Pour:
    """One ground pour: its outline's box and the holes cut into it."""

    def __init__(self, box, corner):
        self.box = box
        self.corner = corner
        self.placement = Placement((box[0] + 0.5, box[1] + 0.5, box[2] - 0.5, box[3] - 0.5))
        self.holes = []

    def outline(self):
        return rounded_rect_loop(self.box, self.corner)

    def try_add(self, capsules, loops, rng):
        if not self.placement.fits(capsules):
            return False
        self.placement.add(capsules)
        keep_arcs = rng.random() < KEPT_ARC_SHARE
        for loop in loops:
            shaped = split_arcs(loop) if keep_arcs else flattened(split_arcs(loop))
            self.holes.append(oriented(shaped, ccw=False))
        return True


class RayGrid:
    """Every loop's elements filed by the columns of x they span, for the bridges' ray casts."""

    def __init__(self, loops):
        self.columns = {}
        for li, loop in enumerate(loops):
            for ei, (start, element) in enumerate(zip(loop_points(loop), loop)):
                x0, x1 = self._x_span(start, element)
                for col in range(int(x0 // BUCKET_MM), int(x1 // BUCKET_MM) + 1):
                    self.columns.setdefault(col, []).append((li, ei, start, element))

    @staticmethod
    def _x_span(start, element):
        if element[0] == "L":
            return min(start[0], element[1][0]), max(start[0], element[1][0])
        radius = math.dist(start, element[2])
        return element[2][0] - radius, element[2][0] + radius

    def first_above(self, point, skip_loop):
        """The nearest crossing of the upward ray from `point`: (y, loop, element, hit)."""
        x, y = point
        best = None
        for li, ei, start, element in self.columns.get(int(x // BUCKET_MM), ()):
            if li == skip_loop:
                continue
            for hy in crossings_at_x(start, element, x):
                if hy > y + 1e-9 and (best is None or hy < best[0]):
                    best = (hy, li, ei, (x, hy))
        return best


def crossings_at_x(start, element, x):
    """The heights at which an element crosses the vertical line through x."""
    if element[0] == "L":
        end = element[1]
        lo, hi = sorted((start[0], end[0]))
        if lo == hi or not (lo <= x < hi):
            return []
        t = (x - start[0]) / (end[0] - start[0])
        return [start[1] + t * (end[1] - start[1])]
    _, end, center, ccw = element
    radius = math.dist(start, center)
    dx = x - center[0]
    if abs(dx) >= radius:
        return []
    dy = math.sqrt(radius * radius - dx * dx)
    total = sweep(start, end, center, ccw)
    a0 = math.atan2(start[1] - center[1], start[0] - center[0])
    heights = []
    for hy in (center[1] + dy, center[1] - dy):
        a = math.atan2(hy - center[1], dx)
        offset = ((a - a0) if ccw else (a0 - a)) % (2 * math.pi)
        if 0 < offset < total:
            heights.append(hy)
    return heights


def along(start, element, point):
    """How far along an element a point on it lies (for ordering the bridges on it)."""
    if element[0] == "L":
        return math.dist(start, point)
    _, _, center, ccw = element
    return sweep(start, point, center, ccw) if point != start else 0.0


def split_at(start, element, point):
    """The element cut at a point on it: the piece to the point and the piece from it."""
    if element[0] == "L":
        return ("L", point), ("L", element[1])
    return ("A", point, element[2], element[3]), element


def fractured(outline, holes):
    """The pour as one contour: each hole joined by a zero-width bridge straight up from its
    highest vertex to the first outline above it, the outer outline's or another hole's."""
    loops = [outline] + holes
    grid = RayGrid(loops)
    bridges = {}  # (loop, element) -> [(distance along, hit, hole)]
    for hi in range(1, len(loops)):
        top = loops[hi][top_index(loops[hi])][1]
        hit = grid.first_above(top, hi)
        if hit is None:
            raise RuntimeError("a hole with no outline above it")
        _, li, ei, point = hit
        start = loop_points(loops[li])[ei]
        bridges.setdefault((li, ei), []).append((along(start, loops[li][ei], point), point, hi))

    def emit(li, out):
        loop, first = loops[li], 0
        if li > 0:  # a hole is walked from its top, where its bridge arrives
            first = top_index(loop) + 1
            loop = starting_after(loop, first - 1)
        index_of = [(first + k) % len(loop) for k in range(len(loop))]
        for start, element, original in zip(loop_points(loop), loop, index_of):
            for _, point, child in sorted(bridges.get((li, original), ()), key=lambda b: b[0]):
                head, element = split_at(start, element, point)
                if math.dist(start, point) > SAME_POINT:
                    out.append(head)
                child_top = loops[child][top_index(loops[child])][1]
                out.append(("L", child_top))
                emit(child, out)
                out.append(("L", point))
                start = point
            if math.dist(start, element[1]) > SAME_POINT:
                out.append(element)

    contour = []
    emit(0, contour)
    return loop_points(outline)[0], contour


def back_layer(rng, width, height):
    apertures, plot = Apertures(), Plot()
    zones = rng.choice((1, 1, 2, 3))
    gap = 1.0
    zone_width = (width - 2 - gap * (zones - 1)) / zones
    pours = [Pour((1 + k * (zone_width + gap), 1, 1 + k * (zone_width + gap) + zone_width,
                   height - 1), rng.uniform(0.5, 3.0)) for k in range(zones)]
    flashes, tracks = [], []
    density = rng.uniform(0.8, 1.4)
    area = width * height

    def random_point(pour):
        x0, y0, x1, y1 = pour.box
        return (rng.uniform(x0 + 2, x1 - 2), rng.uniform(y0 + 2, y1 - 2))

    # pads joined by a track, their clearance one hole
    for _ in range(int(area * density * TRACK_HOLES_PER_MM2)):
        pour = rng.choice(pours)
        clearance = rng.uniform(*CLEARANCE_RANGE)
        pad_a, radius_a = random_pad(rng)
        pad_b, radius_b = random_pad(rng)
        track = round(rng.uniform(0.2, 1.0), 2)
        half = track / 2 + clearance
        ra, rb = max(radius_a + clearance, half * 1.05), max(radius_b + clearance, half * 1.05)
        length = rng.uniform(3, 14) + ra + rb
        points = track_route(rng, random_point(pour), length)
        shortest = min(math.dist(a, b) for a, b in zip(points, points[1:]))
        if shortest < ra + rb + 2 * half:
            continue
        capsules = [((a, b), half) for a, b in zip(points, points[1:])]
        capsules += [((points[0], points[0]), ra), ((points[-1], points[-1]), rb)]
        if pour.try_add(capsules, [lollipop_loop(points, half, ra, rb)], rng):
            flashes += [(pad_a, points[0]), (pad_b, points[-1])]
            tracks.append((track, points))

    # pads the pour joins through thermal spokes, pin rows among them, and vias in clearances
    for _ in range(int(area * density * PAD_HOLES_PER_MM2)):
        pour = rng.choice(pours)
        pins = rng.choice((1, 1, 1, 4, 8))
        if pins > 1:  # a pin row at 2.54 mm: round pads, a narrow clearance
            diameter = round(rng.uniform(1.4, 1.6), 2)
            pad, radius = ("C", diameter), diameter / 2
            clearance = rng.uniform(CLEARANCE_RANGE[0], 0.3)
        else:
            pad, radius = random_pad(rng)
            clearance = rng.uniform(*CLEARANCE_RANGE)
        inner, outer = radius, radius + clearance
        start = random_point(pour)
        vertical = rng.random() < 0.5
        step = (0.0, PIN_PITCH) if vertical else (PIN_PITCH, 0.0)
        centers = [(start[0] + i * step[0], start[1] + i * step[1]) for i in range(pins)]
        thermal = rng.random() < 0.6
        loops, capsules = [], []
        for c in centers:
            capsules.append(((c, c), outer))
            if thermal:
                half_spoke = min(rng.uniform(0.2, 0.3), inner * 0.5)
                loops += thermal_loops(c, inner, outer, half_spoke, rng.choice((0, math.pi / 4)))
            else:
                loops.append(circle_loop(c, outer))
        if pour.try_add(capsules, loops, rng):
            flashes += [(pad, c) for c in centers]

    for _ in range(int(area * density * VIA_HOLES_PER_MM2)):
        pour = rng.choice(pours)
        via = round(rng.uniform(0.6, 1.0), 2)
        outer = via / 2 + rng.uniform(*CLEARANCE_RANGE)
        c = random_point(pour)
        if pour.try_add([((c, c), outer)], [circle_loop(c, outer)], rng):
            flashes.append((("C", via), c))

    for shape, point in flashes:
        plot.flash(apertures.code(shape), point)
    for width_mm, points in tracks:
        plot.select(apertures.code(("C", width_mm)))
        plot.path(points[0], [("L", p) for p in points[1:]])
    plot.select(apertures.code(("C", 0.25)))
    for pour in pours:
        start, contour = fractured(oriented(pour.outline(), ccw=True), pour.holes)
        plot.region(start, contour)
    return apertures, plot


# --- The front layer: pads and tracks ---------------------------------------------------------


def dogleg(a, b):
    """A route from a to b: straight along the longer axis, then 45 degrees to b."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    straight = abs(abs(dx) - abs(dy))
    if abs(dx) > abs(dy):
        corner = (a[0] + math.copysign(straight, dx), a[1])
    else:
        corner = (a[0], a[1] + math.copysign(straight, dy))
    if math.dist(a, corner) < 1e-6 or math.dist(corner, b) < 1e-6:
        return [a, b]
    return [a, corner, b]


def filleted(points, radius):
    """A polyline's corners rounded by tangent arcs of `radius` (where the segments allow)."""
    out = []
    for i in range(1, len(points) - 1):
        a, p, b = points[i - 1], points[i], points[i + 1]
        da, db = unit(a, p), unit(p, b)
        cross = da[0] * db[1] - da[1] * db[0]
        dot = max(-1.0, min(1.0, da[0] * db[0] + da[1] * db[1]))
        angle = math.acos(dot)
        cut = radius * math.tan(angle / 2)
        if abs(cross) < 1e-9 or cut >= 0.45 * min(math.dist(a, p), math.dist(p, b)):
            out.append(("L", p))
            continue
        t0 = (p[0] - cut * da[0], p[1] - cut * da[1])
        t1 = (p[0] + cut * db[0], p[1] + cut * db[1])
        side = 1 if cross > 0 else -1
        center = (t0[0] - side * radius * da[1], t0[1] + side * radius * da[0])
        out.append(("L", t0))
        out.append(("A", t1, center, cross > 0))
    out.append(("L", points[-1]))
    return out


def meander(start, heading, pitch, turns, leg):
    """A length-tuning meander: legs across the heading joined by half circles."""
    dx, dy = math.cos(heading), math.sin(heading)
    nx, ny = -dy, dx
    elements, at, side = [], start, 1
    for _ in range(turns):
        leg_end = (at[0] + side * leg * nx, at[1] + side * leg * ny)
        elements.append(("L", leg_end))
        center = (leg_end[0] + pitch / 2 * dx, leg_end[1] + pitch / 2 * dy)
        after = (leg_end[0] + pitch * dx, leg_end[1] + pitch * dy)
        elements.append(("A", after, center, side < 0))
        back = (after[0] - side * leg * nx, after[1] - side * leg * ny)
        elements.append(("L", back))
        at = back
        side = -side
    return elements


def front_layer(rng, width, height):
    apertures, plot = Apertures(), Plot()
    pads = []
    density = rng.uniform(0.8, 1.4)
    area = width * height

    def spot(margin):
        return (rng.uniform(margin, width - margin), rng.uniform(margin, height - margin))

    # footprints: two rows of surface pads (small outline packages), four sides (quad packages),
    # pin headers and two-pad passives
    for _ in range(int(area * density * FOOTPRINTS_PER_MM2)):
        kind = rng.choice(("rows", "quad", "header", "passive", "passive"))
        c = spot(8)
        if kind == "rows":
            n, pitch = rng.choice((4, 7, 8, 10, 14)), rng.choice((0.65, 1.27))
            shape = ("M", round(pitch * 0.9 + 0.8, 2), round(pitch * 0.45, 2), 0.1)
            span = rng.uniform(2.5, 4.5)
            for i in range(n):
                for side in (-1, 1):
                    pads.append((shape, (c[0] + side * span, c[1] + (i - n / 2) * pitch)))
        elif kind == "quad":
            n, pitch = rng.choice((8, 11, 16)), 0.5
            span = n * pitch / 2 + 1.0
            shape_h = ("R", 1.4, 0.28)
            shape_v = ("R", 0.28, 1.4)
            for i in range(n):
                off = (i - (n - 1) / 2) * pitch
                pads += [(shape_h, (c[0] - span, c[1] + off)), (shape_h, (c[0] + span, c[1] + off)),
                         (shape_v, (c[0] + off, c[1] - span)), (shape_v, (c[0] + off, c[1] + span))]
        elif kind == "header":
            n = rng.choice((2, 3, 4, 6, 10))
            first = ("R", 1.7, 1.7)
            other = rng.choice((("C", 1.7), ("O", 1.7, 1.7 * 0.6)))
            for i in range(n):
                pads.append((first if i == 0 else other, (c[0], c[1] + i * 2.54)))
        else:
            w, h = rng.choice(((1.0, 1.3), (0.9, 0.95), (0.6, 0.7)))
            shape = ("M", w, h, round(min(w, h) / 4, 3))
            gap = w * 1.7
            pads += [(shape, (c[0] - gap / 2, c[1])), (shape, (c[0] + gap / 2, c[1]))]

    for shape, point in pads:
        plot.flash(apertures.code(shape), point)

    # tracks between pads: 45-degree doglegs, some corners rounded, some with a meander
    for _ in range(int(len(pads) * 0.8)):
        (_, a), (_, b) = rng.sample(pads, 2)
        if math.dist(a, b) > MAX_TRACK_SPAN:
            continue
        points = dogleg(a, b)
        track = rng.choice((0.2, 0.25, 0.3, 0.4, 0.5, 0.8))
        plot.select(apertures.code(("C", track)))
        if rng.random() < 0.4 and len(points) == 3:
            plot.path(points[0], filleted(points, rng.uniform(0.5, 3.0)))
        else:
            plot.path(points[0], [("L", p) for p in points[1:]])
        if rng.random() < 0.08:
            heading = math.atan2(b[1] - a[1], b[0] - a[0])
            plot.path(b, meander(b, heading, track * 4, rng.randrange(3, 9), rng.uniform(1, 3)))

    # a few small filled shapes: rounded rectangles written as regions, as some editors do pads
    for _ in range(int(area * SMALL_REGIONS_PER_MM2)):
        c = spot(3)
        w, h, r = rng.uniform(1, 4), rng.uniform(1, 4), rng.uniform(0.1, 0.5)
        outline = rounded_rect_loop((c[0] - w / 2, c[1] - h / 2, c[0] + w / 2, c[1] + h / 2), r)
        shape = outline if rng.random() < 0.5 else flattened(outline)
        plot.region(loop_points(shape)[0], shape)
    return apertures, plot


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("out_dir")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--boards", type=int, default=4)
    args = parser.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    for k in range(args.boards):
        rng = random.Random("%d/%d" % (args.seed, k))
        width, height = rng.uniform(60, 120), rng.uniform(45, 90)
        for side, layer in (("back", back_layer), ("front", front_layer)):
            apertures, plot = layer(rng, width, height)
            path = os.path.join(args.out_dir, "board%d-%s.gbr" % (k + 1, side))
            write_layer(path, "board %d %s" % (k + 1, side), apertures, plot)
            print("%s: %d bytes" % (path, os.path.getsize(path)))


if __name__ == "__main__":
    main()
