// Image parameters the figures follow: the scale factor (SF), offsets stated in a unit the file
// changes afterwards, include files (IF) and the quadrant mode of a file that states none.

#include "gerber_test_support.h"

#include "Utils/gerber274x.h"
#include "Utils/gerber_artwork_tables.h"
#include "Utils/gerber_include_files.h"
#include "Utils/inch_factor.h"

#include "platform/user_services.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

namespace geo = usrcl::geometric;
using gerber_test::Geometry;
using gerber_test::read_and_convert;

// The box of every point of every chain.
struct Box {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void add(const geo::dpoint2& p) {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    }
};

Box chain_box(const Geometry& g) {
    Box box;
    for (const cutils::TComposite2Triple* t : g.of_kind(cutils::TComposite2Prim::kChain, false))
        for (const geo::darc2& a : t->third.chain().arcs) {
            box.add(a.point0());
            box.add(a.point1());
        }
    return box;
}

// The text read and converted as a load into the document takes it: the apertures in
// millimetres.
Geometry read_as_loaded(const std::string& text) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    cutils::TGerber274x set;
    EXPECT_TRUE(gerber_test::read_text(set, text));
    cutils::TGerber274Param format;
    std::vector<cutils::TAperture> apertures;
    EXPECT_TRUE(cutils::TakeArtworkTables(set, format, apertures));
    Geometry g;
    cutils::BuildArtworkFigures(set, format, apertures, g.layers, g.pairs);
    return g;
}

const std::string kCross = "%ADD10C,0.025*%X-500Y0D02*D10*X500Y0D01*X0Y-500D02*X0Y500D01*M02*";

// SF scales the coordinates (A along X, B along Y) before the offsets move them.
TEST(GerberImageParams, TheScaleFactorScalesTheCoordinates) {
    const double in = cutils::kMillimetresPerInch;
    const struct {
        const char* params;
        Box box; // millimetres
    } cases[] = {
        {"", {-0.5 * in, -0.5 * in, 0.5 * in, 0.5 * in}},
        {"%SFA2B1*%", {-1.0 * in, -0.5 * in, 1.0 * in, 0.5 * in}},
        {"%SFA0.5B3*%", {-0.25 * in, -1.5 * in, 0.25 * in, 1.5 * in}},
        {"%SFA2B2*%%OFA1B0*%", {0.0, -1.0 * in, 2.0 * in, 1.0 * in}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        const Box box =
            chain_box(read_and_convert(std::string("%MOIN*%%FSLAX23Y23*%") + c.params + kCross));
        EXPECT_NEAR(box.x0, c.box.x0, 1e-9);
        EXPECT_NEAR(box.y0, c.box.y0, 1e-9);
        EXPECT_NEAR(box.x1, c.box.x1, 1e-9);
        EXPECT_NEAR(box.y1, c.box.y1, 1e-9);
    }
}

// An offset stated in millimetres before the file turns to inch moves by those millimetres.
TEST(GerberImageParams, OffsetsKeepTheUnitTheyWereStatedIn) {
    const struct {
        const char* head;
        double dy; // millimetres
    } cases[] = {
        {"%MOMM*%%FSLAX23Y23*%%IOB-25.4*%%MOIN*%", -25.4},
        {"%MOMM*%%FSLAX23Y23*%%OFB-25.4*%%MOIN*%", -25.4},
        {"%MOIN*%%FSLAX23Y23*%%IOB-1*%", -cutils::kMillimetresPerInch},
        {"%MOIN*%%FSLAX23Y23*%%IOB-1*%%OFB1*%", 0.0},
    };
    const Box plain = chain_box(read_and_convert("%MOIN*%%FSLAX23Y23*%" + kCross));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        const Box box = chain_box(read_and_convert(c.head + kCross));
        EXPECT_NEAR(box.y0, plain.y0 + c.dy, 1e-4);
        EXPECT_NEAR(box.y1, plain.y1 + c.dy, 1e-4);
        EXPECT_NEAR(box.x0, plain.x0, 1e-9);
    }
}

// A knockout is a rectangle of its polarity where the parameter stands: over the region before
// it, under the draws after it. A box gives its rectangle; a margin alone grows it from the image
// of the figures after it (the 0.05 inch draw from -1 to 1 inch), widened by the margin.
TEST(GerberImageParams, AKnockoutIsARectangleOfItsPolarity) {
    const std::string dark =
        "%MOIN*%%FSLAX23Y23*%%ADD10C,0.050*%G36*X-2000Y-2000D02*X2000Y-2000D01*"
        "X2000Y2000D01*X-2000Y2000D01*X-2000Y-2000D01*G37*";
    const std::string cross = "X-1000Y0D02*D10*X1000Y0D01*M02*";
    const double in = cutils::kMillimetresPerInch;
    const struct {
        const char* knockout;
        int clear_regions;
        Box box; // inch
    } cases[] = {
        {"%KOCX-1.5Y-1.5I3J3*%", 1, {-1.5, -1.5, 1.5, 1.5}},
        {"%KODX-1.5Y-1.5I3J3*%", 0, {-1.5, -1.5, 1.5, 1.5}},
        {"%KOCK0.5*%", 1, {-1.525, -0.525, 1.525, 0.525}},
        {"%KODK0.5*%", 0, {-1.525, -0.525, 1.525, 0.525}},
        // Millimetres in force where the parameter stands: a margin of 12.7 mm.
        {"%MOMM*%%KOCK12.7*%%MOIN*%", 1, {-1.525, -0.525, 1.525, 0.525}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.knockout);
        const Geometry g = read_as_loaded(dark + c.knockout + cross);
        const auto regions = g.of_kind(cutils::TComposite2Prim::kChain, true);
        ASSERT_EQ(regions.size(), 2u);
        // The knockout stands between the dark region and the draw.
        const cutils::TComposite2Triple* knockout = regions[1];
        EXPECT_EQ(knockout->second ? 1 : 0, c.clear_regions);
        Box box;
        for (const geo::darc2& a : knockout->third.chain().arcs)
            box.add(a.point0());
        // The suite's inch factor is a little short of 25.4 mm (the margin in millimetres).
        EXPECT_NEAR(box.x0, c.box.x0 * in, 1e-5);
        EXPECT_NEAR(box.y0, c.box.y0 * in, 1e-5);
        EXPECT_NEAR(box.x1, c.box.x1 * in, 1e-5);
        EXPECT_NEAR(box.y1, c.box.y1 * in, 1e-5);
        // The draw after the knockout comes last.
        ASSERT_FALSE(g.layers.back().figures.empty());
        EXPECT_FALSE(g.layers.back().figures.back().third.chain().filled);
    }
}

// A knockout by its margin covers the figures up to the next knockout, and nothing when none
// follows it.
TEST(GerberImageParams, AKnockoutByItsMarginEndsAtTheNextKnockout) {
    const std::string head = "%MOMM*%%FSLAX33Y33*%%ADD10C,1*%D10*";
    const struct {
        const char* data;
        std::size_t regions;
    } cases[] = {
        {"%KOCK1*%X0Y0D03*%KO*%X50000Y0D03*M02*", 1},
        {"%KOCK1*%M02*", 0},
        {"%KOCK1*%X0Y0D03*%KOCK1*%X50000Y0D03*M02*", 2},
        // Incremental data: the box is made from the figures wherever they lie.
        {"G91*%KOCK1*%X0Y0D03*M02*", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const Geometry g = read_as_loaded(head + c.data);
        const auto regions = g.of_kind(cutils::TComposite2Prim::kChain, true);
        ASSERT_EQ(regions.size(), c.regions);
        for (const cutils::TComposite2Triple* region : regions) {
            Box box;
            for (const geo::darc2& a : region->third.chain().arcs)
                box.add(a.point0());
            // Each box is the one flash after its knockout (1 mm) widened by 1 mm: 3 mm wide.
            EXPECT_NEAR(box.x1 - box.x0, 3.0, 1e-9);
            EXPECT_NEAR(box.y1 - box.y0, 3.0, 1e-9);
        }
    }
}

class GerberIncludes : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir.file(name), std::ios::binary) << text;
    }
    // The file read from the folder; the messages shown are in services.
    Geometry load(const std::string& name) {
        platform::ScopedUserServices scope(services);
        cutils::TGerber274x set;
        EXPECT_TRUE(set.LoadFromFile(dir.file(name)));
        return gerber_test::convert(set);
    }

    testing_support::TempDir dir;
    platform::ScriptedUserServices services;
};

const std::string kHead = "%MOMM*%%FSLAX24Y24*%%ADD10C,0.1*%";

// The include's blocks stand where it is named, nested includes too.
TEST_F(GerberIncludes, AnIncludedFileIsReadWhereItIsNamed) {
    std::filesystem::create_directories(dir.path() + "/parts");
    write("board.gbr", kHead + "D10*X0Y0D02*X10000Y0D01*%IFparts/cross.gbr*%X0Y0D03*M02*");
    write("parts/cross.gbr", "X0Y-10000D02*X0Y10000D01*%IFparts/dot.gbr*%");
    write("parts/dot.gbr", "X50000Y0D03*");
    const Geometry g = load("board.gbr");
    EXPECT_EQ(g.chains(), 2u);
    EXPECT_EQ(g.flashes(), 2u);
    EXPECT_TRUE(services.messages().empty());
}

// Names that leave the folder, loops and missing files are not read, and the user is told.
TEST_F(GerberIncludes, IncludesThatCannotBeReadAreToldAndLeftOut) {
    testing_support::TempDir outside;
    std::ofstream(outside.file("far.gbr")) << "X0Y0D03*";
    write("board.gbr", kHead + "D10*%IF../far.gbr*%%IF" + outside.file("far.gbr") +
                           "*%%IFloop.gbr*%%IFmissing.gbr*%X0Y0D02*X10000Y0D01*M02*");
    write("loop.gbr", "X20000Y0D03*%IFloop.gbr*%");
    const Geometry g = load("board.gbr");
    EXPECT_EQ(g.chains(), 1u);
    EXPECT_EQ(g.flashes(), 1u); // the loop's own flash, read once
    ASSERT_FALSE(services.messages().empty());
    const std::string& text = services.messages()[0].text;
    EXPECT_NE(text.find("../far.gbr: it names a file outside"), std::string::npos) << text;
    EXPECT_NE(text.find(outside.file("far.gbr") + ": it names a file outside"), std::string::npos)
        << text;
    EXPECT_NE(text.find("loop.gbr: it leads back"), std::string::npos) << text;
    EXPECT_NE(text.find("missing.gbr: the file cannot be read"), std::string::npos) << text;
}

// An arc of a file without G74 or G75: a quarter arc written with unsigned offsets takes its
// single-quadrant centre, an arc with signed offsets its own.
TEST(GerberImageParams, ArcsOfAFileWithoutQuadrantModeFindTheirCentre) {
    const struct {
        const char* arc;
        double cx, cy;
    } cases[] = {
        {"X0Y10000I10000J0D01*", 0.0, 0.0},   // ccw from (1,0) to (0,1), unsigned offsets
        {"X0Y10000I-10000J0D01*", 0.0, 0.0},  // the same with signed offsets
        {"X-10000Y0I-10000J0D01*", 0.0, 0.0}, // a half turn: multi-quadrant only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arc);
        const Geometry g =
            read_and_convert(kHead + "D10*X10000Y0D02*G03*" + std::string(c.arc) + "M02*");
        const auto chains = g.of_kind(cutils::TComposite2Prim::kChain, false);
        ASSERT_EQ(chains.size(), 1u);
        const geo::darc2* arc = nullptr;
        for (const geo::darc2& a : chains[0]->third.chain().arcs)
            if (a.radius > 0)
                arc = &a;
        ASSERT_NE(arc, nullptr);
        EXPECT_NEAR(arc->center.x(), c.cx, 1e-9);
        EXPECT_NEAR(arc->center.y(), c.cy, 1e-9);
        EXPECT_NEAR(arc->radius, 1.0, 1e-9);
    }
}

// Of the four single-quadrant candidates the one whose distances to the ends differ least
// wins, not the one the chord's direction suggests.
TEST(GerberImageParams, ASingleQuadrantArcTakesTheCandidateThatFitsBest) {
    geo::darc2 arc;
    // Clockwise from (0.4, 0.3) to (0.5, 0.3) with offsets 0.15 and 0.3: (0.55, 0) lies 0.335
    // and 0.304 from the ends, (0.25, 0) 0.335 and 0.391.
    cutils::make_gerber_to_arc2(0.4, 0.3, 0.5, 0.3, 0.15, 0.3, true, cutils::qmSingle, 0.001, false,
                                false, arc);
    // Both ends on the arc: the radius is the mean of the chosen centre's distances, the centre
    // moved onto the chord's bisector on that centre's side.
    const double radius = (std::hypot(0.15, 0.3) + std::hypot(0.05, 0.3)) / 2;
    EXPECT_NEAR(arc.radius, radius, 1e-9);
    EXPECT_NEAR(arc.center.x(), 0.45, 1e-9);
    EXPECT_NEAR(arc.center.y(), 0.3 - std::sqrt(radius * radius - 0.05 * 0.05), 1e-9);
}

} // namespace
