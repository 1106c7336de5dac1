/*
 * Boxes lines by their extent and keeps those boxes in a tree whose entries carry positions in the
 * caller's vector. Tree and vector have to grow together, so new lines go in through append. The
 * vector is held by reference and must outlive the results object.
 */
#include "mware/narrow_line_work.h"

#include <algorithm>
#include <cmath>

namespace mware {

using cutils::TutilsLine;

TutilsLine narrow_line_box(const TutilsLine& line) {
    const cutils::TutilsVertex &a = line.points[0], &b = line.points[1];
    if (line.radius != 0) {
        // A negative radius would swap the low and high corners of the box, so its sign is
        // dropped.
        const double r = std::fabs(line.radius);
        return TutilsLine(a.x - r, a.y - r, a.x + r, a.y + r);
    }
    return TutilsLine(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                      std::max(a.y, b.y));
}

TNarrowLineResults::TNarrowLineResults(std::vector<TutilsLine>& lines) : lines_(lines) {
    std::vector<edge_boxes::entry> entries;
    for (std::size_t k = 0; k < lines_.size(); ++k)
        entries.emplace_back(narrow_tree_box(narrow_line_box(lines_[k]), 0.0),
                             static_cast<unsigned>(k));
    tree_ = edge_boxes::tree(entries.begin(), entries.end());
}

void TNarrowLineResults::append(const TutilsLine& line) {
    // The size before the push is the index the line is about to get.
    tree_.insert(edge_boxes::entry(narrow_tree_box(narrow_line_box(line), 0.0),
                                   static_cast<unsigned>(lines_.size())));
    lines_.push_back(line);
}

void TNarrowLineResults::near(const TutilsLine& box, double grow,
                              std::vector<unsigned>& out) const {
    edge_boxes::meeting(tree_, narrow_tree_box(box, grow), out);
}

bool IsShortNarrowContour(const TNarrowContours& layer, int contour, const TNarrowTool& tool) {
    const int kind = layer.kinds[contour];
    const TutilsLine& source = layer.source_segments[contour];
    const bool straight_stroke = kind == kNarrowStrokeLine || kind == kNarrowSingleLine;
    // With a diameter of 0.2, a stroke of length 0.09 is short and one of exactly 0.1 is not.
    return straight_stroke && source.radius == 0 && source.length < tool.diameter / 2;
}

} // namespace mware
