#pragma once

// Nesting depths of a set of closed chains: an outline has depth 0, a hole inside it 1, an
// island inside the hole 2, and so on. Only chains whose boxes overlap are compared; the
// candidate pairs come from a sweep over the boxes' x ranges, so sets of many separate
// outlines stay cheap.

#include "usrcl/geometric2/chain_relations.h"
#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/geometric2/rect2.h"

#include "platform/assertion.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace usrcl::geometric {

using nesting_result = std::vector<std::pair<unsigned, unsigned>>;

namespace nesting_detail {

template <class T, class A> const polyarc2<T, A>& chain_of(const polyarc2<T, A>& c) {
    return c;
}
template <class T, class A> const polyarc2<T, A>& chain_of(const polyarc2<T, A>* c) {
    return *c;
}

template <class Chains> auto boxes_of(const Chains& chains) {
    using T = typename std::decay_t<decltype(chain_of(*std::begin(chains)))>::coordinate_type;
    std::vector<rect2<T>> boxes;
    for (const auto& c : chains) {
        rect2<T> box(T(0), T(0), T(0), T(0));
        rect_hull(chain_of(c), box);
        boxes.push_back(box);
    }
    return boxes;
}

// Every pair (c, j), c < j, whose boxes overlap with positive width and height, in increasing
// c and then j.
template <class T>
std::vector<std::pair<std::size_t, std::size_t>>
overlapping_pairs(const std::vector<rect2<T>>& boxes) {
    std::vector<std::size_t> order(boxes.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&boxes](std::size_t a, std::size_t b) {
        return boxes[a].corner0().x() < boxes[b].corner0().x();
    });
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    std::vector<std::size_t> active;
    for (std::size_t i : order) {
        const T left = boxes[i].corner0().x();
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](std::size_t a) { return boxes[a].corner1().x() <= left; }),
                     active.end());
        for (std::size_t a : active) {
            rect2<T> common;
            if (intersect(boxes[a], boxes[i], common))
                pairs.emplace_back(std::min(a, i), std::max(a, i));
        }
        active.push_back(i);
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Depth k to every chain with k containers, k = 0, 1, 2 ...; the second element ends as the
// last container in its list (the chain's own index when it has none).
inline nesting_result assign_depths(const std::vector<std::vector<unsigned>>& containers) {
    nesting_result t(containers.size());
    for (std::size_t i = 0; i < containers.size(); ++i) {
        t[i].first = static_cast<unsigned>(containers[i].size());
        t[i].second = containers[i].empty() ? static_cast<unsigned>(i) : containers[i].back();
    }
    return t;
}

// The root of i's tree in a forest of parent links, halving the path on the way.
inline std::size_t root_of(std::vector<std::size_t>& parent, std::size_t i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

} // namespace nesting_detail

// Depth of each chain and the index of a chain containing it (the highest such index), in input
// order. The chains are given by value or by pointer.
template <class Chains> void nesting(const Chains& chains, nesting_result& out) {
    using namespace nesting_detail;
    const auto boxes = boxes_of(chains);
    std::vector<const std::decay_t<decltype(chain_of(*std::begin(chains)))>*> a;
    for (const auto& c : chains)
        a.push_back(&chain_of(c));
    std::vector<std::vector<unsigned>> containers(a.size());
    for (const auto& [c, j] : overlapping_pairs(boxes)) {
        if (contains(*a[c], *a[j]))
            containers[j].push_back(static_cast<unsigned>(c));
        else if (contains(*a[j], *a[c]))
            containers[c].push_back(static_cast<unsigned>(j));
    }
    nesting_result t = assign_depths(containers);
    QX_ASSERT(t.size() == a.size());
    out.swap(t);
}

// As nesting, with chains that touch forming one group that shares one depth: the number of
// other groups that contain the group's first chain. Only the depths are defined.
template <class Chains> void nesting_grouped(const Chains& chains, nesting_result& out) {
    using namespace nesting_detail;
    const auto boxes = boxes_of(chains);
    std::vector<const std::decay_t<decltype(chain_of(*std::begin(chains)))>*> a;
    for (const auto& c : chains)
        a.push_back(&chain_of(c));
    const std::size_t n = a.size();
    const auto pairs = overlapping_pairs(boxes);

    // Touching chains join k's group; a group is named by the chain at its root.
    std::vector<std::size_t> group(n);
    for (std::size_t i = 0; i < n; ++i)
        group[i] = i;
    for (const auto& [k, l] : pairs) {
        const std::size_t to = root_of(group, k), from = root_of(group, l);
        if (to != from && touches(*a[k], *a[l]))
            group[from] = to;
    }
    for (std::size_t i = 0; i < n; ++i)
        group[i] = root_of(group, i);

    // Chains whose boxes overlap each chain's, in index order.
    std::vector<std::vector<std::size_t>> neighbours(n);
    for (const auto& [k, l] : pairs) {
        neighbours[k].push_back(l);
        neighbours[l].push_back(k);
    }
    std::vector<std::vector<unsigned>> containers(n);
    for (std::size_t r = 0; r < n; ++r) {
        if (group[r] != r)
            continue;
        std::sort(neighbours[r].begin(), neighbours[r].end());
        for (std::size_t c : neighbours[r]) {
            const unsigned g = static_cast<unsigned>(group[c]);
            if (group[c] == r ||
                std::find(containers[r].begin(), containers[r].end(), g) != containers[r].end())
                continue;
            if (contains(*a[c], *a[r]))
                containers[r].push_back(g);
        }
    }
    nesting_result t(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t r = group[i];
        t[i] =
            std::make_pair(static_cast<unsigned>(containers[r].size()), static_cast<unsigned>(r));
    }
    QX_ASSERT(t.size() == a.size());
    out.swap(t);
}

} // namespace usrcl::geometric
