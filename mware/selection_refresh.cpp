// Binding list entries again to their records. Entries point into the model's containers,
// which move when patterns, layers or boards are appended or purged; the handles they carry
// find the records again. The refresh keeps an entry whose pattern is gone; the re-binding after
// an edit drops it.

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

namespace mware {

namespace {

// The pattern of the entry's handles: at its recorded place when the id still sits there (the
// usual case), else found by a walk; npos when the layer holds no such pattern.
std::size_t place_of(const patterns_type& patterns, const selected_geom& entry) {
    const auto id = static_cast<std::uint32_t>(entry.pattern_handle);
    const auto at = static_cast<std::size_t>(entry.position);
    if (entry.position >= 0 && at < patterns.size() && patterns[at].prop().Id() == id)
        return at;
    for (std::size_t i = patterns.size(); i-- > 0;) // the last match counts
        if (patterns[i].prop().Id() == id)
            return i;
    return static_cast<std::size_t>(-1);
}

// Binds the entry to its pattern in the model; false (the entry unchanged) when the layer or
// the pattern is gone.
bool bind_entry(db_cad2& model, selected_geom& entry) {
    auto found = find_layer(model, entry.board_handle, entry.layer_handle);
    if (!found)
        return false;
    patterns_type& patterns = found.layer->patterns();
    const std::size_t at = place_of(patterns, entry);
    if (at >= patterns.size())
        return false;
    entry.layer = found.layer;
    entry.pattern = &patterns[at];
    entry.position = static_cast<std::int32_t>(at);
    return true;
}

// Entries whose pattern is gone keep their old records; the newest entry is bound first.
void rebind(db_cad2& model, std::vector<selected_geom>& entries) {
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        bind_entry(model, *entry);
}

} // namespace

void mware_basis::RebindListedGeoms(std::vector<selected_geom>& list) {
    std::vector<selected_geom> kept;
    kept.reserve(list.size());
    for (selected_geom& entry : list)
        if (bind_entry(main_model, entry) && is_live(entry.pattern->prop()))
            kept.push_back(std::move(entry));
    list.swap(kept);
}

void mware_basis::RefreshSelectedGeoms() {
    rebind(CurrentModel(), selected_geoms);
}

void mware_basis::RefreshTargetGeoms() {
    rebind(CurrentModel(), target_geoms);
}

void mware_basis::RefreshRegisteredGeoms() {
    rebind(main_model, registered_geoms);
}

void mware_basis::RebindMainModelLists() {
    RefreshRegisteredGeoms();
    if (IsOtherModelCurrent())
        return; // the other lists name records of the model shown
    RefreshSelectedGeoms();
    RefreshTargetGeoms();
    rebind(main_model, unselected_geoms);
}

} // namespace mware
