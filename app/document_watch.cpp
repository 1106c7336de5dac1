#include "app/document_watch.h"

#include "app/main_window.h"

#include <QTimer>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

using BoardLayer = std::pair<int, int>;

std::vector<BoardLayer> sorted_unique(std::vector<BoardLayer> nodes) {
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    return nodes;
}

// The (board, layer) handles of every listed board (layer 0) and layer, in order, repeats
// removed as the tree removes them.
std::vector<BoardLayer> listed_nodes(const mware::TProp_Cad& props) {
    std::vector<BoardLayer> nodes;
    for (const mware::Prop_Board& board : props.boards) {
        nodes.emplace_back(board.handle, 0);
        for (const mware::Prop_Layer& layer : board.layer_props)
            nodes.emplace_back(board.handle, layer.handle);
    }
    return sorted_unique(std::move(nodes));
}

// The same handles of the nodes the tree shows, the root left out.
std::vector<BoardLayer> shown_nodes(const TForm1& form) {
    std::vector<BoardLayer> nodes;
    for (const auto& record : form.treeRecords)
        if (record->boardHandle != 0)
            nodes.emplace_back(record->boardHandle, record->layerHandle);
    return sorted_unique(std::move(nodes));
}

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

DocumentWatch::DocumentWatch(TForm1& form)
    : TComponent(&form), form_(form), subscription_(form.CadBasis.Subscribe(*this)) {
    drawn_ = drawn_layers(form.CadBasis.Props());
}

void DocumentWatch::PropsChanged(const mware::TProp_Cad& props) {
    FollowTree(props);
    FollowView(props);
}

void DocumentWatch::FollowTree(const mware::TProp_Cad& props) {
    if (!form_.TreeView1)
        return;
    form_.TreeView1->Invalidate();
    if (rebuild_queued_ || listed_nodes(props) == shown_nodes(form_))
        return;
    // Rebuilt once the change has ended: a command or an import changing the document many
    // times in a row rebuilds it once, and the rebuild (which writes the template names back)
    // never runs inside the change that asked for it.
    rebuild_queued_ = true;
    QTimer::singleShot(0, &context_, [this] {
        rebuild_queued_ = false;
        if (listed_nodes(form_.CadBasis.Props()) != shown_nodes(form_))
            form_.RebuildLayerTree();
    });
}

void DocumentWatch::FollowView(const mware::TProp_Cad& props) {
    std::vector<DrawnLayer> now = drawn_layers(props);
    if (now == drawn_)
        return;
    drawn_ = std::move(now);
    // The redraw itself waits for the view's next paint; a command that redraws at once clears
    // the mark and no second redraw follows.
    form_.RedrawPending = true;
    if (form_.PlotBox1)
        form_.PlotBox1->Invalidate();
}
