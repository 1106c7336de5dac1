#pragma once

// The shapes of a shape list by name, the first shape of each name as shapes_find finds it.
// Built once for a pass that looks up many names (linking thousands of custom apertures to their
// shapes), so that each lookup is not a walk along the whole list. The index refers to the
// shapes and their names: it is valid while neither is released or renamed.

#include "engine/kernel/shape.h"

#include <string_view>
#include <unordered_map>

class shape_index_t {
public:
    explicit shape_index_t(const shapes_t* shapes) {
        for (shape_t* s = shapes ? shapes->head : nullptr; s; s = s->next)
            add(s);
    }
    // The first shape of that name, or null (also for a null name).
    shape_t* find(const char* name) const {
        if (!name)
            return nullptr;
        const auto found = by_name_.find(name);
        return found == by_name_.end() ? nullptr : found->second;
    }
    // A shape appended to the list: found by its name unless an earlier shape bears it.
    void add(shape_t* shape) {
        if (shape && shape->name)
            by_name_.emplace(shape->name, shape);
    }

private:
    std::unordered_map<std::string_view, shape_t*> by_name_;
};
