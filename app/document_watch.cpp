#include "app/document_watch.h"

#include "app/cad_view_panel.h"

#include <tuple>
#include <utility>

namespace {

std::vector<DocumentWatch::DrawnLayer> drawn_layers(const mware::TProp_Cad& props) {
    std::vector<DocumentWatch::DrawnLayer> drawn;
    for (const mware::Prop_Board& board : props.boards)
        for (const mware::Prop_Layer& layer : board.layer_props)
            drawn.push_back({board.handle, layer.handle, layer.visible, layer.on_top,
                             static_cast<int>(layer.line_color), static_cast<int>(layer.fill_color),
                             static_cast<int>(layer.clear_color),
                             static_cast<int>(layer.draw_style)});
    return drawn;
}

} // namespace

bool DocumentWatch::DrawnLayer::operator==(const DrawnLayer& other) const {
    return std::tie(board, layer, visible, on_top, line_color, fill_color, clear_color,
                    draw_style) == std::tie(other.board, other.layer, other.visible, other.on_top,
                                            other.line_color, other.fill_color, other.clear_color,
                                            other.draw_style);
}

DocumentWatch::DocumentWatch(TComponent& owner, CadViewPanel& view)
    : TComponent(&owner), view_(view), subscription_(view.Database().Subscribe(*this)) {
    drawn_ = drawn_layers(view.Database().Props());
}

void DocumentWatch::PropsChanged(const mware::TProp_Cad& props) {
    std::vector<DrawnLayer> now = drawn_layers(props);
    if (now == drawn_)
        return;
    drawn_ = std::move(now);
    // The redraw itself waits for the view's next paint; a command that redraws at once clears
    // the mark and no second redraw follows.
    view_.RedrawPending = true;
    if (view_.PlotBox1)
        view_.PlotBox1->Invalidate();
}
