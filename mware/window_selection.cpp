// The rubber-band window of the CAD view on a given model: what lies in the window toggles its
// selection. Only the patterns whose boxes meet the window are looked at (pick_index).

#include "mware/hit_tests.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include <algorithm>

namespace mware {

namespace {

// Pick modes of a layer while a grouping mask is set.
enum : std::int32_t { mask_elsewhere = 1, mask_here = 2 };
constexpr int kind_auxiliary = 6;

bool layer_is_taken(const Prop_Layer& layer) {
    return is_live(layer) && layer.visible && layer.pick_mode != mask_elsewhere;
}

bool in_window(const db_cad2::pattern_type& pattern, double xmin, double ymin, double xmax,
               double ymax) {
    return pattern_inside_window(pattern, xmin, ymin, xmax, ymax) ||
           (pattern.edges().empty() && pattern_covers_window(pattern, xmin, ymin, xmax, ymax));
}

// Whether the grouping mask lets the pattern be picked on its layer.
bool mask_allows(const db_cad2::board_type& board, const db_cad2::layer_type& layer,
                 const db_cad2::pattern_type& pattern) {
    if (layer.prop().pick_mode != mask_here)
        return true;
    if (pattern.without_pen())
        return false;
    const std::vector<char>& marks = board.prop().pen_marks;
    return pattern.pen_index() < marks.size() && marks[pattern.pen_index()] == 'm';
}

const figure_type* board_pen(const db_cad2::board_type& board, std::uint32_t index) {
    const pens_type& pens = board.pens();
    return index < pens.size() ? &pens[index].figure() : nullptr;
}

} // namespace

bool mware_basis::SelectModelInWindow(db_cad2& model, double x1, double y1, double x2, double y2) {
    candidate_geoms.clear();
    const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
    const double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
    std::vector<std::uint32_t> positions;
    for (db_cad2::board_type& board : model.boards()) {
        if (!is_live(board.prop()))
            continue;
        for (db_cad2::layer_type& layer : board.layers()) {
            if (!layer_is_taken(layer.prop()))
                continue;
            pick_boxes.meeting_window(layer, xmin, ymin, xmax, ymax, positions);
            for (std::uint32_t position : positions) {
                db_cad2::pattern_type& pattern = layer.patterns()[position];
                Prop_Pattern& prop = pattern.prop();
                if (!is_live(prop) || prop.Kind() == kind_auxiliary ||
                    !in_window(pattern, xmin, ymin, xmax, ymax))
                    continue;
                if ((prop.state & psPicked) != 0) {
                    prop.state &= ~psPicked; // the window takes it out of the selection
                    continue;
                }
                if (!mask_allows(board, layer, pattern))
                    continue;
                selected_geom entry;
                entry.position = static_cast<std::int32_t>(position);
                entry.layer = &layer;
                entry.pattern = &pattern;
                entry.kind = 0;
                entry.board_handle = board.prop().handle;
                entry.layer_handle = layer.prop().handle;
                entry.pattern_handle = static_cast<std::int32_t>(prop.Id());
                entry.group_number = prop.GroupNo();
                if (!pattern.without_pen()) {
                    entry.pen_index = static_cast<std::int32_t>(pattern.pen_index());
                    entry.pen = board_pen(std::as_const(board), pattern.pen_index());
                }
                prop.state |= psPicked;
                candidate_geoms.push_back(std::move(entry));
            }
        }
    }
    for (const selected_geom& entry : selected_geoms) {
        if ((entry.pattern->prop().state & psPicked) != 0)
            candidate_geoms.push_back(entry);
        else
            unselected_geoms.push_back(entry);
    }
    ClearSelectedGeoms();
    for (selected_geom& entry : candidate_geoms) {
        entry.pattern->prop().state |= psPicked;
        selected_geoms.push_back(std::move(entry));
    }
    candidate_geoms.clear();
    return true;
}

} // namespace mware
