#include "mware/aperture_pens.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/pattern_caches.h"
#include "mware/prop_cad_queries.h"

namespace mware {

namespace {

// Counts a layer's pattern records, its live patterns and their elements into its properties.
void count_layer(db_cad2::layer_type& layer) {
    std::int32_t live = 0, elements = 0;
    for (const db_cad2::pattern_type& pattern : layer.patterns()) {
        if (!is_live(pattern.prop()))
            continue;
        ++live;
        elements += element_count_of(pattern);
    }
    Prop_Layer& prop = layer.prop();
    prop.pattern_count = static_cast<std::int32_t>(layer.patterns().size());
    prop.live_pattern_count = live;
    prop.element_count = elements;
}

// The pens of an aperture table, with one pen more after them: a round pen of radius 0 at the
// origin.
pens_type rebuilt_pens(const Prop_Board& entry) {
    pens_type pens;
    std::vector<cutils::TAperture> apertures = entry.apertures;
    apertures_to_pens(pens, apertures, entry.gerber_param.inch ? inch_pen_factor : 1.0);
    using point = usrcl::geometric::point2<double>;
    pens.emplace_back(usrcl::geometric::circle2<double>(point(0, 0), 0.0, true, false), Prop_Pen());
    return pens;
}

void apply_layer(db_cad2::layer_type& layer, const Prop_Layer& entry) {
    Prop_Layer& prop = layer.prop();
    prop.name = entry.name;
    prop.line_color = entry.line_color;
    prop.fill_color = entry.fill_color;
    prop.clear_color = entry.clear_color;
    prop.visible = entry.visible;
    prop.on_top = entry.on_top;
    prop.layer_type = entry.layer_type;
    prop.draw_style = entry.draw_style;
    prop.gerber_out = entry.gerber_out;
}

} // namespace

void mware_basis::FillSnapshot(TProp_Cad& props) {
    // Each entry is assigned over the one the snapshot held before, not made anew: the
    // assignment reuses the storage of its aperture table and layer entries, which a copy
    // allocates entry by entry, and an import refreshes the snapshot after every layer it fills.
    // The layers' counts read every pattern's outline: those left stale (a layer just filled)
    // are refreshed together first.
    RefreshStalePatternCaches(main_model);
    std::size_t count = 0;
    for (db_cad2::board_type& board : main_model.boards()) {
        if (!is_live(board.prop()))
            continue;
        if (count == props.boards.size())
            props.boards.emplace_back();
        Prop_Board& entry = props.boards[count++];
        entry = board.prop();
        entry.layer_props.clear();
        std::int32_t patterns = 0, elements = 0;
        for (db_cad2::layer_type& layer : board.layers()) {
            if (!is_live(layer.prop()))
                continue;
            count_layer(layer);
            entry.layer_props.push_back(layer.prop());
            patterns += layer.prop().pattern_count;
            elements += layer.prop().element_count;
        }
        entry.pattern_total = patterns;
        entry.element_total = elements;
    }
    props.boards.resize(count);
    GetUndoRedoPositions(props.undo_position, props.redo_position);
}

void mware_basis::WriteBack(TProp_Cad& props) {
    bool pens_rebuilt = false;
    // The board's own fields are applied once per board: an aperture table copied once for each
    // of its layers was most of what an import's commit cost.
    const auto apply_board = [&](Prop_Board& prop, Prop_Board& entry, pens_type& board_pens) {
        prop.gerber_param = entry.gerber_param;
        prop.name = entry.name;
        for (TCadFolder& folder : templates) {
            if (folder.id == prop.board_type)
                folder.gerber = prop.gerber_param;
        }
        prop.apertures = entry.apertures;
        if (entry.apertures_changed) {
            pens_type pens = rebuilt_pens(entry);
            board_pens.swap(pens); // marks every pattern's outline stale
            entry.apertures_changed = false;
            pens_rebuilt = true;
        }
    };
    for (Prop_Board& entry : props.boards) {
        if (entry.layer_props.empty())
            continue; // the board's fields travel with its layer entries
        for (db_cad2::board_type& board : main_model.boards()) {
            if (board.prop().handle != entry.handle)
                continue;
            apply_board(board.prop(), entry, board.pens());
            for (const Prop_Layer& layer_entry : entry.layer_props)
                for (db_cad2::layer_type& layer : board.layers())
                    if (layer.prop().handle == layer_entry.handle)
                        apply_layer(layer, layer_entry);
        }
    }
    if (pens_rebuilt)
        GetUndoRedoPositions(props.undo_position, props.redo_position);
}

void mware_basis::CollectProps(TProp_Cad& props) {
    FillSnapshot(props);
    // Another snapshot is only a reading of the document: the database's own one keeps what
    // its callers put into it, and nothing is told.
    if (&props == &props_)
        notices_.Notify(props_);
}

void mware_basis::ApplyProps(TProp_Cad& props) {
    WriteBack(props);
    if (&props != &props_)
        FillSnapshot(props_);
    notices_.Notify(props_);
}

void mware_basis::CommitProps() {
    WriteBack(props_);
    FillSnapshot(props_);
    notices_.Notify(props_);
}

void mware_basis::EditProps(const std::function<void(TProp_Cad&)>& edit) {
    edit(props_);
    CommitProps();
}

void mware_basis::SetLayerVisible(int board_handle, int layer_handle, bool visible) {
    EditProps([&](TProp_Cad& props) {
        SetPropLayerVisible(props, board_handle, layer_handle, visible);
    });
}

void mware_basis::SetAllLayersVisible(bool visible) {
    EditProps([&](TProp_Cad& props) { SetAllPropLayersVisible(props, visible); });
}

void mware_basis::GiveLayerPriority(int board_handle, int layer_handle) {
    EditProps([&](TProp_Cad& props) { GivePropLayerPriority(props, board_handle, layer_handle); });
}

void mware_basis::ReplaceProps(const TProp_Cad& props) {
    EditProps([&](TProp_Cad& own) {
        own.boards = props.boards;
        own.list_a = props.list_a;
        own.list_b = props.list_b;
    });
}

void mware_basis::FollowUndoPositions() {
    int undo = -1, redo = -1;
    GetUndoRedoPositions(undo, redo);
    if (undo == props_.undo_position && redo == props_.redo_position)
        return;
    props_.undo_position = undo;
    props_.redo_position = redo;
    notices_.Notify(props_);
}

} // namespace mware
