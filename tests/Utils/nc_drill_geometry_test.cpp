// Drill records to positions and figures: repeats, incremental mode, offsets and mirrors,
// slots, tools added for hits without one, the question about statements without holes, and
// the hit lists of the import detection.

#include "drill_fixture.h"

#include "platform/sysutils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using cutils::TComposite2Prim;
using drill_testing::LoadedDrill;

struct Flash {
    double x = 0, y = 0;
    int tool = 0;
};

std::vector<Flash> flashes(const cutils::TGeometricDatasComposite& layer) {
    std::vector<Flash> out;
    for (const auto& f : layer.figures) {
        if (f.third.kind() == TComposite2Prim::kFlash)
            out.push_back(Flash{f.third.flash().point.x(), f.third.flash().point.y(), f.first});
    }
    return out;
}

// Reads the coordinate texts as decimal numbers.
void decimal_format(cutils::TNCDrill& drill) {
    cutils::TDrillParam param = drill.Param();
    param.fs_given = false;
    drill.SetParam(param);
}

// Loads decimal coordinates (no number format) and makes the layer without questions.
cutils::TGeometricDatasComposite layer_of(LoadedDrill& d, const std::string& text,
                                          double scale = 1.0, bool slots_as_points = false) {
    EXPECT_TRUE(d.load(text)) << text;
    decimal_format(d.drill);
    std::vector<cutils::TGeometricDatasComposite> layers;
    std::vector<cutils::TAperture> tools;
    EXPECT_TRUE(d.drill.MakeDrillLayer(scale, layers, false, slots_as_points, tools));
    EXPECT_EQ(layers.at(0).name, "drill layer");
    return layers.at(0);
}

void expect_points(const std::vector<Flash>& actual, const std::vector<Flash>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(actual[i].x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(actual[i].y, expected[i].y) << i;
    }
}

TEST(DrillGeometry, RepeatsAndAxesLeftOut) {
    LoadedDrill d;
    const auto layer = layer_of(d, "%\nT1C1\nX5Y5\nR3X10Y0\nY7\n");
    expect_points(flashes(layer), {{5, 5}, {15, 5}, {25, 5}, {35, 5}, {35, 7}});

    LoadedDrill incremental;
    const auto steps = layer_of(incremental, "%\nG91\nT1C1\nX5Y5\nX2\nY1\n", 2.0);
    expect_points(flashes(steps), {{10, 10}, {14, 10}, {14, 12}});
}

TEST(DrillGeometry, OffsetsAndMirrorsApplyToPositionsButNotToRepeatSteps) {
    LoadedDrill d;
    ASSERT_TRUE(d.load("%\nT1C1\nX3Y1\nR2X1Y0\n"));
    cutils::TDrillParam param = d.drill.Param();
    param.fs_given = false;
    param.mirror_x = true;
    param.io_x = 2;
    param.offset_y = 10;
    d.drill.SetParam(param);
    EXPECT_DOUBLE_EQ(d.record(0).x, -5);
    EXPECT_DOUBLE_EQ(d.record(0).y, 11);
    EXPECT_DOUBLE_EQ(d.record(1).x, 1);
    std::vector<cutils::TDrillPoint> points;
    ASSERT_TRUE(d.drill.GetHitPositions(1.0, points));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_DOUBLE_EQ(points[2].x(), -3);
}

TEST(DrillGeometry, NumberFormatOfTheDataSetDecodesTheTexts) {
    LoadedDrill d;
    ASSERT_TRUE(d.load("M48\nINCH,LZ\n%\nT1\nX0305Y-0175\nX1Y2\n"));
    cutils::TDrillParam param = d.drill.Param();
    param.x_int_digits = param.y_int_digits = 2;
    param.x_dec_digits = param.y_dec_digits = 4;
    EXPECT_EQ(d.drill.SetParam(param), 4); // two header records, two hits
    EXPECT_DOUBLE_EQ(d.record(2).x, 3.05);
    EXPECT_DOUBLE_EQ(d.record(2).y, -1.75);
    EXPECT_DOUBLE_EQ(d.record(3).x, 10);
}

TEST(DrillGeometry, NumbersWithADecimalPointKeepTheirValueUnderANumberFormat) {
    // What the drill writer writes: G90, then decimal numbers.
    LoadedDrill d;
    ASSERT_TRUE(d.load("%\nG90\nT1\nG81\nX12.345Y-0.5\nX0305Y0175\n"));
    ASSERT_TRUE(d.drill.Param().fs_given);
    cutils::TDrillParam param = d.drill.Param();
    param.x_int_digits = param.y_int_digits = 2;
    param.x_dec_digits = param.y_dec_digits = 4;
    param.zero_omission = cutils::kTrailingZerosOmitted;
    d.drill.SetParam(param);
    std::vector<cutils::TDrillPoint> points;
    ASSERT_TRUE(d.drill.GetHitPositions(1.0, points));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[0].x(), 12.345);
    EXPECT_DOUBLE_EQ(points[0].y(), -0.5);
    // Numbers without a point follow the digit counts.
    EXPECT_DOUBLE_EQ(points[1].x(), 3.05);
    EXPECT_DOUBLE_EQ(points[1].y(), 1.75);
}

TEST(DrillGeometry, ADecimalTextThatIsNoNumberNamesItsLine) {
    LoadedDrill d;
    ASSERT_TRUE(d.load("%\nT1\nX1Y1\nX1.2.3Y1\n"));
    cutils::TDrillParam param = d.drill.Param();
    param.fs_given = false;
    try {
        d.drill.SetParam(param);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "illegal data found at: 4");
    }
    double x0, y0, x1, y1;
    EXPECT_FALSE(d.drill.GetHitExtents(x0, y0, x1, y1));
}

TEST(DrillGeometry, SlotsAreOvalsOfTheToolOrPoints) {
    LoadedDrill d;
    const auto layer = layer_of(d, "%\nT1C1\nX10Y20G85X30Y20\n", 2.0);
    ASSERT_EQ(layer.figures.size(), 1u);
    const auto& slot = layer.figures[0];
    EXPECT_EQ(slot.first, -1);
    ASSERT_EQ(slot.third.kind(), TComposite2Prim::kChain);
    usrcl::geometric::rect2<double> box;
    ASSERT_TRUE(usrcl::geometric::rect_hull(slot.third.chain(), box));
    // Scaled with the positions: from (20, 40) to (60, 40), half-width 1.
    EXPECT_NEAR(box.corner0().x(), 19, 1e-9);
    EXPECT_NEAR(box.corner0().y(), 39, 1e-9);
    EXPECT_NEAR(box.corner1().x(), 61, 1e-9);
    EXPECT_NEAR(box.corner1().y(), 41, 1e-9);
    EXPECT_TRUE(slot.third.chain().closed);

    LoadedDrill points;
    expect_points(flashes(layer_of(points, "%\nT1C1\nX10Y20G85X30Y20\n", 1.0, true)), {{10, 20}});
}

TEST(DrillGeometry, HitsWithoutAToolEntryAddATinyTool) {
    LoadedDrill d;
    const auto layer = layer_of(d, "%\nT1C0.8\nX1Y1\nT7\nX2Y2\n", 25.39998628);
    const auto f = flashes(layer);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[1].tool, 1);
    ASSERT_EQ(d.drill.Tools().size(), 2u);
    EXPECT_EQ(d.drill.Tools()[1].number, 7);
    EXPECT_EQ(d.drill.Tools()[1].kind, cutils::apNone);
    EXPECT_DOUBLE_EQ(d.drill.Tools()[1].size1, 25.39998628 * 0.0001);
}

TEST(DrillGeometry, TheAskingPassQuestionsStatementsThatMakeNoHole) {
    LoadedDrill d;
    ASSERT_TRUE(d.load("M48\n;comment\n%\nT1C1\nX1Y1\nG00X5Y5\nM30\n"));
    d.services.answer_next(platform::IDYES);
    std::vector<cutils::TGeometricDatasComposite> layers;
    std::vector<cutils::TAperture> tools;
    {
        platform::ScopedUserServices scoped(d.services);
        EXPECT_TRUE(d.drill.MakeDrillLayer(1.0, layers, true, true, tools));
    }
    // Only the G00 move is put to the user; the asking pass adds no figure.
    ASSERT_EQ(d.services.messages().size(), 1u);
    EXPECT_EQ(d.services.messages()[0].caption, "Info");
    EXPECT_EQ(d.services.messages()[0].text,
              "There is data that unable to process!!\n6 : G00X5Y5\ncontinue process?");
    EXPECT_TRUE(layers.at(0).figures.empty());
    EXPECT_EQ(tools.size(), 1u);

    d.services.answer_next(platform::IDNO);
    platform::ScopedUserServices scoped(d.services);
    EXPECT_FALSE(d.drill.MakeDrillLayer(1.0, layers, true, true, tools));
    EXPECT_EQ(layers.size(), 2u);
}

// The drill layer of a file as the drill load makes it: the asking pass with the answers
// given, then the figures.
struct AskedLayer {
    LoadedDrill d;
    cutils::TGeometricDatasComposite layer{"none"};
    bool ok = false;

    AskedLayer(const std::string& text, std::initializer_list<int> answers) {
        EXPECT_TRUE(d.load(text)) << text;
        decimal_format(d.drill);
        for (int answer : answers)
            d.services.answer_next(answer);
        platform::ScopedUserServices scoped(d.services);
        std::vector<cutils::TGeometricDatasComposite> layers;
        std::vector<cutils::TAperture> tools;
        ok = d.drill.MakeDrillLayer(1.0, layers, true, true, tools);
        layers.clear();
        ok = ok && d.drill.MakeDrillLayer(1.0, layers, false, false, tools);
        if (ok)
            layer = layers.at(0);
    }
    std::vector<const cutils::TComposite2Triple*> slots() const {
        std::vector<const cutils::TComposite2Triple*> out;
        for (const auto& f : layer.figures)
            if (f.third.kind() == TComposite2Prim::kChain)
                out.push_back(&f);
        return out;
    }
};

usrcl::geometric::rect2<double> box_of(const cutils::TComposite2Triple& figure) {
    usrcl::geometric::rect2<double> box;
    EXPECT_TRUE(usrcl::geometric::rect_hull(figure.third.chain(), box));
    return box;
}

// KiCad's routed slots: a G00 move to the start, the tool lowered (M15), a G01 cut, the tool
// raised (M16). The file is asked about once; its slots count as holes, so a file of slots
// alone is no empty file.
constexpr const char* kKicadSlots = "M48\nMETRIC\nT1C1.000\n%\nG90\nG05\nT1\n"
                                    "G00X10.0Y5.0\nM15\nG01X10.0Y8.0\nM16\nG05\n"
                                    "G00X20.0Y5.0\nM15\nG01X24.0Y5.0\nM16\nG05\nM30\n";

TEST(DrillRoutes, KicadRoutedSlotsAreReadAsSlots) {
    AskedLayer a(kKicadSlots, {platform::IDYES});
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.d.drill.HitCount(), 2u);
    // One question, naming the two slots, in the reader's own English before a table is loaded.
    ASSERT_EQ(a.d.services.messages().size(), 1u);
    EXPECT_EQ(a.d.services.messages()[0].text,
              "The file routes 2 slots with the lowered tool (M15 to M16: G01 lines; G02 and G03 "
              "arcs). Read them as slots? No reads the holes only.");
    const auto slots = a.slots();
    ASSERT_EQ(slots.size(), 2u);
    const auto first = box_of(*slots[0]), second = box_of(*slots[1]);
    EXPECT_NEAR(first.corner0().x(), 9.5, 1e-9);
    EXPECT_NEAR(first.corner0().y(), 4.5, 1e-9);
    EXPECT_NEAR(first.corner1().x(), 10.5, 1e-9);
    EXPECT_NEAR(first.corner1().y(), 8.5, 1e-9);
    EXPECT_NEAR(second.corner0().x(), 19.5, 1e-9);
    EXPECT_NEAR(second.corner1().x(), 24.5, 1e-9);
    EXPECT_NEAR(second.corner1().y(), 5.5, 1e-9);
    // As points (the format search, a drill layer without a drill board) the slots are their
    // middles, where their pads lie.
    std::vector<cutils::TDrillPoint> points;
    ASSERT_TRUE(a.d.drill.GetHitPositions(1.0, points));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[0].x(), 10.0);
    EXPECT_DOUBLE_EQ(points[0].y(), 6.5);
    EXPECT_DOUBLE_EQ(points[1].x(), 22.0);
    EXPECT_DOUBLE_EQ(points[1].y(), 5.0);
}

TEST(DrillRoutes, NoLeavesTheRoutesOutAndKeepsTheHoles) {
    const std::string text = std::string("M48\nMETRIC\nT1C1.000\nT2C0.5\n%\nT2\nX1.0Y1.0\n") +
                             (kKicadSlots + std::string(kKicadSlots).find("G05"));
    AskedLayer a(text, {platform::IDNO});
    ASSERT_TRUE(a.ok);
    EXPECT_TRUE(a.slots().empty());
    expect_points(flashes(a.layer), {{1, 1}});
}

// Arcs of the route (G02 clockwise, G03 counter-clockwise with the A radius) become slots along
// the arc, as wide as the tool; the shorter arc for a positive radius.
TEST(DrillRoutes, RoutedArcsAreReadAsArcSlots) {
    struct Case {
        const char* cut;
        double centre_x, centre_y;
    } cases[] = {{"G03X0.0Y1.0A1.0", 0, 0}, {"G02X0.0Y1.0A1.0", 1, 1}};
    for (const Case& c : cases) {
        AskedLayer a(std::string("M48\nMETRIC\nT1C0.2\n%\nT1\nG00X1.0Y0.0\nM15\n") + c.cut +
                         "\nM16\nG05\nM30\n",
                     {platform::IDYES});
        ASSERT_TRUE(a.ok) << c.cut;
        const auto slots = a.slots();
        ASSERT_EQ(slots.size(), 1u) << c.cut;
        const auto& arcs = slots[0]->third.chain().arcs;
        ASSERT_EQ(arcs.size(), 4u) << c.cut;
        // Outer arc, end cap, inner arc, start cap.
        EXPECT_NEAR(arcs[0].center.x(), c.centre_x, 1e-9) << c.cut;
        EXPECT_NEAR(arcs[0].center.y(), c.centre_y, 1e-9) << c.cut;
        EXPECT_NEAR(arcs[0].radius, 1.1, 1e-9) << c.cut;
        EXPECT_NEAR(arcs[2].radius, 0.9, 1e-9) << c.cut;
        EXPECT_NEAR(arcs[1].radius, 0.1, 1e-9) << c.cut;
        EXPECT_NEAR(std::fabs(arcs[0].angle1() - arcs[0].angle0()), 3.14159265358979 / 2, 1e-9)
            << c.cut;
        EXPECT_TRUE(slots[0]->third.chain().closed);
        EXPECT_TRUE(slots[0]->third.chain().filled);
        // As a point: halfway along the arc.
        std::vector<cutils::TDrillPoint> points;
        ASSERT_TRUE(a.d.drill.GetHitPositions(1.0, points));
        ASSERT_EQ(points.size(), 1u);
        EXPECT_NEAR(std::hypot(points[0].x() - c.centre_x, points[0].y() - c.centre_y), 1.0, 1e-9);
        EXPECT_NEAR(points[0].x(), points[0].y(), 1e-9) << c.cut; // on the diagonal
    }
}

// Outside a lowered tool the G01 and G02 statements still make no hole and are asked about.
TEST(DrillRoutes, CutsWithTheToolRaisedAreNoSlots) {
    AskedLayer a("M48\nMETRIC\nT1C0.2\n%\nT1\nG00X1.0Y0.0\nG02X0.0Y1.0A1.0\nM30\n",
                 {platform::IDYES, platform::IDYES});
    ASSERT_TRUE(a.ok);
    EXPECT_TRUE(a.layer.figures.empty());
    ASSERT_EQ(a.d.services.messages().size(), 2u);
    EXPECT_NE(a.d.services.messages()[1].text.find("G02X0.0Y1.0A1.0"), std::string::npos);
}

TEST(DrillGeometry, HitListsForTheImportDetection) {
    LoadedDrill d;
    ASSERT_TRUE(d.load("%\nT1C1\nX1Y1\nX2Y1\nT2C2\nX3Y1\nT1\nX4Y1\n"));
    decimal_format(d.drill);
    std::vector<std::vector<cutils::TDrillPoint>> groups;
    std::vector<int> tools;
    ASSERT_TRUE(d.drill.GetHitPositionsByTool(1.0, groups, tools));
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(tools, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(groups[0].size(), 2u);
    EXPECT_DOUBLE_EQ(groups[2][0].x(), 4);

    double x0, y0, x1, y1;
    ASSERT_TRUE(d.drill.GetHitExtents(x0, y0, x1, y1));
    // A data set in inch (the default unit) gives millimetres.
    const double inch = 25.39998628;
    EXPECT_EQ(std::vector<double>({x0, y0, x1, y1}),
              (std::vector<double>{inch, inch, 4 * inch, inch}));

    LoadedDrill none;
    ASSERT_TRUE(none.load("M48\nMETRIC\n%\nM30\n"));
    EXPECT_FALSE(none.drill.GetHitExtents(x0, y0, x1, y1));
    std::vector<cutils::TDrillPoint> points;
    EXPECT_TRUE(none.drill.GetHitPositions(1.0, points));
    EXPECT_TRUE(points.empty());
    groups.clear();
    tools.clear();
    EXPECT_TRUE(none.drill.GetHitPositionsByTool(1.0, groups, tools));
    EXPECT_EQ(groups.size(), 1u);
    EXPECT_EQ(tools, std::vector<int>{-1});
}

} // namespace
