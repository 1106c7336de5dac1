// The aperture tables of an inch file as the document takes them: standard sizes and holes in
// millimetres, macro parameters as the file wrote them and converted once by the macro bodies,
// every macro aperture with a macro of its own; and a converted body written in inch again.

#include "Utils/gerber274x.h"
#include "Utils/gerber_artwork_tables.h"
#include "Utils/inch_factor.h"

#include "platform/user_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using cutils::kMillimetresPerInch;
using cutils::TAperture;
using cutils::TGBMacroAperture;
using cutils::TGerber274x;

// Eagle's octagon pad: the body's size is 1.08239 times the parameter (the octagon's corner
// circle over its width).
constexpr const char* kEagleOctagon = "%FSLAX24Y24*%\n%MOIN*%\n"
                                      "%AMOC8*5,1,8,0,0,1.08239X$1,22.5*%\n"
                                      "%ADD12OC8,0.0740*%\n%ADD10C,0.0100X0.0040*%\n"
                                      "D12*\nX1000Y1000D03*\nM02*\n";

struct TakenTables {
    TGerber274x data;
    cutils::TGerber274Param param;
    std::vector<TAperture> apertures;
    bool ok = false;

    explicit TakenTables(const std::string& text) {
        platform::ScriptedUserServices services;
        platform::ScopedUserServices scope(services);
        ok = data.LoadFromBytes(text, "board.gbr") &&
             cutils::TakeArtworkTables(data, param, apertures);
    }
    const TAperture& Aperture(int number) const {
        return *std::find_if(apertures.begin(), apertures.end(),
                             [&](const TAperture& a) { return a.number == number; });
    }
    const TGBMacroAperture* Macro(const std::string& name) const {
        for (const TGBMacroAperture& m : data.Macros())
            if (m.name == name)
                return &m;
        return nullptr;
    }
};

// The largest distance of a corner of the aperture's outlines from its centre.
double reach(const TAperture& a) {
    double r = 0;
    for (const auto& polygon : a.polygons)
        for (const auto& p : polygon.points)
            r = std::max(r, std::hypot(p.x, p.y) + p.radius);
    return r;
}

TEST(GerberArtworkTables, AnInchMacroParameterIsConvertedOnceByTheBody) {
    const TakenTables t(kEagleOctagon);
    ASSERT_TRUE(t.ok);
    const TAperture& pad = t.Aperture(12);
    // The parameter stays the number of the file; the aperture names a macro of its own.
    ASSERT_EQ(pad.parameters, std::vector<double>{0.074});
    EXPECT_EQ(pad.macro_name, "D12OC8");
    const TGBMacroAperture* macro = t.Macro("D12OC8");
    ASSERT_NE(macro, nullptr);

    // The body evaluated with the aperture's parameter gives the octagon in millimetres.
    TAperture evaluated = pad;
    evaluated.polygons.clear();
    ASSERT_TRUE(TGerber274x::InstantiateMacro(evaluated, *macro));
    ASSERT_EQ(evaluated.polygons.size(), 1u);
    EXPECT_EQ(evaluated.polygons[0].points.size(), 8u);
    EXPECT_NEAR(reach(evaluated), 0.074 * 1.08239 / 2 * kMillimetresPerInch, 1e-5);
}

TEST(GerberArtworkTables, StandardSizesAndHolesAreInMillimetres) {
    const TakenTables t(kEagleOctagon);
    ASSERT_TRUE(t.ok);
    const TAperture& circle = t.Aperture(10);
    EXPECT_NEAR(circle.size1, 0.01 * kMillimetresPerInch, 1e-12);
    EXPECT_NEAR(circle.hole1, 0.004 * kMillimetresPerInch, 1e-12);
}

TEST(GerberArtworkTables, MillimetreFilesAndFilesWithoutUnitsStayAsTheyAre) {
    for (const char* unit : {"%MOMM*%\n", ""}) {
        const TakenTables t(std::string("%FSLAX34Y34*%\n") + unit +
                            "%AMBOX*21,1,$1,$1,0,0,0*%\n%ADD11BOX,1.5*%\nD11*\nX0Y0D03*\nM02*\n");
        ASSERT_TRUE(t.ok) << unit;
        EXPECT_EQ(t.Aperture(11).macro_name, "BOX") << unit;
        ASSERT_NE(t.Macro("BOX"), nullptr);
        EXPECT_EQ(t.Macro("BOX")->lines, std::vector<std::string>{"21,1,$1,$1,0,0,0"}) << unit;
    }
}

// A file that states no unit keeps its tables in its own numbers until the load decides the
// unit: inch converts them then, millimetres leaves them; a file that stated its unit was
// converted when it was read and is not converted again.
TEST(GerberArtworkTables, TheTablesOfAFileWithoutUnitFollowTheUnitDecided) {
    const std::string silent = "%FSLAX24Y24*%\n%AMBOX*21,1,$1,$1,0,0,0*%\n%ADD10C,0.0100*%\n"
                               "%ADD11BOX,0.05*%\nD10*\nX1000Y1000D03*\nM02*\n";
    for (const bool inch : {true, false}) {
        TakenTables t(silent);
        ASSERT_TRUE(t.ok);
        EXPECT_DOUBLE_EQ(t.Aperture(10).size1, 0.01);
        cutils::macro_table macros = t.data.Macros();
        std::vector<TAperture> apertures = t.apertures;
        ASSERT_TRUE(cutils::TakeDecidedUnit(t.param, inch, apertures, macros));
        EXPECT_NEAR(apertures[0].size1, inch ? 0.01 * kMillimetresPerInch : 0.01, 1e-12);
        EXPECT_EQ(apertures[1].macro_name, inch ? "D11BOX" : "BOX");
        EXPECT_EQ(apertures[1].parameters, std::vector<double>{0.05});
    }
    TakenTables stated(kEagleOctagon);
    cutils::macro_table macros = stated.data.Macros();
    std::vector<TAperture> apertures = stated.apertures;
    ASSERT_TRUE(cutils::TakeDecidedUnit(stated.param, true, apertures, macros));
    for (std::size_t k = 0; k < apertures.size(); ++k) {
        EXPECT_EQ(apertures[k].size1, stated.apertures[k].size1) << k;
        EXPECT_EQ(apertures[k].macro_name, stated.apertures[k].macro_name) << k;
    }
    EXPECT_EQ(macros.size(), stated.data.Macros().size());
}

TEST(GerberArtworkTables, ABodyConvertedToMillimetresIsGivenBackInInch) {
    struct Case {
        const char* line;
    } cases[] = {{"5,1,8,0,0,1.08239X$1,22.5"},
                 {"21,1,$1,$2+0.01,0,0,45"},
                 {"1,1,($1x2),0,0"},
                 {"7,0,0,$1,$2,0.01,45"}};
    for (const Case& c : cases) {
        std::string millimetres, inch;
        ASSERT_TRUE(TGerber274x::ScaleMacroLine(c.line, millimetres, kMillimetresPerInch));
        ASSERT_TRUE(TGerber274x::ScaleMacroLine(millimetres, inch, 1 / kMillimetresPerInch));
        // Terms that depend on parameters come back unwrapped; constants within the six digits
        // they are written with.
        TAperture a, b;
        a.parameters = a.variables = b.parameters = b.variables = {0.05, 0.02};
        TGBMacroAperture first("A"), second("B");
        first.lines = {c.line};
        second.lines = {inch};
        ASSERT_TRUE(TGerber274x::InstantiateMacro(a, first)) << c.line;
        ASSERT_TRUE(TGerber274x::InstantiateMacro(b, second)) << inch;
        ASSERT_EQ(a.polygons.size(), b.polygons.size());
        EXPECT_NEAR(reach(a), reach(b), 1e-6) << c.line << " -> " << inch;
        EXPECT_EQ(inch.find(")x"), std::string::npos) << inch;
    }
}

} // namespace
