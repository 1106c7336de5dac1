#pragma once

// The apertures of one aperture list by D code, for a pass over many items that looks each
// item's D code up (the box of every item, the aperture check of a layer): the answer is the
// aperture of the first node of the code, as apt_list_find_apt gives it, without walking the
// list per item.
//
// The last code looked up is remembered; the first change of code still walks the list, and
// only a second one sorts the codes once, so that a pass of one or two codes costs no more
// than the walk. Valid while the list gains, loses or renumbers no node. Short of memory for
// the sorted codes, every lookup walks the list as before.

#include "engine/layers/apt_list.h"

#include <cstdint>
#include <utility>
#include <vector>

class apt_code_index_t {
public:
    explicit apt_code_index_t(const apt_list_t* list) : list_(list) {}

    // The aperture of the code's first node, or null (also for a null list).
    apt_t* find(int32_t dcode);

private:
    apt_t* walk(int32_t dcode) const;
    apt_t* lookup(int32_t dcode) const;
    bool sort_codes();

    const apt_list_t* list_;
    int32_t last_code_ = INT32_MIN;
    apt_t* last_apt_ = nullptr;
    int32_t misses_ = 0;
    bool sorted_ok_ = false;
    std::vector<std::pair<int32_t, apt_t*>> sorted_; // the first node of each code, by code
};
