#!/usr/bin/env python3
"""Layers of a few long items: RS-274X copper layers of one to eight items of thousands of steps.

    few_long_items.py OUT_DIR

A layer of fewer items than the outline command hands to helper threads, each item drawing
many elements (a region's steps, a chain of draws), as a board's curved microwave stubs or a
long meandering track are drawn. Each layer is written from its kind and size alone:

- region-N.gbr: one G36/G37 region of N steps, a wavy ring some 30 mm across;
- regions4-N-stroked.gbr: four such regions of N steps each, 14 mm across, each followed by its
  outline drawn with a round aperture, as board editors stroke a zone's outline;
- chain-N.gbr: one chain of N round draws, a spiral track 0.3 mm wide some 30 mm across;
  chain-N-tight.gbr: the same wound tight, across fewer bands.

The counts span the command's bound on an item's elements (1 023 and 1 024 steps) and go up to
8 192 steps.
"""

import argparse
import math
import os

FILE_UNITS = 1e6  # coordinates in nanometres: %FSLAX46Y46*% in millimetres
RING_RADIUS = 15.0  # mm
RING_WAVES = 12  # bumps around a region's ring
RING_WAVE_DEPTH = 1.5  # mm
SMALL_RADIUS = 7.0  # mm: the four regions' rings
SMALL_GAP = 2.0  # mm between the four regions
STROKE_WIDTH = 0.3048  # mm: the round aperture that draws the outlines and the chain
SPIRAL_START = 1.0  # mm: the chain's inner radius
SPIRAL_PITCH = 0.8  # mm between the chain's turns
SPIRAL_STEP = 0.12  # mm: length of one draw of the chain
TIGHT_PITCH = 0.35  # mm between a tight chain's turns: 0.05 mm between its tracks


def coord(value):
    return int(round(value * FILE_UNITS))


def header():
    return ["%FSLAX46Y46*%", "%MOMM*%", "%LPD*%", "G01*", f"%ADD10C,{STROKE_WIDTH:.6f}*%"]


def move(p):
    return f"X{coord(p[0])}Y{coord(p[1])}D02*"


def draw(p):
    return f"X{coord(p[0])}Y{coord(p[1])}D01*"


def wavy_ring(center, radius, steps):
    """The ring's vertices, closed: `steps` lines around a circle with RING_WAVES bumps."""
    depth = RING_WAVE_DEPTH * radius / RING_RADIUS
    points = []
    for k in range(steps):
        angle = 2 * math.pi * k / steps
        r = radius + depth * math.sin(RING_WAVES * angle)
        points.append((center[0] + r * math.cos(angle), center[1] + r * math.sin(angle)))
    return points + [points[0]]


def region(points):
    return ["G36*", move(points[0])] + [draw(p) for p in points[1:]] + ["G37*"]


def stroke(points):
    return ["D10*", move(points[0])] + [draw(p) for p in points[1:]]


def one_region(steps):
    return region(wavy_ring((20.0, 20.0), RING_RADIUS, steps))


def four_regions_stroked(steps):
    lines = []
    pitch = 2 * (SMALL_RADIUS + RING_WAVE_DEPTH) + SMALL_GAP
    for i in range(2):
        for j in range(2):
            ring = wavy_ring((10.0 + i * pitch, 10.0 + j * pitch), SMALL_RADIUS, steps)
            lines += region(ring) + stroke(ring)
    return lines


def spiral_chain(steps, pitch=SPIRAL_PITCH):
    """An Archimedean spiral of `steps` draws of about SPIRAL_STEP mm each, `pitch` mm apart."""
    points = []
    angle = 0.0
    for _ in range(steps + 1):
        r = SPIRAL_START + pitch * angle / (2 * math.pi)
        points.append((20.0 + r * math.cos(angle), 20.0 + r * math.sin(angle)))
        angle += SPIRAL_STEP / r
    return stroke(points)


def tight_chain(steps):
    """The spiral wound as tight as its track allows: the same draws in few bands."""
    return spiral_chain(steps, TIGHT_PITCH)


LAYERS = [("region-1023", one_region, 1023), ("region-1024", one_region, 1024),
          ("region-8192", one_region, 8192), ("regions4-256-stroked", four_regions_stroked, 256),
          ("regions4-1024-stroked", four_regions_stroked, 1024),
          ("regions4-4096-stroked", four_regions_stroked, 4096), ("chain-256", spiral_chain, 256),
          ("chain-512", spiral_chain, 512), ("chain-1024", spiral_chain, 1024),
          ("chain-2048", spiral_chain, 2048), ("chain-4096", spiral_chain, 4096),
          ("chain-1024-tight", tight_chain, 1024), ("chain-2048-tight", tight_chain, 2048)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_dir")
    args = parser.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    for name, make, steps in LAYERS:
        with open(os.path.join(args.out_dir, name + ".gbr"), "w", encoding="ascii") as out:
            out.write("\n".join(header() + make(steps) + ["M02*"]) + "\n")


if __name__ == "__main__":
    main()
