#pragma once

// The areas flashes cover, traced once a drawing for each pen and turn and moved to each
// flash's point. A board flashes the same few pads thousands of times; tracing a pad's outline
// (its arcs at about a chord a pixel) again for every flash cost a tenth of a filled frame. A
// flash's area is its pen's area turned and moved, and the tracing depends on the view's scale
// alone, so the moved copy is the trace of the flash itself but for rounding far below a pixel.

#include <QPointF>
#include <cstdint>
#include <unordered_map>

#include "app/view_figure_paths.h"

namespace view {

class FlashShapes {
public:
    // For drawings through the view transform t, which must outlive the shapes.
    explicit FlashShapes(const trsm2& t);

    // Appends to loops the area TraceCoveredArea gives the flash with pen, in view pixels.
    void Trace(const usrcl::geometric::flush2<double>& flash, const pen_figure& pen, Loops& loops);

private:
    struct Key {
        const pen_figure* pen;
        double angle;
        bool operator==(const Key& other) const { return pen == other.pen && angle == other.angle; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    // The pen's area turned by angle about the document's origin, in view pixels.
    const Loops& Shape(const pen_figure& pen, double angle);

    const trsm2& t_;
    // Where the document's origin lies in the view: the shapes are traced about it.
    QPointF origin_;
    std::unordered_map<Key, Loops, KeyHash> shapes_;
};

} // namespace view
