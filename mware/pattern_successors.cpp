#include "mware/pattern_successors.h"

#include "mware/figure_reference.h"

#include "usrcl/geometric2/chain_conversion.h"
#include "usrcl/geometric2/composite2_measures.h"

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using pattern_type = db_cad2::pattern_type;
using chain_type = db_cad2::figure_type::polyarc_type;

Prop_Pattern unmarked_copy(const Prop_Pattern& prop) {
    Prop_Pattern copy = prop;
    copy.state &= ~psPicked;
    return copy;
}

} // namespace

// The whole pattern's first outline with the flags of its state word; closed filled figures
// lose their pen.
bool outline_successor(const pattern_type& source, int pen_index, std::list<pattern_type>& out) {
    std::vector<chain_type> chains;
    geo::transform_to_polyarc2s(source.figure(), chains);
    if (chains.empty())
        return false;
    const Prop_Pattern& state = source.prop();
    const chain_type chain(chains.front().arcs, state.IsClosed(), state.IsFilled(),
                           !state.IsPositive());
    const Prop_Pattern prop = unmarked_copy(state);
    if ((state.IsClosed() && state.IsFilled()) || pen_index == -1)
        out.emplace_back(db_cad2::figure_type(chain), prop);
    else
        out.emplace_back(source.story(), db_cad2::figure_type(chain),
                         static_cast<std::uint32_t>(pen_index), prop);
    return true;
}

// A flash drawn with its pen, again at its place and angle, dark, with the new pen.
bool flash_successor(const pattern_type& source, int pen_index, std::list<pattern_type>& out) {
    double x = 0, y = 0, angle = 0;
    int style = -1;
    if (get_figure_reference(source.figure(), x, y, angle, style) != figure_flash)
        return false;
    const db_cad2::figure_type flash(
        db_cad2::figure_type::flush_type(geo::dpoint2(x, y), angle, false));
    Prop_Pattern prop = unmarked_copy(source.prop());
    prop.state |= psPositive;
    if (pen_index == -1)
        out.emplace_back(flash, prop);
    else
        out.emplace_back(flash, static_cast<std::uint32_t>(pen_index), prop);
    return true;
}

} // namespace mware
