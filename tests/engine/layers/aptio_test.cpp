// Aperture files of every form: the simple list forms line by line, the loader's detection
// order on small files of each form, the forms read only on request, and the corpus files.

#include "engine/base/status.h"
#include "engine/layers/apt_content.h"
#include "engine/layers/apt_text_lists.h"
#include "engine/layers/aptio.h"
#include "engine/layers/fap_file.h"
#include "engine/layers/iap_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

using testing_support::TempDir;

constexpr double kPi = 3.14159265358979323846;

// Covers the D code, the type and the first two sizes; an angle or a name has to be checked
// separately.
struct expected_apt {
    int32_t dcode;
    int32_t type;
    double s0;
    double s1;
};

void expect_list(const apt_list_t& list, std::initializer_list<expected_apt> expected,
                 const std::string& what) {
    // The count must match before the walk, or node would run past the end of a shorter list. The
    // assertion leaves this helper only, so callers still clear their list. Order matters: entries
    // and nodes are compared in step.
    ASSERT_EQ(list.count, static_cast<int32_t>(expected.size())) << what;
    const apt_node_t* node = list.head;
    for (const expected_apt& e : expected) {
        EXPECT_EQ(node->dcode, e.dcode) << what;
        EXPECT_EQ(node->apt.type, e.type) << what;
        EXPECT_NEAR(node->apt.size[0], e.s0, 1e-12) << what;
        EXPECT_NEAR(node->apt.size[1], e.s1, 1e-12) << what;
        node = node->next;
    }
}

struct LineCase {
    const char* line;
    // Refers to an array that lives no longer than the call the cases are written in, so a case
    // must not be kept after check_lines returns.
    std::initializer_list<expected_apt> expected;
};

// The parsers of the forms: some answer a status, some nothing; a line that does not parse adds
// nothing either way, and the list shows it.
template <typename Parse> void check_lines(Parse parse, std::initializer_list<LineCase> cases) {
    // Each line gets a new empty list, so one case cannot shift the result of the next. An empty
    // expectation means that the line is refused.
    for (const LineCase& c : cases) {
        apt_list_t list{};
        (void)parse(c.line, &list);
        expect_list(list, c.expected, c.line);
        EXPECT_EQ(0, aptcontent_clear(&list));
    }
}

// Lines that begin with D carry a numeric form code and sizes in thousandths, so 254 becomes
// 0.254; lines that begin with a bare number name the shape and keep sizes as written. A named
// square or donut keeps just its first size, and outline becomes a laser-on aperture with sizes 0.
TEST(AptTextLists, PlainDcodeListLines) {
    check_lines(dlist_parse_line, {
                                      {"D10 0 254", {{10, APT_ROUND, 0.254, 0}}},
                                      {"D11 2 500 250", {{11, APT_RECTANGLE, 0.5, 0.25}}},
                                      {"D14 3 500 250", {{14, APT_OBLONG, 0.5, 0.25}}},
                                      {"D12 2 500", {}}, // second size missing
                                      {"D13 7 100", {}}, // no such form
                                      {"D15 x 100", {}}, // no form code at all
                                      {"10 round 0.3", {{10, APT_ROUND, 0.3, 0}}},
                                      {"11 rect 1.0 0.5", {{11, APT_RECTANGLE, 1.0, 0.5}}},
                                      {"12 square 0.4", {{12, APT_SQUARE, 0.4, 0}}},
                                      {"13 donut 1.0 0.5", {{13, APT_DONUT, 1.0, 0}}},
                                      {"16 OBLONG 2 1", {{16, APT_OBLONG, 2, 1}}},
                                      {"17 outline 5", {{17, APT_LASER_ON, 0, 0}}},
                                      {"0 round 0.3", {}}, // no D code
                                      {"10 round", {}},    // too few words
                                  });
}

// The second size is treated by shape: a donut's 0 is replaced by its first size, while a square's
// is dropped, so 0.5 0.7 is stored as 0.5 and 0.
TEST(AptTextLists, CkdListLines) {
    check_lines(ckd_parse_line, {
                                    {"20 d 1.0 0", {{20, APT_DONUT, 1.0, 1.0}}},
                                    {"21 DONUT 1.0 0.4", {{21, APT_DONUT, 1.0, 0.4}}},
                                    {"22 oc 0.8", {{22, APT_OCTAGON, 0.8, 0}}},
                                    {"23 re 2 1", {{23, APT_RECTANGLE, 2, 1}}},
                                    {"24 sq 0.5 0.7", {{24, APT_SQUARE, 0.5, 0}}},
                                    {"9 r 1.0", {}},     // D codes start at 10
                                    {"ckd 30 r 1", {}},  // the header
                                    {"; 30 r 1", {}},    // a comment
                                    {"31 zigzag 1", {}}, // no such keyword
                                });
}

// The suffix sets the unit: 10L is 10 mils, 10 * 0.0254 = 0.254, and 0.1I is a tenth of an inch,
// 2.54; a bare number is kept. Both sizes decide the type: CI with a differing second size is an
// oblong, SQ with two sizes a rectangle, and NC with equal sizes a plain round. A size with a D in
// it still adds the aperture, with size 0.
TEST(AptTextLists, ApLines) {
    check_lines(apline_parse_line,
                {
                    {"APD15,CI,0,10L,", {{15, APT_ROUND, 0.254, 0}}},
                    {"apD16,CI,0,1.0,0.5", {{16, APT_OBLONG, 1.0, 0.5}}},
                    {"APD17,SQ,0,0.1I,0.05I", {{17, APT_RECTANGLE, 2.54, 1.27}}},
                    {"APD18,SQ,0,0.3,", {{18, APT_SQUARE, 0.3, 0}}},
                    {"APD19,NC,0,1.0,0.4", {{19, APT_DONUT, 1.0, 0.4}}},
                    {"APD20,NC,0,1.0,1.0", {{20, APT_ROUND, 1.0, 0}}},
                    {"APD21,CI,0,D5,2", {{21, APT_ROUND, 0, 0}}}, // a D in the size: none
                    {"APD22,XX,0,1,1", {}},
                    {"AP,CI,0,1,1", {}}, // no D code
                    {"XPD23,CI,0,1,1", {}},
                });
}

TEST(AptTextLists, FapTableLines) {
    // Letter case does not matter here, but custom is no accepted name. D code 5 is taken,
    // although a CKD line needs at least 10.
    check_lines(fap_parse_line, {
                                    {"10 Thermal 1.0 0.6", {{10, APT_THERMAL, 1.0, 0.6}}},
                                    {"11 therm 1.0 0.6", {}}, // names match in full
                                    {"12 LASER_OFF 0 0", {{12, APT_LASER_OFF, 0, 0}}},
                                    {"13 custom 1 1", {}},
                                    {"5 round 0.2", {{5, APT_ROUND, 0.2, 0}}},
                                });
    // The rotation rule of the list applies: nothing in the table turns an aperture, so a
    // rectangle keeps its sides.
    apt_list_t list{};
    EXPECT_EQ(0, fap_parse_line("14 rectangle 2 1", &list));
    expect_list(list, {{14, APT_RECTANGLE, 2, 1}}, "rectangle");
    EXPECT_EQ(list.head->apt.angle, 0.0);
    EXPECT_EQ(0, aptcontent_clear(&list));
}

class AptioFiles : public ::testing::Test {
protected:
    std::string write(const char* name, const std::string& text) {
        const std::string path = dir_.file(name);
        // Binary mode keeps line ends exactly as given, which the CRLF case depends on. The stream
        // is a temporary, so it is flushed and closed before the path is returned to the test.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    TempDir dir_;
};

TEST_F(AptioFiles, DetectionOrderPicksTheReaderOfEachForm) {
    // Forms with a mark of their own answer 1 even without apertures, as the bare ckd header
    // shows; a plain list answers 0 when it yields none. Sixteen hashes mark a custom aperture
    // file, where the unit of 10 micron turns 25 into 0.25. With fifteen the text is read as a
    // plain list, and D10 0 100 gives 0.1.
    const struct {
        const char* what;
        std::string text;
        int32_t result;
        std::initializer_list<expected_apt> expected;
    } cases[] = {
        {"settings file",
         "; saved\n\n0\t:iap_file\t(\n100\t:10\n110\t:1,0.5\n",
         1,
         {{10, APT_ROUND, 0.5, 0}}},
        {"empty settings file", "0\t:IAP_FILE\t(\n1\t:iap_file\t)\n", 1, {}},
        {"fap table",
         "; fap\n0:fap-file\t(\n4\t:fap-apertures-table\t(\n1000:10 round 0.3 0\n"
         "1000:11 oblong 2 1\n5\t:fap-apertures-table\t)\n",
         1,
         {{10, APT_ROUND, 0.3, 0}, {11, APT_OBLONG, 2, 1}}},
        {"ckd list",
         "\n; tools\nCKD list\n20 r 0.5\n21 s 0.4\n",
         1,
         {{20, APT_ROUND, 0.5, 0}, {21, APT_SQUARE, 0.4, 0}}},
        {"ckd list without apertures", "ckd\n", 1, {}},
        {"plain list",
         "D10 0 254\r\n10x nothing here\r\n11 rect 1 0.5\r\n",
         1,
         {{10, APT_ROUND, 0.254, 0}, {11, APT_RECTANGLE, 1, 0.5}}},
        {"plain list without apertures", "nothing to read\n", 0, {}},
        {"custom aperture file",
         "################\nAP_UNIT 10MICRON\nNO 10 ROUND 25\n",
         1,
         {{10, APT_ROUND, 0.25, 0}}},
        {"fifteen hashes are no custom aperture file",
         "###############\nD10 0 100\n",
         1,
         {{10, APT_ROUND, 0.1, 0}}},
        {"AP lines are not detected", "APD15,CI,0,10L,\n", 0, {}},
    };
    for (const auto& c : cases) {
        // All cases share one file name, so only the content can decide which reader is picked.
        const std::string path = write("apertures.txt", c.text);
        apt_list_t list{};
        EXPECT_EQ(aptio_load(path.c_str(), &list), c.result) << c.what;
        expect_list(list, c.expected, c.what);
        EXPECT_EQ(0, aptcontent_clear(&list));
    }
}

TEST_F(AptioFiles, GapFilesInAnyLetterCaseGoToTheGapFileReader) {
    const std::string row = "D10 ROUND 4.00 0.102 0.00 0.000 0 0.00 0.00 D10 0 0.00 0.00 D0\n";
    for (const char* head : {"! GAPFile Version 1.0\n", "! gapfile Version 1.0\n"}) {
        const std::string path = write("apertures.gap", head + row);
        apt_list_t list{};
        EXPECT_EQ(aptio_load(path.c_str(), &list), 1) << head;
        ASSERT_EQ(list.count, 1) << head;
        EXPECT_EQ(list.head->dcode, 10);
        EXPECT_EQ(list.head->apt.type, APT_ROUND);
        // The row also carries the rounded value 0.102; the tolerance accepts it as well as the
        // exact 4 * 0.0254 = 0.1016.
        EXPECT_NEAR(list.head->apt.size[0], 0.1016, 1e-3); // 4 mils
        EXPECT_EQ(0, aptcontent_clear(&list));
        EXPECT_EQ(aptio_load_kind(path.c_str(), APTIO_GAP, &list), 1);
        EXPECT_EQ(0, aptcontent_clear(&list));
    }
    // A first line that only resembles the mark is read as a plain list.
    const std::string near = write("near.gap", "!GAPFile\n" + row);
    apt_list_t list{};
    EXPECT_EQ(aptio_load(near.c_str(), &list), 0);
    EXPECT_EQ(0, aptcontent_clear(&list));
}

TEST_F(AptioFiles, KindsReadWithoutDetection) {
    const std::string path = write("ap.txt", "APD15,CI,0,10L,\nAPD16,SQ,0,1,\n");
    apt_list_t list{};
    // Detection passes over AP lines, so their kind has to be named; the same file gives 0 with
    // APTIO_DETECT_TOO below.
    EXPECT_EQ(aptio_load_kind(path.c_str(), APTIO_APLINE, &list), 1);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(0, aptcontent_clear(&list));
    // A kind of 5 answers 0 and leaves the list empty; it is not reported as a bad argument.
    EXPECT_EQ(aptio_load_kind(path.c_str(), 5, &list), 0);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(aptio_load_kind(path.c_str(), APTIO_DETECT_TOO, &list), 0); // a plain list: none
    EXPECT_EQ(aptio_load_kind(path.c_str(), APTIO_CKD, &list), 0);
    EXPECT_EQ(aptio_load_kind(path.c_str(), APTIO_CUSTOM, &list), 0);
    // With no AP_UNIT line the sizes count in thousandths, so 500 200 becomes 0.5 and 0.2, and
    // LINE gives a rectangle.
    const std::string custom = write("custom.txt", "################\nNO 11 LINE 500 200\n");
    EXPECT_EQ(aptio_load_kind(custom.c_str(), APTIO_CUSTOM, &list), 1);
    expect_list(list, {{11, APT_RECTANGLE, 0.5, 0.2}}, "custom aperture file by kind");
    EXPECT_EQ(0, aptcontent_clear(&list));
    const std::string plain = write("plain.txt", "D10 0 254\n");
    EXPECT_EQ(aptio_load_kind(plain.c_str(), APTIO_DETECT, &list), 1);
    EXPECT_EQ(0, aptcontent_clear(&list));
    EXPECT_EQ(aptio_load_kind(plain.c_str(), APTIO_DLIST, &list), 1);
    EXPECT_EQ(0, aptcontent_clear(&list));
    EXPECT_EQ(aptio_load_kind(nullptr, APTIO_DLIST, &list), ST_BAD_ARG);
    EXPECT_EQ(aptio_load(nullptr, &list), ST_BAD_ARG);
}

TEST_F(AptioFiles, FilesThatCannotBeOpened) {
    const std::string missing = dir_.file("missing.apt");
    apt_list_t list{};
    // The loaders answer a missing file differently: this one and dlist_load return 0, the same as
    // for a file without apertures, while ckd_load returns ST_BAD_ARG.
    EXPECT_EQ(aptio_load(missing.c_str(), &list), 0);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(ckd_load(missing.c_str(), &list), ST_BAD_ARG);
    EXPECT_EQ(dlist_load(missing.c_str(), &list), 0);
    fap_load(missing.c_str(), &list);
    EXPECT_EQ(ckd_is_file(missing.c_str()), 0);
    EXPECT_EQ(fap_is_file(missing.c_str()), 0);
    EXPECT_EQ(aptio_load(dir_.path().c_str(), &list), 0); // a folder is no file
}

TEST_F(AptioFiles, SavedListIsASettingsFileWhateverItsExtension) {
    apt_list_t list{};
    apt_list_put_sizes(&list, 10, APT_ROUND, 0.3, 0, "via");
    apt_list_put_sizes(&list, 11, APT_RECTANGLE, 2, 1, nullptr);
    // The rectangle was put last and so is the tail. Its angle is set directly, as
    // apt_list_put_sizes is given none, and pi / 3 tests that an angle other than a quarter turn
    // survives the text form.
    list.tail->apt.angle = kPi / 3;
    for (const char* name : {"set.gap", "set.GAP", "set.apt"}) {
        const std::string path = dir_.file(name);
        // Neither saving nor loading goes by the extension here, so even set.gap must come back
        // with the content and the angle intact.
        ASSERT_EQ(aptio_save(path.c_str(), &list), 0) << name;
        apt_list_t back{};
        EXPECT_EQ(aptio_load(path.c_str(), &back), 1) << name;
        EXPECT_EQ(aptcontent_equal(&list, &back), 1) << name;
        EXPECT_NEAR(back.tail->apt.angle, kPi / 3, 1e-9) << name;
        EXPECT_EQ(0, aptcontent_clear(&back));
    }
    EXPECT_EQ(0, aptcontent_clear(&list));
}

TEST(AptioCorpus, ColumnTableOfAnotherProgramIsReadAsAPlainList) {
    const std::string path = std::string(QX_CORPUS_DIR) + "/gerbv/examples/ekf/ekf_08.apt";
    // The corpus is optional: if the file cannot be opened, the test is skipped and not failed,
    // and GTEST_SKIP returns before the load below.
    if (!std::ifstream(path))
        GTEST_SKIP() << "corpus file not found: " << path;
    // Numbered columns of sizes in mils with the shape in the fourth column are none of the
    // forms: its rows have no D code a plain list takes, so nothing is read.
    apt_list_t list{};
    EXPECT_EQ(aptio_load(path.c_str(), &list), 0);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(0, aptcontent_clear(&list));
}

TEST(AptioCorpus, GapFileOfAnotherProgram) {
    const std::string path = std::string(QX_CORPUS_DIR) + "/gerbv/examples/ekf/ekf.gap";
    if (!std::ifstream(path))
        GTEST_SKIP() << "corpus file not found: " << path;
    // 199 rows, D codes unique: 131 rounds and 68 squares, sizes in mils and millimetres.
    apt_list_t list{};
    ASSERT_EQ(aptio_load(path.c_str(), &list), 1);
    ASSERT_EQ(list.count, 199);
    int32_t rounds = 0;
    int32_t squares = 0;
    for (const apt_node_t* n = list.head; n; n = n->next) {
        // A true comparison adds 1. As 131 + 68 = 199, the two counts account for every row and
        // leave no room for another type.
        rounds += n->apt.type == APT_ROUND;
        squares += n->apt.type == APT_SQUARE;
    }
    EXPECT_EQ(rounds, 131);
    EXPECT_EQ(squares, 68);
    // Starts as null and is checked before it is read, so a lookup that leaves it unset ends the
    // test and not the program.
    apt_node_t* d71 = nullptr;
    EXPECT_EQ(0, apt_list_find(&list, 71, &d71));
    ASSERT_NE(d71, nullptr);
    EXPECT_EQ(d71->apt.type, APT_SQUARE);
    EXPECT_NEAR(d71->apt.size[0], 0.6096, 1e-3); // 24 mils
    EXPECT_EQ(0, aptcontent_clear(&list));
}

} // namespace
