// What a load tells the host: blanks between the blocks of an RS-274X file are read as the format
// allows; a load that ends without a single item although the file held data is reported instead
// of coming back as an empty layer and success; a text in front of the Gerber data (a mail that
// carries a file) is no fault of the data, unreadable blocks among the data are.

#include "engine/plexam.h"
#include "tests/engine/gerber/host_load.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

struct load_outcome_t {
    int status = -1;
    int results = 0;
    int flashes = -1;
    double xmax = 0;
};

class GerberLoadReport : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, plexam_init()); }
    void TearDown() override { plexam_terminate(); }

    load_outcome_t load_file(const std::string& path) {
        plexam_format_t format;
        plexam_format_init(&format);
        const host_load_t loaded = host_load(3, path, format);
        load_outcome_t out;
        out.status = loaded.status;
        out.results = loaded.results;
        if (loaded.has_layer) {
            out.flashes = loaded.info.points;
            out.xmax = loaded.info.xmax;
        }
        return out;
    }

    load_outcome_t load(const std::string& text) {
        const std::string path = dir.file("layer" + std::to_string(++files) + ".gbr");
        std::ofstream(path, std::ios::binary) << text;
        return load_file(path);
    }

    testing_support::TempDir dir;
    int files = 0;
};

// Two flashes of a 0.1 in round aperture at x 0 and 1 in: the extent ends at 1.05 in.
const double kTwoFlashesXmax = 1.05 * 25.4;

TEST_F(GerberLoadReport, BlanksBetweenBlocksAreReadAsTheFormatAllows) {
    const char* const separators[] = {" ", "  ", "\t", "\n", " \t \r\n ", "\n  \n"};
    for (const char* gap : separators) {
        const std::string text = std::string("%FSLAX23Y23*%") + gap + "%MOIN*%" + gap +
                                 "%ADD10C,0.1*%" + gap + "D10*" + gap + "X0Y0D03*" + gap +
                                 "X1000Y0D03*" + gap + "M02*";
        const load_outcome_t out = load(text);
        EXPECT_EQ(out.status, 0) << '"' << gap << '"';
        EXPECT_EQ(out.results, 0) << '"' << gap << '"';
        EXPECT_EQ(out.flashes, 2) << '"' << gap << '"';
        EXPECT_NEAR(out.xmax, kTwoFlashesXmax, 1e-6) << '"' << gap << '"';
    }
}

TEST_F(GerberLoadReport, TheReproducerOfABlankAfterAParameterBlockLoadsBothFlashes) {
    const std::string path = std::string(QX_TEST_DATA_DIR) +
                             "/../../fuzz/engine_gerber/reproducers/" +
                             "trailing_space_after_param_block.gbr";
    ASSERT_TRUE(std::ifstream(path)) << "reproducer not found: " << path;
    const load_outcome_t out = load_file(path);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.results, 0);
    EXPECT_EQ(out.flashes, 2);
    EXPECT_NEAR(out.xmax, kTwoFlashesXmax, 1e-6);
}

TEST_F(GerberLoadReport, ALoadThatEndsWithoutItemsAfterDataIsReported) {
    const struct {
        const char* text;
        bool fails;
    } cases[] = {
        // A "%" that never finds its pair swallows the rest of the file.
        {"%FSLAX23Y23*%%MOIN*%%ADD10C,0.1*%D10*%XX\nX0Y0D03*X1000Y0D03*M02*", true},
        // Coordinates but no aperture and no operation that could draw them.
        {"%FSLAX23Y23*%%MOIN*%X0Y0*X1000Y1000*M02*", true},
        // An empty layer as CAD programs write it: apertures and modes, nothing drawn.
        {"%FSLAX23Y23*%%MOIN*%%ADD10C,0.1*%%LPD*%G01*G75*D10*M02*", false},
        {"%FSLAX23Y23*%%MOIN*%G04 nothing here*M02*", false},
    };
    for (const auto& c : cases) {
        const load_outcome_t out = load(c.text);
        EXPECT_EQ(out.flashes, 0) << c.text;
        if (c.fails) {
            EXPECT_NE(out.status, 0) << c.text;
            EXPECT_GT(out.results, 0) << c.text;
        } else {
            EXPECT_EQ(out.status, 0) << c.text;
            EXPECT_EQ(out.results, 0) << c.text;
        }
    }
}

// Two files that each include the other twice: every file is read where it is named, but never
// inside itself, and the load says that includes were refused instead of opening files
// exponentially often.
TEST_F(GerberLoadReport, IncludeFilesThatNameEachOtherAreRefusedInsideThemselves) {
    std::ofstream(dir.file("ping.gbr"), std::ios::binary)
        << "%FSLAX23Y23*%%MOIN*%%ADD10C,0.1*%D10*X0Y0D03*%IFpong.gbr*%%IFpong.gbr*%M02*";
    std::ofstream(dir.file("pong.gbr"), std::ios::binary)
        << "X1000Y0D03*%IFping.gbr*%%IFping.gbr*%";
    const load_outcome_t out = load_file(dir.file("ping.gbr"));
    EXPECT_NE(out.status, 0);
    EXPECT_GT(out.results, 0);
    EXPECT_EQ(out.flashes, 3);
    EXPECT_NEAR(out.xmax, kTwoFlashesXmax, 1e-6);
}

TEST_F(GerberLoadReport, TheReproducerOfAFileIncludingItselfTwiceLoadsItsOwnFlashesOnce) {
    const std::string path = std::string(QX_TEST_DATA_DIR) +
                             "/../../fuzz/engine_gerber/reproducers/includes-itself-twice.gbr";
    ASSERT_TRUE(std::ifstream(path)) << "reproducer not found: " << path;
    // The fuzz target stores its input as "input.gbr", the name the file includes.
    const std::string input = dir.file("input.gbr");
    std::ofstream(input, std::ios::binary) << std::ifstream(path, std::ios::binary).rdbuf();
    const load_outcome_t out = load_file(input);
    EXPECT_NE(out.status, 0);
    EXPECT_GT(out.results, 0);
    EXPECT_EQ(out.flashes, 2);
    EXPECT_NEAR(out.xmax, kTwoFlashesXmax, 1e-6);
}

TEST_F(GerberLoadReport, TextInFrontOfTheDataIsNoFaultTextAmongTheDataIs) {
    const std::string body = "%FSLAX23Y23*%%MOIN*%%ADD10C,0.1*%D10*X0Y0D03*X1000Y0D03*M02*";
    const std::string mail = "From someone Tue Sep  7 22:03:06 2004\nSubject: a board\n\n"
                             "Hello, the layer is below. Bye\n\nG75*G70*";
    load_outcome_t out = load(mail + body);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.results, 0);
    EXPECT_EQ(out.flashes, 2);
    out = load("%FSLAX23Y23*%%MOIN*%%ADD10C,0.1*%D10*X0Y0D03*Hello X1X2 there*X1000Y0D03*M02*");
    EXPECT_NE(out.status, 0);
    EXPECT_GT(out.results, 0);
    EXPECT_EQ(out.flashes, 2);
}

TEST_F(GerberLoadReport, TheMailOfTheCorpusLoadsWithoutAFault) {
    const std::string path = std::string(QX_CORPUS_DIR) + "/gerbv/examples/uwe/mail.txt";
    if (!std::ifstream(path))
        GTEST_SKIP() << "corpus file not found: " << path;
    const load_outcome_t out = load_file(path);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.results, 0);
    EXPECT_EQ(out.flashes, 4);
}

} // namespace
