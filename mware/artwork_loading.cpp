#include "mware/artwork_loading.h"

#include "mware/aperture_pens.h"
#include "mware/board_building.h"
#include "mware/board_handles.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include <algorithm>
#include <unordered_map>

namespace mware {

namespace {

using cutils::TComposite2Prim;

// The clear region code -> code of the dark region around it; the last pair of a code wins.
using region_links = std::unordered_map<long, long>;

region_links link_regions(const std::vector<std::pair<int, int>>& pairs) {
    region_links links;
    links.reserve(pairs.size());
    for (const std::pair<int, int>& pair : pairs)
        links[pair.first] = pair.second;
    return links;
}

// Group number of a closed or open chain: its own region code when dark, the code of the dark
// region enclosing it when clear (0 when none is known).
std::uint16_t region_group(const TComposite2Prim& prim, bool clear, const region_links& links) {
    if (!clear)
        return static_cast<std::uint16_t>(prim.number() & 0xFFFF);
    const auto link = links.find(prim.number());
    return link == links.end() ? 0 : static_cast<std::uint16_t>(link->second & 0xFFFF);
}

void set_shape_bits(Prop_Pattern& prop, bool closed, bool filled) {
    if (closed)
        prop.state |= psClosed;
    if (filled)
        prop.state |= psFilled;
}

// One figure as a pattern; false for a kind a layer cannot hold.
bool convert_figure(const cutils::TComposite2Triple& item, const region_links& links, int text_font,
                    patterns_type& out) {
    const TComposite2Prim& prim = item.third;
    const bool clear = item.second;
    Prop_Pattern prop = reset_pattern_props();
    if (clear)
        prop.state &= ~psPositive;
    switch (prim.kind()) {
    case TComposite2Prim::kFlash:
        prop.SetKind(psKindFlash);
        out.push_back(loaded_pattern(db_cad2::figure_type(prim.flash()), item.first, prop));
        return true;
    case TComposite2Prim::kCircle:
        prop.SetKind(psKindCircle);
        out.push_back(loaded_pattern(db_cad2::figure_type(prim.circle()), item.first, prop));
        return true;
    case TComposite2Prim::kChain:
        set_shape_bits(prop, prim.chain().closed, prim.chain().filled);
        prop.SetKind(psKindChain);
        prop.group_no = region_group(prim, clear, links);
        out.push_back(loaded_pattern(db_cad2::figure_type(prim.chain()), item.first, prop));
        return true;
    case TComposite2Prim::kPolygon:
        set_shape_bits(prop, prim.polygon().closed, prim.polygon().filled);
        prop.SetKind(psKindPolygon);
        prop.group_no = region_group(prim, clear, links);
        out.push_back(loaded_pattern(db_cad2::figure_type(prim.polygon()), item.first, prop));
        return true;
    case TComposite2Prim::kText:
        prop.SetKind(psKindText);
        if (prim.text().style() == -1) {
            // A text without a font of its own takes the one the user chose, drawn without pen.
            TComposite2Prim::text_type text = prim.text();
            text.style() = text_font;
            out.push_back(db_cad2::pattern_type(db_cad2::figure_type(text), prop));
        } else {
            out.push_back(loaded_pattern(db_cad2::figure_type(prim.text()), item.first, prop));
        }
        return true;
    default:
        return false;
    }
}

// Names the new layer after its list; a name the board already had gets "_" and the next
// number of the name sequence for each layer that had it.
std::string new_layer_name(const std::string& list_name, const std::vector<std::string>& held,
                           int& name_sequence) {
    std::string name = list_name;
    for (const std::string& existing : held) {
        if (existing == list_name)
            name = list_name + "_" + std::to_string(name_sequence++);
    }
    return name;
}

db_cad2::board_type* find_board(db_cad2& model, int board_handle) {
    for (db_cad2::board_type& board : model.boards()) {
        if (board.prop().handle == board_handle)
            return &board;
    }
    return nullptr;
}

} // namespace

Prop_Pattern reset_pattern_props() {
    Prop_Pattern prop;
    prop.id = 0;
    prop.group_no = 0;
    prop.paste_no = 0;
    prop.state = psPositive | psMarked;
    return prop;
}

db_cad2::pattern_type loaded_pattern(db_cad2::figure_type figure, int pen_index,
                                     const Prop_Pattern& prop, std::int32_t story) {
    if (pen_index < 0)
        return db_cad2::pattern_type(std::move(figure), prop);
    return db_cad2::pattern_type(story, std::move(figure), static_cast<std::uint32_t>(pen_index),
                                 prop);
}

void insert_board_props(TProp_Cad& snapshot, Prop_Board& board) {
    std::int32_t largest = 0;
    for (const Prop_Board& b : snapshot.boards)
        largest = std::max(largest, b.handle);
    board.handle = largest + 1;
    std::vector<Prop_Board> boards;
    boards.reserve(snapshot.boards.size() + 1);
    boards.push_back(board);
    for (Prop_Board& b : snapshot.boards)
        boards.push_back(std::move(b));
    snapshot.boards.swap(boards);
}

bool append_patterns_to_layer(int board_handle, int layer_handle, db_cad2& model,
                              patterns_type& patterns) {
    if (patterns.empty())
        return false;
    for (db_cad2::board_type& board : model.boards()) {
        if (board.prop().handle != board_handle)
            continue;
        for (db_cad2::layer_type& layer : board.layers()) {
            if (layer.prop().handle != layer_handle)
                continue;
            for (db_cad2::pattern_type& pattern : patterns)
                layer.prop().AssignPatternId(pattern.prop());
            layer.patterns().swap(patterns);
            layer.prop().pattern_count = static_cast<std::int32_t>(layer.patterns().size());
            // A second layer of the same handles would receive the first one's old patterns.
            return true;
        }
    }
    return false;
}

bool mware_basis::AddArtworkBoard(const std::vector<cutils::TAperture>& apertures,
                                  const cutils::TGerber274Param& param,
                                  const cutils::macro_table& macros, const std::string& name,
                                  int board_type, TProp_Cad& props, int& new_handle) {
    PurgeUndoneObjects();
    TProp_Cad snapshot = props;

    pens_type pens;
    std::vector<cutils::TAperture> working = apertures;
    apertures_to_pens(pens, working, param.inch ? inch_pen_factor : 1.0);

    Prop_Board board_props(name);
    reset_board_props(board_props);
    board_props.gerber_param = param;
    board_props.apertures = apertures;
    board_props.macro_apertures = macros;
    board_props.board_type = board_type;
    insert_board_props(snapshot, board_props);
    keep_board_handle_unique(main_model, board_props, snapshot.boards.front());
    new_handle = board_props.handle;

    boards_type boards;
    boards.reserve(main_model.boards().size() + 1);
    boards.push_back(make_board(layers_type(), pens, board_props));
    for (db_cad2::board_type& board : main_model.boards())
        boards.push_back(std::move(board));
    main_model.boards().swap(boards);

    props = std::move(snapshot);
    if (undo_recording) {
        RecordUndoUnit(undo_added, new_handle, 0, {});
        GetUndoRedoPositions(props.undo_position, props.redo_position);
    }
    return true;
}

bool mware_basis::LoadArtworkLayers(const std::vector<cutils::TGeometricDatasComposite>& lists,
                                    const std::vector<std::pair<int, int>>& region_pairs,
                                    int board_handle, TProp_Cad& props,
                                    const load_progress_callback& progress) {
    if (find_board(main_model, board_handle) == nullptr)
        return false;
    PurgeUndoneObjects();
    if (!report_progress(progress, progress_texts.loading, 0))
        return false;

    std::vector<std::string> held;
    for (const db_cad2::layer_type& layer : find_board(main_model, board_handle)->layers()) {
        if (is_live(layer.prop()))
            held.push_back(layer.prop().name);
    }
    const region_links links = link_regions(region_pairs);
    std::list<lb_patsv> loaded;
    for (const cutils::TGeometricDatasComposite& list : lists) {
        if (list.figures.empty())
            continue;
        lb_patsv entry;
        entry.board_handle = board_handle;
        AddLayerToBoard(board_handle, new_layer_name(list.name, held, name_sequence),
                        entry.layer_handle, props);
        entry.patterns.reserve(list.figures.size());
        loaded.push_back(std::move(entry));
        list_progress counter(progress, list.figures.size());
        for (const cutils::TComposite2Triple& item : list.figures) {
            if (!counter.count_item() ||
                !convert_figure(item, links, text_font_number, loaded.back().patterns)) {
                DiscardLoadedLayers(loaded, props);
                return false;
            }
        }
    }
    for (lb_patsv& entry : loaded)
        append_patterns_to_layer(entry.board_handle, entry.layer_handle, main_model,
                                 entry.patterns);
    if (!loaded.empty())
        NumberLayerRegions(loaded.front().board_handle, loaded.front().layer_handle);
    CollectProps(props);
    report_progress(progress, progress_texts.finished, 100);
    return true;
}

// The layers a failed load created are marked deleted, so the document looks as it did; their
// add units stay in the open step and turn nothing back to life.
void mware_basis::DiscardLoadedLayers(const std::list<lb_patsv>& loaded, TProp_Cad& props) {
    for (const lb_patsv& entry : loaded) {
        if (auto found = find_layer(main_model, entry.board_handle, entry.layer_handle))
            found.layer->prop().deleted = true;
    }
    CollectProps(props);
}

} // namespace mware
