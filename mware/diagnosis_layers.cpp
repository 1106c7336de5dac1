/*
 * Turns the outcome of a contour run into layers and patterns of one board. make_patterns splits a
 * figure into leaves and gives each its state bits and an id from the layer's property record, and
 * number_groups then numbers the closed filled chains on that same record. The record is filled in
 * before the layer is built from it, because ids and group numbers come from the record itself.
 * drop_user_layers and add_diagnosis_layer record undo units themselves while the database
 * records, whereas write_layer_results hands each replacement to ReplaceLayerPatterns.
 */
#include "mware/diagnosis_layers.h"

#include "mware/board_building.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include "usrcl/geometric2/nesting.h"

#include <boost/variant.hpp>

#include <list>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using chain_type = contour_figure::polyarc_type;

// Starts from the state a new Prop_Pattern has and only adds the closed and filled bits, but sets
// or clears psPositive explicitly, so the leaf's polarity wins whatever the default holds.
std::uint32_t state_of(const contour_figure& leaf) {
    Prop_Pattern prop;
    std::uint32_t state = prop.state;
    if (leaf.closed())
        state |= psClosed;
    if (leaf.filled())
        state |= psFilled;
    if (leaf.negative())
        state &= ~psPositive;
    else
        state |= psPositive;
    return state;
}

// The closed filled chains of the patterns, in pattern order, with their pattern indices.
void filled_chains(const patterns_type& patterns, std::vector<const chain_type*>& chains,
                   std::vector<std::size_t>& owners) {
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        // The pointer form of boost::get gives null for another shape instead of throwing. The
        // collected pointers lead into patterns, which must not be resized while they are in use.
        const chain_type* c = boost::get<chain_type>(&patterns[i].figure().variant);
        if (c != nullptr && c->closed && c->filled) {
            chains.push_back(c);
            owners.push_back(i);
        }
    }
}

// Dark chains take numbers from the layer's group counter in order; a hole takes the number of
// its last container (0 when that has none, or when the hole lies in no dark chain). The
// counter ends after the last number given, so later patterns never share a group by chance.
void number_groups(patterns_type& patterns, Prop_Layer& layer) {
    std::vector<const chain_type*> chains;
    std::vector<std::size_t> owners;
    filled_chains(patterns, chains, owners);
    if (chains.empty())
        return;
    geo::nesting_result nests;
    geo::nesting(chains, nests);
    std::vector<std::uint16_t> groups(chains.size(), 0);
    // If this gives 5 and the chains are dark, hole, dark, the dark ones get 5 and 6 and next ends
    // at 7; a hole whose last container is the first chain then gets 5.
    std::int32_t next = layer.NextGroupNumber();
    for (std::size_t i = 0; i < chains.size(); ++i) {
        if (!chains[i]->negative)
            groups[i] = static_cast<std::uint16_t>(next++);
    }
    layer.next_group_no = std::max(layer.next_group_no, next);
    // A second pass, because a hole may come before its container in pattern order and the
    // container's number has to be known by then.
    for (std::size_t i = 0; i < chains.size(); ++i) {
        if (chains[i]->negative && nests[i].first > 0)
            groups[i] = groups[nests[i].second];
    }
    for (std::size_t i = 0; i < chains.size(); ++i)
        patterns[owners[i]].prop().SetGroupNo(groups[i]);
}

// A shape added to the figure variant needs an overload here too, since apply_visitor must be able
// to call the visitor with every alternative.
struct kind_bit_visitor : boost::static_visitor<std::uint32_t> {
    std::uint32_t operator()(const contour_figure::group_type&) const { return 0; }
    std::uint32_t operator()(const contour_figure::circle_type&) const { return psKindCircle; }
    std::uint32_t operator()(const chain_type&) const { return psKindChain; }
    std::uint32_t operator()(const contour_figure::polygon_type&) const { return psKindPolygon; }
    std::uint32_t operator()(const contour_figure::flush_type&) const { return psKindFlash; }
    std::uint32_t operator()(const contour_figure::text_type&) const { return psKindText; }
    std::uint32_t operator()(const contour_figure::aux_type&) const { return psKindAux; }
};

} // namespace

TColor invert_colour(TColor colour) {
    // With the top byte masked off, no byte of the subtraction borrows from its neighbour:
    // 0x102030 becomes 0xEFDFCF, and inverting that gives 0x102030 again.
    const std::uint32_t rgb = static_cast<std::uint32_t>(colour) & 0x00FFFFFFu;
    return static_cast<TColor>(0x00FFFFFFu - rgb);
}

void make_patterns(int story, const contour_figure& figure, bool without_pen, int pen,
                   Prop_Layer& layer, patterns_type& out) {
    std::vector<contour_figure> leaves;
    figure.decompose(leaves);
    for (contour_figure& leaf : leaves) {
        Prop_Pattern prop;
        // The state has to be read here, before the leaf is moved into its pattern below.
        prop.state = state_of(leaf);
        layer.AssignPatternId(prop);
        // The pen is converted to unsigned only in the branch that uses it, so the -1 passed by
        // add_diagnosis_layer never turns into an index.
        if (without_pen) {
            QX_ASSERT(story == 0);
            out.push_back(db_cad2::pattern_type(std::move(leaf), prop));
        } else {
            out.push_back(db_cad2::pattern_type(story, std::move(leaf),
                                                static_cast<std::uint32_t>(pen), prop));
        }
    }
}

void drop_user_layers(db_cad2::board_type& board, mware_basis& database) {
    for (db_cad2::layer_type& layer : board.layers()) {
        // Layers already deleted are passed over, so a later run does not record the same deletion
        // again.
        Prop_Layer& prop = layer.prop();
        if (prop.layer_type != tcUser || !is_live(prop))
            continue;
        // Marked, not erased: an undo of the run brings the layer back.
        prop.deleted = true;
        if (database.undo_recording)
            database.RecordUndoUnit(undo_deleted, board.prop().handle, prop.handle, {});
    }
}

void write_layer_results(db_cad2::board_type& board, mware_basis& database,
                         const layer_results& results) {
    for (const layer_result& result : results) {
        for (db_cad2::layer_type& layer : board.layers()) {
            if (layer.prop().handle == result.first && is_live(layer.prop())) {
                database.ReplaceLayerPatterns(board, layer, result.second);
                break;
            }
        }
    }
}

void add_diagnosis_layers(db_cad2::board_type& board, mware_basis& database,
                          const TDiagLayers& layers) {
    // Makes room for all new layers in one step. This may move the existing layers, so references
    // to them taken earlier must not be used afterwards.
    board.layers().reserve(board.layers().size() + layers.size());
    for (const TDiagLayer& diag : layers)
        add_diagnosis_layer(diag, board, database);
}

void add_diagnosis_layer(const TDiagLayer& diag, db_cad2::board_type& board,
                         mware_basis& database) {
    Prop_Layer prop(diag.name);
    patterns_type patterns;
    // Runs before number_groups, which needs the finished pattern list and writes the group
    // numbers into the patterns' own records.
    make_patterns(0, diag.figure, true, -1, prop, patterns);
    number_groups(patterns, prop);
    prop.line_color = diag.colour;
    prop.fill_color = diag.colour;
    prop.clear_color = invert_colour(diag.colour);
    prop.SetLayerType(tcUser);
    prop.visible = diag.visible;
    prop.pattern_count = static_cast<std::int32_t>(patterns.size());
    for (db_cad2::pattern_type& pattern : patterns)
        pattern.prop().SetKind(boost::apply_visitor(kind_bit_visitor(), pattern.figure().variant));
    // Colours, type, pattern count and counters are all set by now, so the board's property list
    // and the layer built next start from the same finished record.
    append_layer_props(board.prop(), prop);
    board.layers().push_back(make_layer(patterns, 0, false, prop));
    if (database.undo_recording)
        database.RecordUndoUnit(undo_added, board.prop().handle, prop.handle, {});
}

std::uint32_t pattern_kind_bit(const contour_figure& figure) {
    return boost::apply_visitor(kind_bit_visitor(), figure.variant);
}

} // namespace mware
