#include <gtest/gtest.h>

#include <vector>

#include "platform/vcl/pixel_runs.h"

namespace {

// Runs of every length up to past the long-run fill, at every start within a few pixels: the
// run's pixels take the colour and none beside it changes.
TEST(PixelRuns, ARunSetsItsPixelsAndNoneBesideIt) {
    constexpr QRgb kUnder = 0xFF102030u, kColour = 0xFFA0B0C0u;
    for (int count = 0; count <= 40; ++count) {
        for (int start = 0; start < 5; ++start) {
            std::vector<QRgb> row(64, kUnder);
            FillPixelRun(row.data() + 8 + start, row.data() + 8 + start + count, kColour);
            for (int x = 0; x < 64; ++x) {
                const bool inside = x >= 8 + start && x < 8 + start + count;
                ASSERT_EQ(row[x], inside ? kColour : kUnder)
                    << "run of " << count << " from " << 8 + start << ", pixel " << x;
            }
        }
    }
}

} // namespace
