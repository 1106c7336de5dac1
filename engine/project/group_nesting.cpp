#include "engine/project/group_nesting.h"

#include "engine/layers/array_records.h"
#include "engine/layers/layer_table.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// What the walk knows of a group: whether it is on the current path (a reference to it from
// below closes a loop), and once left, the levels of its tree and the groups a walk visits.
struct group_facts_t {
    bool on_path = true;
    int32_t levels = 0;
    int64_t visits = 0;
};

struct frame_t {
    const arr_group_t* group;
    const arr_t* next; // the next array whose sub-group is still to be taken
    int32_t levels;    // the deepest tree below, so far
    int64_t visits;    // the groups visited below, so far
};

using facts_t = std::unordered_map<const arr_group_t*, group_facts_t>;

const arr_t* next_with_sub(const arr_t* array) {
    while (array && !array->sub)
        array = array->next;
    return array;
}

void take_child(frame_t& parent, const group_facts_t& child) {
    parent.levels = std::max(parent.levels, child.levels);
    parent.visits = std::min(parent.visits + child.visits, PFILE_MAX_GROUP_VISITS + 1);
}

// Depth first with a stack of its own; every group's facts are kept, so a group shared by many
// arrays is walked once however often the tree visits it.
bool tree_ok(const arr_group_t* root, facts_t& facts) {
    if (facts.count(root))
        return !facts[root].on_path;
    std::vector<frame_t> path;
    facts[root] = group_facts_t{};
    path.push_back({root, next_with_sub(root->head), 0, 0});
    while (!path.empty()) {
        frame_t& top = path.back();
        if (top.next) {
            const arr_group_t* sub = top.next->sub;
            top.next = next_with_sub(top.next->next);
            const auto known = facts.find(sub);
            if (known != facts.end()) {
                if (known->second.on_path)
                    return false; // the tree leads back into a group above
                take_child(top, known->second);
                continue;
            }
            if (static_cast<int32_t>(path.size()) >= PFILE_MAX_GROUP_NESTING)
                return false;
            facts[sub] = group_facts_t{};
            path.push_back({sub, next_with_sub(sub->head), 0, 0});
            continue;
        }
        const group_facts_t done{false, top.levels + 1, top.visits + 1};
        if (done.levels > PFILE_MAX_GROUP_NESTING || done.visits > PFILE_MAX_GROUP_VISITS)
            return false;
        facts[top.group] = done;
        path.pop_back();
        if (!path.empty())
            take_child(path.back(), done);
    }
    return true;
}

} // namespace

int32_t pfile_group_nesting_ok(const layer_t* layer) {
    if (!layer)
        return 1;
    facts_t facts;
    for (const arr_group_t* g = layer->free_groups.head; g; g = g->next)
        if (!tree_ok(g, facts))
            return 0;
    return !layer->image.sub || tree_ok(layer->image.sub, facts) ? 1 : 0;
}
