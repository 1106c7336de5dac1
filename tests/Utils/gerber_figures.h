/*
 * Turns each figure into one structure with a single path, a flash giving one vertex and a chain
 * one vertex per arc, and keeps a layer's figures in order.
 */
#pragma once

// Converted Gerber figures back into the exchange paths the writer takes.

#include "Utils/gerber274x.h"

#include <vector>

namespace gerber_test {

inline cutils::TGeomStructure1 path_of(const cutils::TComposite2Triple& d) {
    cutils::TutilsPath path;
    const cutils::TComposite2Prim& prim = d.third;
    // The two flags have opposite senses: a figure whose second is true gives a path with positive
    // false.
    path.positive = !d.second;
    if (prim.kind() == cutils::TComposite2Prim::kFlash) {
        path.kind = 2;
        path.vertices.emplace_back(prim.flash().point.x(), prim.flash().point.y());
    } else {
        path.closed = prim.chain().closed;
        path.filled = prim.chain().filled;
        // Only the fill decides the kind: a closed, unfilled chain gets 5 like an open one, and
        // closed alone tells them apart.
        path.kind = path.filled ? 12 : 5;
        for (const auto& a : prim.chain().arcs) {
            // A radius of exactly 0.0 marks a corner, whose position is the arc's centre; any
            // other radius, however small, is passed on as an arc with its angles.
            if (a.radius == 0.0)
                path.vertices.emplace_back(a.center.x(), a.center.y());
            else
                path.vertices.emplace_back(a.center.x(), a.center.y(), a.radius, a.angle0(),
                                           a.angle1());
        }
    }
    return cutils::TGeomStructure1(d.first, false, path);
}

inline std::vector<cutils::TGeomStructure1>
paths_of(const cutils::TGeometricDatasComposite& layer) {
    std::vector<cutils::TGeomStructure1> out;
    for (const auto& d : layer.figures)
        out.push_back(path_of(d));
    return out;
}

} // namespace gerber_test
