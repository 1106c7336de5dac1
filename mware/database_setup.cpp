/*
 * Brings the database to a fresh document whose boards are built from templates. InitDatabase adds
 * the given templates and sets up colours, texts and counters; ResetDocument starts over with the
 * templates already held. Both empty the models, call BuildBoardsFromTemplates, clear the undo
 * buffer and only then collect the snapshots, which therefore show the new boards and an empty
 * history.
 */
#include "mware/aperture_pens.h"
#include "mware/board_building.h"
#include "mware/mware_basis.h"

#include "platform/system_info.h"

namespace mware {

namespace {

// Colours handed in turn to layers added later: lime, blue, sky blue, green, purple, olive,
// money green, teal.
const TColor new_layer_palette[] = {0x00FF00, 0xFF0000, 0xF0CAA6, 0x008000,
                                    0x800080, 0x008080, 0xC0DCC0, 0x808000};
// Red, orange, yellow, green, blue, navy, purple.
const TColor rainbow_palette[] = {0x0000FF, 0x0088FF, 0x00FFFF, 0x008000,
                                  0xFF0000, 0x800000, 0x800080};

// A template as the database keeps it: id, name, Gerber parameters, apertures, and per layer
// id, name and colours; handles come from the next build.
TCadFolder template_copy(const TCadFolder& given) {
    TCadFolder made(given.id, given.name);
    made.gerber = given.gerber;
    made.apertures = given.apertures;
    for (const TCadLayer& layer : given.layers) {
        TCadLayer l(layer.id, layer.name);
        l.color1 = layer.color1;
        l.color2 = layer.color2;
        l.color3 = layer.color3;
        made.layers.push_back(l);
    }
    return made;
}

} // namespace

void mware_basis::InitDatabase(TProp_Cad& props, std::vector<TCadFolder>& given,
                               const std::string& /*folder*/, int& result) {
    // The overload below does the work; result is 0 whenever this returns, so a failure can show
    // only as an exception.
    InitDatabase(props, given, platform::GetUserPrimaryLangID());
    result = 0;
}

void mware_basis::InitDatabase(TProp_Cad& props, std::vector<TCadFolder>& given,
                               int primary_language) {
    EmptyModels();
    for (const TCadFolder& folder : given)
        templates.push_back(template_copy(folder));
    new_layer_colors.assign(std::begin(new_layer_palette), std::end(new_layer_palette));
    name_sequence = 1;
    next_new_layer_color = 0;
    current_model = 0;
    preview_source = false;
    rainbow_top = false;
    rainbow_bottom = false;
    rainbow_colors.insert(rainbow_colors.end(), std::begin(rainbow_palette),
                          std::end(rainbow_palette));
    GetUndoRedoPositions(props.undo_position, props.redo_position);
    progress_texts = load_progress_texts(primary_language);
    const std::vector<std::string> table = database_labels(primary_language);
    labels.insert(labels.end(), table.begin(), table.end());
    ResetPaperList();
    operation_counter = 0;
    BuildBoardsFromTemplates(props);
    // Copied back only after the build, because the build writes the new board and layer handles
    // into the templates and the caller's list has to carry them too.
    given = templates;
    ClearUndoBuffer();
    point_line_shown = false;
    reset_stale_stamps = true;
    // The database's own snapshot and its listeners start with the new document too.
    CollectProps(props);
    // CollectProps notifies the listeners only for the database's own snapshot, so they are told
    // once whether or not the caller passed that one.
    if (&props != &props_)
        CollectProps(props_);
}

// Only the list changes here; the boards in the document stay as they are until the next build.
void mware_basis::SetTemplates(const std::vector<TCadFolder>& given) {
    templates = given;
}

void mware_basis::ResetDocument(TProp_Cad& props) {
    EmptyModels();
    // A new document is a new board, on a blank not yet probed.
    board_height_map.reset();
    ResetPaperList();
    // Reads the list that was just reset, so it has to follow ResetPaperList; paper_type must be a
    // valid index into it.
    paper_rect = paper_list[static_cast<std::size_t>(paper_type)].second;
    name_sequence = 1;
    next_new_layer_color = 0;
    operation_counter = 0;
    point_line_shown = false;
    BuildBoardsFromTemplates(props);
    ClearUndoBuffer();
    CollectProps(props);
    if (&props != &props_)
        CollectProps(props_);
}

void mware_basis::ResetDocument() {
    props_.boards.clear();
    ResetDocument(props_);
}

void mware_basis::BuildBoardsFromTemplates(TProp_Cad& props) {
    boards_type& boards = main_model.boards();
    // Room for all new boards at once, so that boards already added are not moved as the vector
    // grows.
    boards.reserve(boards.size() + templates.size());
    for (TCadFolder& folder : templates) {
        Prop_Board board_props;
        reset_board_props(board_props);
        board_props.name = folder.name;
        board_props.board_type = folder.id;
        board_props.gerber_param = folder.gerber;
        board_props.apertures = folder.apertures;

        layers_type layers;
        for (TCadLayer& layer_template : folder.layers) {
            Prop_Layer layer_props(layer_template.name);
            layer_props.SetLayerType(layer_template.id);
            layer_props.line_color = layer_template.color1;
            layer_props.fill_color = layer_template.color1;
            layer_props.clear_color = layer_template.color1;
            // The handle is read from layer_props only after this call, and make_layer receives
            // the same properties, so the template, the board's entry and the layer agree on it.
            append_layer_props(board_props, layer_props);
            layer_template.handle = layer_props.handle;
            layers.push_back(make_layer(patterns_type(), 0, false, layer_props));
        }
        // Comes after the layer loop, so the entry added to props already has its layers, and
        // before the board's handle is read for the template and the board is made.
        append_board_props(props, board_props);

        pens_type pens;
        // The conversion works on a copy, so the aperture table that goes into the board cannot be
        // altered by it.
        std::vector<cutils::TAperture> apertures = board_props.apertures;
        apertures_to_pens(pens, apertures, 1.0);
        folder.handle = board_props.handle;
        boards.push_back(make_board(layers, pens, board_props));
    }
}

} // namespace mware
