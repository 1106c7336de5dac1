// Coordinates of real drill files: the same boards written in four number forms must give the
// same holes once read with the matching zero form.

#include "Utils/utils_math.h"

#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr double kMillimetresPerInch = 25.4;

// How one folder's files write a coordinate. With leading zeros omitted the digits are placed from
// the right, so 1500 with three decimals is 1.5. With trailing zeros omitted they are placed from
// the left, so 015 with two integer digits is also 1.5.
struct NumberForm {
    const char* folder;
    int integer_digits, decimal_digits, zero_form;
    double to_millimetres;
};

// The forms as the files' headers state them.
const NumberForm kMetricDecimal{"drill_mm_decimal", 3, 3, cutils::kLeadingZerosOmitted, 1.0};
const NumberForm kMetricLeadingOmitted{"drill_mm_suppress_leading", 3, 3,
                                       cutils::kLeadingZerosOmitted, 1.0};
const NumberForm kInchTrailingOmitted{"drill_inch_suppress_trailing", 2, 4,
                                      cutils::kTrailingZerosOmitted, kMillimetresPerInch};
// All six digits are written, so counting from the left or from the right gives the same value
// (015000 is 1.5 either way) and the zero form chosen makes no difference.
const NumberForm kInchAllZeros{"drill_inch_keep_zeros", 2, 4, cutils::kLeadingZerosOmitted,
                               kMillimetresPerInch};

// Every X and Y coordinate of the file's body, in millimetres, in file order.
std::vector<double> coordinates(const fs::path& file, const NumberForm& form) {
    std::string bytes;
    EXPECT_TRUE(platform::read_file(file.string(), bytes)) << file;
    static const std::regex coordinate("[XY]([-+0-9.]+)");
    std::vector<double> values;
    std::istringstream lines(bytes);
    std::string line;
    bool body = false;
    while (std::getline(lines, line)) {
        // Skips the header: reading starts at the first line that begins with a percent sign.
        if (line.rfind('%', 0) == 0)
            body = true;
        if (!body || line.rfind(';', 0) == 0)
            continue;
        for (std::sregex_iterator it(line.begin(), line.end(), coordinate), end; it != end; ++it) {
            double value = 0;
            EXPECT_TRUE(cutils::coordinate_text_to_double(
                (*it)[1].str(), form.integer_digits, form.decimal_digits, form.zero_form, value))
                << file << ": " << line;
            // X and Y go into one flat list, and a line that names only one axis adds one value. A
            // number that fails to parse is reported but still takes its place, so later indices
            // stay aligned.
            values.push_back(value * form.to_millimetres);
        }
    }
    return values;
}

void expect_same_holes(const std::vector<double>& expected, const std::vector<double>& actual,
                       double tolerance, const std::string& what) {
    // The sizes must match before indexing. The loop then stops at the first difference, since one
    // missing coordinate would shift all that follow.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_NEAR(actual[i], expected[i], tolerance) << what << ", coordinate " << i;
}

TEST(CorpusDrillCoordinates, EveryNumberFormGivesTheSameHoles) {
    const fs::path corpus = fs::path(QX_CORPUS_DIR) / "kicad";
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "corpus not found at " << corpus;
    int files = 0;
    for (const auto& board : fs::directory_iterator(corpus)) {
        const fs::path decimal_folder = board.path() / kMetricDecimal.folder;
        if (!fs::is_directory(decimal_folder))
            continue;
        for (const auto& drill : fs::directory_iterator(decimal_folder)) {
            // The same file name is looked up in the other forms' folders.
            const fs::path name = drill.path().filename();
            const std::vector<double> reference = coordinates(drill.path(), kMetricDecimal);
            // Same unit and resolution; the writer rounds the two forms apart by one unit.
            expect_same_holes(reference,
                              coordinates(board.path() / kMetricLeadingOmitted.folder / name,
                                          kMetricLeadingOmitted),
                              0.0011, name.string() + " leading zeros omitted");
            // Inch with four decimals rounds to 0.00127 mm.
            for (const NumberForm* inch : {&kInchTrailingOmitted, &kInchAllZeros}) {
                // The inch rounding of up to 0.00127 and the reference's own of up to 0.0005 add
                // up to 0.00177, just inside the tolerance.
                expect_same_holes(reference, coordinates(board.path() / inch->folder / name, *inch),
                                  0.002, name.string() + " " + inch->folder);
            }
            ++files;
        }
    }
    // Without this, a corpus folder with no matching boards would pass without comparing anything.
    EXPECT_GT(files, 0) << "no drill files under " << corpus;
}

} // namespace
