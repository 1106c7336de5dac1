#!/usr/bin/env python3
"""A panel of one RS-274X layer made by step and repeat, for the outline benchmarks.

    make_panel.py IN.gbr OUT.gbr NX [NY] [--gap MM] [--flat]

The layer's graphics (everything after its aperture list up to M02) are wrapped in one
%SRX<NX>Y<NY>I<dx>J<dy>*% block; the steps are the extent of the layer's coordinates plus the
gap (default 2 mm), so the copies lie side by side without touching. With --flat the copies are
written out one after the other instead, their X and Y moved by the steps: the same copper as a
board of NX x NY times the items, for readers that take no step and repeat (each copy starts
with dark polarity and linear interpolation; the layer's operations are expected to give both
coordinates where a copy begins, as KiCad writes them).
"""

import argparse
import re
import sys

COORD = re.compile(r"([XYIJ])(-?\d+)")
FORMAT = re.compile(r"%FS[LT]?[AI]?X(\d)(\d)Y(\d)(\d)\*%")
GRAPHICS = re.compile(r"^(D(\d+)\*|[XY]-?\d|G0?[123]X|G36|G37)")


def coordinate_extent(lines, decimals):
    """The box of the X and Y coordinates the operations reach, in the file's units."""
    x = y = 0
    xs, ys = [], []
    for line in lines:
        if line.startswith("%") or line.startswith("G04"):
            continue
        found = dict((k, int(v)) for k, v in COORD.findall(line) if k in "XY")
        if not found:
            continue
        x = found.get("X", x)
        y = found.get("Y", y)
        xs.append(x)
        ys.append(y)
    if not xs:
        raise SystemExit("no coordinates in the layer")
    scale = 10.0 ** -decimals
    return min(xs) * scale, min(ys) * scale, max(xs) * scale, max(ys) * scale


def moved(line, ox, oy):
    """The line with its X and Y coordinates moved by ox and oy (file units)."""
    if line.startswith("%") or line.startswith("G04"):
        return line

    def move(m):
        offset = ox if m.group(1) == "X" else oy if m.group(1) == "Y" else 0
        return m.group(1) + str(int(m.group(2)) + offset)

    return COORD.sub(move, line)


def flat_copies(graphics, nx, ny, dx, dy):
    """The graphics repeated nx x ny times, each copy moved by its steps (file units)."""
    out = []
    for j in range(ny):
        for i in range(nx):
            out += ["%LPD*%", "G01*"]
            out += [moved(line, i * dx, j * dy) for line in graphics]
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("target")
    parser.add_argument("nx", type=int)
    parser.add_argument("ny", type=int, nargs="?")
    parser.add_argument("--gap", type=float, default=2.0)
    parser.add_argument("--flat", action="store_true")
    args = parser.parse_args()
    nx = args.nx
    ny = args.ny if args.ny else nx
    if nx < 1 or ny < 1:
        raise SystemExit("the repeat counts must be at least 1")
    with open(args.source, encoding="ascii", errors="replace") as f:
        lines = f.read().splitlines()
    fmt = next((FORMAT.search(line) for line in lines if FORMAT.search(line)), None)
    if not fmt:
        raise SystemExit("no %FS coordinate format in the layer")
    decimals = int(fmt.group(2))
    xmin, ymin, xmax, ymax = coordinate_extent(lines, decimals)
    dx = xmax - xmin + args.gap
    dy = ymax - ymin + args.gap
    start = next((i for i, line in enumerate(lines) if GRAPHICS.match(line)
                  and (not line.startswith("D") or int(GRAPHICS.match(line).group(2) or 10) >= 10)),
                 None)
    end = next((i for i in range(len(lines) - 1, -1, -1) if lines[i].startswith("M02")), None)
    if start is None or end is None or end < start:
        raise SystemExit("no graphics block ending in M02 in the layer")
    if args.flat:
        unit = 10 ** decimals
        body = flat_copies(lines[start:end], nx, ny, round(dx * unit), round(dy * unit))
    else:
        body = (["%SRX{}Y{}I{:.4f}J{:.4f}*%".format(nx, ny, dx, dy)] + lines[start:end] +
                ["%SR*%"])
    panel = lines[:start] + body + lines[end:]
    with open(args.target, "w", encoding="ascii") as f:
        f.write("\n".join(panel) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
