#include "engine/layers/apt_list_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The types apt_compare tells apart by their shape name alone.
bool compared_by_shape(int32_t type) {
    return type == APT_CUSTOM || type == APT_SYS_CUSTOM;
}

// How many sizes apt_compare looks at for the type.
int32_t compared_sizes(int32_t type) {
    return std::min(apt_type_size_count(type), 3);
}

// Half the width of the first sizes that can still compare equal to `size`. apt_compare calls
// sizes equal when their rounded difference is below 1e-6; twice that, plus a margin for the
// rounding of `size -/+ width` at large magnitudes, is a bound no equal size lies beyond.
double search_width(double size) {
    return 2e-6 + std::fabs(size) * 1e-15;
}

// Whether two apertures of one sized type have the very same compared sizes: every aperture
// equal to the later one is then equal to the earlier one, which comes first.
bool same_sizes(const apt_t& a, const apt_t& b) {
    const int32_t n = compared_sizes(a.type);
    for (int32_t i = 0; i < n; ++i)
        if (!(a.size[i] == b.size[i]))
            return false;
    return true;
}

} // namespace

apt_list_index_t::apt_list_index_t(apt_list_t* list)
    : list_(list), next_code_(apt_list_next_code(list)) {
    for (apt_node_t* n = list ? list->head : nullptr; n; n = n->next)
        add(n);
}

apt_node_t* apt_list_index_t::find(int32_t dcode) const {
    const auto found = by_code_.find(dcode);
    return found == by_code_.end() ? nullptr : found->second;
}

apt_node_t* apt_list_index_t::find_equal(const apt_t* apt) const {
    if (!apt)
        return nullptr;
    if (compared_by_shape(apt->type)) {
        const named_key_t key{apt->type, apt->shape_name != nullptr,
                              apt->shape_name ? apt->shape_name : ""};
        const auto found = by_shape_.find(key);
        return found == by_shape_.end() ? nullptr : found->second;
    }
    if (compared_sizes(apt->type) <= 0) {
        const auto found = by_type_.find(apt->type);
        return found == by_type_.end() ? nullptr : found->second;
    }
    const auto found = by_sizes_.find(apt->type);
    return found == by_sizes_.end() ? nullptr : find_sized(found->second, apt);
}

void apt_list_index_t::add(apt_node_t* node) {
    if (!node)
        return;
    by_code_.emplace(node->dcode, node);
    if (node->dcode >= next_code_ && node->dcode < std::numeric_limits<int32_t>::max())
        next_code_ = node->dcode + 1;
    const apt_t& apt = node->apt;
    if (compared_by_shape(apt.type)) {
        by_shape_.emplace(
            named_key_t{apt.type, apt.shape_name != nullptr, apt.shape_name ? apt.shape_name : ""},
            node);
    } else if (compared_sizes(apt.type) <= 0) {
        by_type_.emplace(apt.type, node);
    } else {
        add_sized(&by_sizes_[apt.type], entry_t{added_, node});
    }
    ++added_;
}

apt_node_t* apt_list_index_t::append(int32_t dcode, const apt_t* apt) {
    apt_node_t* node = nullptr;
    apt_list_append(list_, dcode, apt, &node);
    add(node);
    return node;
}

apt_node_t* apt_list_index_t::intern(const apt_t* apt) {
    if (apt_node_t* equal = find_equal(apt))
        return equal;
    apt_node_t* node = nullptr;
    apt_list_put(list_, next_code_, apt, &node);
    add(node);
    return node;
}

void apt_list_index_t::add_sized(sized_t* sized, const entry_t& entry) {
    const double key = entry.node->apt.size[0];
    if (std::isnan(key)) {
        sized->unordered.push_back(entry);
        return;
    }
    const auto same = sized->by_size.equal_range(key);
    for (auto it = same.first; it != same.second; ++it)
        if (same_sizes(it->second.node->apt, entry.node->apt))
            return; // the earlier node answers every lookup this one could
    sized->by_size.emplace_hint(same.second, key, entry);
}

apt_node_t* apt_list_index_t::find_sized(const sized_t& sized, const apt_t* apt) const {
    const entry_t* first = nullptr;
    const auto consider = [&](const entry_t& e) {
        if ((!first || e.order < first->order) && apt_compare(&e.node->apt, apt) == 0)
            first = &e;
    };
    for (const entry_t& e : sized.unordered)
        consider(e);
    const double key = apt->size[0];
    auto it = sized.by_size.begin();
    auto end = sized.by_size.end();
    if (std::isfinite(key)) { // else every first size may compare equal
        const double width = search_width(key);
        it = sized.by_size.lower_bound(key - width);
        end = sized.by_size.upper_bound(key + width);
    }
    for (; it != end; ++it)
        consider(it->second);
    return first ? first->node : nullptr;
}
