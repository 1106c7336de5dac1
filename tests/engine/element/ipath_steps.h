#pragma once

// A compact path over values the fixture owns, as an encoder hands one out.

#include "engine/element/ipath.h"

#include <initializer_list>
#include <utility>
#include <vector>

struct IpathSteps {
    std::vector<std::vector<int32_t>> values;
    std::vector<ipath_step_t> steps;
    ipath_t path{};

    IpathSteps(std::initializer_list<std::pair<uint32_t, std::vector<int32_t>>> list) {
        values.reserve(list.size());
        for (const auto& [code, v] : list) {
            values.push_back(v);
            steps.push_back({code, values.back().data()});
        }
        path = {nullptr, static_cast<int32_t>(steps.size()), steps.data()};
    }
};
