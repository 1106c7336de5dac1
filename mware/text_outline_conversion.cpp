// A text turned into the outlines of its glyphs, so that it can be machined like any other
// copper: one chain pattern per outline in the text's layer, each glyph's holes in the group of
// the glyph's outer outline.

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/pattern_registration.h"

namespace mware {

namespace {

// The live pattern of the layer with that id; null when there is none.
const db_cad2::pattern_type* live_pattern(const db_cad2::layer_type& layer, long id) {
    for (const db_cad2::pattern_type& p : layer.patterns())
        if (static_cast<long>(p.prop().Id()) == id && is_live(p.prop()))
            return &p;
    return nullptr;
}

// Group numbers as the chains come: an outer outline opens a group of its own, a hole joins
// the latest one. Holes that come before any outline wait with group 0 for the first one.
class glyph_groups {
public:
    std::uint16_t next(Prop_Layer& layer, bool hole) {
        if (hole) {
            waiting_ = waiting_ || last_ == 0;
            return last_;
        }
        last_ = static_cast<std::uint16_t>(layer.NextGroupNumber());
        if (first_ == 0)
            first_ = last_;
        return last_;
    }
    bool holes_waiting() const { return waiting_; }
    std::uint16_t first() const { return first_; }

private:
    std::uint16_t first_ = 0, last_ = 0;
    bool waiting_ = false;
};

} // namespace

void mware_basis::ConvertTextToOutline(int board_handle, int layer_handle, long pattern_id,
                                       TProp_Cad& props) {
    registered_geoms.clear();
    const auto found = find_layer(main_model, board_handle, layer_handle);
    const db_cad2::pattern_type* source = found ? live_pattern(*found.layer, pattern_id) : nullptr;
    if (source == nullptr) {
        RefreshSnapshot(props);
        return;
    }
    const auto* text = boost::get<db_cad2::figure_type::text_type>(&source->figure().variant);
    std::vector<chain_type> chains;
    if (text != nullptr && text_outline_chains)
        text_outline_chains(*this, *text, chains);
    if (chains.empty())
        return;

    db_cad2::layer_type& layer = *found.layer;
    layer.patterns().reserve(layer.patterns().size() + chains.size());
    registered_geoms.reserve(chains.size());
    glyph_groups groups;
    std::list<long> ids;
    for (const chain_type& chain : chains) {
        Prop_Pattern prop;
        layer.prop().AssignPatternId(prop);
        prop.SetKind(psKindChain);
        if (chain.closed)
            prop.state |= psClosed;
        if (chain.filled)
            prop.state |= psFilled;
        if (chain.negative)
            prop.state &= ~psPositive;
        prop.SetGroupNo(groups.next(layer.prop(), chain.negative));
        ids.push_back(static_cast<long>(prop.Id()));
        append_registered_pattern(*this, *found.board, layer,
                                  db_cad2::pattern_type(db_cad2::figure_type(chain), prop), -1);
    }
    // Only the new holes are given the first outline's group: numbers of patterns the step did
    // not add would not come back on undo.
    if (groups.holes_waiting()) {
        const std::size_t first_new = layer.patterns().size() - chains.size();
        for (std::size_t i = first_new; i < layer.patterns().size(); ++i) {
            Prop_Pattern& prop = layer.patterns()[i].prop();
            if (!prop.IsPositive() && prop.GroupNo() == 0)
                prop.SetGroupNo(groups.first());
        }
    }
    if (undo_recording)
        RecordUndoUnit(undo_added, board_handle, layer_handle, ids);
    RefreshSnapshot(props);
}

} // namespace mware
