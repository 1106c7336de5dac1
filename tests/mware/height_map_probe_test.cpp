// The probing job over a simulated surface: it probes every point once in the serpentine order
// and reports its progress; it stops at the first point without a surface naming it, when the
// probe fails, when the probe gives no number, and when the user stops it, keeping what it
// measured; run again, it goes on where it stopped. Every problem reads in both languages.
#include "mware/height_map_probe.h"
#include "platform/system_info.h"

#include "height_surfaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using mware::height_map;
using mware::height_map_fault;
using mware::probe_result;
using mware::probe_result_kind;

struct visit {
    double x, y;
};

// A probe over the surface that records where it went and finds nothing at `hole`.
struct simulated_probe {
    test_surfaces::surface surface = test_surfaces::tilted_plane();
    std::vector<visit> visits;
    int hole = -1; // the visit at which it finds no surface
    mware::probe_point_function function() {
        return [this](double x, double y) {
            visits.push_back({x, y});
            if (static_cast<int>(visits.size()) - 1 == hole)
                return probe_result{probe_result_kind::no_surface, 0, {}};
            return probe_result{probe_result_kind::surface, surface(x, y), {}};
        };
    }
};

height_map board_map() {
    height_map map;
    EXPECT_FALSE(mware::make_height_map({0, 0, 35, 20}, 10, map)); // 5 x 3 points
    return map;
}

TEST(HeightMapProbe, ProbesEveryPointOnceInTheSerpentineOrder) {
    height_map map = board_map();
    simulated_probe probe;
    std::vector<mware::probe_progress> reports;
    const auto progress = [&](const mware::probe_progress& p) {
        reports.push_back(p);
        return true;
    };
    ASSERT_FALSE(mware::height_map_probe(map, probe.function(), progress));
    const auto order = map.probing_order();
    ASSERT_EQ(probe.visits.size(), order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        EXPECT_DOUBLE_EQ(probe.visits[k].x, order[k].x);
        EXPECT_DOUBLE_EQ(probe.visits[k].y, order[k].y);
        EXPECT_DOUBLE_EQ(map.z(order[k].column, order[k].row),
                         probe.surface(order[k].x, order[k].y));
    }
    ASSERT_EQ(reports.size(), order.size() + 1);
    for (std::size_t k = 0; k < reports.size(); ++k) {
        EXPECT_EQ(reports[k].measured, static_cast<int>(k));
        EXPECT_EQ(reports[k].total, 15);
    }
    EXPECT_DOUBLE_EQ(reports[6].next.x, order[6].x);
    EXPECT_FALSE(map.validate());
}

TEST(HeightMapProbe, StopsAtTheFirstPointWithoutASurfaceNamingIt) {
    height_map map = board_map();
    simulated_probe probe;
    probe.hole = 7; // row 1, probed right to left: column 2
    const mware::height_map_problem p = mware::height_map_probe(map, probe.function(), {});
    ASSERT_EQ(p.fault, height_map_fault::no_surface);
    EXPECT_DOUBLE_EQ(p.x, 20);
    EXPECT_DOUBLE_EQ(p.y, 10);
    EXPECT_EQ(probe.visits.size(), 8u) << "nothing probed after it";
    EXPECT_FALSE(map.measured(2, 1));
    EXPECT_TRUE(map.measured(3, 1));
    EXPECT_EQ(map.validate().fault, height_map_fault::unmeasured_point);
    EXPECT_EQ(mware::describe(p, platform::LANG_ENGLISH)
                  .rfind("The probe found no surface at X 20.000 Y 10.000", 0),
              0u);
}

TEST(HeightMapProbe, AStoppedJobKeepsItsHeightsAndGoesOnWhereItStopped) {
    height_map map = board_map();
    simulated_probe probe;
    const auto stop_after_four = [](const mware::probe_progress& p) { return p.measured < 4; };
    const mware::height_map_problem p =
        mware::height_map_probe(map, probe.function(), stop_after_four);
    EXPECT_EQ(p.fault, height_map_fault::stopped);
    EXPECT_EQ(probe.visits.size(), 4u);
    EXPECT_TRUE(map.measured(3, 0));
    EXPECT_FALSE(map.measured(4, 0));

    ASSERT_FALSE(mware::height_map_probe(map, probe.function(), {}));
    EXPECT_EQ(probe.visits.size(), 15u) << "the four measured points are not probed again";
    EXPECT_FALSE(map.validate());
}

TEST(HeightMapProbe, AFailingProbeOrOneWithoutANumberStopsTheJobNamingThePoint) {
    const struct {
        probe_result result;
        height_map_fault fault;
        const char* english;
    } cases[] = {
        {{probe_result_kind::failed, 0, "the link to the machine was lost"},
         height_map_fault::probe_failed,
         "The probe could not measure at X 0.000 Y 0.000: the link to the machine was lost"},
        {{probe_result_kind::surface, NAN, {}},
         height_map_fault::bad_probe_height,
         "The probe gave a height at X 0.000 Y 0.000 that is not a number."},
        {{probe_result_kind::surface, INFINITY, {}},
         height_map_fault::bad_probe_height,
         "The probe gave a height at X 0.000 Y 0.000 that is not a number."},
    };
    for (const auto& c : cases) {
        height_map map = board_map();
        int calls = 0;
        const auto probe = [&](double, double) {
            ++calls;
            return c.result;
        };
        const mware::height_map_problem p = mware::height_map_probe(map, probe, {});
        EXPECT_EQ(p.fault, c.fault);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(map.measured(0, 0));
        EXPECT_EQ(mware::describe(p, platform::LANG_ENGLISH), c.english);
    }
}

TEST(HeightMapProblems, EveryProblemReadsInEnglishAndJapanese) {
    for (int f = 1; f <= static_cast<int>(height_map_fault::bad_file); ++f) {
        mware::height_map_problem p;
        p.fault = static_cast<height_map_fault>(f);
        for (int flaw = 0; flaw <= static_cast<int>(mware::height_map_file_flaw::extra_text);
             ++flaw) {
            p.flaw = static_cast<mware::height_map_file_flaw>(flaw);
            const std::string english = mware::describe(p, platform::LANG_ENGLISH);
            const std::string japanese = mware::describe(p, platform::LANG_JAPANESE);
            EXPECT_GT(english.size(), 10u) << f;
            EXPECT_GT(japanese.size(), 10u) << f;
            EXPECT_NE(english, japanese) << f;
            EXPECT_EQ(english.find('%'), std::string::npos) << english;
            EXPECT_EQ(japanese.find('%'), std::string::npos) << japanese;
        }
    }
}

} // namespace
