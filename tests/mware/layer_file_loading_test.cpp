// Board files loaded without a dialog (the command-line conversion) take their aperture tables
// as Lumora's load does: an inch macro parameter is converted once, by the macro body, whether
// the file states inch or the load decides it for a file that states no unit.

#include "database_fixture.h"

#include "Utils/inch_factor.h"
#include "mware/layer_file_loading.h"

#include <algorithm>
#include <fstream>

namespace {

// Eagle's octagon pad, 0.074 inch across its flats, flashed once; the unit line is put in or
// left out per case.
std::string octagon_file(bool states_inch) {
    return std::string("%FSLAX24Y24*%\n") + (states_inch ? "%MOIN*%\n" : "") +
           "%AMOC8*5,1,8,0,0,1.08239X$1,22.5*%\n"
           "%ADD12OC8,0.0740*%\n"
           "D12*\nX1000Y1000D03*\nM02*\n";
}

constexpr double kPadInches = 0.074;

class LayerFileLoading : public db_test::database_fixture {
public:
    int load(const std::string& text, bool defaults_in_inch) {
        const std::string path = dir.file("pad.gbr");
        std::ofstream(path, std::ios::binary) << text;
        mware::TArtworkLoadDefaults defaults;
        defaults.format.inch = defaults_in_inch;
        return mware::LoadGerberFileBoard(db, props, path, defaults, mware::tbGerberArtwork);
    }
    const mware::Prop_Board* board(int handle) const {
        const auto found =
            std::find_if(props.boards.begin(), props.boards.end(),
                         [&](const mware::Prop_Board& b) { return b.handle == handle; });
        return found == props.boards.end() ? nullptr : &*found;
    }
};

TEST_F(LayerFileLoading, AnInchMacroPadHasItsSizeOnceConverted) {
    struct Case {
        const char* name;
        bool states_inch;
        bool defaults_in_inch;
    } const cases[] = {
        {"the file states inch", true, false},
        {"the file states no unit, the conditions' format is inch", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int handle = load(octagon_file(c.states_inch), c.defaults_in_inch);
        ASSERT_NE(handle, 0);
        const mware::Prop_Board* loaded = board(handle);
        ASSERT_NE(loaded, nullptr);
        const auto pad = std::find_if(loaded->apertures.begin(), loaded->apertures.end(),
                                      [](const cutils::TAperture& a) { return a.number == 12; });
        ASSERT_NE(pad, loaded->apertures.end());
        // The parameter stays the file's number; the body carries the inch factor.
        EXPECT_EQ(pad->parameters, std::vector<double>{kPadInches});
        ASSERT_FALSE(loaded->layer_props.empty());
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(
            db.GetLayerExtents(x0, y0, x1, y1, handle, loaded->layer_props.front().handle, false));
        EXPECT_NEAR(x1 - x0, kPadInches * cutils::kMillimetresPerInch, 0.01);
        EXPECT_NEAR((x0 + x1) / 2, 0.1 * cutils::kMillimetresPerInch, 0.01);
    }
}

} // namespace
