#pragma once

// An index over one aperture list for a pass that looks many D codes and apertures up in it
// (merging an aperture file into a layer's list): the first node of each D code, the first node
// of each aperture as apt_compare sees it, and the list's next code, so that no lookup walks the
// whole list. Every lookup answers exactly as its walking counterpart in apt_list.h would.
//
// Built once per pass; nodes the pass appends to the list must be appended through the index (or
// reported with `add`). The index refers to the nodes: it is valid while no node is removed and
// no indexed aperture changes. Its containers may throw std::bad_alloc.

#include "engine/layers/apt_list.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

class apt_list_index_t {
public:
    explicit apt_list_index_t(apt_list_t* list);

    // The first node of a D code, or null (apt_list_find).
    apt_node_t* find(int32_t dcode) const;
    // The first node whose aperture compares equal, or null (apt_list_find_equal).
    apt_node_t* find_equal(const apt_t* apt) const;
    // One above the highest D code, at least 10 (apt_list_next_code).
    int32_t next_code() const { return next_code_; }

    // A node appended to the list behind all indexed ones.
    void add(apt_node_t* node);
    // apt_list_append, the new node indexed; null when out of memory.
    apt_node_t* append(int32_t dcode, const apt_t* apt);
    // apt_list_intern: the node of an equal aperture, or else the aperture put under the next
    // code; null when out of memory.
    apt_node_t* intern(const apt_t* apt);

private:
    // A node with its place in the list, so that the first of several equal ones can be told.
    struct entry_t {
        uint64_t order;
        apt_node_t* node;
    };
    // The compared sizes of an aperture in cells of a grid finer than twice apt_compare's
    // tolerance: equal sizes lie in the same or in neighbouring cells.
    struct cell_t {
        int64_t at[3];
        bool operator==(const cell_t& o) const {
            return at[0] == o.at[0] && at[1] == o.at[1] && at[2] == o.at[2];
        }
    };
    struct cell_hash_t {
        size_t operator()(const cell_t& c) const;
    };
    // The apertures of one sized type in their grid cells, each cell in list order. Apertures
    // with a compared size that is no number, infinite or too large for the grid are `loose`,
    // checked on every lookup; `all` serves lookups of such apertures.
    struct sized_t {
        std::unordered_map<cell_t, std::vector<entry_t>, cell_hash_t> cells;
        std::vector<entry_t> loose;
        std::vector<entry_t> all;
    };
    using named_key_t = std::tuple<int32_t, bool, std::string>;

    static bool cell_of(const apt_t& apt, cell_t* cell);
    void add_sized(sized_t* sized, const entry_t& entry);
    apt_node_t* find_sized(const sized_t& sized, const apt_t* apt) const;

    apt_list_t* list_;
    uint64_t added_ = 0;
    int32_t next_code_;
    std::unordered_map<int32_t, apt_node_t*> by_code_;
    std::map<named_key_t, apt_node_t*> by_shape_;      // types compared by their shape name
    std::unordered_map<int32_t, apt_node_t*> by_type_; // types without compared sizes
    std::unordered_map<int32_t, sized_t> by_sizes_;    // types compared by their sizes
};
