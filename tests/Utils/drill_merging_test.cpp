// Drill merging: holes inside larger holes and repeated holes are marked, the first of equal
// holes survives, and the grid pass marks exactly what comparing every pair in order marks.

#include "Utils/drill_merging.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using mware::drill_type;
using mware::drills_type;

// Marks holes in small hand-made lists and compares the deleted flags with the expected ones, then
// does the same on random lists against a plain walk over the pairs. Both marking helpers take
// their list by value, so the flags set by one pass cannot leak into the other when the two are
// compared. A separate test covers the earlier step, which turns the figures of a layer into hits.
drill_type hit(double x, double y, double radius, int handle = 0) {
    drill_type d;
    d.position = usrcl::geometric::dpoint2(x, y);
    d.radius = radius;
    d.handle = handle;
    return d;
}

std::vector<bool> marks(drills_type drills) {
    mware::MarkCoveredDrills(drills);
    std::vector<bool> out;
    for (const drill_type& d : drills)
        out.push_back(d.deleted);
    return out;
}

TEST(DrillMerging, EachRuleOnItsFixture) {
    struct Case {
        const char* what;
        drills_type drills;
        std::vector<bool> deleted;
    };
    // A hole counts as inside when the distance plus its own radius does not exceed the other
    // radius: 0.2 + 0.3 reaches 0.5 and is marked, 0.21 + 0.3 is 0.51 and stays. Radii 0.5 and
    // 0.5005 count as equal, so position in the list decides and the slightly larger second hole
    // goes.
    const Case cases[] = {
        {"equal holes at one place: the second goes",
         {hit(1, 1, 0.5), hit(1, 1, 0.5)},
         {false, true}},
        {"a smaller hole inside, 0.2 apart", {hit(0, 0, 0.3), hit(0.2, 0, 0.5)}, {true, false}},
        {"the smaller hole reaching out, 0.21 apart",
         {hit(0, 0, 0.5), hit(0.21, 0, 0.3)},
         {false, false}},
        {"equal radii 0.0005 apart", {hit(0, 0, 0.5), hit(0.0005, 0, 0.5)}, {false, true}},
        {"equal radii 0.002 apart", {hit(0, 0, 0.5), hit(0.002, 0, 0.5)}, {false, false}},
        {"radii within the tolerance count as equal",
         {hit(0, 0, 0.5), hit(0, 0, 0.5005)},
         {false, true}},
        {"two inner holes go, an equal hole elsewhere stays",
         {hit(0, 0, 1), hit(0.3, 0, 0.2), hit(10, 0, 1), hit(-0.5, 0.2, 0.25)},
         {false, true, false, true}},
        {"a marked hole takes no further part: the first of three equal ones survives",
         {hit(0, 0, 0.4), hit(0, 0, 0.4), hit(0, 0, 0.4)},
         {false, true, true}},
        {"one hole", {hit(0, 0, 0.4)}, {false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(marks(c.drills), c.deleted) << c.what;
}

TEST(DrillMerging, OnlyFlashesOfCircleAperturesAreHits) {
    // Pens 0 to 3 index this table and pen 4 lies past its end. Of the pen 0 figures, handle 12
    // has no vertex and 13 has two, which leaves 7 and 14.
    std::vector<cutils::TAperture> apertures(4);
    apertures[0].kind = cutils::apCircle;
    apertures[0].size1 = 0.8;
    apertures[1].kind = cutils::apRectangle;
    apertures[2].kind = cutils::apOblong;
    apertures[3].kind = cutils::apMacro;
    auto flash = [](int pen, std::vector<cutils::TutilsVertex> vertices, int id) {
        cutils::TutilsPath path;
        path.kind = 2;
        path.vertices = std::move(vertices);
        path.pattern_handle = id;
        return cutils::TGeomStructure1(pen, true, path);
    };
    const drills_type drills = mware::CollectLayerDrills(
        apertures, {flash(0, {{1, 2}}, 7), flash(1, {{1, 2}}, 8), flash(2, {{1, 2}}, 9),
                    flash(3, {{1, 2}}, 10), flash(4, {{1, 2}}, 11), flash(0, {}, 12),
                    flash(0, {{1, 2}, {3, 4}}, 13), flash(0, {{5, 6}}, 14)});
    ASSERT_EQ(drills.size(), 2u);
    EXPECT_EQ(drills[0].handle, 7);
    // The radius is half the aperture's size: 0.8 / 2.
    EXPECT_DOUBLE_EQ(drills[0].radius, 0.4);
    EXPECT_DOUBLE_EQ(drills[1].position.y(), 6);
    EXPECT_FALSE(drills[1].deleted);
}

// Every pair compared in order, as the definition of the pass says.
std::vector<bool> marks_of_every_pair(drills_type drills) {
    // Writing i + 1 < size keeps an empty list from wrapping the unsigned count. Both flags are
    // read again for each pair, because drill i may be marked partway through the inner loop.
    for (std::size_t i = 0; i + 1 < drills.size(); ++i)
        for (std::size_t j = i + 1; j < drills.size(); ++j)
            if (!drills[i].deleted && !drills[j].deleted)
                mware::MarkCoveredDrill(drills[i], drills[j]);
    std::vector<bool> out;
    for (const drill_type& d : drills)
        out.push_back(d.deleted);
    return out;
}

TEST(DrillMerging, TheGridMarksWhatEveryPairInOrderMarks) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> place(0, 20);
    // 0.4 and 0.4005 exercise the radius tolerance, and 25.0 exceeds the 20 wide field, so such a
    // hole reaches far beyond its neighbours.
    const double radii[] = {0.3, 0.4, 0.4005, 0.5, 1.0, 3.0, 25.0};
    for (int round = 0; round < 20; ++round) {
        drills_type drills;
        for (int i = 0; i < 400; ++i) {
            // Snap to a coarse grid so that equal and nested holes are common.
            const double x = std::round(place(random) * 4) / 4;
            const double y = std::round(place(random) * 4) / 4;
            drills.push_back(hit(x, y, radii[random() % 7], i));
        }
        EXPECT_EQ(marks(drills), marks_of_every_pair(drills)) << "round " << round;
    }
}

} // namespace
