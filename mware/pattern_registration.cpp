// Registration: every figure that enters the main model gets its id, its state bits and undo
// stamp here, is appended to its layer and listed in the registered list, and one add unit per
// call is recorded for undo.

#include "mware/pattern_registration.h"

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

namespace mware {

namespace {

// Boards of this kind draw their patterns without pens in the registered list.
constexpr TCadBoardType board_without_pens = 4;

void set_bit(std::uint32_t& state, std::uint32_t bit, bool on) {
    state = on ? (state | bit) : (state & ~bit);
}

// Closed, filled and positive bits from the figure; a filled figure takes the layer's next
// group number.
void set_shape_bits(Prop_Layer& layer, db_cad2::pattern_type& pattern) {
    const db_cad2::figure_type& figure = pattern.figure();
    Prop_Pattern& prop = pattern.prop();
    set_bit(prop.state, psClosed, figure.closed());
    set_bit(prop.state, psFilled, figure.filled());
    if (figure.filled())
        prop.group_no = static_cast<std::uint16_t>(layer.NextGroupNumber());
    set_bit(prop.state, psPositive, !figure.negative());
}

// What the two registrations do differently to each pattern.
enum class registration_kind { computed, placed };

} // namespace

void set_pattern_kind(const db_cad2::figure_type& figure, Prop_Pattern& prop) {
    static const std::uint32_t bits[] = {0,           psKindCircle, psKindChain, psKindPolygon,
                                         psKindFlash, psKindText,   psKindAux};
    const std::uint32_t bit = bits[figure.variant.which()];
    if (bit != 0)
        prop.SetKind(bit);
}

std::int32_t registered_pen_index(const db_cad2::board_type& board,
                                  const db_cad2::pattern_type& pattern) {
    if (pattern.without_pen() || board.prop().board_type == board_without_pens)
        return -1;
    return static_cast<std::int32_t>(pattern.pen_index());
}

selected_geom registered_entry(db_cad2::board_type& board, db_cad2::layer_type& layer,
                               std::size_t position, std::int32_t pen_index) {
    db_cad2::pattern_type& pattern = layer.patterns()[position];
    const pens_type& pens = std::as_const(board).pens();
    const figure_type* pen = nullptr;
    if (pen_index >= 0 && static_cast<std::size_t>(pen_index) < pens.size())
        pen = &pens[static_cast<std::size_t>(pen_index)].figure();
    selected_geom entry(layer, pattern, -1, pen_index, pen, board.prop().handle,
                        layer.prop().handle, static_cast<std::int32_t>(pattern.prop().Id()), 0);
    entry.position = static_cast<std::int32_t>(position);
    return entry;
}

void mware_basis::RecountBoardTotals(Prop_Board& board) {
    std::int32_t patterns = 0, elements = 0;
    for (const Prop_Layer& layer : board.layer_props) {
        patterns += layer.live_pattern_count;
        elements += layer.element_count;
    }
    board.pattern_total = patterns;
    board.element_total = elements;
}

namespace {

// Appends the patterns to the layer as registration does; the handles issued go to `ids`.
void register_into(mware_basis& db, db_cad2::board_type& board, db_cad2::layer_type& layer,
                   std::list<db_cad2::pattern_type>& patterns, registration_kind how,
                   std::list<long>& ids) {
    patterns_type& container = layer.patterns();
    const db_cad2::pattern_type* storage = first_record(container);
    container.reserve(container.size() + patterns.size());
    const bool moved = storage != nullptr && storage != first_record(container);
    for (db_cad2::pattern_type& pattern : patterns) {
        Prop_Pattern& prop = pattern.prop();
        layer.prop().AssignPatternId(prop);
        ids.push_back(static_cast<long>(prop.Id()));
        if (how == registration_kind::placed)
            prop.paste_no = static_cast<std::uint16_t>(db.OperationCounter());
        if ((prop.state & psKindMask) == 0)
            set_pattern_kind(pattern.figure(), prop);
        if (how == registration_kind::computed)
            set_shape_bits(layer.prop(), pattern);
        const std::int32_t pen_index = registered_pen_index(board, pattern);
        container.push_back(pattern);
        if (db.undo_recording)
            container.back().prop().create_step =
                static_cast<std::int16_t>(db.UndoBuffer().position);
        db.registered_geoms.push_back(
            registered_entry(board, layer, container.size() - 1, pen_index));
    }
    layer.prop().pattern_count = static_cast<std::int32_t>(container.size());
    // Entries kept from earlier registrations, and the selection and target entries of this
    // layer, may point into its old storage.
    if (moved)
        db.RebindMainModelLists();
}

bool register_patterns(mware_basis& db, int board_handle, int layer_handle,
                       std::list<db_cad2::pattern_type>& patterns, bool keep,
                       registration_kind how) {
    if (patterns.empty())
        return false;
    if (!keep)
        db.registered_geoms.clear();
    db.registered_geoms.reserve(db.registered_geoms.size() + patterns.size());
    std::list<long> ids;
    bool registered = false;
    for (db_cad2::board_type& board : db.main_model.boards()) {
        if (board.prop().handle != board_handle)
            continue;
        for (db_cad2::layer_type& layer : board.layers()) {
            if (layer.prop().handle != layer_handle)
                continue;
            register_into(db, board, layer, patterns, how, ids);
            registered = true;
        }
        mware_basis::RecountBoardTotals(board.prop());
    }
    if (registered && db.undo_recording)
        db.RecordUndoUnit(undo_added, board_handle, layer_handle, ids);
    return registered;
}

} // namespace

bool mware_basis::RegisterLayerPatterns(int board_handle, int layer_handle,
                                        std::list<pattern_type>& patterns, bool keep) {
    return register_patterns(*this, board_handle, layer_handle, patterns, keep,
                             registration_kind::computed);
}

bool mware_basis::RegisterPlacedPatterns(int board_handle, int layer_handle,
                                         std::list<pattern_type>& patterns) {
    return register_patterns(*this, board_handle, layer_handle, patterns, true,
                             registration_kind::placed);
}

void append_registered_pattern(mware_basis& db, db_cad2::board_type& board,
                               db_cad2::layer_type& layer, db_cad2::pattern_type pattern,
                               std::int32_t pen_index) {
    if (db.undo_recording)
        pattern.prop().create_step = static_cast<std::int16_t>(db.UndoBuffer().position);
    const db_cad2::pattern_type* storage = first_record(layer.patterns());
    layer.patterns().push_back(std::move(pattern));
    if (storage != nullptr && storage != first_record(layer.patterns()))
        db.RebindMainModelLists();
    layer.prop().pattern_count = static_cast<std::int32_t>(layer.patterns().size());
    db.registered_geoms.push_back(
        registered_entry(board, layer, layer.patterns().size() - 1, pen_index));
    mware_basis::RecountBoardTotals(board.prop());
}

} // namespace mware
