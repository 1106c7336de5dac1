// Changing what is selected: the selected text read and replaced, and the property command
// that moves the selected geometry to another layer with another pen. Each change deletes the
// selected patterns and registers their successors, inside the caller's undo step.

#include "mware/figure_reference.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/pattern_splitting.h"
#include "mware/pattern_successors.h"

namespace mware {

namespace {

using pattern_type = db_cad2::pattern_type;

constexpr int kind_text = 7;
constexpr int kind_flash_with_pen = 2;

} // namespace

bool mware_basis::GetSelectedTextInfo(int& board_handle, int& layer_handle, int& pattern_id,
                                      int& style) const {
    if (selected_geoms.empty())
        return false;
    board_handle = layer_handle = pattern_id = 0;
    const selected_geom& entry = selected_geoms.front();
    if (entry.pattern->prop().Kind() != kind_text)
        return false;
    board_handle = entry.board_handle;
    layer_handle = entry.layer_handle;
    pattern_id = static_cast<int>(entry.pattern->prop().Id());
    double x = 0, y = 0, angle = 0;
    int found_style = -1;
    if (get_figure_reference(entry.pattern->figure(), x, y, angle, found_style) != figure_text)
        return false;
    style = found_style;
    return true;
}

bool mware_basis::GetSelectedText(TTextObject& text) const {
    return !selected_geoms.empty() && GetTextObject(selected_geoms.front().pattern->figure(), text);
}

void mware_basis::ReplaceSelectedText(const TTextObject& text, TProp_Cad& props) {
    if (selected_geoms.empty())
        return;
    const int board_handle = selected_geoms.front().board_handle;
    const int layer_handle = selected_geoms.front().layer_handle;
    DeleteListedGeoms(false);
    AddTextObject(board_handle, layer_handle, text, props);
    ClearSelectedGeoms();
    RefreshSnapshot(props);
}

bool mware_basis::MoveSelectedToLayer(int& board_handle, int& layer_handle, int& pen_index,
                                      TProp_Cad& props) {
    std::list<pattern_type> moved;
    // Texts, auxiliary figures and flashes of their own shape have no form on another pen:
    // they stay where they are and out of the deletion, so nothing disappears.
    std::vector<selected_geom> staying, leaving;
    for (const selected_geom& entry : selected_geoms) {
        const pattern_type& source = *entry.pattern;
        const Prop_Pattern& state = source.prop();
        bool made = false;
        if (!source.edges().empty() && entry.element_index == -1) {
            made = outline_successor(source, pen_index, moved);
        } else if (!source.edges().empty()) {
            if (state.IsClosed() && state.IsFilled())
                made = true; // not cut; the deletion passes it over too
            else
                made = copy_pattern_segments(
                    source, {static_cast<std::uint32_t>(entry.element_index)}, pen_index, moved);
        } else if (state.Kind() == kind_flash_with_pen) {
            made = flash_successor(source, pen_index, moved);
        }
        (made ? leaving : staying).push_back(entry);
    }
    if (moved.empty())
        return false;
    selected_geoms.swap(leaving);
    DeleteListedGeoms(false);
    RegisterLayerPatterns(board_handle, layer_handle, moved, false);
    NumberLayerRegions(board_handle, layer_handle);
    ClearSelectedGeoms();
    RefreshSnapshot(props);
    return true;
}

} // namespace mware
