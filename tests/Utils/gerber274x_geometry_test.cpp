// Block records to geometry: flashes, draw chains, arcs, regions, polarity, step and repeat.

#include "gerber_test_support.h"

#include "Utils/gerber274x.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace geo = usrcl::geometric;
using gerber_test::Geometry;
using gerber_test::read_and_convert;

// Turns short Gerber texts into figures and checks the flashes, draw chains and regions that come
// out. A test hands its text to read_and_convert, or installs scripted user services, loads a
// TGerber274x and converts it, then picks figures with of_kind: -1 for flashes, 1 with false for
// draws, 1 with true for regions. In each figure, first is the aperture's index (-1 for a region),
// second tells clear from dark, and third holds the flash or chain. The arc maths is also called
// directly, without any text.
constexpr double kPi = 3.141592653589793;
// Absolute millimetres with four decimals, so X10000 is 1.0. The expected values below rest on
// this, and on D10 and D11 taking indices 0 and 1 in the aperture table.
const std::string kHead = "%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%%ADD11R,1X1*%";

// The chain must have at least one arc, since front() on an empty one is undefined; the same holds
// for back() in end_of.
geo::dpoint2 start_of(const geo::dpolyarc2& chain) {
    return chain.arcs.front().point0();
}
geo::dpoint2 end_of(const geo::dpolyarc2& chain) {
    return chain.arcs.back().point1();
}

TEST(GerberGeometry, FirstDrawStartsAtTheOrigin) {
    // No D02 comes first, so the start at x = 0 can only come from the initial current point.
    const Geometry g = read_and_convert(kHead + "D10*X10000Y0D01*M02*");
    ASSERT_EQ(g.chains(), 1u);
    const auto& chain = g.of_kind(1, false)[0]->third.chain();
    EXPECT_DOUBLE_EQ(start_of(chain).x(), 0.0);
    EXPECT_DOUBLE_EQ(end_of(chain).x(), 1.0);
}

// A long chain (a pour's runs to megabytes, whose room is taken in whole large pages) keeps
// every vertex in order, as a short one does, and so does the region drawn along it.
TEST(GerberGeometry, LongChainsAndRegionsKeepEveryVertexInOrder) {
    // The longest path ends at X700000, which is 70.0 and still fits the six digits of the 2.4
    // format.
    for (const int draws : {5, 20000, 70000}) {
        std::string path = "X0Y0D02*";
        // Y runs 0 to 6 and falls back, so vertices 0 to 6 lie on one straight line. Merging
        // collinear vertices would therefore fail the count below.
        for (int k = 1; k <= draws; ++k)
            path += "X" + std::to_string(k * 10) + "Y" + std::to_string(k % 7 * 10) + "D01*";
        const Geometry g = read_and_convert(kHead + "D10*" + path + "G36*" + path + "G37*M02*");
        SCOPED_TRACE(draws);
        const auto chains = g.of_kind(1, false);
        const auto regions = g.of_kind(1, true);
        ASSERT_EQ(chains.size(), 1u);
        ASSERT_EQ(regions.size(), 1u);
        for (const auto* figure : {chains[0], regions[0]}) {
            const auto& arcs = figure->third.chain().arcs;
            // An open chain of n draws has n + 1 entries, the last standing for the end vertex.
            // The region gets the same count, as its path does not return to the start. The
            // assertion also guards the indexing that follows.
            ASSERT_EQ(arcs.size(), static_cast<std::size_t>(draws) + 1);
            for (int k = 0; k <= draws; ++k) {
                const geo::dpoint2 vertex = arcs.begin()[k].point0();
                ASSERT_DOUBLE_EQ(vertex.x(), k * 0.001) << k;
                ASSERT_DOUBLE_EQ(vertex.y(), k % 7 * 0.001) << k;
            }
        }
    }
}

TEST(GerberGeometry, FlashWithoutCoordinatesUsesTheNewApertureAtTheLastPoint) {
    // The second D03 has no coordinates and follows D11, so it must flash aperture index 1 at (1,
    // 2), where the first flash left the current point.
    const Geometry g = read_and_convert(kHead + "D10*X10000Y20000D03*D11*D03*M02*");
    const auto flashes = g.of_kind(-1, false);
    ASSERT_EQ(flashes.size(), 2u);
    EXPECT_EQ(flashes[0]->first, 0);
    EXPECT_EQ(flashes[1]->first, 1);
    EXPECT_DOUBLE_EQ(flashes[1]->third.flash().point.x(), 1.0);
    EXPECT_DOUBLE_EQ(flashes[1]->third.flash().point.y(), 2.0);
}

TEST(GerberGeometry, BareMoveSplitsDraws) {
    const Geometry g =
        read_and_convert(kHead + "D10*X0Y0D02*X10000Y0D01*D02*X20000Y0D01*X30000Y0D01*M02*");
    // The second chain begins exactly where the first ended, so only the bare D02 keeps them
    // apart.
    ASSERT_EQ(g.chains(), 2u);
    const auto chains = g.of_kind(1, false);
    EXPECT_DOUBLE_EQ(start_of(chains[1]->third.chain()).x(), 1.0);
    // Two draws give three entries: the vertices at x = 1, 2 and 3.
    EXPECT_EQ(chains[1]->third.chain().arcs.size(), 3u);
}

TEST(GerberGeometry, ApertureChangeEndsAChainAndTheNextStartsAtTheLastPoint) {
    // No D02 follows D11, so the second chain has to take its start (1, 0) from the end of the
    // first.
    const Geometry g = read_and_convert(kHead + "D10*X0Y0D02*X10000Y0D01*D11*X10000Y10000D01*M02*");
    const auto chains = g.of_kind(1, false);
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(chains[0]->first, 0);
    EXPECT_EQ(chains[1]->first, 1);
    EXPECT_DOUBLE_EQ(start_of(chains[1]->third.chain()).x(), 1.0);
}

TEST(GerberGeometry, RegionWithTwoContoursGivesTwoClosedFigures) {
    const Geometry g =
        read_and_convert(kHead + "G36*X0Y0D02*X10000Y0D01*X10000Y10000D01*X0Y0D01*"
                                 "X20000Y0D02*X30000Y0D01*X30000Y10000D01*X20000Y0D01*G37*M02*");
    // Each D02 inside G36 opens a new contour, and each contour becomes a figure with its own
    // number.
    const auto regions = g.of_kind(1, true);
    ASSERT_EQ(regions.size(), 2u);
    for (const auto* r : regions) {
        EXPECT_EQ(r->first, -1);
        EXPECT_TRUE(r->third.chain().closed);
    }
    EXPECT_EQ(regions[0]->third.number(), 1);
    EXPECT_EQ(regions[1]->third.number(), 2);
}

TEST(GerberGeometry, ClearRegionInsideADarkOneIsPaired) {
    const Geometry g = read_and_convert(
        kHead + "G36*X0Y0D02*X100000Y0D01*X100000Y100000D01*X0Y100000D01*X0Y0D01*G37*"
                "%LPC*%G36*X20000Y20000D02*X30000Y20000D01*X30000Y30000D01*X20000Y20000D01*G37*"
                "%LPD*%M02*");
    const auto regions = g.of_kind(1, true);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_TRUE(regions[1]->second);
    EXPECT_TRUE(regions[1]->third.chain().negative);
    // Clear regions are numbered apart from dark ones: this is the second region in the file, yet
    // the first clear one.
    EXPECT_EQ(regions[1]->third.number(), 1);
    ASSERT_EQ(g.pairs.size(), 1u);
    // The pair joins dark region 1, the 10 by 10 square, with clear region 1, the triangle from
    // (2, 2) to (3, 3).
    EXPECT_EQ(g.pairs[0], cutils::TRegionPair(1, 1));
}

TEST(GerberGeometry, UndefinedApertureGetsADefaultCircle) {
    platform::ScriptedUserServices services;
    // Declared after services, so it is destroyed first and the installed services outlive their
    // use.
    platform::ScopedUserServices scope(services);
    cutils::TGerber274x set;
    ASSERT_TRUE(set.LoadFromBytes(kHead + "D20*X0Y0D02*X10000Y0D01*M02*", "a.gbr"));
    gerber_test::convert(set);
    // Two apertures come from the header; the third stands in for D20 and is appended after them.
    ASSERT_EQ(set.Apertures().size(), 3u);
    EXPECT_EQ(set.Apertures()[2].number, 20);
    EXPECT_DOUBLE_EQ(set.Apertures()[2].size1, 0.0001);
}

TEST(GerberGeometry, D06AsksAndNoEndsTheConversion) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    cutils::TGerber274x set;
    ASSERT_TRUE(set.LoadFromBytes(kHead + "D10*X0Y0D03*G55D06*X10000Y0D03*M02*", "a.gbr"));
    // The answer has to be queued before the conversion, because the question is asked while it
    // runs.
    services.answer_next(platform::IDNO);
    const Geometry stopped = gerber_test::convert(set);
    // Answering no keeps the figures made before the D06, here the flash at the origin.
    EXPECT_EQ(stopped.flashes(), 1u);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].caption, "Info");
    services.answer_next(platform::IDYES);
    const Geometry went_on = gerber_test::convert(set);
    // The same set is converted again from its first block: two flashes, so the stopped run
    // neither used up the blocks nor left its flash behind.
    EXPECT_EQ(went_on.flashes(), 2u);
}

TEST(GerberGeometry, IncrementalMoveWithoutCoordinatesMovesByNothing) {
    // The path is (1, 1), (2, 1), then (2, 2). If the bare D02 repeated the last X step, the
    // second chain would start at x = 3.
    const Geometry g = read_and_convert(
        "%FSLIX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X10000Y10000D02*X10000D01*D02*Y10000D01*M02*");
    const auto chains = g.of_kind(1, false);
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_DOUBLE_EQ(end_of(chains[0]->third.chain()).x(), 2.0);
    EXPECT_DOUBLE_EQ(end_of(chains[0]->third.chain()).y(), 1.0);
    EXPECT_DOUBLE_EQ(start_of(chains[1]->third.chain()).x(), 2.0);
    EXPECT_DOUBLE_EQ(end_of(chains[1]->third.chain()).y(), 2.0);
}

TEST(GerberArcs, QuarterFullAndSingleQuadrantArcs) {
    geo::darc2 arc;
    EXPECT_FALSE(cutils::make_gerber_to_arc2(1, 0, 0, 1, -1, 0, false, false, false, false, arc));
    EXPECT_NEAR(arc.center.x(), 0.0, 1e-12);
    EXPECT_NEAR(arc.center.y(), 0.0, 1e-12);
    EXPECT_NEAR(arc.radius, 1.0, 1e-12);
    EXPECT_NEAR(arc.angle0(), 0.0, 1e-12);
    EXPECT_NEAR(arc.angle1(), kPi / 2, 1e-12);

    // Equal start and end in multi-quadrant mode mean a full circle, which the return value true
    // reports.
    EXPECT_TRUE(cutils::make_gerber_to_arc2(0, 0, 0, 0, 1, 0, false, false, false, false, arc));
    EXPECT_DOUBLE_EQ(arc.center.x(), 1.0);
    EXPECT_DOUBLE_EQ(arc.radius, 1.0);

    // Single quadrant: unsigned offsets, the chord's direction picks the centre.
    EXPECT_FALSE(cutils::make_gerber_to_arc2(1, 0, 0, 1, 1, 0, false, true, false, false, arc));
    // Offset 1 along X allows the centres (0, 0) and (2, 0). Only the first is equally far from
    // both ends, 1 and 1, against 1 and 2.236.
    EXPECT_NEAR(arc.center.x(), 0.0, 1e-12);
    EXPECT_NEAR(arc.center.y(), 0.0, 1e-12);
    // In single-quadrant mode equal ends cannot mean a full circle, so the call throws instead of
    // returning an arc.
    EXPECT_THROW(cutils::make_gerber_to_arc2(1, 0, 1, 0, 1, 0, false, true, false, false, arc),
                 std::runtime_error);

    // A centre off the bisector moves onto it.
    EXPECT_FALSE(
        cutils::make_gerber_to_arc2(1, 0, -1, 0, -1.01, 0.0, false, false, false, false, arc));
    // The stated centre is (-0.01, 0), which lies 0.99 from one end and 1.01 from the other; the
    // bisector of the chord is x = 0.
    EXPECT_NEAR(arc.center.x(), 0.0, 1e-12);

    // Mirrored in X: the file's offsets are taken negated and a clockwise arc turns
    // counter-clockwise, the long way round as in the unmirrored data.
    EXPECT_FALSE(cutils::make_gerber_to_arc2(-1, 0, 0, 1, -1, 0, true, false, true, false, arc));
    EXPECT_NEAR(arc.center.x(), 0.0, 1e-12);
    EXPECT_NEAR(arc.center.y(), 0.0, 1e-12);
    // Counter-clockwise from (-1, 0) at angle pi to (0, 1) at pi / 2 passes three quadrants, hence
    // 1.5 pi and not the short quarter.
    EXPECT_NEAR(arc.angle1() - arc.angle0(), 1.5 * kPi, 1e-12);
}

TEST(GerberArcs, RegionsWithArcsCloseInBothQuadrantModes) {
    // A disc of radius 1 as two half arcs, and a rounded slot, in G75 and in G74.
    const std::string multi = kHead +
                              "G75*G36*X10000Y0D02*G03*X-10000Y0I-10000J0D01*X10000Y0I10000J0D01*"
                              "G37*M02*";
    // A G74 arc spans at most a quarter turn, so the disc takes four arcs here, with unsigned
    // offsets.
    const std::string single = kHead +
                               "G74*G36*X10000Y0D02*G03*X0Y10000I10000J0D01*X-10000Y0I0J10000D01*"
                               "X0Y-10000I10000J0D01*X10000Y0I0J10000D01*G37*M02*";
    for (const std::string& text : {multi, single}) {
        const Geometry g = read_and_convert(text);
        const auto regions = g.of_kind(1, true);
        ASSERT_EQ(regions.size(), 1u) << text;
        const geo::dpolyarc2& chain = regions[0]->third.chain();
        EXPECT_TRUE(chain.closed);
        double sweep = 0;
        for (const geo::darc2& a : chain.arcs) {
            // A straight piece has radius 0, so this also fails if a closing line were added to
            // the outline.
            EXPECT_NEAR(a.radius, 1.0, 1e-9) << text;
            sweep += a.angle1() - a.angle0();
        }
        // The sum is one full turn however the outline is cut into arcs, so both texts share the
        // check.
        EXPECT_NEAR(sweep, 2 * kPi, 1e-9) << text;
        EXPECT_NEAR(end_of(chain).x(), start_of(chain).x(), 1e-9);
        EXPECT_NEAR(end_of(chain).y(), start_of(chain).y(), 1e-9);
    }
}

TEST(GerberArcs, FullCircleDrawAndTinyArcs) {
    const Geometry g = read_and_convert(kHead + "D10*G75*X10000Y0D02*G02*X10000Y0I-10000J0D01*"
                                                "G01*X30000Y0D02*G03*X30010Y0I5J0D01*M02*");
    const auto chains = g.of_kind(1, false);
    ASSERT_EQ(chains.size(), 2u);
    // The circle ends where it starts and gets no extra end vertex, unlike an open chain, where
    // one draw gives two entries.
    EXPECT_EQ(chains[0]->third.chain().arcs.size(), 1u);
    EXPECT_NEAR(chains[0]->third.chain().arcs[0].radius, 1.0, 1e-12);
    // radius 0.0005: a straight piece
    EXPECT_EQ(chains[1]->third.chain().arcs[0].radius, 0.0);
    // Although the arc is flattened to a line, the chain still reaches the stated end point.
    EXPECT_DOUBLE_EQ(end_of(chains[1]->third.chain()).x(), 3.001);
}

TEST(GerberStepRepeat, FiguresAreRepeatedOverTheGrid) {
    const Geometry g = read_and_convert(kHead + "%SRX3Y2I2J5*%D10*X0Y0D03*"
                                                "G36*X0Y0D02*X10000Y0D01*X0Y10000D01*X0Y0D01*G37*"
                                                "%SRX1Y1I0J0*%X500000Y0D03*M02*");
    // Three columns by two rows give six flashes, and the one at x = 50 after the grid is switched
    // off makes seven.
    EXPECT_EQ(g.flashes(), 7u);
    EXPECT_EQ(g.regions(), 6u);
    double max_x = 0, max_y = 0;
    for (const auto* f : g.of_kind(-1, false)) {
        // Leaves out the flash at x = 50, so the maxima are those of the grid: 2 * 2 = 4 along X
        // and 1 * 5 = 5 along Y.
        if (f->third.flash().point.x() < 40) {
            max_x = std::max(max_x, f->third.flash().point.x());
            max_y = std::max(max_y, f->third.flash().point.y());
        }
    }
    EXPECT_DOUBLE_EQ(max_x, 4.0);
    EXPECT_DOUBLE_EQ(max_y, 5.0);
    std::vector<int> numbers;
    for (const auto* r : g.of_kind(1, true))
        numbers.push_back(r->third.number());
    // Each copy of a region gets a number of its own, continuing from the original.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// A copy of a chain longer than the inline vertices keeps every vertex, moved by the step, its
// pen and its flags.
TEST(GerberStepRepeat, ACopiedChainKeepsEveryVertexMoved) {
    const Geometry g = read_and_convert(kHead + "%SRX2Y1I3J0*%D10*X0Y0D02*X10000Y0D01*"
                                                "X10000Y10000D01*X20000Y10000D01*X20000Y0D01*"
                                                "X30000Y0D01*X30000Y10000D01*%SRX1Y1I0J0*%M02*");
    // These are references into g, so g has to stay alive while the figures are compared.
    const auto& figures = g.layers.front().figures;
    ASSERT_EQ(figures.size(), 2u);
    const auto& source = figures[0].third.chain();
    const auto& copy = figures[1].third.chain();
    ASSERT_EQ(source.arcs.size(), 7u);
    ASSERT_EQ(copy.arcs.size(), source.arcs.size());
    EXPECT_EQ(figures[1].first, figures[0].first);
    EXPECT_EQ(copy.closed, source.closed);
    EXPECT_EQ(copy.filled, source.filled);
    for (std::size_t k = 0; k < copy.arcs.size(); ++k) {
        // The X check uses the first point of each entry and the Y check the second, so both
        // stored points must have been copied. J is 0, so Y stays as it was.
        EXPECT_DOUBLE_EQ(copy.arcs[k].points[0].x(), source.arcs[k].points[0].x() + 3) << k;
        EXPECT_DOUBLE_EQ(copy.arcs[k].points[1].y(), source.arcs[k].points[1].y()) << k;
    }
}

// The copies follow along Y first, then along X: where copies of mixed polarity overlap, the
// one later in that order decides. Here the clear flash of copy (0, 1) lies on the middle of
// copy (1, 0), which comes after it and covers it again.
TEST(GerberStepRepeat, CopiesFollowAlongYFirst) {
    const Geometry g = read_and_convert(kHead + "%SRX2Y3I1J2*%%LPD*%D11*X0Y0D03*%LPC*%D10*"
                                                "X10000Y-20000D03*%SRX1Y1I0J0*%M02*");
    // Dark flashes are gathered in the order the layers and figures hold them, so the comparison
    // tests sequence as well as position.
    std::vector<std::pair<double, double>> order;
    for (const auto& layer : g.layers)
        for (const auto& f : layer.figures)
            if (!f.second)
                order.emplace_back(f.third.flash().point.x(), f.third.flash().point.y());
    EXPECT_EQ(order, (std::vector<std::pair<double, double>>{
                         {0, 0}, {0, 2}, {0, 4}, {1, 0}, {1, 2}, {1, 4}}));
    // Each copy's clear flash comes right after its dark one.
    const auto& figures = g.layers.front().figures;
    // Six copies of two flashes each. An exact count keeps k + 1 in range in the loop below.
    ASSERT_EQ(figures.size(), 12u);
    for (std::size_t k = 0; k < figures.size(); k += 2) {
        EXPECT_FALSE(figures[k].second) << k;
        EXPECT_TRUE(figures[k + 1].second) << k;
        EXPECT_DOUBLE_EQ(figures[k + 1].third.flash().point.x(),
                         figures[k].third.flash().point.x() + 1);
    }
}

} // namespace

namespace {

TEST(GerberStepRepeat, GridTooLargeIsRefusedWithAMessage) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    cutils::TGerber274x set;
    ASSERT_TRUE(set.LoadFromBytes(kHead + "%SRX10000Y10000I1J1*%D10*X0Y0D03*M02*", "a.gbr"));
    const Geometry g = gerber_test::convert(set);
    // The grid asks for 100 million copies. When it is refused, the figure itself remains once.
    EXPECT_EQ(g.flashes(), 1u);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_NE(services.messages()[0].text.find("10000 x 10000"), std::string::npos);
}

} // namespace

namespace {

// A step-and-repeat block whose text cannot be read repeats nothing; readable ones repeat as
// they say, with points in the steps and empty fields as 0.
TEST(GerberStepRepeat, UnreadableBlocksRepeatNothing) {
    // In these cases an empty or negative X count leaves one column, so Y2 still gives two
    // flashes. In the third block the hex escape ends only because Y is not a hex digit; a digit
    // or a letter from A to F there would become part of the escape.
    const struct Case {
        const char* block;
        std::size_t flashes;
    } cases[] = {
        {"%SRX3Y2I1.5J2*%", 6},   {"%SRX3Y2I1J1*%", 6},   {"%SRX3\xd4Y2I1J1*%", 1},
        {"%SRX3Y2I1J1K4*%", 1},   {"%SRX3Y2I1Jabc*%", 1}, {"%SRXY2I1J1*%", 2},
        {"%SRX1E9Y1E9I1J1*%", 1}, {"%SRX-3Y2I1J1*%", 2},
    };
    for (const Case& c : cases) {
        // Fresh services for each block keep the messages of one case out of the next.
        platform::ScriptedUserServices services;
        platform::ScopedUserServices scope(services);
        cutils::TGerber274x set;
        ASSERT_TRUE(set.LoadFromBytes(kHead + c.block + "D10*X0Y0D03*M02*", "a.gbr")) << c.block;
        // No block switches the grid off again, so reaching M02 with it open must still produce
        // the copies.
        EXPECT_EQ(gerber_test::convert(set).flashes(), c.flashes) << c.block;
    }
}

// A polarity switch inside a region parts the points gathered before it from those after it;
// each part keeps the polarity of its points, so repeated copies find their own outlines.
TEST(GerberStepRepeat, RegionsSplitByAPolaritySwitchAreRepeatedWithTheirOwnOutlines) {
    const Geometry g =
        read_and_convert(kHead + "%SRX2Y1I5J0*%"
                                 "G36*X0Y0D02*X10000Y0D01*X0Y10000D01*X0Y0D01*G37*"
                                 "G36*X20000Y0D02*X30000Y0D01*X20000Y10000D01*%LPC*%G37*"
                                 "%SRX1Y1I0J0*%M02*");
    const auto regions = g.of_kind(1, true);
    // Two contours times two copies. No points follow the LPC before G37, so that part yields no
    // figure.
    ASSERT_EQ(regions.size(), 4u);
    std::vector<int> numbers;
    for (const auto* r : regions) {
        // The second contour was gathered while dark, so it has to stay dark although the polarity
        // is clear when G37 closes the region.
        EXPECT_FALSE(r->second) << "region " << r->third.number();
        numbers.push_back(r->third.number());
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
}

} // namespace
