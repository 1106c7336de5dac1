#pragma once

// The depths under the board's surface the simulated seeds' machine logs for its cuts
// (qxpath-machine-sim --log-depths on: " depth MIN MAX" after a move of the tool below the
// surface), read back from the command lines it received: the least and greatest depth of
// each move at the cut level, and the cuts it logged none for, made with the tool above the
// copper. What the levelling tests check.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct LoggedCutDepths {
    std::vector<std::pair<double, double>> depths;
    int dry = 0;

    explicit LoggedCutDepths(const std::vector<std::string>& commands) {
        // "P<n>" takes the head to level n; a tool change and an origin return lift it.
        constexpr int kCutLevel = 2;
        int level = 0;
        for (const std::string& line : commands) {
            long long a = 0, b = 0;
            double least = 0, greatest = 0;
            const bool move = line.rfind("M ", 0) == 0 || line.rfind("MA ", 0) == 0;
            if (line.size() == 2 && std::sscanf(line.c_str(), "P%lld", &a) == 1)
                level = static_cast<int>(a);
            else if (!line.empty() && (line[0] == 'T' || line[0] == 'O'))
                level = 0;
            else if (move && level == kCutLevel &&
                     std::sscanf(line.c_str() + line.find(' '), " %lld,%lld depth %lf %lf", &a, &b,
                                 &least, &greatest) == 4)
                depths.emplace_back(least, greatest);
            else if (move && level == kCutLevel)
                ++dry;
        }
    }

    // The largest distance of a logged depth from the one chosen.
    double WorstError(double depth) const {
        double worst = 0;
        for (const auto& [least, greatest] : depths)
            worst = std::max({worst, std::fabs(least - depth), std::fabs(greatest - depth)});
        return worst;
    }
    // How far the deepest cut lies below the shallowest.
    double Spread() const {
        if (depths.empty())
            return 0;
        double low = depths.front().first, high = depths.front().second;
        for (const auto& [least, greatest] : depths) {
            low = std::min(low, least);
            high = std::max(high, greatest);
        }
        return high - low;
    }
};

} // namespace testing_support
