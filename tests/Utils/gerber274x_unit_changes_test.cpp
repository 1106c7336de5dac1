// A file that changes its unit part way (MO again, G70, G71): the apertures, macro parameters and
// coordinates after each change are read in the new unit, those before it in the old one.

#include "gerber_test_support.h"

#include "Utils/gerber274x.h"
#include "Utils/gerber_artwork_tables.h"
#include "Utils/inch_factor.h"

#include "platform/user_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr double kIn = cutils::kMillimetresPerInch;

// The file read as a load into the document takes it: tables in millimetres, then the figures.
struct Loaded {
    std::vector<cutils::TAperture> apertures;
    cutils::macro_table macros;
    gerber_test::Geometry geometry;
    cutils::TGerber274Param format;
};

Loaded load(const std::string& text) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    cutils::TGerber274x set;
    Loaded out;
    EXPECT_TRUE(gerber_test::read_text(set, text));
    EXPECT_TRUE(cutils::TakeArtworkTables(set, out.format, out.apertures));
    out.macros = set.Macros();
    cutils::BuildArtworkFigures(set, out.format, out.apertures, out.geometry.layers,
                                out.geometry.pairs);
    return out;
}

const cutils::TAperture* aperture(const Loaded& l, int number) {
    for (const cutils::TAperture& a : l.apertures)
        if (a.number == number)
            return &a;
    return nullptr;
}

// Inch first, millimetres halfway: a round aperture and a macro square on each side.
const std::string kInchThenMillimetres =
    "%FSLAX24Y24*%%MOIN*%%ADD10C,0.0500*%%AMBOX*21,1,$1,$1,0,0,0*%%ADD12BOX,0.1000*%"
    "%MOMM*%%ADD11C,1.0000*%%ADD13BOX,2.0000*%%MOIN*%"
    "D10*X0Y0D02*X10000Y0D01*D12*X0Y5000D03*"
    "%MOMM*%D11*X0Y254000D02*X100000Y254000D01*D13*X200000Y127000D03*"
    "G70*D10*X15000Y15000D03*G71*D12*X300000Y300000D03*M02*";

TEST(GerberUnitChanges, TheFileKeepsTheUnitItStatedFirst) {
    const Loaded l = load(kInchThenMillimetres);
    EXPECT_TRUE(l.format.mo_given);
    EXPECT_TRUE(l.format.inch);
}

// A load starts from the document's format block, which names a unit already: the unit the file
// states first is the file's all the same, and a file that states none keeps the block's.
TEST(GerberUnitChanges, TheFileStatesItsUnitOverTheBlockItStartsFrom) {
    const struct {
        const char* text;
        bool block_inch;
        bool inch;
    } cases[] = {
        {"%FSLAX24Y24*%%MOIN*%%ADD10C,0.01*%D10*X0Y0D03*%MOMM*%M02*", false, true},
        {"%FSLAX24Y24*%%MOMM*%%ADD10C,0.01*%D10*X0Y0D03*%MOIN*%M02*", true, false},
        {"%FSLAX24Y24*%%ADD10C,0.01*%D10*X0Y0D03*M02*", true, true},
        {"%FSLAX24Y24*%%ADD10C,0.01*%D10*X0Y0D03*M02*", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        platform::ScriptedUserServices services;
        platform::ScopedUserServices scope(services);
        cutils::TGerber274x set;
        cutils::TGerber274Param block;
        block.mo_given = true;
        block.inch = c.block_inch;
        set.SetParam(block);
        ASSERT_TRUE(gerber_test::read_text(set, c.text));
        EXPECT_EQ(set.Param().inch, c.inch);
        // The aperture was read in the file's unit: it is kept as written.
        ASSERT_FALSE(set.Apertures().empty());
        EXPECT_DOUBLE_EQ(set.Apertures().front().size1, 0.01);
    }
}

TEST(GerberUnitChanges, EachApertureIsReadInTheUnitInForceWhereItIsDefined) {
    const Loaded l = load(kInchThenMillimetres);
    const struct {
        int number;
        double size; // millimetres
    } rounds[] = {{10, 0.05 * kIn}, {11, 1.0}};
    for (const auto& c : rounds) {
        SCOPED_TRACE(c.number);
        const cutils::TAperture* a = aperture(l, c.number);
        ASSERT_NE(a, nullptr);
        EXPECT_NEAR(a->size1, c.size, 1e-9);
    }
    // The macro squares: their outlines are in the file's unit (inch), the parameter of D13
    // was millimetres.
    const struct {
        int number;
        double side; // inch
    } squares[] = {{12, 0.1}, {13, 2.0 / kIn}};
    for (const auto& c : squares) {
        SCOPED_TRACE(c.number);
        const cutils::TAperture* a = aperture(l, c.number);
        ASSERT_NE(a, nullptr);
        ASSERT_FALSE(a->polygons.empty());
        double x0 = 1e300, x1 = -1e300;
        for (const auto& p : a->polygons.front().points) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
        }
        EXPECT_NEAR(x1 - x0, c.side, 1e-9);
    }
}

TEST(GerberUnitChanges, CoordinatesAreReadInTheUnitInForce) {
    const Loaded l = load(kInchThenMillimetres);
    std::vector<std::pair<double, double>> flashes;
    for (const cutils::TComposite2Triple* t :
         l.geometry.of_kind(cutils::TComposite2Prim::kFlash, false))
        flashes.emplace_back(t->third.flash().point.x(), t->third.flash().point.y());
    const std::vector<std::pair<double, double>> expected = {
        {0.0, 0.5 * kIn}, {20.0, 12.7}, {1.5 * kIn, 1.5 * kIn}, {30.0, 30.0}};
    ASSERT_EQ(flashes.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(flashes[k].first, expected[k].first, 1e-6);
        EXPECT_NEAR(flashes[k].second, expected[k].second, 1e-6);
    }
    const auto chains = l.geometry.of_kind(cutils::TComposite2Prim::kChain, false);
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_NEAR(chains[0]->third.chain().arcs.back().point0().x(), kIn, 1e-6);
    EXPECT_NEAR(chains[1]->third.chain().arcs.back().point0().x(), 10.0, 1e-6);
    EXPECT_NEAR(chains[1]->third.chain().arcs.back().point0().y(), 25.4, 1e-6);
}

} // namespace
