/*
 * Loads aperture files into a list and writes lists back, comparing D codes, types and sizes in
 * file order. The version named in the header selects how the rows are read, so a load without a
 * known version returns a status and adds nothing. Rows that cannot be used are left out without
 * failing the load, which is why the tests check the list as well as the status. Writing is
 * covered for version 1.0, which can be read back, and for version 0.0, which dumps custom
 * outlines as text. The list comes from the base fixture, and the files that the tests write go to
 * a temporary folder.
 */
#include "engine/layers/gap_file.h"

#include "engine/base/status.h"
#include "engine/kernel/shape.h"
#include "engine/layers/apt_init.h"
#include "engine/layers/lib_apt_shapes.h"
#include "tests/engine/layers/gap_test_support.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_dir.h"

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using testing_support::file_contents;
using testing_support::TempDir;

// Replaces whatever the path held, byte for byte, and closes the file at the end of the statement,
// so a reader can open it right after the call.
void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class GapFileTest : public AptListTest {
protected:
    TempDir dir_;
};

TEST_F(GapFileTest, CorpusFileEveryRow) {
    const std::string path = std::string(QX_CORPUS_DIR) + "/gerbv/examples/ekf/ekf.gap";
    // The corpus is optional: without the file the test is skipped and does not count as a
    // failure.
    if (!std::ifstream(path))
        GTEST_SKIP() << "corpus file " << path << " is absent";
    EXPECT_EQ(gap_is_file(path.c_str()), 1);
    int32_t version = 0;
    ASSERT_EQ(gap_version(path.c_str(), &version), 0);
    EXPECT_EQ(version, 1);
    ASSERT_EQ(gap_load(path.c_str(), &list_), 0);

    // Every row of the file, read here word by word: the list holds it in file order.
    std::ifstream in(path);
    std::string line;
    const apt_node_t* n = list_.head;
    int rows = 0;
    while (std::getline(in, line)) {
        // Rows are the lines that start with D; the header and other lines must have no node in
        // the list, so n does not move for them.
        if (line.empty() || line[0] != 'D')
            continue;
        std::istringstream words(line);
        std::string code, keyword, mils, mm;
        words >> code >> keyword >> mils >> mm;
        ASSERT_NE(n, nullptr) << line;
        EXPECT_EQ(n->dcode, std::stoi(code.substr(1))) << line;
        EXPECT_EQ(n->apt.type, keyword == "ROUND" ? APT_ROUND : APT_SQUARE) << line;
        // The size comes from the fourth word, the millimetres, as it stands. The third word gives
        // the same size in mils, for example 10.00 for 0.254, and is used only for the
        // cross-check.
        EXPECT_DOUBLE_EQ(n->apt.size[0], std::stod(mm)) << line;
        // The millimetre column is the mil column converted.
        EXPECT_NEAR(n->apt.size[0], std::stod(mils) * 0.0254, 0.0006) << line;
        EXPECT_EQ(n->apt.size[1], 0.0) << line;
        n = n->next;
        ++rows;
    }
    // The list must end exactly where the file does. Extra nodes would show here, missing ones in
    // the assertion inside the loop.
    EXPECT_EQ(n, nullptr);
    EXPECT_GT(rows, 150);
    EXPECT_EQ(list_.count, rows);
}

TEST_F(GapFileTest, VersionOneRows) {
    ASSERT_EQ(gap_load(data_file("rows_v1.gap").c_str(), &list_), 0);
    struct Expected {
        int32_t dcode;
        int32_t type;
        double s0;
        double s1;
    };
    // The gaps in the D codes are part of the check: the nodes must follow one another directly,
    // without empty ones for the rows that were left out.
    const Expected expected[] = {
        {10, APT_ROUND, 0.2, 0},     {11, APT_RECTANGLE, 1.0, 0.5}, {12, APT_OBLONG, 1.0, 0.5},
        {13, APT_THERMAL, 1.0, 0.6}, {15, APT_OCTAGON, 0.5, 0},     {18, APT_SQUARE, 0.5, 0},
    };
    const apt_node_t* n = list_.head;
    for (const Expected& e : expected) {
        ASSERT_NE(n, nullptr) << "D" << e.dcode;
        EXPECT_EQ(n->dcode, e.dcode);
        EXPECT_EQ(n->apt.type, e.type) << "D" << e.dcode;
        EXPECT_DOUBLE_EQ(n->apt.size[0], e.s0) << "D" << e.dcode;
        EXPECT_DOUBLE_EQ(n->apt.size[1], e.s1) << "D" << e.dcode;
        n = n->next;
    }
    // D5 (code up to 9), a donut without its second size, a size "nan", an unknown keyword,
    // D codes that are no number or too large, and a row without sizes are left out.
    EXPECT_EQ(n, nullptr);
}

TEST_F(GapFileTest, HeaderAndVersion) {
    struct Case {
        const char* text;
        int32_t is_file;
        int32_t version;
    };
    // The two answers are independent. gap_is_file judges the very first line, ignoring the letter
    // case of GAPFile, while gap_version looks on for a header line. A header without a readable
    // version gives 0 for the version and still a status of 0.
    const Case cases[] = {
        {"! GAPFile Version 1.0\n", 1, 1},
        {"! gapfile Version 2.0\n", 1, 2},
        {"! GAPFILE Version\t 3\n", 1, 3},
        {"! GAPFile version 2.0\n", 1, 0}, // the word is compared exactly
        {"! GAPFile\n", 1, 0},
        {"!  GAPFile Version 1.0\n", 0, 0},
        {"; comment\n! GAPFile Version 2.0\n", 0, 2}, // the first header line names it
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        const std::string path = dir_.file("header.gap");
        write_file(path, c.text);
        EXPECT_EQ(gap_is_file(path.c_str()), c.is_file) << c.text;
        // Starting at -1 makes a version of 0 visible as something that gap_version wrote.
        int32_t version = -1;
        EXPECT_EQ(gap_version(path.c_str(), &version), 0) << c.text;
        EXPECT_EQ(version, c.version) << c.text;
    }
}

TEST_F(GapFileTest, FilesThatCannotBeReadGiveStatuses) {
    const std::string missing = dir_.file("missing.gap");
    EXPECT_EQ(gap_is_file(missing.c_str()), 0);
    EXPECT_EQ(gap_is_file(nullptr), 0);
    int32_t version = -1;
    // Even when the file cannot be opened the version is set to 0, so the caller's old value does
    // not survive the failure.
    EXPECT_EQ(gap_version(missing.c_str(), &version), ST_READ_OPEN);
    EXPECT_EQ(version, 0);
    EXPECT_EQ(gap_load(missing.c_str(), &list_), ST_READ_OPEN);
    EXPECT_EQ(list_.count, 0);
    EXPECT_EQ(gap_load(nullptr, &list_), ST_BAD_ARG);
    EXPECT_EQ(gap_load(missing.c_str(), nullptr), ST_BAD_ARG);

    // No version, or one that is not read: nothing is read and the load says so.
    for (const char* text :
         {"! GAPFile\nD10 ROUND 1 0.1 0 0\n", "! GAPFile Version 4.0\n", "D10 ROUND 1 0.1 0 0\n"}) {
        const std::string path = dir_.file("unknown.gap");
        write_file(path, text);
        EXPECT_EQ(gap_load(path.c_str(), &list_), ST_BAD_STATE) << text;
        EXPECT_EQ(list_.count, 0) << text;
    }
}

TEST_F(GapFileTest, TruncatedAndBinaryFilesNeverCrash) {
    const std::string good = file_contents(data_file("rows_v1.gap"));
    ASSERT_FALSE(good.empty());
    const std::string path = dir_.file("cut.gap");
    // Steps of seven bytes cut the file inside the header, inside words and between rows. A cut in
    // the header may give ST_BAD_STATE, and a later one loads the rows that are still usable.
    for (size_t cut = 0; cut <= good.size(); cut += 7) {
        write_file(path, good.substr(0, cut));
        // The list is emptied before each load, so the limit below applies to one file: the whole
        // file yields six rows, and a shorter one must not yield more.
        release();
        const int32_t st = gap_load(path.c_str(), &list_);
        EXPECT_TRUE(st == 0 || st == ST_BAD_STATE) << cut;
        EXPECT_LE(list_.count, 6) << cut;
    }
    // Lines longer than a read and bytes of every value.
    std::string noise = "! GAPFile Version 1.0\n" + std::string(3000, 'D') + "\n";
    // 37 is odd, so i * 37 runs through all 256 byte values before it repeats: 0, 37, 74 and so
    // on, with 7 * 37 = 259 giving 3. The 4096 bytes hold that cycle 16 times, zero bytes and line
    // ends included.
    for (int i = 0; i < 4096; ++i)
        noise += static_cast<char>((i * 37) % 256);
    write_file(path, noise);
    release();
    EXPECT_EQ(gap_load(path.c_str(), &list_), 0);
    for (int version : {2, 3}) {
        // The last row's c:1e308 lies close to the largest double, about 1.8e308, so even doubling
        // it overflows to infinity. The load still has to finish with 0.
        write_file(path, "! GAPFile Version " + std::to_string(version) + ".0\n*APERTURES2\n" +
                             noise + "\n10 Rectangle Cham w:1 h:1 c:1e308 ur:1\n");
        release();
        EXPECT_EQ(gap_load(path.c_str(), &list_), 0);
    }
}

TEST_F(GapFileTest, RowTextOfARound) {
    apt_node_t* n = nullptr;
    ASSERT_EQ(apt_list_add(&list_, &n), 0);
    n->dcode = 11;
    // 0.254 mm is 10 mils, and the expected row shows both: 10.00 and then 0.254. The unused
    // second size appears as 0.00 and 0.000.
    EXPECT_EQ(0, apt_init_round(&n->apt, 0.254));
    const char* row = nullptr;
    ASSERT_EQ(gap_row_text(n, &row), 0);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row, "D11 ROUND      10.00  0.254   0.00  0.000   0   0.00  0.00  D11    0   "
                      "0.00  0.00 D0\n");
    // Sizes of any magnitude give a whole row.
    EXPECT_EQ(0, apt_init_rect(&n->apt, 1e300, -1e300));
    ASSERT_EQ(gap_row_text(n, &row), 0);
    // Each size is printed in mils and in millimetres. 1e300 takes 301 digits before the point and
    // its value in mils 302, so the four numbers alone pass 1200 characters. The ending shows that
    // the row was not cut off.
    const std::string huge = row;
    EXPECT_GT(huge.size(), 1200u);
    EXPECT_EQ(huge.substr(huge.size() - 4), " D0\n");
    EXPECT_EQ(0, apt_init_custom(&n->apt, nullptr));
    // A custom aperture has no row: the status is 0 and the row is null. Callers must check the
    // pointer as well as the status.
    ASSERT_EQ(gap_row_text(n, &row), 0);
    EXPECT_EQ(row, nullptr);
    EXPECT_EQ(gap_row_text(n, nullptr), ST_BAD_ARG);
}

TEST_F(GapFileTest, VersionOneWrittenAndReadBack) {
    apt_t a{};
    struct Put {
        int32_t dcode;
        int32_t type;
        double s0;
        double s1;
    };
    const Put puts[] = {{10, APT_ROUND, 0.254, 0},      {11, APT_SQUARE, 0.5, 0},
                        {12, APT_RECTANGLE, 1.5, 0.75}, {13, APT_TARGET, 2.0, 0},
                        {14, APT_THERMAL, 1.2, 0.8},    {15, APT_DONUT, 1.0, 0.4},
                        {16, APT_OCTAGON, 0.6, 0},      {17, APT_OBLONG, 2.5, 1.25}};
    for (const Put& p : puts)
        apt_list_put_sizes(&list_, p.dcode, p.type, p.s0, p.s1, nullptr);
    EXPECT_EQ(0, aplib_square(&list_, 18, 1.0, 45.0)); // a custom aperture: no row in version 1.0
    EXPECT_EQ(0, apt_init_round(&a, 1.0));
    apt_list_put(&list_, 5, &a, nullptr); // written, but a D code below 10 is not read back

    const std::string path = dir_.file("out.gap");
    ASSERT_EQ(gap_save(path.c_str(), GAP_WRITE_V1, &list_), 0);
    const std::string text = file_contents(path);
    EXPECT_EQ(text.rfind("! GAPFile Version 1.0\n!\nGAPFile   Version 1.0\nD10 ROUND ", 0), 0u);
    // "D0" ends the row of D10, and the blank line after it must not stop the reader or count as a
    // row.
    EXPECT_NE(text.find("D0\n\nD11 SQUARE "), std::string::npos); // an empty line after a row

    apt_list_t back{};
    ASSERT_EQ(gap_load(path.c_str(), &back), 0);
    // Only the entries of puts may come back, in their order. D18 and D5 are in the written list
    // but must be absent here, which the null after the loop confirms.
    const apt_node_t* n = back.head;
    for (const Put& p : puts) {
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->dcode, p.dcode);
        EXPECT_EQ(n->apt.type, p.type);
        EXPECT_NEAR(n->apt.size[0], p.s0, 0.0005) << p.dcode; // three decimals
        EXPECT_NEAR(n->apt.size[1], p.s1, 0.0005) << p.dcode;
        n = n->next;
    }
    EXPECT_EQ(n, nullptr);
    // This second list belongs to the test alone, so it is cleared here.
    EXPECT_EQ(0, aptcontent_clear(&back));
}

TEST_F(GapFileTest, VersionZeroDumpsCustomOutlines) {
    apt_list_put_sizes(&list_, 10, APT_ROUND, 0.5, 0, nullptr);
    // A 2.0 by 1.0 rectangle about the origin has its corners at 1.0 and 0.5 to either side, which
    // gives the four closed outline lines expected below.
    EXPECT_EQ(0, aplib_rect(&list_, 11, 2.0, 1.0, 0.0));
    // The square ring is drawn as four strokes. Their width is (2.0 - 1.0) / 2 = 0.5, and their
    // centre line runs halfway between the outer edge at 1.0 and the inner one at 0.5, so at 0.75.
    EXPECT_EQ(0, aplib_donut_s(&list_, 12, 2.0, 1.0, 0.0));
    // No shape of this name is in the list, so the dump holds just the heading line with the two
    // sizes.
    apt_list_put_custom(&list_, 13, APT_CUSTOM, 1.0, 2.0, nullptr, "missing", nullptr);
    apt_list_put_custom(&list_, 14, APT_CUSTOM, 1e300, 0.0, nullptr, "far", nullptr);
    const std::string path = dir_.file("dump.gap");
    ASSERT_EQ(gap_save(path.c_str(), GAP_WRITE_V0, &list_), 0);
    const std::string text = file_contents(path);
    const std::string expected =
        "! GAPFile Version 0.0\n!\nGAPFile   Version 0.0\n"
        "D10 ROUND      19.69  0.500   0.00  0.000   0   0.00  0.00  D10    0   0.00  0.00 D0\n\n"
        "D11 rect11,  0.000000 0.000000\n"
        "  OBJECT START - OUTLINE\n"
        "  LINE      1.000000 0.500000 -1.000000 0.500000\n"
        "  LINE      -1.000000 0.500000 -1.000000 -0.500000\n"
        "  LINE      -1.000000 -0.500000 1.000000 -0.500000\n"
        "  LINE      1.000000 -0.500000 1.000000 0.500000\n"
        "  OBJECT END\n"
        "D12 donut_s12,  0.000000 0.000000\n"
        "  EMODE:1  apt:2 0.500000 0.000000\n"
        "  LINE      -0.750000 0.750000 0.750000 0.750000\n"
        "  EMODE:1  apt:2 0.500000 0.000000\n"
        "  LINE      0.750000 0.750000 0.750000 -0.750000\n"
        "  EMODE:1  apt:2 0.500000 0.000000\n"
        "  LINE      0.750000 -0.750000 -0.750000 -0.750000\n"
        "  EMODE:1  apt:2 0.500000 0.000000\n"
        "  LINE      -0.750000 -0.750000 -0.750000 0.750000\n"
        "D13 missing,  1.000000 2.000000\n";
    // Stops the test on a mismatch, since the rest of the text is found by the length of this
    // part.
    ASSERT_EQ(text.substr(0, expected.size()), expected);
    // A size of 300 digits still gives one whole line.
    const std::string last = text.substr(expected.size());
    // A double holds 1e300 only approximately, so its 301 printed digits are not a 1 followed by
    // zeros. The line is therefore checked by its start, its length and its end.
    EXPECT_EQ(last.rfind("D14 far,  1", 0), 0u);
    EXPECT_GT(last.size(), 300u);
    EXPECT_EQ(last.substr(last.size() - 10), " 0.000000\n");
}

TEST_F(GapFileTest, VersionZeroDumpsTheFirstShapeOfAName) {
    const pt_t centre{0, 0};
    // Both shapes get the same name, and shapes_add accepts that. The dump prints diameters, so
    // radius 0.25 appears as 0.500000 and radius 0.75 would appear as 1.500000.
    for (const double radius : {0.25, 0.75}) {
        shape_t* shape = nullptr;
        ASSERT_EQ(shapes_add(&list_.shapes, "twin", &shape), 0);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(0, shape_add_round_flash(shape, SHAPE_DARK, &centre, radius));
    }
    apt_list_put_custom(&list_, 10, APT_CUSTOM, 1.0, 1.0, nullptr, "twin", nullptr);
    const std::string path = dir_.file("twin.gap");
    ASSERT_EQ(gap_save(path.c_str(), GAP_WRITE_V0, &list_), 0);
    const std::string text = file_contents(path);
    EXPECT_NE(text.find("D10 twin,  1.000000 1.000000\n  EMODE:1  apt:1 0.500000"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("apt:1 1.500000"), std::string::npos) << "the second shape is not used";
}

TEST_F(GapFileTest, SaveReplacesWholeOrFails) {
    apt_list_put_sizes(&list_, 10, APT_ROUND, 0.5, 0, nullptr);
    const std::string path = dir_.file("keep.gap");
    write_file(path, "old contents\n");
    // Any other kind creates the file empty.
    ASSERT_EQ(gap_save(path.c_str(), GAP_WRITE_NONE, &list_), 0);
    EXPECT_EQ(file_contents(path), "");
    EXPECT_EQ(gap_save(path.c_str(), GAP_WRITE_V1, nullptr), ST_BAD_ARG);
    EXPECT_EQ(gap_save(nullptr, GAP_WRITE_V1, &list_), ST_BAD_ARG);
    // A folder that does not exist: a status, nothing written.
    EXPECT_EQ(gap_save(dir_.file("no/such.gap").c_str(), GAP_WRITE_V1, &list_), ST_WRITE_OPEN);
    // A folder in the file's place is not replaced, and no temporary file is left beside it.
    EXPECT_NE(gap_save(dir_.path().c_str(), GAP_WRITE_V1, &list_), 0);
    EXPECT_FALSE(std::ifstream(dir_.path() + "~~").good());
    // A folder that cannot be written leaves the old file as it was.
    if (::geteuid() != 0) {
        write_file(path, "old contents\n");
        // Mode 0500 allows listing and entering the folder but not creating files in it, so the
        // replacement cannot be made even though the old file itself is writable. The superuser is
        // not held back by these bits, hence the condition. The mode is set back afterwards so
        // that the folder can be emptied again.
        ASSERT_EQ(::chmod(dir_.path().c_str(), 0500), 0);
        EXPECT_NE(gap_save(path.c_str(), GAP_WRITE_V1, &list_), 0);
        ::chmod(dir_.path().c_str(), 0700);
        EXPECT_EQ(file_contents(path), "old contents\n");
    }
}

} // namespace
