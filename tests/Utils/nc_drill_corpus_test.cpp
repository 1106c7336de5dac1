// Real drill files: every board of the corpus comes in four number forms, and each form, read
// with the number format it declares, must give the same holes with the same tools.

#include "Utils/nc_drill.h"

#include "platform/user_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr double kMillimetresPerInch = 25.39998628;

struct NumberForm {
    const char* folder;
    // What the header does not state: KiCad names its digit counts in a comment only, and
    // its "keep zeros" form names no zero omission (either reads a full-width number).
    int integer_digits, decimal_digits;
    int zero_omission; // 0: a decimal number
    bool header_states_zero_omission;
    bool inch;
};

const NumberForm kForms[] = {
    {"drill_mm_decimal", 3, 3, 0, false, false},
    {"drill_mm_suppress_leading", 3, 3, cutils::kLeadingZerosOmitted, true, false},
    {"drill_inch_suppress_trailing", 2, 4, cutils::kTrailingZerosOmitted, true, true},
    {"drill_inch_keep_zeros", 2, 4, cutils::kLeadingZerosOmitted, false, true},
};

struct Hole {
    double x, y, diameter;
};

// Reads a file as the drill load does: the header gives unit and zero omission, the user
// confirms the digit counts, then the hits become flashes of the final scale.
std::vector<Hole> read_holes(const fs::path& file, const NumberForm& form) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scoped(services);
    cutils::TNCDrill drill;
    std::string ignored;
    EXPECT_TRUE(drill.LoadFromFile(file.string(), ignored)) << file;
    EXPECT_TRUE(services.messages().empty()) << file;

    cutils::TDrillParam param = drill.Param();
    EXPECT_EQ(param.inch, form.inch) << file << ": the header's unit";
    EXPECT_TRUE(param.mo_given) << file;
    // G90 marks the format as given; the zero omission is the header's.
    EXPECT_TRUE(param.fs_given) << file;
    if (form.header_states_zero_omission)
        EXPECT_EQ(param.zero_omission, form.zero_omission) << file;
    else
        EXPECT_EQ(param.zero_omission, 0) << file;
    // The confirmed format: a form without zero omission is taken as a full-width number.
    if (param.zero_omission == 0)
        param.zero_omission = form.zero_omission;
    param.x_int_digits = param.y_int_digits = form.integer_digits;
    param.x_dec_digits = param.y_dec_digits = form.decimal_digits;
    drill.SetParam(param);

    const double scale = form.inch ? kMillimetresPerInch : 1.0;
    std::vector<cutils::TGeometricDatasComposite> layers;
    std::vector<cutils::TAperture> tools;
    EXPECT_TRUE(drill.MakeDrillLayer(scale, layers, false, true, tools));
    std::vector<Hole> holes;
    for (const auto& figure : layers.at(0).figures) {
        EXPECT_EQ(figure.third.kind(), cutils::TComposite2Prim::kFlash);
        const cutils::TAperture& tool = tools.at(static_cast<std::size_t>(figure.first));
        EXPECT_EQ(tool.kind, cutils::apCircle) << file << ": tool " << tool.number;
        holes.push_back(
            {figure.third.flash().point.x(), figure.third.flash().point.y(), tool.size1 * scale});
    }
    return holes;
}

TEST(NCDrillCorpus, EveryNumberFormGivesTheSameHoles) {
    const fs::path corpus = fs::path(QX_CORPUS_DIR) / "kicad";
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "corpus not found at " << corpus;
    int files = 0;
    std::size_t holes = 0;
    for (const auto& board : fs::directory_iterator(corpus)) {
        const fs::path reference_folder = board.path() / kForms[0].folder;
        if (!fs::is_directory(reference_folder))
            continue;
        for (const auto& drill : fs::directory_iterator(reference_folder)) {
            const fs::path name = drill.path().filename();
            const std::vector<Hole> reference = read_holes(drill.path(), kForms[0]);
            for (const NumberForm& form : kForms) {
                const std::vector<Hole> read = read_holes(board.path() / form.folder / name, form);
                ASSERT_EQ(read.size(), reference.size()) << name << " " << form.folder;
                // Millimetre forms agree within 1 um (KiCad rounds its two millimetre forms
                // apart by one unit now and then); inch forms with four decimals round to
                // 0.0001 inch, so by up to 1.27 um, and the drill unit of 25.39998628 mm
                // adds up to 0.2 um over a board.
                const double tolerance = form.inch ? 0.0015 : 0.001 + 1e-9;
                for (std::size_t i = 0; i < read.size(); ++i) {
                    ASSERT_NEAR(read[i].x, reference[i].x, tolerance) << name << " " << i;
                    ASSERT_NEAR(read[i].y, reference[i].y, tolerance) << name << " " << i;
                    ASSERT_NEAR(read[i].diameter, reference[i].diameter, tolerance)
                        << name << " " << form.folder << " hole " << i;
                }
            }
            holes += reference.size();
            ++files;
        }
    }
    EXPECT_GT(files, 0) << "no drill files under " << corpus;
    EXPECT_GT(holes, 1000u);
}

} // namespace
