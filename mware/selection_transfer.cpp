// The transfer of the selection onto another board and layer (the drop of dragged objects):
// copies without displacement, converted for what the destination board holds. A drill board
// takes only round figures, as holes with a drill tool of their size; an artwork board takes
// outlines instead of filled or clear areas; pens follow their apertures by number.

#include "mware/aperture_lookup.h"
#include "mware/aperture_pens.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/pattern_splitting.h"
#include "mware/selection_transforms.h"

#include "usrcl/math/constants.h"

namespace mware {

namespace {

using figure = db_cad2::figure_type;
using pattern_type = db_cad2::pattern_type;
using chain = figure::polyarc_type;
using circle = usrcl::geometric::circle2<double>;
using point = usrcl::geometric::point2<double>;

constexpr TCadBoardType drill_board = 9;
constexpr TCadBoardType board_without_pens = 4;
constexpr TCadBoardType board_with_reserved_pens = 5; // its first four apertures are fixed
constexpr int kind_text = 7;

bool outline_board(TCadBoardType type) {
    return type >= 1 && type <= 3;
}

// The round hole a figure stands for: a closed, filled, dark circle (or chain whose first edge
// is a full circle), or a flash drawn with a round pen. False for anything else.
bool hole_of(const selected_geom& entry, const figure& f, point& centre, double& radius) {
    if (const auto* c = boost::get<circle>(&f.variant)) {
        if (!c->filled || c->negative)
            return false;
        centre = c->center;
        radius = c->radius;
        return true;
    }
    if (const auto* p = boost::get<chain>(&f.variant)) {
        if (!p->closed || !p->filled || p->negative || p->arcs.empty())
            return false;
        const auto& a = p->arcs[0];
        if (a.radius <= 0 || a.angle0() != 0 || a.angle1() != usrcl::math::two_pi<double>)
            return false;
        centre = a.center;
        radius = a.radius;
        return true;
    }
    if (const auto* f2 = boost::get<figure::flush_type>(&f.variant)) {
        const circle* pen = entry.pen == nullptr ? nullptr : boost::get<circle>(entry.pen);
        if (pen == nullptr)
            return false;
        centre = f2->point;
        radius = pen->radius;
        return true;
    }
    return false;
}

// A filled or clear area becomes its outline: an open chain whose end comes back to its start.
figure as_outline(const figure& f, bool& changed) {
    changed = false;
    if (!f.filled() && !f.negative())
        return f;
    changed = true;
    if (const auto* c = boost::get<circle>(&f.variant))
        return figure(chain(
            usrcl::geometric::arc2<double>(c->center, c->radius, 0, usrcl::math::two_pi<double>),
            false, false, false));
    if (const auto* p = boost::get<chain>(&f.variant)) {
        chain::arcs_type v = p->arcs;
        if (!v.empty()) {
            const auto& first = v.front();
            // A corner is repeated; an arc's start is added as a corner.
            v.push_back(first.radius == 0
                            ? first
                            : usrcl::geometric::arc2<double>(first.point0(), 0, 0, 0));
        }
        return figure(chain(v, false, false, false));
    }
    changed = false;
    return f;
}

// The last aperture of the table, from `first` on, whose number is `number`; -1 for none.
int aperture_numbered(const std::vector<cutils::TAperture>& table, int number, std::size_t first) {
    int found = -1;
    for (std::size_t i = first; i < table.size(); ++i)
        if (table[i].number == number)
            found = static_cast<int>(i);
    return found;
}

struct transfer_target {
    const db_cad2::board_type* source_board = nullptr;
    TCadBoardType type = 0;
    std::vector<cutils::TAperture> table; // the destination's apertures, drill tools added
    int given_pen = -1;
    bool tool_added = false;
};

// The destination pen of a source entry.
int mapped_pen(const transfer_target& to, const std::vector<cutils::TAperture>& source_table,
               const selected_geom& entry) {
    if (to.type == board_without_pens || to.given_pen != -1 || entry.pen_index == -1)
        return to.given_pen;
    if (outline_board(to.type))
        return aperture_numbered(to.table, entry.pen_index, 0);
    const auto at = static_cast<std::size_t>(entry.pen_index);
    if (at >= source_table.size())
        return -1;
    const std::size_t first = to.type == board_with_reserved_pens ? 4 : 0;
    return aperture_numbered(to.table, source_table[at].number, first);
}

// Converts one figure of the entry for the destination; false when the destination does not
// take it.
bool convert(transfer_target& to, const std::vector<cutils::TAperture>& source_table,
             selected_geom& entry, const figure& f, std::list<pattern_type>& out) {
    if (to.type == drill_board) {
        point centre;
        double radius = 0;
        int tool = -1;
        if (!hole_of(entry, f, centre, radius))
            return false;
        const int found = find_or_add_circle_aperture(radius, to.table, tool);
        // A full table would have its last tool resized under the holes drilled with it.
        if (found == aperture_table_full)
            return false;
        to.tool_added = to.tool_added || found == aperture_added;
        pattern_type hole =
            copy_pattern(*entry.pattern, figure(figure::flush_type(centre, 0, false)), tool);
        hole.prop().SetKind(0); // classified anew as a flash when registered
        hole.prop().group_no = 0;
        out.push_back(std::move(hole));
        return true;
    }
    const int pen = mapped_pen(to, source_table, entry);
    const bool filled = entry.pattern->prop().IsFilled();
    int used = pen;
    if (entry.pattern->prop().Kind() == kind_text)
        used = -1;
    else if (filled && !(outline_board(to.type) || to.type == board_without_pens))
        used = -1;
    bool changed = false;
    figure made = outline_board(to.type) ? as_outline(f, changed) : f;
    pattern_type p = copy_pattern(*entry.pattern, std::move(made), used);
    if (changed) {
        p.prop().SetKind(0); // an outline chain now, classified anew when registered
        p.prop().group_no = 0;
    }
    out.push_back(std::move(p));
    return true;
}

} // namespace

bool mware_basis::TransferSelection(int board_handle, int layer_handle, int pen_index, bool move,
                                    TProp_Cad& props) {
    const auto found = find_layer(main_model, board_handle, layer_handle);
    if (!found || !is_live(found.board->prop()) || !is_live(found.layer->prop()))
        return false;
    transfer_target to;
    to.type = found.board->prop().board_type;
    to.table = found.board->prop().apertures;
    to.given_pen = pen_index;

    std::list<pattern_type> made;
    const auto source_table =
        [&](const selected_geom& entry) -> const std::vector<cutils::TAperture>& {
        static const std::vector<cutils::TAperture> none;
        for (const db_cad2::board_type& b : main_model.boards())
            if (b.prop().handle == entry.board_handle)
                return b.prop().apertures;
        return none;
    };
    // Single edges first, cut out of their chains; then the whole patterns.
    for (int pass = 0; pass < 2; ++pass) {
        for (selected_geom& entry : selected_geoms) {
            if (entry.pattern == nullptr || (entry.element_index == -1) != (pass == 1))
                continue;
            std::vector<figure> pieces;
            if (pass == 0) {
                std::vector<figure> others;
                split_pattern_edges(*entry.pattern,
                                    {static_cast<std::uint32_t>(entry.element_index)}, others,
                                    pieces);
            } else {
                pieces.push_back(entry.pattern->figure());
            }
            bool taken = false;
            for (const figure& f : pieces)
                taken = convert(to, source_table(entry), entry, f, made) || taken;
            // What the destination does not take stays where it is on a move.
            entry.skip = !taken;
        }
    }
    if (made.empty()) {
        for (selected_geom& entry : selected_geoms)
            entry.skip = false;
        return false;
    }
    if (move)
        DeleteListedGeoms(false);
    RegisterLayerPatterns(board_handle, layer_handle, made, false);
    EndListedEdit(false);
    RefreshSnapshot(props);
    // After the refill, so that the snapshot's drill boards keep their aperture-changed flag.
    if (to.tool_added)
        ShareDrillTools(to.table, props);
    return true;
}

void mware_basis::ShareDrillTools(const std::vector<cutils::TAperture>& table, TProp_Cad& props) {
    for (db_cad2::board_type& board : main_model.boards()) {
        if (board.prop().board_type != drill_board)
            continue;
        board.prop().apertures = table;
        std::vector<cutils::TAperture> work = table;
        pens_type pens;
        apertures_to_pens(pens, work, 1.0);
        board.pens().swap(pens);
    }
    for (Prop_Board& board : props.boards) {
        if (board.board_type != drill_board)
            continue;
        board.apertures = table;
        board.apertures_changed = true;
    }
}

} // namespace mware
