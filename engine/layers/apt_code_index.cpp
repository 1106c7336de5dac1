#include "engine/layers/apt_code_index.h"

#include <algorithm>
#include <new>

apt_t* apt_code_index_t::walk(int32_t dcode) const {
    apt_t* apt = nullptr;
    // Cannot fail: out is given; a missing D code leaves it null.
    (void)apt_list_find_apt(list_, dcode, &apt);
    return apt;
}

// The first node of each code in code order: a stable sort keeps the nodes of one code in list
// order, and the first of them is kept.
bool apt_code_index_t::sort_codes() {
    try {
        sorted_.reserve(static_cast<size_t>(list_->count > 0 ? list_->count : 0));
        for (apt_node_t* n = list_->head; n; n = n->next)
            sorted_.emplace_back(n->dcode, &n->apt);
    } catch (const std::bad_alloc&) {
        sorted_.clear();
        return false;
    }
    const auto by_code = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(sorted_.begin(), sorted_.end(), by_code);
    const auto same_code = [](const auto& a, const auto& b) { return a.first == b.first; };
    sorted_.erase(std::unique(sorted_.begin(), sorted_.end(), same_code), sorted_.end());
    return true;
}

apt_t* apt_code_index_t::lookup(int32_t dcode) const {
    const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), dcode,
                                     [](const auto& e, int32_t code) { return e.first < code; });
    return at != sorted_.end() && at->first == dcode ? at->second : nullptr;
}

apt_t* apt_code_index_t::find(int32_t dcode) {
    if (dcode == last_code_)
        return last_apt_;
    last_code_ = dcode;
    if (++misses_ == 2 && list_)
        sorted_ok_ = sort_codes();
    last_apt_ = sorted_ok_ ? lookup(dcode) : walk(dcode);
    return last_apt_;
}
