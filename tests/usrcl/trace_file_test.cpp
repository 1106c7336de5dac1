#include "usrcl/geometric2/contour_diagnosis.h"
#include "usrcl/geometric2/reduce2.h"
#include "usrcl/io/trace_file.h"

#include "support/file_contents.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using testing_support::file_contents;
using namespace usrcl::geometric;
const double pi = 3.141592653589793;

TEST(TraceFile, DateAndTimeTexts) {
    const struct {
        platform::LocalTime t;
        const char* date;
        const char* time;
    } cases[] = {
        {{2024, 1, 5, 5, 9, 5, 7, 45}, "2024/ 1/ 5", " 9:05:07.04"},
        {{2023, 12, 31, 0, 0, 0, 0, 0}, "2023/12/31", " 0:00:00.00"},
        {{2026, 10, 17, 6, 23, 59, 59, 999}, "2026/10/17", "23:59:59.99"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(usrcl::io::trace_date_text(c.t), c.date);
        EXPECT_EQ(usrcl::io::trace_time_text(c.t), c.time);
    }
    // One buffer per function, rewritten by every call.
    const char* first = usrcl::io::trace_date();
    EXPECT_EQ(usrcl::io::trace_date(), first);
}

// The trace file lives in the suite's temporary folder; arc merging writes its lines there only
// at diagnostic level 1 or above.
TEST(TraceFile, ArcMergingWritesOnlyWhenDiagnosisIsOn) {
    testing_support::TempDir home;
    testing_support::ScopedEnv env("QXPATH_COMMON_DOCUMENTS", home.path());
    const std::string path = usrcl::io::trace_file_path();
    ASSERT_EQ(path.rfind(home.path(), 0), 0u) << path;

    const dpoint2 o(0, 0);
    const darc2 quarters[] = {darc2(o, 1, 0, pi / 2), darc2(o, 1, pi / 2, pi)};
    const dpolyarc2 chain(std::begin(quarters), std::end(quarters), false, false, false);
    dpolyarc2 out;
    reduce2(chain, 0.001, 0.0, out);
    std::ifstream absent(path);
    EXPECT_FALSE(absent.good()) << "nothing is traced at level 0";

    set_contour_diagnosis_level(1);
    reduce2(chain, 0.001, 0.0, out);
    set_contour_diagnosis_level(0);
    const std::string text = file_contents(path);
    for (const char* tag : {"3089 a1=", "3106 a0=", "3138 a1=", "3188 t1="})
        EXPECT_NE(text.find(tag), std::string::npos) << tag << " in\n" << text;
}

} // namespace
