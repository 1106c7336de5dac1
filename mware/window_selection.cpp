// The rubber-band window of the CAD view: what lies in the window joins the selection, or
// toggles its selection. Only the patterns whose boxes meet the window are looked at
// (pick_index); a grouping mask keeps out the layers masked elsewhere and, in the masked layer,
// the pens not marked 'm'.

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

// Wholly inside the window; with `covering`, a flash, text or circle also when the window lies
// on it.
bool in_window(const db_cad2::pattern_type& pattern, double xmin, double ymin, double xmax,
               double ymax, bool covering) {
    return pattern_inside_window(pattern, xmin, ymin, xmax, ymax) ||
           (covering && pattern.edges().empty() &&
            pattern_covers_window(pattern, xmin, ymin, xmax, ymax));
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

// The window marks say what the latest toggling window selected: every live pattern but the
// auxiliary figures loses its mark first.
void clear_window_marks(db_cad2& model) {
    for (db_cad2::board_type& board : model.boards())
        for (db_cad2::layer_type& layer : board.layers())
            for (db_cad2::pattern_type& pattern : layer.patterns())
                if (is_live(pattern.prop()) && pattern.prop().Kind() != kind_auxiliary)
                    pattern.prop().state &= ~psMarked;
}

} // namespace

bool mware_basis::SelectModelInWindow(db_cad2& model, double x1, double y1, double x2, double y2,
                                      window_mode mode) {
    const bool toggle = mode == window_mode::toggle;
    candidate_geoms.clear(); // the working list of the new hits
    if (toggle)
        clear_window_marks(model);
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
                    !in_window(pattern, xmin, ymin, xmax, ymax, toggle))
                    continue;
                if ((prop.state & psPicked) != 0) {
                    if (toggle)
                        prop.state &= ~psPicked; // the window takes it out of the selection
                    continue;
                }
                if (!mask_allows(board, layer, pattern))
                    continue;
                selected_geom entry =
                    handle_entry(board, layer, pattern, static_cast<std::int32_t>(position), -1);
                entry.group_number = prop.GroupNo();
                prop.state |= psPicked | psMarked;
                candidate_geoms.push_back(std::move(entry));
            }
        }
    }
    const bool added = !candidate_geoms.empty();
    if (!toggle) {
        selected_geoms.insert(selected_geoms.end(), candidate_geoms.begin(), candidate_geoms.end());
        candidate_geoms.clear();
        return added;
    }
    // The old selection after the new hits, without what the window took out.
    for (const selected_geom& entry : selected_geoms) {
        if ((entry.pattern->prop().state & psPicked) != 0) {
            candidate_geoms.push_back(entry);
        } else {
            entry.pattern->prop().state &= ~psMarked;
            unselected_geoms.push_back(entry);
        }
    }
    ClearSelectedGeoms();
    for (selected_geom& entry : candidate_geoms) {
        entry.pattern->prop().state |= psPicked | psMarked;
        selected_geoms.push_back(std::move(entry));
    }
    candidate_geoms.clear();
    return true;
}

bool mware_basis::SelectInWindow(double& x1, double& y1, double& x2, double& y2) {
    return SelectModelInWindow(CurrentModel(), x1, y1, x2, y2, window_mode::toggle);
}

bool mware_basis::SelectPatternsInRect(double x0, double y0, double x1, double y1) {
    return SelectModelInWindow(IsOtherModelCurrent() ? process_model : main_model, x0, y0, x1, y1,
                               window_mode::add);
}

} // namespace mware
