// Converting DXF drawings into figure lists: layers and pens, the kinds of entity, INSERTs with
// scale, rotation and mirror, nested blocks, polylines with bulges and widths, splines, texts,
// and the refusal of drawings that expand without end.

#include "dxf_test_support.h"

#include "Utils/dxf_import.h"
#include "Utils/dxf_layer_info.h"

#include "platform/sysutils.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>

namespace {

using cutils::TComposite2Prim;
using cutils::TGeometricDatasComposite;
using dxf_test::Groups;
using dxf_test::join;
using dxf_test::section;

// Builds small DXF drawings from pairs of group code and value, runs them through reading, layer
// settings and conversion, and compares the figures that come out. The builder functions return
// plain Groups, which join and section combine into a drawing, and convert performs the whole run.
// Two tests of block expansion leave that path and call ExpandBlockEntities directly, and the
// layer test works on the document's records. In the figures, first is -1 for areas and texts and
// otherwise a pen, which the width test ties to an index in the aperture table.
constexpr double kPi = 3.14159265358979323846;

// The result of one conversion. Its accessors hand out references into the object, so a test keeps
// it in a named variable while it looks at figures; a reference taken from a temporary would
// dangle.
struct Converted {
    std::vector<TGeometricDatasComposite> groups;
    std::vector<cutils::TAperture> apertures;

    // The name must match exactly, so "a" does not find "A". A missing group throws, which ends
    // the test with the name in the message.
    const TGeometricDatasComposite& group(const std::string& name) const {
        for (const auto& g : groups) {
            if (g.name == name)
                return g;
        }
        throw std::runtime_error("no group " + name);
    }
    // ASSERT_EQ cannot be used in a function that returns a value, so the sizes are only expected.
    // With no figure, at(0) then throws; with several, the failure is recorded and the first one
    // is returned.
    const cutils::TComposite2Triple& only() const {
        EXPECT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups.at(0).figures.size(), 1u);
        return groups.at(0).figures.at(0);
    }
};

// The apertures are taken by value because the conversion may append to them; the extended table
// comes back in the result while the caller's stays as it was, ready for the next call.
Converted convert(const Groups& drawing, double factor = 1.0, std::int32_t options = 0,
                  const std::vector<cutils::TDXFLayerInfo>& layers = {},
                  std::vector<cutils::TAperture> apertures = {}) {
    cutils::Tdxf_basis document;
    document.options = options;
    std::string trace;
    EXPECT_TRUE(dxf_test::read(document, drawing, trace));
    // The settings go in after reading, when the layer records of the drawing exist, and before
    // the conversion, which depends on them.
    cutils::SetDXFLayerInfos(document, layers);
    Converted out;
    out.apertures = std::move(apertures);
    cutils::ConvertDXFDocument(document, out.groups, factor, out.apertures);
    return out;
}

Groups entities(const Groups& body) {
    return section("ENTITIES", body);
}

// std::to_string writes six decimals, so numbers built this way reach the reader rounded:
// std::sqrt(0.5) arrives as 0.707107. Expected values that do not fit into six decimals need a
// tolerance that allows for this.
Groups line(const std::string& layer, double x0, double y0, double x1, double y1) {
    return {{0, "LINE"},
            {8, layer},
            {10, std::to_string(x0)},
            {20, std::to_string(y0)},
            {11, std::to_string(x1)},
            {21, std::to_string(y1)}};
}

// The base point is (0, 0), so block coordinates are offsets from the insertion point and no test
// has to subtract a base.
Groups block(const std::string& name, const Groups& body) {
    Groups out{{0, "BLOCK"}, {2, name}, {10, "0"}, {20, "0"}};
    out.insert(out.end(), body.begin(), body.end());
    out.push_back({0, "ENDBLK"});
    return out;
}

// The default layer "0" leaves the block's entities on their own layers, while another layer takes
// them over; InsertsPlaceTheirBlock checks both. The rotation is in degrees, and a negative scale
// mirrors.
Groups insert(const std::string& name, double x, double y, double rotation = 0, double sx = 1,
              double sy = 1, const std::string& layer = "0") {
    return {{0, "INSERT"},
            {8, layer},
            {2, name},
            {10, std::to_string(x)},
            {20, std::to_string(y)},
            {50, std::to_string(rotation)},
            {41, std::to_string(sx)},
            {42, std::to_string(sy)}};
}

// Tests that pass layer settings list the layer here, so that the drawing brings a record for the
// setting to land in.
Groups layer_table(const std::vector<std::string>& names) {
    Groups body{{0, "TABLE"}, {2, "LAYER"}};
    for (const std::string& name : names)
        body.insert(body.end(), {{0, "LAYER"}, {2, name}, {70, "0"}});
    body.push_back({0, "ENDTAB"});
    return section("TABLES", body);
}

const cutils::TComposite2Prim::chain_type& chain(const cutils::TComposite2Triple& figure) {
    EXPECT_EQ(figure.third.kind(), TComposite2Prim::kChain);
    return figure.third.chain();
}

void expect_point(const usrcl::geometric::dpoint2& p, double x, double y, double tolerance = 1e-9) {
    EXPECT_NEAR(p.x(), x, tolerance);
    EXPECT_NEAR(p.y(), y, tolerance);
}

TEST(DxfConversion, FiguresGoToTheGroupsOfTheirLayersInFileOrder) {
    const Converted out =
        convert(entities(join({line("L1", 0, 0, 1, 0),
                               {{0, "CIRCLE"}, {8, "L1"}, {10, "5"}, {20, "5"}, {40, "1"}},
                               {{0, "POINT"}, {8, "L1"}, {10, "2"}, {20, "3"}},
                               line("l1", 0, 0, 0, 1),
                               {{0, "HATCH"}, {8, "L1"}, {10, "1"}, {20, "1"}},
                               {{0, "WIPEOUT"}, {8, "L1"}}})));
    ASSERT_EQ(out.groups.size(), 2u);
    EXPECT_EQ(out.groups[0].name, "L1");
    EXPECT_EQ(out.groups[1].name, "l1"); // case counts
    const auto& figures = out.groups[0].figures;
    // LINE, CIRCLE and POINT give one figure each, while HATCH and WIPEOUT give none, so six
    // entities leave three figures here and one in "l1".
    ASSERT_EQ(figures.size(), 3u);
    // The stroke has pen 0 and the point is a flash with pen 1. The circle is an area although the
    // drawing has no layer table, since a layer without a record converts to areas.
    EXPECT_EQ(figures[0].first, 0);
    EXPECT_EQ(figures[1].first, -1);
    EXPECT_EQ(figures[2].first, 1);
    EXPECT_EQ(figures[2].third.kind(), TComposite2Prim::kFlash);
    expect_point(figures[2].third.flash().point, 2, 3);
    for (const auto& figure : figures)
        EXPECT_FALSE(figure.second);
}

TEST(DxfConversion, CircleIsAnAreaOnlyOnAreaLayers) {
    // A factor this close to 25.4 shows up any rounding of the unit: 10 * u is 253.9998628, which
    // differs from 254 by far more than the tolerance of 1e-9.
    const double u = 25.39998628;
    const Groups drawing =
        join({layer_table({"A"}),
              entities({{0, "CIRCLE"}, {8, "A"}, {10, "10"}, {20, "5"}, {40, "2"}})});
    cutils::TDXFLayerInfo outline("A", 0, 0, "", true);
    outline.area_conversion = false;
    struct Case {
        std::vector<cutils::TDXFLayerInfo> layers;
        // Without settings the listed layer converts to areas; the outline setting turns the same
        // circle into a stroke with pen 0, neither closed nor filled.
        bool area;
    } cases[] = {{{}, true}, {{outline}, false}};
    for (const Case& c : cases) {
        const Converted out = convert(drawing, u, 0, c.layers);
        const auto& figure = out.only();
        const auto& circle = chain(figure);
        EXPECT_EQ(figure.first, c.area ? -1 : 0);
        EXPECT_EQ(circle.closed, c.area);
        EXPECT_EQ(circle.filled, c.area);
        ASSERT_EQ(circle.arcs.size(), 1u);
        expect_point(circle.arcs[0].center, 253.9998628, 126.9999314);
        EXPECT_NEAR(circle.arcs[0].radius, 50.79997256, 1e-9);
        // Compared exactly: a full circle has to keep its two angles one whole turn apart, because
        // angles reduced to a single turn would coincide and describe an empty arc.
        EXPECT_EQ(circle.arcs[0].angle1() - circle.arcs[0].angle0(), 2 * kPi);
    }
}

TEST(DxfConversion, ArcsRunCounterClockwiseFromStartToEnd) {
    // An end below the start is lifted by a turn: 350 to 10 sweeps 370 - 350 = 20, and 90 to 0
    // sweeps 270. Equal angles mean the full circle, not an empty arc.
    struct Case {
        double start, end;
        double sweep;
    } cases[] = {{350, 10, 20}, {0, 0, 360}, {0, 90, 90}, {90, 0, 270}};
    for (const Case& c : cases) {
        const Converted out = convert(entities({{0, "ARC"},
                                                {8, "A"},
                                                {10, "1"},
                                                {20, "2"},
                                                {40, "3"},
                                                {50, std::to_string(c.start)},
                                                {51, std::to_string(c.end)}}));
        const auto& arc = chain(out.only()).arcs[0];
        EXPECT_NEAR((arc.angle1() - arc.angle0()) * 180 / kPi, c.sweep, 1e-9) << c.start;
        // The sweep alone would also fit an arc that starts elsewhere, so the start point is
        // checked as well.
        expect_point(arc.point0(), 1 + 3 * std::cos(c.start * kPi / 180),
                     2 + 3 * std::sin(c.start * kPi / 180));
    }
    // A radius of zero is refused with an exception rather than dropped.
    EXPECT_THROW(convert(entities({{0, "ARC"}, {10, "1"}, {20, "2"}, {40, "0"}, {51, "90"}})),
                 std::runtime_error);
}

TEST(DxfConversion, TraceAndSolidBecomeFilledOutlines) {
    // The four corners arrive in zigzag order, (0, 0), (10, 0), (0, 2), (10, 2). Taken as they
    // come they would cross over, so the outline visits the fourth before the third.
    const Converted trace = convert(entities({{0, "TRACE"},
                                              {8, "A"},
                                              {10, "0"},
                                              {20, "0"},
                                              {11, "10"},
                                              {21, "0"},
                                              {12, "0"},
                                              {22, "2"},
                                              {13, "10"},
                                              {23, "2"}}));
    const auto& t = chain(trace.only());
    EXPECT_TRUE(t.closed && t.filled);
    EXPECT_EQ(trace.only().first, -1);
    const double expected[][2] = {{0, 0}, {10, 0}, {10, 2}, {0, 2}, {0, 0}};
    // Four corners and the first one again, which closes the outline.
    ASSERT_EQ(t.arcs.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        expect_point(t.arcs[i].center, expected[i][0], expected[i][1]);

    const Converted triangle = convert(
        entities({{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}, {12, "0"}, {22, "3"}}));
    // Without a fourth corner the outline is a triangle: three corners plus the closing one. The
    // missing layer does not stop the conversion.
    EXPECT_EQ(chain(triangle.only()).arcs.size(), 4u);

    const Converted mirrored = convert(entities({{0, "SOLID"},
                                                 {10, "1"},
                                                 {20, "0"},
                                                 {11, "4"},
                                                 {21, "0"},
                                                 {12, "1"},
                                                 {22, "3"},
                                                 {230, "-1"}}));
    // An extrusion direction with z = -1 flips the sign of x, so the corner at (4, 0) lands at
    // (-4, 0).
    expect_point(chain(mirrored.only()).arcs[1].center, -4, 0);
}

// Block "B" holds a LINE from (0, 0) to (10, 0) on layer "own".
const Groups kLineBlock = section("BLOCKS", block("B", line("own", 0, 0, 10, 0)));

// One INSERT with the expected ends of the block's line, that is where (0, 0) and (10, 0) of the
// block land, and the layer whose group must hold the line.
struct InsertCase {
    const char* what;
    Groups insert;
    double x0, y0, x1, y1;
    const char* layer;
};

TEST(DxfConversion, InsertsPlaceTheirBlock) {
    // Scale is applied first, then rotation, then the insertion point. Scaled: 10 * 2 + 1 = 21.
    // Rotated by 90: (10, 0) turns to (0, 10) and lands at (100, 60). Rotation 370 must equal 10
    // degrees, which is kPi / 18. In the last case the negative y scale does not touch a line on
    // the x axis, so the half turn alone takes (10, 0) to (-10, 0) and then to (0, 20).
    const InsertCase cases[] = {
        {"rotated", insert("B", 100, 50, 90, 1, 1, "PADS"), 100, 50, 100, 60, "PADS"},
        {"layer 0", insert("B", 100, 50, 90), 100, 50, 100, 60, "own"},
        {"rotation past a turn", insert("B", 0, 0, 370), 0, 0, 10 * std::cos(kPi / 18),
         10 * std::sin(kPi / 18), "own"},
        {"scaled", insert("B", 1, 1, 0, 2, 3), 1, 1, 21, 1, "own"},
        // A mirrored block stands at its insertion point, mirrored about its own origin.
        {"mirrored", insert("B", 80, 50, 0, -1, 1), 80, 50, 70, 50, "own"},
        {"half turn and mirror", insert("B", 10, 20, 180, 1, -1), 10, 20, 0, 20, "own"},
    };
    for (const InsertCase& c : cases) {
        const Converted out = convert(join({kLineBlock, entities(c.insert)}));
        const auto& figure = out.only();
        // "PADS" replaces the line's own layer, whereas an INSERT on layer "0" leaves it on "own".
        EXPECT_EQ(out.groups[0].name, c.layer) << c.what;
        const auto& vertices = chain(figure).arcs;
        ASSERT_EQ(vertices.size(), 2u);
        expect_point(vertices[0].center, c.x0, c.y0, 1e-6);
        expect_point(vertices[1].center, c.x1, c.y1, 1e-6);
    }
}

TEST(DxfConversion, InsertOfMissingOrRepeatedBlocks) {
    const Groups two = section(
        "BLOCKS", join({block("B", line("a", 0, 0, 1, 0)), block("B", line("b", 0, 0, 2, 0))}));
    Groups repeated = insert("B", 0, 0);
    // Three columns and two rows would make six placements if they were honoured; the single
    // figure in each group shows that they are not.
    repeated.insert(repeated.end(), {{70, "3"}, {71, "2"}, {44, "10"}, {45, "10"}});
    const Converted both = convert(join({two, entities(repeated)}));
    ASSERT_EQ(both.groups.size(), 2u); // each block of the name once; no column repetition
    EXPECT_EQ(both.groups[0].figures.size(), 1u);
    EXPECT_EQ(both.groups[1].figures.size(), 1u);
    // An INSERT of an unknown block adds no figure and no group, and raises no error.
    EXPECT_TRUE(convert(join({two, entities(insert("C", 0, 0))})).groups.empty());
}

TEST(DxfConversion, NestedBlocksAreFlattenedOnce) {
    // A: a LINE and an INSERT of B at (5, 0); B: a LINE and a TEXT. C inserts A; D inserts C.
    const Groups blocks = section(
        "BLOCKS", join({block("D", insert("C", 0, 10)), block("C", insert("A", 0, 0)),
                        block("A", join({line("a", 0, 0, 1, 0), insert("B", 5, 0)})),
                        block("B", join({line("b", 0, 0, 1, 0),
                                         {{0, "TEXT"}, {8, "b"}, {1, "label"}, {40, "1"}}}))}));
    // The same two lines must come out whether B sits two, three or four levels down. The blocks
    // are listed with D first, so each INSERT inside a block names one that is defined later in
    // the drawing.
    for (const char* name : {"A", "C", "D"}) {
        const Converted out = convert(join({blocks, entities(insert(name, 100, 0))}));
        std::size_t lines = 0;
        for (const auto& group : out.groups) {
            for (const auto& figure : group.figures) {
                // The TEXT in B would be a figure of another kind. Reached through an INSERT
                // inside a block it gives none, unlike the text of a directly inserted block in
                // TextsTakeHeightWidthAndAngle.
                EXPECT_EQ(figure.third.kind(), TComposite2Prim::kChain) << name;
                ++lines;
            }
        }
        EXPECT_EQ(lines, 2u) << name;
        const double y = std::string(name) == "D" ? 10 : 0;
        // B's line starts at 100 + 5, and A's line ends at 100 + 1. D contributes the y offset of
        // 10 from its INSERT of C.
        expect_point(chain(out.group("b").figures.at(0)).arcs[0].center, 105, y);
        expect_point(chain(out.group("a").figures.at(0)).arcs[1].center, 101, y);
    }
}

TEST(DxfConversion, BlocksThatInsertThemselvesEnd) {
    const Groups blocks = section(
        "BLOCKS",
        join({block("A", join({line("a", 0, 0, 1, 0), insert("B", 1, 0)})),
              block("B", join({line("b", 0, 0, 1, 0), insert("A", 1, 0), insert("B", 0, 1)}))}));
    const Converted out = convert(join({blocks, entities(insert("A", 0, 0))}));
    // The main check is that the conversion returns at all. How many rounds of the cycle are drawn
    // is left open, so only the presence of some output is expected.
    EXPECT_FALSE(out.groups.empty());
}

// A thousand INSERTs of the named block side by side.
Groups fan_of(const std::string& name) {
    Groups fan;
    for (int i = 0; i < 1000; ++i) {
        const Groups one = insert(name, i, 0);
        fan.insert(fan.end(), one.begin(), one.end());
    }
    return fan;
}

TEST(DxfConversion, DrawingThatExpandsBeyondTheLimitIsRefused) {
    // Each level inserts the one below a thousand times: a billion lines.
    const Groups blocks =
        section("BLOCKS", join({block("L0", line("x", 0, 0, 1, 0)), block("L1", fan_of("L0")),
                                block("L2", fan_of("L1")), block("L3", fan_of("L2"))}));
    try {
        convert(join({blocks, entities(insert("L3", 0, 0))}));
        // FAIL returns from the test and throws nothing by default, so the handler below does not
        // catch it.
        FAIL() << "accepted";
    } catch (const std::runtime_error& error) {
        // Matching two words of the message tells this refusal from other runtime errors while
        // leaving the rest of the wording free.
        EXPECT_NE(std::string(error.what()).find("not imported"), std::string::npos);
    }
}

TEST(DxfConversion, PlacementsOfEmptyBlocksCountTowardsTheLimit) {
    // A billion placements that copy nothing: the walk alone would take hours.
    const Groups blocks = section("BLOCKS", join({block("E0", {}), block("E1", fan_of("E0")),
                                                  block("E2", fan_of("E1")),
                                                  block("E3", fan_of("E2"))}));
    // A limit that counted copied entities alone would stay at zero here, so the placements
    // themselves have to be counted.
    EXPECT_THROW(convert(join({blocks, entities(insert("E3", 0, 0))})), std::runtime_error);
}

// ExpandBlockEntities on its own, with the transform of one insertion.
TEST(DxfConversion, ExpansionPlacesPointsAndArcs) {
    // Scale, rotation and offset apply in that order. For the first case (1, 2) becomes (1, -2),
    // the half turn makes it (-1, 2), and the offset gives (9, 22). Turning by 0.00005 degrees
    // would lift y by about 8.7e-7, well above the tolerance of 1e-9, so an angle that close to
    // zero must count as none, and 179.9995 likewise as a half turn. The last case has unequal
    // scales, which would give other numbers if rotation came first.
    struct Case {
        double rotation, sx, sy, ox, oy;
        double x, y;   // block point
        double px, py; // placed
    } cases[] = {
        {180, 1, -1, 10, 20, 1, 2, 9, 22},
        {0, -1, 1, 10, 20, 1, 2, 9, 22},
        {90, 1, 1, 10, 20, 1, 0, 10, 21},
        {0.00005, 1, 1, 0, 0, 1, 0, 1, 0},
        {179.9995, 1, -1, 0, 0, 1, 2, -1, 2},
        {2, 2, 3, 0, 0, 1, 1, 2 * std::cos(kPi / 90) - 3 * std::sin(kPi / 90),
         2 * std::sin(kPi / 90) + 3 * std::cos(kPi / 90)},
    };
    for (const Case& c : cases) {
        cutils::TdxfBlocks blocks;
        cutils::TdxfEntityLine source;
        source.start = cutils::TdxfPoint(c.x, c.y);
        source.end = cutils::TdxfPoint(0, 0);
        cutils::TdxfEntityList list{std::make_shared<cutils::TdxfEntityLine>(source)};
        cutils::TdxfEntityList out;
        cutils::ExpandBlockEntities(list, blocks, out,
                                    cutils::TDXFEntitiesParam(c.ox, c.oy, c.rotation, c.sx, c.sy));
        ASSERT_EQ(out.size(), 1u);
        // The cast to a reference throws std::bad_cast if the expansion yields another type, so
        // the test fails instead of reading a wrong object.
        const auto& placed = dynamic_cast<const cutils::TdxfEntityLine&>(*out.front());
        EXPECT_NEAR(placed.start.x, c.px, 1e-9) << c.rotation;
        EXPECT_NEAR(placed.start.y, c.py, 1e-9) << c.rotation;
        EXPECT_EQ(placed.start.mask, 3);
        EXPECT_EQ(placed.start.z, 0.0);
    }

    // A mirror in x turns an angle a into 180 - a and reverses the direction, so start and end
    // swap to keep the arc counter-clockwise. For 0 to 90 the mirror gives 90 to 180, and the
    // rotation of 90 then makes it 180 to 270.
    struct ArcCase {
        double start, end, rotation, sx;
        double placed_start, placed_end;
    } arcs[] = {{0, 90, 90, -1, 180, 270}, {90, 0, 0, -1, 180, 90}, {0, 90, 90, 1, 90, 180}};
    for (const ArcCase& c : arcs) {
        cutils::TdxfBlocks blocks;
        cutils::TdxfEntityArc arc;
        arc.centre = cutils::TdxfPoint(0, 0);
        arc.radius = 1;
        arc.start_angle = c.start;
        arc.end_angle = c.end;
        cutils::TdxfEntityList list{std::make_shared<cutils::TdxfEntityArc>(arc)};
        cutils::TdxfEntityList out;
        cutils::ExpandBlockEntities(list, blocks, out,
                                    cutils::TDXFEntitiesParam(0, 0, c.rotation, c.sx, 1));
        const auto& placed = dynamic_cast<const cutils::TdxfEntityArc&>(*out.front());
        EXPECT_NEAR(placed.start_angle, c.placed_start, 1e-9) << c.start << " " << c.end;
        EXPECT_NEAR(placed.end_angle, c.placed_end, 1e-9) << c.start << " " << c.end;
    }
}

TEST(DxfConversion, NestedInsertOffsetsAdd) {
    cutils::Tdxf_basis document;
    std::string trace;
    ASSERT_TRUE(dxf_test::read(document,
                               section("BLOCKS", join({block("OUTER", insert("INNER", 5, 0)),
                                                       block("INNER", line("x", 1, 0, 2, 0))})),
                               trace));
    cutils::TdxfEntityList out;
    // OUTER is the first block of the drawing, so front() is its entity list, and the parameters
    // play the part of an INSERT of OUTER at (10, 0).
    cutils::ExpandBlockEntities(document.blocks.blocks.front().entities, document.blocks, out,
                                cutils::TDXFEntitiesParam(10, 0, 90, 1, 1));
    ASSERT_EQ(out.size(), 1u);
    const auto& placed = dynamic_cast<const cutils::TdxfEntityLine&>(*out.front());
    // The offsets are summed and the line's own x is added: 10 + 5 + 1 = 16. The outer rotation of
    // 90 degrees does not turn the inner placement, so y stays 0.
    EXPECT_NEAR(placed.start.x, 16, 1e-9);
    EXPECT_NEAR(placed.start.y, 0, 1e-9);
}

// The third number of a point is its bulge, which belongs to the segment leaving that point. It
// has to follow the point's own coordinates, since a group 42 applies to the vertex before it.
// Zero bulges and a zero width are left out of the drawing.
Groups lwpolyline(const std::string& layer, int flags,
                  const std::vector<std::array<double, 3>>& points, double width = 0) {
    Groups out{{0, "LWPOLYLINE"}, {8, layer}, {70, std::to_string(flags)}};
    if (width != 0)
        out.push_back({43, std::to_string(width)});
    for (const auto& p : points) {
        out.insert(out.end(), {{10, std::to_string(p[0])}, {20, std::to_string(p[1])}});
        if (p[2] != 0)
            out.push_back({42, std::to_string(p[2])});
    }
    return out;
}

TEST(DxfConversion, ClosedPolylinesBecomeAreasOnAreaLayers) {
    cutils::TDXFLayerInfo outline("O", 0, 0, "", true);
    outline.area_conversion = false;
    // The vertex count includes a closing vertex, so a closed square has five. An open polyline
    // becomes an area when its ends are 0.0005 apart but not when they are 0.002 apart, and gains
    // no vertex either way. When the last point already lies on the first, a closed LWPOLYLINE
    // stays at three vertices, while the POLYLINE, whose flags 129 include the closing bit, still
    // gets one more and has four.
    struct Case {
        const char* what;
        Groups drawing;
        std::vector<cutils::TDXFLayerInfo> layers;
        std::size_t vertices;
        bool area;
    } cases[] = {
        {"closed",
         lwpolyline("A", 1, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}),
         {},
         5,
         true},
        {"closed, outline layer",
         lwpolyline("O", 1, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}),
         {outline},
         5,
         false},
        {"open, ends within tolerance",
         lwpolyline("A", 0, {{0, 0, 0}, {10, 0, 0}, {0.0005, 0, 0}}),
         {},
         3,
         true},
        {"open, ends apart",
         lwpolyline("A", 0, {{0, 0, 0}, {10, 0, 0}, {0.002, 0, 0}}),
         {},
         3,
         false},
        {"closed, last on first",
         lwpolyline("A", 1, {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}}),
         {},
         3,
         true},
        {"closed POLYLINE, last on first",
         {{0, "POLYLINE"},
          {8, "A"},
          {70, "129"},
          {0, "VERTEX"},
          {10, "0"},
          {20, "0"},
          {0, "VERTEX"},
          {10, "5"},
          {20, "0"},
          {0, "VERTEX"},
          {10, "0"},
          {20, "0"},
          {0, "SEQEND"}},
         {},
         4,
         true},
    };
    for (const Case& c : cases) {
        const Converted out =
            convert(join({layer_table({"A", "O"}), entities(c.drawing)}), 1.0, 0, c.layers);
        const auto& figure = out.only();
        const auto& polygon = chain(figure);
        EXPECT_EQ(polygon.arcs.size(), c.vertices) << c.what;
        // On an outline layer the polyline still returns to its first point, as the five vertices
        // show, but it is a stroke and so is not marked closed.
        EXPECT_EQ(polygon.closed, c.area) << c.what;
        EXPECT_EQ(polygon.filled, c.area) << c.what;
        EXPECT_EQ(figure.first, c.area ? -1 : 0) << c.what;
    }
}

TEST(DxfConversion, BulgesBecomeArcVertices) {
    const Converted first = convert(entities(lwpolyline("A", 0, {{0, 0, 1}, {10, 0, 0}})));
    const auto& arcs = chain(first.only()).arcs;
    ASSERT_EQ(arcs.size(), 2u);
    // A bulge of 1 is a half turn, so the centre is the middle of the chord and the radius half
    // its length. The arc takes the place of the first vertex, and the last remains a plain point
    // with radius 0.
    expect_point(arcs[0].center, 5, 0);
    EXPECT_NEAR(arcs[0].radius, 5, 1e-12);
    expect_point(arcs[0].point0(), 0, 0);
    expect_point(arcs[0].point1(), 10, 0);
    EXPECT_GT(arcs[0].angle1(), arcs[0].angle0());
    EXPECT_EQ(arcs[1].radius, 0.0);

    // The bulge sits on the last vertex of an open polyline. No segment leaves that vertex, so the
    // bulge has no effect and both vertices stay plain.
    const Converted last = convert(entities(lwpolyline("A", 0, {{0, 0, 0}, {10, 0, 1}})));
    const auto& plain = chain(last.only()).arcs;
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].radius, 0.0);
    EXPECT_EQ(plain[1].radius, 0.0);
    expect_point(plain[1].center, 10, 0);

    // Under a mirror the arc bows to the mirrored side.
    const Groups blocks =
        section("BLOCKS", block("P", lwpolyline("A", 0, {{0, 0, 1}, {10, 0, 0}})));
    const Converted mirrored = convert(join({blocks, entities(insert("P", 0, 0, 0, -1, 1))}));
    const auto& arc = chain(mirrored.only()).arcs[0];
    // The midpoint of the arc shows which way it bows. Unmirrored it passes through (5, -5), so
    // the mirror must bring it to (-5, -5). If the bulge kept its sign while the points were
    // mirrored, the arc would pass through (-5, 5) instead, with the same centre and radius.
    const double middle = (arc.angle0() + arc.angle1()) / 2;
    EXPECT_NEAR(arc.center.y() + arc.radius * std::sin(middle), -5, 1e-9);
    EXPECT_NEAR(arc.center.x() + arc.radius * std::cos(middle), -5, 1e-9);

    // The coinciding vertices are refused by the bulge computation, and its EMathError has to
    // reach the caller.
    EXPECT_THROW(convert(entities(lwpolyline("A", 0, {{1, 1, 0.5}, {1, 1, 0}}))), EMathError);
}

cutils::TAperture circle_aperture(int number, double size) {
    cutils::TAperture aperture;
    aperture.number = number;
    aperture.kind = cutils::apCircle;
    aperture.size1 = size;
    return aperture;
}

TEST(DxfConversion, WidePolylinesGetPensOfTheirWidth) {
    const std::vector<cutils::TAperture> table = {circle_aperture(10, 0.25),
                                                  circle_aperture(11, 0.5)};
    const Groups wide = entities(lwpolyline("A", 0, {{0, 0, 0}, {10, 0, 0}}, 0.25));
    const Converted round = convert(wide, 1.0, 0, {}, table);
    // The table already holds a circle of 0.25 at index 0, so it is reused and nothing is
    // appended.
    EXPECT_EQ(round.only().first, 0);
    EXPECT_EQ(round.apertures.size(), 2u);

    // Square apertures do not match the round one of equal size, so a rectangle is appended with
    // number 12, one past the highest in the table. The line itself comes out as filled pieces
    // that use no pen.
    const Converted square = convert(wide, 1.0, cutils::kDxfSquareApertures, {}, table);
    ASSERT_EQ(square.apertures.size(), 3u);
    EXPECT_EQ(square.apertures[2].kind, cutils::apRectangle);
    EXPECT_EQ(square.apertures[2].number, 12);
    EXPECT_EQ(square.apertures[2].size2, 0.25);
    // Without this check an empty group would let the loop below pass without testing anything.
    ASSERT_FALSE(square.groups.at(0).figures.empty());
    for (const auto& piece : square.groups[0].figures) {
        EXPECT_EQ(piece.first, -1);
        EXPECT_TRUE(chain(piece).filled);
    }

    const Converted narrow =
        convert(entities(join({lwpolyline("A", 0, {{0, 0, 0}, {1, 0, 0}}, 0.2),
                               lwpolyline("A", 0, {{0, 1, 0}, {1, 1, 0}}, 0.2)})),
                1.0, 0, {}, table);
    ASSERT_EQ(narrow.apertures.size(), 3u); // the second finds the first's aperture
    // The width passes through single precision, where 0.2 becomes about 0.200000003, so a
    // comparison with the double 0.2 would fail. The 0.25 used above is exact in both types.
    EXPECT_EQ(narrow.apertures[2].size1, static_cast<double>(0.2f));
    EXPECT_EQ(narrow.groups[0].figures[0].first, 2);
    EXPECT_EQ(narrow.groups[0].figures[1].first, 2);

    // A start width of zero gives way to the end width, while a start width other than zero is
    // used even though the end differs: 0.4, not 0.5.
    struct Widths {
        const char* start;
        const char* end;
        double width;
    } widths[] = {{"0", "0.5", 0.5}, {"0.4", "0.5", 0.4}};
    for (const Widths& w : widths) {
        const Converted out = convert(entities({{0, "POLYLINE"},
                                                {8, "A"},
                                                {40, w.start},
                                                {41, w.end},
                                                {0, "VERTEX"},
                                                {10, "0"},
                                                {20, "0"},
                                                {0, "VERTEX"},
                                                {10, "1"},
                                                {20, "0"},
                                                {0, "SEQEND"}}));
        ASSERT_EQ(out.apertures.size(), 1u);
        EXPECT_EQ(out.apertures[0].size1, static_cast<double>(static_cast<float>(w.width)));
    }
}

// Knots, weights and control points are written as given, with no check that their counts fit
// together, so tests can also build splines that have no knots.
Groups spline(int degree, const std::vector<std::array<double, 2>>& controls,
              const std::vector<double>& knots, const std::vector<double>& weights, int flags = 0) {
    Groups out{{0, "SPLINE"},
               {8, "S"},
               {70, std::to_string(flags)},
               {71, std::to_string(degree)},
               {72, std::to_string(knots.size())},
               {73, std::to_string(controls.size())}};
    for (double k : knots)
        out.push_back({40, std::to_string(k)});
    for (double w : weights)
        out.push_back({41, std::to_string(w)});
    for (const auto& p : controls)
        out.insert(out.end(), {{10, std::to_string(p[0])}, {20, std::to_string(p[1])}, {30, "0"}});
    return out;
}

TEST(DxfConversion, SplinesBecomeChainsWithinTheTolerance) {
    // A full circle of radius 10 as a rational quadratic spline.
    const double h = std::sqrt(0.5);
    const Converted circle = convert(entities(spline(
        2,
        {{10, 0}, {10, 10}, {0, 10}, {-10, 10}, {-10, 0}, {-10, -10}, {0, -10}, {10, -10}, {10, 0}},
        {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1}, {1, h, 1, h, 1, h, 1, h, 1})));
    const auto& ring = chain(circle.only());
    // A sag of 0.001 on a radius of 10 allows chords of about 0.028 radians, which is more than
    // 200 for the ring. Fifty is a loose floor that catches a ring made of the control points; the
    // loop below checks the real bound.
    EXPECT_GT(ring.arcs.size(), 50u);
    EXPECT_TRUE(ring.closed && ring.filled);
    for (std::size_t i = 0; i < ring.arcs.size(); ++i) {
        const auto& p = ring.arcs[i].center;
        // The tolerance leaves room for the weights, which the drawing carries with six decimals.
        EXPECT_NEAR(std::hypot(p.x(), p.y()), 10, 1e-4);
        // The chord to the next vertex stays within the tolerance of the circle.
        const auto& q = ring.arcs[(i + 1) % ring.arcs.size()].center;
        // The middle of a chord is its deepest point, so its distance from the centre measures the
        // sag. The index wraps round, which includes the chord from the last vertex to the first.
        EXPECT_LE(10 - std::hypot((p.x() + q.x()) / 2, (p.y() + q.y()) / 2), 0.001 + 1e-6);
    }

    // A cubic through seven control points on a circle, with no knots: one arc.
    std::vector<std::array<double, 2>> seven;
    // Steps of 30 degrees cover a half circle from (10, 0) through (0, 10) to (-10, 0). These
    // three points survive the six decimals of the drawing, while those between are rounded, for
    // example to 8.660254.
    for (int i = 0; i <= 6; ++i)
        seven.push_back({10 * std::cos(i * kPi / 6), 10 * std::sin(i * kPi / 6)});
    const Converted arc = convert(entities(spline(3, seven, {}, {})));
    const auto& vertices = chain(arc.only()).arcs;
    ASSERT_EQ(vertices.size(), 1u);
    EXPECT_NEAR(vertices[0].radius, 10, 1e-9);
    expect_point(vertices[0].point1(), -10, 0, 1e-9);

    // No knots and not the seven-point form: the control polygon, closed by its flag.
    const Converted polygon =
        convert(entities(spline(2, {{0, 0}, {1, 1}, {2, 0}, {3, 1}}, {}, {}, 1)));
    const auto& p = chain(polygon.only());
    // Four control points and the first one repeated.
    EXPECT_EQ(p.arcs.size(), 5u);
    EXPECT_TRUE(p.closed && p.filled);
    EXPECT_EQ(polygon.only().first, -1);
}

TEST(DxfConversion, TextsTakeHeightWidthAndAngle) {
    const Groups style = section(
        "TABLES",
        {{0, "TABLE"}, {2, "STYLE"}, {0, "STYLE"}, {2, "NARROW"}, {41, "0.5"}, {0, "ENDTAB"}});
    // Of the four TEXT entities two give a figure: "A1" and the one holding two blanks. A single
    // blank or a missing string gives none, so the figures at index 0 and 1 are the first two
    // entities.
    const Groups texts =
        entities({{0, "TEXT"}, {8, "T"},     {10, "1"},     {20, "2"},
                  {40, "2.5"}, {41, "0.75"}, {1, "A1"},     {0, "TEXT"},
                  {8, "T"},    {40, "2"},    {7, "NARROW"}, {50, "30"},
                  {72, "1"},   {11, "5"},    {21, "6"},     {1, "  "},
                  {0, "TEXT"}, {8, "T"},     {1, " "},      {0, "TEXT"},
                  {8, "T"},    {0, "MTEXT"}, {8, "T"},      {10, "3"},
                  {20, "4"},   {40, "1.5"},  {71, "5"},     {1, "{\\fArial;two\\Plines}"}});
    // The MTEXT adds a third figure only when the option to keep it is set; the two TEXT figures
    // must be the same either way.
    for (const std::int32_t options : {0, static_cast<int>(cutils::kDxfKeepMText)}) {
        const Converted out = convert(join({style, texts}), 2.0, options);
        const auto& figures = out.group("T").figures;
        ASSERT_EQ(figures.size(), options ? 3u : 2u);
        const auto& plain = figures[0].third.text();
        EXPECT_EQ(figures[0].first, -1);
        EXPECT_EQ(plain.text(), "A1");
        EXPECT_DOUBLE_EQ(plain.height(), 5.0);
        // Width is factor times height times the width factor: 2 * 2.5 * 0.75 = 3.75.
        EXPECT_DOUBLE_EQ(plain.width(), 2 * 2.5 * 0.75);
        expect_point(plain.point(), 2, 4);
        const auto& narrow = figures[1].third.text();
        // This TEXT has no width factor of its own, so the 0.5 of its style applies and the width
        // is 2. The drawing factor scales the alignment point from (5, 6) to (10, 12) but leaves
        // the angle alone.
        EXPECT_DOUBLE_EQ(narrow.width(), 2 * 2 * 0.5);
        EXPECT_EQ(narrow.angle(), 30);
        expect_point(narrow.align_point(), 10, 12);
        if (options) {
            const auto& mtext = figures[2].third.text();
            // The font code and the braces are dropped, and the paragraph code becomes a line
            // break.
            EXPECT_EQ(mtext.text(), "two\nlines");
            EXPECT_EQ(mtext.valign(), 3);
            EXPECT_EQ(mtext.halign(), 0);
        }
    }
    // Inside an insertion the insertion's rotation replaces the text's own.
    const Groups blocks =
        section("BLOCKS", block("T", {{0, "TEXT"}, {8, "T"}, {50, "30"}, {1, "x"}}));
    const Converted turned = convert(join({blocks, entities(insert("T", 0, 0, 90))}));
    // The result is 90, where adding the two rotations would give 120.
    EXPECT_EQ(turned.only().third.text().angle(), 90);
}

TEST(DxfLayerInfo, ListAndFlagsFollowTheLayerTable) {
    cutils::Tdxf_basis document;
    std::string trace;
    ASSERT_TRUE(dxf_test::read(document,
                               section("TABLES", {{0, "TABLE"},
                                                  {2, "LAYER"},
                                                  {0, "LAYER"},
                                                  {2, "A"},
                                                  {290, "0"},
                                                  {0, "LAYER"},
                                                  {2, "A"},
                                                  {0, "LAYER"},
                                                  {2, "a"},
                                                  {0, "ENDTAB"}}),
                               trace));
    std::vector<cutils::TDXFLayerInfo> infos;
    cutils::GetDXFLayerInfos(document, infos);
    // Both entries named "A" are listed, so the list runs parallel to the records. Just the first
    // has a plot flag of 0; without that group a layer plots.
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_FALSE(infos[0].plot);
    EXPECT_TRUE(infos[1].plot);
    infos[0].area_conversion = true;
    infos[1].area_conversion = false;
    infos[1].color = 5;
    // The two infos for "A" disagree on area conversion. The later one wins, and it reaches both
    // records of that name, so colour 5 is expected in each.
    cutils::SetDXFLayerInfos(document, infos);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(document.tables.layer.records[static_cast<std::size_t>(i)].area_conversion);
        EXPECT_EQ(document.tables.layer.records[static_cast<std::size_t>(i)].colour, 5);
    }
    EXPECT_FALSE(cutils::GetDXFLayerAreaFlag(document, "A"));
    // "a" is a layer of its own and keeps the default, and a name without a record gets the same
    // answer.
    EXPECT_TRUE(cutils::GetDXFLayerAreaFlag(document, "a"));
    EXPECT_TRUE(cutils::GetDXFLayerAreaFlag(document, "unlisted"));

    cutils::Tdxf_basis fresh;
    cutils::AddDXFLayerInfos(fresh, {cutils::TDXFLayerInfo("X", 0, 7, "", true),
                                     cutils::TDXFLayerInfo("X", 0, 7, "", true)});
    // Adding does not merge equal names: two infos make two records, with area conversion on by
    // default.
    EXPECT_EQ(fresh.tables.layer.records.size(), 2u);
    EXPECT_TRUE(fresh.tables.layer.records[0].area_conversion);
}

} // namespace
