// The clearance check's search over several contour layers and its log.

#include "database_fixture.h"
#include "support/scoped_env.h"

#include "mware/clearance_check.h"
#include "platform/folders.h"
#include "platform/user_services.h"

#include <cstdio>

namespace {

using namespace db_test;

constexpr int artwork = 1, top = 1, bottom = 2;

figure track(double x0, double y0, double x1, double y1) {
    return corners({{x0, y0}, {x1, y1}}, false, false);
}

std::string three_decimals(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

// The scripted services are declared before the object that installs them, so they exist when it
// refers to them and outlive it on destruction.
class clearance_check : public database_fixture {
public:
    platform::ScriptedUserServices user;
    platform::ScopedUserServices installed{user};
};

TEST_F(clearance_check, LayersInOrderWithTheirHandlesAndDisplayUnits) {
    add(artwork, top, track(0, 0, 10, 0), 0);
    // The tracks count as 0.4 wide, 0.2 to either side of the centre line: 0.6 - 0.4 leaves 0.2
    // here, and 0.55 - 0.4 leaves 0.15 on the bottom layer.
    add(artwork, top, track(0, 0.6, 10, 0.6), 0); // 0.2
    add(artwork, bottom, track(0, 0, 10, 0), 0);
    add(artwork, bottom, track(0, 0.55, 10, 0.55), 0); // 0.15
    mware::TClearanceResults results;
    // The pair with board 0 adds nothing, so the bottom layer is counted once although it is
    // listed twice. Both gaps lie within 0.1 to 0.5, and 10.0 scales the reported lengths.
    mware::CollectClearanceResults(db, {{artwork, top}, {0, bottom}, {artwork, bottom}}, 0.1, 0.5,
                                   10.0, results);
    ASSERT_EQ(results.records.size(), 2u);
    EXPECT_EQ(results.layers_with_gaps, 2);
    EXPECT_EQ(results.records[0].layer_handle, top); // the first layer's gaps first
    EXPECT_EQ(results.records[1].layer_handle, bottom);
    EXPECT_EQ(results.records[1].board_handle, artwork);
    EXPECT_NEAR(results.records[0].gap_width, 2.0, 1e-9); // in tenths of a millimetre
    EXPECT_NEAR(results.records[1].gap_width, 1.5, 1e-9);
    // The lower edge of the upper track is at 0.55 - 0.2 = 0.35, shown as 3.5. The larger y is
    // taken so that the order of the two ends does not matter.
    EXPECT_NEAR(std::max(results.records[1].gap_segment[0].y, results.records[1].gap_segment[1].y),
                3.5, 1e-9);
    // Extents are not scaled by the display ratio: the track ends at 10 and its half width adds
    // 0.2.
    EXPECT_NEAR(results.extents[2], 10.2, 1e-9); // the bottom layer's extents, in mm
}

TEST_F(clearance_check, LogLinesAndFile) {
    cutils::TNarrowInfomation r;
    r.gap_width = 0.082;
    r.gap_segment[0].x = 12.5;
    r.gap_segment[0].y = 3.25;
    r.gap_segment[1].x = 12.582;
    r.gap_segment[1].y = 3.25;
    const std::string text = mware::ClearanceLogText({r}, three_decimals);
    EXPECT_EQ(text, "GAP      / Placement(x, y) - (x, y)\n"
                    "0.082   / ( 12.500 , 3.250 ) - ( 12.582 , 3.250 )\n");
    // Must be in place before the log is written and its path is asked for, so that both use the
    // test's own directory.
    testing_support::ScopedEnv documents("QXPATH_COMMON_DOCUMENTS", dir.path());
    ASSERT_TRUE(mware::WriteClearanceLog({r, r}, three_decimals));
    const std::string path =
        platform::join_path(platform::shared_data_folder(), "clearance_check.log");
    EXPECT_EQ(testing_support::file_contents(path),
              mware::ClearanceLogText({r, r}, three_decimals));
}

} // namespace
