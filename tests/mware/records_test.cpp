// The CAD model's property records, the Gerber parameter block and the aperture records in
// memory: defaults, kinds, counters, copies and exchanges.

#include "model_samples.h"

#include "Utils/aperture.h"
#include "mware/db_cad2.h"
#include "Utils/gerber274_param.h"

#include "usrcl/container/inverse_referenceable_vector.h"
#include "usrcl/math/constants.h"

#include <gtest/gtest.h>

namespace {

using namespace mware_test;
using mware::Prop_Pattern;

// Checks property, Gerber and aperture records as plain values in memory. A pattern's kind sits as
// bits in the `state` of its property record, while pen and story belong to the pattern itself. A
// layer record holds the counters that number its groups and patterns. The last tests start from
// worked_example_model and check that copying a board or swapping layers keeps patterns and their
// owners in step.
TEST(PropPattern, NewRecordIsPositiveMarkedAndUnclassified) {
    const pattern p;
    EXPECT_TRUE(p.without_pen());
    // A pattern without pen also answers 0 here, the same as one drawn with pen 0, so only
    // without_pen() tells the two apart.
    EXPECT_EQ(p.pen_index(), 0u);
    EXPECT_EQ(p.story(), 0);
    EXPECT_EQ(p.prop().state, 0x50u);
    EXPECT_EQ(p.prop().Kind(), 0);
    EXPECT_TRUE(p.prop().IsPositive());
    EXPECT_FALSE(p.prop().IsDeleted());
}

// More than one kind bit may be set, and the order of the table then decides. 0x0C00 holds 0x0400
// and 0x0800 and gives 5, the kind of 0x0400; 0x4800 holds 0x0800 and 0x4000 and gives 2, the kind
// of 0x0800. 0x8050 has no kind bit, hence 0.
TEST(PropPattern, KindQueryTakesTheFirstBitInTableOrder) {
    const struct {
        std::uint32_t state;
        int kind;
    } cases[] = {
        {0x0100, 1}, {0x0200, 4}, {0x0400, 5}, {0x0800, 2}, {0x1000, 7}, {0x2000, 6},
        {0x4000, 3}, {0x0C00, 5}, {0x4800, 2}, {0x8050, 0}, {0x0000, 0},
    };
    for (const auto& c : cases) {
        Prop_Pattern p;
        p.state = c.state;
        EXPECT_EQ(p.Kind(), c.kind) << std::hex << c.state;
    }
}

TEST(PropPattern, SettingTheKindKeepsTheOtherBits) {
    Prop_Pattern p;
    p.state = 0x8151; // deleted, positive, marked, element marks, circle
    p.SetKind(mware::psKindText);
    // The old kind has to go before the new one is set: 0x8151 without 0x0100 is 0x8051, and
    // 0x1000 makes it 0x9051. With both bits left in, Kind() could still report the circle.
    EXPECT_EQ(p.state, 0x9051u);
    EXPECT_EQ(p.Kind(), 7);
}

// Copies own their marks: clearing the original's list cannot leave the copy pointing at a
// discarded one.
TEST(PropPattern, CopiesOwnTheirElementMarks) {
    pattern original(chain_figure(3), Prop_Pattern());
    original.prop().element_marks = {0, 2};
    original.prop().state |= mware::psElementMarks;
    const pattern copy(original);
    original.prop().element_marks.clear();
    EXPECT_EQ(copy.prop().element_marks, (std::vector<std::int32_t>{0, 2}));
}

TEST(PropLayer, CountersHandOutGroupsAndIdsInOrder) {
    mware::Prop_Layer layer("Top");
    EXPECT_TRUE(layer.visible);
    EXPECT_EQ(layer.NextGroupNumber(), 1);
    EXPECT_EQ(layer.NextGroupNumber(), 2);
    Prop_Pattern first, second;
    layer.AssignPatternId(first);
    layer.AssignPatternId(second);
    EXPECT_EQ(first.Id(), 1u);
    EXPECT_EQ(second.Id(), 2u);
    // The id counter holds the last number handed out, whereas next_group_no holds the next one;
    // both schemes start numbering at 1.
    EXPECT_EQ(layer.last_pattern_id, 2);
}

TEST(PropLayer, NamedRecordHasTheDrawingDefaults) {
    const mware::Prop_Layer layer("Drill");
    EXPECT_EQ(layer.line_color, 0x0000FFFF);
    EXPECT_EQ(layer.fill_color, 0x0000FFFF);
    EXPECT_EQ(layer.clear_color, 0x0000FFFF);
    EXPECT_EQ(layer.reserved_code, 2);
    EXPECT_EQ(layer.draw_style, 7);
    EXPECT_EQ(layer.layer_type3, 5);
    EXPECT_EQ(layer.next_group_no, 1);
    EXPECT_FALSE(layer.on_top);
}

TEST(PatternType, StoryMakesAPatternWithPen) {
    const pattern with_story(-1, circle_figure(0, 0, 1), 3, Prop_Pattern());
    EXPECT_FALSE(with_story.without_pen());
    EXPECT_EQ(with_story.pen_index(), 3u);
    EXPECT_EQ(with_story.story(), -1);
    // The properties have no say in whether a pattern has a pen.
    Prop_Pattern prop;
    prop.SetKind(mware::psKindFlash);
    const pattern plain(flash_figure(0, 0, 0), prop);
    EXPECT_TRUE(plain.without_pen());
}

TEST(GerberParam, DefaultBlockIsAbsoluteInchFourThree) {
    const cutils::TGerber274Param p;
    EXPECT_TRUE(p.absolute);
    EXPECT_TRUE(p.inch);
    EXPECT_TRUE(p.positive);
    EXPECT_EQ(p.zero_omission, 0);
    EXPECT_EQ(p.x_int_digits, 4);
    EXPECT_EQ(p.x_dec_digits, 3);
    EXPECT_EQ(p.y_int_digits, 4);
    EXPECT_EQ(p.y_dec_digits, 3);
    EXPECT_EQ(p.scale_x, 1.0);
    EXPECT_EQ(p.scale_y, 1.0);
    EXPECT_EQ(p.axis_a, 'X');
    EXPECT_EQ(p.axis_b, 'Y');
    // A default and the same value set by a parameter look alike in the fields above, so separate
    // flags record what was given; a fresh block has these off.
    EXPECT_FALSE(p.as_given || p.fs_given || p.mo_given || p.ij_given || p.io_given || p.ip_given ||
                 p.ir_given || p.mi_given || p.of_given || p.sf_given || p.sr_given || p.ad_given);
}

TEST(GerberParam, CopyIsIndependent) {
    cutils::TGerber274Param p;
    p.include_files = {"a.inc", "b.inc"};
    p.title = "top copper";
    cutils::TGerber274Param copy = p;
    copy.include_files[0] = "changed";
    copy.title += " (edited)";
    EXPECT_EQ(p.include_files[0], "a.inc");
    EXPECT_EQ(p.title, "top copper");
}

TEST(Aperture, KindNames) {
    const struct {
        std::int32_t kind;
        const char* name;
    } cases[] = {{0, "No Aperture defined"},
                 {1, "Polygon"},
                 {2, "Circle"},
                 {3, "Rectangle"},
                 {4, "Oblong"},
                 {5, "Macro"},
                 {7, ""},
                 {-1, ""}};
    for (const auto& c : cases) {
        cutils::TAperture a;
        a.kind = c.kind;
        EXPECT_EQ(a.KindName(), c.name) << c.kind;
    }
}

TEST(Aperture, DefaultsAndMacroRecords) {
    const cutils::TAperture a;
    EXPECT_EQ(a.number, 0);
    EXPECT_EQ(a.size1 + a.size2 + a.hole1 + a.hole2, 0.0);
    EXPECT_TRUE(a.variables.empty() && a.parameters.empty() && a.polygons.empty());
    EXPECT_TRUE(cutils::TMacroPolygon<double>().exposure);
    const cutils::TGBMacroAperture macro("THERMAL");
    EXPECT_EQ(macro.word, 0);
    EXPECT_EQ(macro.name, "THERMAL");
    EXPECT_TRUE(macro.lines.empty());
    // A full circle is held as one polygon point with a radius: centre (1, 2), radius 0.5, angles
    // from 0 to 2 pi. Starting at 0 keeps the difference below exact.
    const cutils::TPolygonPoint<double> circle(1, 2, 0.5, 0, 2 * usrcl::math::pi<double>);
    EXPECT_EQ(circle.radius, 0.5);
    EXPECT_EQ(circle.end_angle - circle.start_angle, 2 * usrcl::math::pi<double>);
}

TEST(BoardType, CopyKeepsEveryMemberAndSelfAssignmentChangesNothing) {
    mware::db_cad2 model = worked_example_model();
    board& b = model.boards()[0];
    b.prop().apertures.resize(2);
    b.prop().gerber_param.include_files = {"x.inc"};
    b.prop().pen_marks = {'m', 'n'};
    geo::rect2<double> before;
    ASSERT_TRUE(b.layers()[0].patterns()[0].get_rect_hull(before));

    const board copy(b);
    geo::rect2<double> after;
    ASSERT_TRUE(copy.layers()[0].patterns()[0].get_rect_hull(after));
    EXPECT_EQ(before, after);
    EXPECT_EQ(copy.prop().apertures.size(), 2u);
    EXPECT_EQ(copy.prop().gerber_param.include_files, b.prop().gerber_param.include_files);
    EXPECT_EQ(copy.prop().pen_marks, b.prop().pen_marks);

    const board& alias = b;
    // `alias` is the same board, so this is a self-assignment. An operator that emptied its target
    // before copying would lose the layer and its pattern, which the counts below would show.
    b = alias;
    EXPECT_EQ(b.layers().size(), 1u);
    EXPECT_EQ(b.layers()[0].patterns().size(), 1u);
    EXPECT_EQ(b.prop().name, "B");
}

TEST(LayerType, SwapAcrossBoardsMovesPatternsToTheirNewLayer) {
    mware::db_cad2 model = worked_example_model();
    model.boards().push_back(model.boards()[0]);
    layer& first = model.boards()[0].layers()[0];
    layer& second = model.boards()[1].layers()[0];
    // The second board is a copy of the first, so its figure is replaced; otherwise the two layers
    // would look the same after the swap.
    second.patterns()[0].figure_for_change() = circle_figure(5, 5, 1);
    first.swap(second);
    const mware::patterns_type* holder = nullptr;
    ASSERT_TRUE(usrcl::container::inverse_reference(first.patterns()[0], holder));
    // The swap exchanges contents while both layers stay at their addresses. The holder reached
    // from the moved pattern must therefore name `first`; a stale owner would lead a walk upwards
    // to the other board.
    EXPECT_EQ(holder->owner(), &first);
    EXPECT_EQ(boost::get<geo::circle2<double>>(first.patterns()[0].figure().variant).center,
              point(5, 5));
}

} // namespace
