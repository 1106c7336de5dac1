// Choosing among the pick's candidates: the kind filter of the main window, the order in which
// the candidates are offered, and a chosen candidate entering or leaving the selection.

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include <algorithm>

namespace mware {

namespace {

enum : int {
    kind_flash = 2,
    kind_segment = 4,
    kind_element = 5,
    kind_closed_segment = 11,
    kind_region = 12,
    kind_void_segment = 14,
    kind_void = 15,
    kind_text = 18
};

// Whether a candidate stays under the filter's bits 0x01 to 0x20.
bool kind_stays(const selected_geom& c, int filter) {
    // Three segment kinds share bit 0x02, so a filter of 0x02 keeps them all and drops a flash.
    // Kinds without a case are not filtered.
    switch (c.kind) {
    case kind_flash:
        return (filter & 0x01) != 0;
    case kind_segment:
    case kind_closed_segment:
    case kind_void_segment:
        return (filter & 0x02) != 0;
    case kind_element:
        // An element that is the only edge of its pattern stays even when bit 0x04 is clear.
        return (filter & 0x04) != 0 || c.pattern->edges().size() == 1;
    case kind_region:
        return (filter & 0x08) != 0;
    case kind_void:
        return (filter & 0x10) != 0;
    case kind_text:
        return (filter & 0x20) != 0;
    default:
        return true;
    }
}

// The kind is left out of the comparison: two entries that name the same element under different
// kinds count as the same geometry.
bool same_geometry(const selected_geom& a, const selected_geom& b) {
    return a.board_handle == b.board_handle && a.layer_handle == b.layer_handle &&
           a.pattern_handle == b.pattern_handle && a.element_index == b.element_index;
}

bool is_selected(const std::vector<selected_geom>& selection, const selected_geom& c) {
    return std::any_of(selection.begin(), selection.end(),
                       [&](const selected_geom& s) { return same_geometry(s, c); });
}

} // namespace

void mware_basis::FilterCandidates(int filter, std::vector<int>& kinds) {
    // A filter of 0 leaves the skip flags as they stand, so an earlier filter's choice still
    // holds; another value sets each flag afresh. Skipped candidates stay in the list here, so
    // after a skip a position in `kinds` is not an index into candidate_geoms.
    if (filter != 0)
        for (selected_geom& c : candidate_geoms)
            c.skip = !kind_stays(c, filter);
    kinds.reserve(kinds.size() + candidate_geoms.size());
    for (const selected_geom& c : candidate_geoms)
        if (!c.skip)
            kinds.push_back(c.kind);
}

// Unlike FilterCandidates, this drops the skipped candidates and rebuilds the list in the order
// offered. Kinds are appended in that same order, so with `kinds` empty on entry its positions
// match candidate_geoms; indices taken before the call no longer hold.
void mware_basis::FilterAndSortCandidates(int filter, std::vector<int>& kinds) {
    if (filter != 0) {
        for (selected_geom& c : candidate_geoms) {
            c.skip = !kind_stays(c, filter);
            // Bit 0x40 hides what is already selected. psPicked belongs to the whole pattern, so
            // the selection list has to decide whether this very element is in it.
            if ((filter & 0x40) != 0 && (c.pattern->prop().state & psPicked) != 0 &&
                is_selected(selected_geoms, c))
                c.skip = true;
        }
    }
    // Already selected single elements (A) after the nearest geometry, regions last.
    std::vector<selected_geom> selected_singles, others;
    for (selected_geom& c : candidate_geoms) {
        if (c.skip)
            continue;
        // A pattern without edges counts as single too.
        const bool single = c.pattern->edges().size() <= 1;
        if (single && (c.pattern->prop().state & psPicked) != 0)
            selected_singles.push_back(std::move(c));
        else
            others.push_back(std::move(c));
    }
    // Stable, so candidates that compare equal keep the order in which the pick found them.
    std::stable_sort(others.begin(), others.end());
    candidate_geoms.clear();
    // The kind is read before the entry is moved. The last loop below also looks at the kind of
    // entries already taken, so moving an entry has to leave its kind unchanged.
    const auto take = [&](selected_geom& c) {
        kinds.push_back(c.kind);
        candidate_geoms.push_back(std::move(c));
    };
    const auto is_area = [](const selected_geom& c) {
        return c.kind == kind_region || c.kind == kind_void;
    };
    for (selected_geom& c : others)
        if (!is_area(c))
            take(c);
    for (selected_geom& c : selected_singles)
        take(c);
    // Areas come in reverse of the sorted order. With region A, segment B and void C sorted in
    // that order and a selected single D, the list becomes B, D, C, A.
    for (auto c = others.rbegin(); c != others.rend(); ++c)
        if (is_area(*c))
            take(*c);
}

bool mware_basis::IsCandidateSelected(int index) const {
    if (selected_geoms.empty() || index < 0 ||
        static_cast<std::size_t>(index) >= candidate_geoms.size())
        return false;
    return is_selected(selected_geoms, candidate_geoms[static_cast<std::size_t>(index)]);
}

bool mware_basis::IsPointOnSelection(double& x, double& y, double& tolerance) {
    if (selected_geoms.empty())
        return false;
    // The pick uses candidate_geoms as its work list, so candidates offered earlier are gone after
    // this call, whatever the answer. Only an empty selection returns before that and leaves them
    // in place.
    PickCandidates(x, y, tolerance, 0, false);
    const bool on =
        std::any_of(candidate_geoms.begin(), candidate_geoms.end(),
                    [&](const selected_geom& c) { return is_selected(selected_geoms, c); });
    candidate_geoms.clear();
    return on;
}

void mware_basis::GetCandidateHandles(std::size_t index, int& board_handle, int& layer_handle,
                                      int& pattern_handle, int& element_index) const {
    // These values remain for an index out of range. Element -1 alone does not tell that case, as
    // it also stands for a whole pattern.
    board_handle = layer_handle = pattern_handle = 0;
    element_index = -1;
    if (index >= candidate_geoms.size())
        return;
    const selected_geom& c = candidate_geoms[index];
    board_handle = c.board_handle;
    layer_handle = c.layer_handle;
    pattern_handle = c.pattern_handle;
    element_index = c.element_index;
}

// The first selection entry of the candidate's pattern that names it: the whole pattern, a
// pattern without elements, or the candidate's element.
std::size_t mware_basis::MatchingSelection(const selected_geom& c) const {
    // Looser than is_selected: an entry for the whole pattern matches a candidate for its element
    // 3, while an entry for element 2 does not match element 3. The size of the selection is
    // returned for no match.
    for (std::size_t i = 0; i < selected_geoms.size(); ++i) {
        const selected_geom& s = selected_geoms[i];
        if (s.board_handle != c.board_handle || s.layer_handle != c.layer_handle ||
            s.pattern_handle != c.pattern_handle)
            continue;
        if (s.pattern->edges().empty() || s.element_index == -1 ||
            s.element_index == c.element_index)
            return i;
    }
    return selected_geoms.size();
}

void mware_basis::SelectCandidate(std::size_t index, bool toggle) {
    if (index >= candidate_geoms.size())
        return;
    const selected_geom c = candidate_geoms[index];
    if (toggle) {
        // A toggle that finds a match removes it and returns; without a match it goes on to select
        // the candidate as a plain choice does.
        const std::size_t match = MatchingSelection(c);
        if (match < selected_geoms.size()) {
            // A copy, because the push_back calls below may reallocate the selection and the erase
            // removes the entry itself.
            const selected_geom found = selected_geoms[match];
            if (found.element_index == -1 && c.element_index != -1) {
                // A whole pattern loses one element: its other elements stay selected.
                for (std::size_t k = 0; k < found.pattern->edges().size(); ++k) {
                    if (static_cast<std::int32_t>(k) == c.element_index)
                        continue;
                    // With four edges and element 2 toggled, entries for 0, 1 and 3 are added.
                    // They go to the end, so `match` still points at the whole-pattern entry to be
                    // erased.
                    selected_geoms.push_back(c);
                    selected_geoms.back().element_index = static_cast<std::int32_t>(k);
                }
            }
            found.pattern->prop().state &= ~psPicked;
            unselected_geoms.push_back(found);
            selected_geoms.erase(selected_geoms.begin() + static_cast<std::ptrdiff_t>(match));
            const std::uint16_t group = found.pattern->prop().GroupNo();
            // Group 0 means no group: without this test, toggling one ungrouped pattern would take
            // every ungrouped pattern of the layer out of the selection.
            if (!found.pattern->edges().empty() && group != 0) {
                // The voids of a region and the regions of its group leave with it.
                const auto same_group = [&](const selected_geom& s) {
                    return s.board_handle == c.board_handle && s.layer_handle == c.layer_handle &&
                           s.pattern->prop().GroupNo() == group;
                };
                selected_geoms.erase(
                    std::remove_if(selected_geoms.begin(), selected_geoms.end(), same_group),
                    selected_geoms.end());
            }
            return;
        }
    }
    c.pattern->prop().state |= psPicked;
    selected_geoms.push_back(c);
    // Voids follow only a positive pattern chosen as a whole, not one of its elements.
    if (c.element_index != -1 || !c.pattern->prop().IsPositive())
        return;
    SelectRegionVoids(c);
}

// The voids that came with a chosen region join the selection as kind-15 entries.
void mware_basis::SelectRegionVoids(const selected_geom& region) {
    if (region.void_handles.empty())
        return;
    auto found = find_layer(CurrentModel(), region.board_handle, region.layer_handle);
    if (!found)
        return;
    // The pick lists the void handles in storage order: one walk finds them in that order.
    const std::vector<std::int32_t>& handles = region.void_handles;
    patterns_type& patterns = found.layer->patterns();
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        db_cad2::pattern_type& p = patterns[i];
        // The pattern's id is its handle, cast to the signed type in which the pick lists them.
        const auto handle = static_cast<std::int32_t>(p.prop().Id());
        if (std::find(handles.begin(), handles.end(), handle) == handles.end())
            continue;
        selected_geom entry(*found.layer, p, kind_void, -1, nullptr, region.board_handle,
                            region.layer_handle, handle, p.prop().GroupNo());
        // The position is the pattern's index in the layer's storage, not its place in the list of
        // void handles.
        entry.position = static_cast<std::int32_t>(i);
        selected_geoms.push_back(std::move(entry));
        p.prop().state |= psPicked;
    }
}

// Toggles one candidate, then rebuilds the window marks from the whole selection. A negative index
// leaves the selection alone and only refreshes the marks.
void mware_basis::SelectCandidateElements(int index) {
    if (index >= 0)
        SelectCandidate(static_cast<std::size_t>(index), true);
    // Has to come before the loop, which only adds marks: patterns that left the selection would
    // otherwise stay marked.
    ClearAllWindowMarks();
    for (const selected_geom& entry : selected_geoms) {
        Prop_Pattern& prop = entry.pattern->prop();
        prop.state |= psMarked;
        if (entry.element_index < 0)
            continue;
        // The first element entry of a pattern starts its list and later ones append, so entries
        // for elements 2 and 5 give the list 2, 5. An entry for the whole pattern sets psMarked
        // alone.
        if ((prop.state & psElementMarks) == 0) {
            prop.element_marks.clear();
            prop.state |= psElementMarks;
        }
        prop.element_marks.push_back(entry.element_index);
    }
}

namespace {

// Every pattern of the model with the window mark set or cleared; no element lists left.
void set_window_marks(db_cad2& model, bool on) {
    for (db_cad2::board_type& board : model.boards()) {
        for (db_cad2::layer_type& layer : board.layers()) {
            for (db_cad2::pattern_type& pattern : layer.patterns()) {
                Prop_Pattern& prop = pattern.prop();
                prop.state = on ? (prop.state | psMarked) : (prop.state & ~psMarked);
                // Element lists go in both cases, so a pattern marked here is marked as a whole,
                // whatever elements were listed before.
                prop.state &= ~psElementMarks;
                prop.element_marks.clear();
            }
        }
    }
}

} // namespace

void mware_basis::SetAllWindowMarks() {
    set_window_marks(CurrentModel(), true);
}

void mware_basis::ClearAllWindowMarks() {
    set_window_marks(CurrentModel(), false);
}

} // namespace mware
