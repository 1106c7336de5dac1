// Standard apertures with a hole (the C, R and O templates) are written back as the templates
// they were read from, not as macros, so that viewers draw with them as well as flash them.

#include "engine/plexam.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string load_and_save(const std::string& text, testing_support::TempDir& dir) {
    const std::string source = dir.file("source.gbr");
    const std::string saved = dir.file("saved.gbr");
    std::ofstream(source, std::ios::binary) << text;
    plexam_format_t format;
    plexam_format_init(&format);
    plexam_result_t result = {0, nullptr};
    EXPECT_EQ(plexam_load_gerber(1, source.c_str(), nullptr, &format, &result), 0);
    plexam_error_term(&result);
    format.inch = 1;
    EXPECT_EQ(plexam_save_gerber(1, saved.c_str(), &format), 0);
    plexam_layer_delete(1);
    std::ifstream in(saved, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    return written.str();
}

TEST(GerberSaveTemplates, TemplatesWithAHoleAreWrittenAsTemplates) {
    ASSERT_EQ(plexam_init(), 0);
    testing_support::TempDir dir;
    const std::string written = load_and_save(
        "%FSLAX24Y24*%%MOIN*%%ADD10C,0.05X0.02*%%ADD11C,0.05X0.02X0.01*%%ADD12R,0.1X0.05X0.02*%"
        "%ADD13O,0.1X0.05X0.02X0.01*%D10*X0Y0D03*D11*X1000D03*D12*X0Y0D02*X5000Y0D01*D13*"
        "X0Y5000D02*X5000Y5000D01*M02*",
        dir);
    for (const char* definition :
         {"%ADD10C,0.0500X0.0200*%", "%ADD11C,0.0500X0.0200X0.0100*%",
          "%ADD12R,0.1000X0.0500X0.0200*%", "%ADD13O,0.1000X0.0500X0.0200X0.0100*%"})
        EXPECT_NE(written.find(definition), std::string::npos) << definition << "\n" << written;
    EXPECT_EQ(written.find("%AM"), std::string::npos) << written;
    plexam_terminate();
}

} // namespace
