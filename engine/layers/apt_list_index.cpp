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

// The grid's cell width. A size within 1e-6 of another is less than half a cell away, so the
// two lie in the same or in neighbouring cells. Sizes up to a kilometre keep the rounding of
// size / width far below a cell, beyond that (and for sizes that are no number or infinite)
// the grid is not used.
constexpr double kCellWidth = 2e-6;
constexpr double kGridLimit = 1e6;

// The first entry of `entries` that compares equal to `apt`, if it comes before `*first`.
template <typename Entries, typename Entry>
void first_equal_of(const Entries& entries, const apt_t* apt, const Entry** first) {
    for (const Entry& e : entries) {
        if (*first && e.order >= (*first)->order)
            return; // entries are in list order
        if (apt_compare(&e.node->apt, apt) == 0) {
            *first = &e;
            return;
        }
    }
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

size_t apt_list_index_t::cell_hash_t::operator()(const cell_t& c) const {
    const std::hash<int64_t> h;
    return h(c.at[0]) ^ (h(c.at[1]) * 0x9E3779B97F4A7C15ull) ^ (h(c.at[2]) * 0xC2B2AE3D27D4EB4Full);
}

bool apt_list_index_t::cell_of(const apt_t& apt, cell_t* cell) {
    *cell = cell_t{{0, 0, 0}};
    const int32_t n = compared_sizes(apt.type);
    for (int32_t i = 0; i < n; ++i) {
        if (!(std::fabs(apt.size[i]) <= kGridLimit))
            return false;
        cell->at[i] = static_cast<int64_t>(std::floor(apt.size[i] / kCellWidth));
    }
    return true;
}

void apt_list_index_t::add_sized(sized_t* sized, const entry_t& entry) {
    sized->all.push_back(entry);
    cell_t cell;
    if (!cell_of(entry.node->apt, &cell)) {
        sized->loose.push_back(entry);
        return;
    }
    std::vector<entry_t>& in_cell = sized->cells[cell];
    for (const entry_t& e : in_cell)
        if (same_sizes(e.node->apt, entry.node->apt))
            return; // the earlier node answers every lookup this one could
    in_cell.push_back(entry);
}

apt_node_t* apt_list_index_t::find_sized(const sized_t& sized, const apt_t* apt) const {
    const entry_t* first = nullptr;
    cell_t cell;
    if (!cell_of(*apt, &cell)) { // any size may compare equal to it
        first_equal_of(sized.all, apt, &first);
        return first ? first->node : nullptr;
    }
    first_equal_of(sized.loose, apt, &first);
    const int32_t n = compared_sizes(apt->type);
    const int64_t d1 = n > 1 ? 1 : 0;
    const int64_t d2 = n > 2 ? 1 : 0;
    for (int64_t i = -1; i <= 1; ++i)
        for (int64_t j = -d1; j <= d1; ++j)
            for (int64_t k = -d2; k <= d2; ++k) {
                const cell_t near{{cell.at[0] + i, cell.at[1] + j, cell.at[2] + k}};
                const auto found = sized.cells.find(near);
                if (found != sized.cells.end())
                    first_equal_of(found->second, apt, &first);
            }
    return first ? first->node : nullptr;
}
