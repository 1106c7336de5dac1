/*
 * Feeds the drawing reader one line at a time and checks the element and the state it leaves, then
 * checks which files count as drawings at all. The reader is set up once per test and carries its
 * position, pen, tag, group and text from line to line, so the order of the lines within a test
 * matters. It takes nothing before a header line, which is why the tests read one first. The file
 * tests write small files into a temporary folder and ask ire_is_file about them.
 */
#include "engine/debug/ire_reader.h"

#include "engine/base/status.h"
#include "engine/element/etext.h"
#include "tests/engine/geometry_expectations.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

namespace {

class IreReader : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, ire_reader_init(&reader_)); }

    // Reads the lines in order; the element of the last one, if any.
    const elem_t* read(std::initializer_list<const char*> lines) {
        // Each line replaces the element of the one before, so only the last line's result is
        // returned. The pointer comes from the reader, and the tests fetch it anew after reading
        // on.
        for (const char* line : lines)
            ire_read_line(line, &reader_);
        return reader_.element;
    }

    ire_reader_t reader_{};
};

TEST_F(IreReader, LinesBeforeTheHeaderAreIgnored) {
    // A valid point line gives no element here and leaves before_header set; the same line gives
    // one once the header has been read.
    EXPECT_EQ(read({"p 1.0,1.0"}), nullptr);
    EXPECT_EQ(reader_.before_header, 1);
    // The reader takes the header without regard to letter case.
    EXPECT_EQ(read({"IRE-DRAW v-1.00.00", ";2024/01/31 14:05:09", ""}), nullptr);
    EXPECT_EQ(reader_.before_header, 0);
    EXPECT_NE(read({"p 1.0,1.0"}), nullptr);
}

TEST_F(IreReader, StrokeBeforeAnyMoveStartsAtTheOrigin) {
    const elem_t* e = read({"ire-draw v-1.00.00", "d 3.0,4.0"});
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(elem_kind(e->flags), ELEM_LINE);
    const auto* line = static_cast<const line_t*>(e->data);
    expect_pt(line->start, 0, 0);
    expect_pt(line->end, 3, 4);
    // The stroke's end is the next stroke's start; a move only sets the position.
    EXPECT_EQ(read({"u 10,10"}), nullptr);
    e = read({"d 11,10"});
    expect_pt(static_cast<const line_t*>(e->data)->start, 10, 10);
}

TEST_F(IreReader, ArcKeepsTheRadiusAsWritten) {
    // The ends lie at distance 1 from the centre while the line says 1.5, so a radius worked out
    // from the points would show up here as 1.
    const elem_t* e = read({"ire-draw", "a 1.0,0.0 0.0,1.0 0.0,0.0 1.5 1"});
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(elem_kind(e->flags), ELEM_ARC);
    const auto* arc = static_cast<const arc_t*>(e->data);
    EXPECT_EQ(arc->radius, 1.5);
    EXPECT_EQ(arc->dir, 1);
    // An arc moves the position to its end, as a stroke does.
    expect_pt(reader_.position, 0, 1);
}

TEST_F(IreReader, PenTagAndGroupState) {
    // The values of a pen line are taken one by one: style and extra keep what they had when the
    // new number is 0 or -1.
    read({"ire-draw", "n 4 25 -1"});
    EXPECT_EQ(reader_.pen, 4);
    EXPECT_EQ(reader_.pen_style, 25);
    EXPECT_EQ(reader_.pen_extra, 0); // -1 is not taken
    read({"k 7", "n 5 0 3"});
    EXPECT_EQ(reader_.pen, 5);
    EXPECT_EQ(reader_.pen_style, 25); // 0 is not taken
    EXPECT_EQ(reader_.pen_extra, 3);
    EXPECT_EQ(reader_.group, -1); // a pen line ends the group
    // The group set by the "k" line outlasts the tag line; only the pen line above put it back to
    // -1.
    read({"k 8", "t 12 3 1.5 0.25 \"ap 10\""});
    EXPECT_EQ(reader_.group, 8);
    EXPECT_EQ(reader_.tag, 12);
    EXPECT_EQ(reader_.apt_type, 3);
    EXPECT_EQ(reader_.apt_dim0, 1.5);
    EXPECT_EQ(reader_.apt_dim1, 0.25);
    // A tag line without aperture values clears the type and sizes of the one before, unlike the
    // pen values, which stay.
    read({"t 13"});
    EXPECT_EQ(reader_.apt_type, 0);
    EXPECT_EQ(reader_.apt_dim0, 0.0);
}

TEST_F(IreReader, LinesWithoutElementsAndUnknownLines) {
    read({"ire-draw"});
    for (const char* line : {"i", "g \"a note\"", "x 1,2", "ss QUJD_", "; comment"}) {
        // The point line puts an element in place first, so the null after the next line shows
        // that the old element was cleared and not merely never set.
        ire_read_line("p 1,1", &reader_);
        ASSERT_NE(reader_.element, nullptr);
        ire_read_line(line, &reader_);
        EXPECT_EQ(reader_.element, nullptr) << line;
    }
    // Missing words read as zeros.
    const elem_t* e = read({"c"});
    ASSERT_NE(e, nullptr);
    const auto* circle = static_cast<const circle_t*>(e->data);
    EXPECT_EQ(circle->radius, 0.0);
    expect_pt(circle->centre, 0, 0);
    // A null line and a null reader are both tolerated; the test only asks that the calls return.
    ire_read_line(nullptr, &reader_);
    ire_read_line("p 1,1", nullptr);
}

TEST_F(IreReader, TextTakesTheStringOfItsStringLine) {
    // The "ss" line gives no element of its own. Its string waits in the reader until the "sa"
    // line makes the text, whose first three numbers are x, y and height.
    const elem_t* e = read({"ire-draw", "ss QUJD_", "sa 1.0,2.0,3.0,1.5,0.0,0.0,0.0,0,0,"});
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(elem_kind(e->flags), ELEM_TEXT);
    const auto* text = static_cast<const etext_t*>(e->data);
    EXPECT_STREQ(text->text, "ABC");
    EXPECT_STREQ(reader_.text, "ABC");
    expect_pt(text->pos, 1, 2);
    EXPECT_EQ(text->height, 3.0);
}

TEST_F(IreReader, DamagedLinesNeverCrash) {
    // Lines a damaged or hostile file may hold: numbers out of range, no numbers, quotes left
    // open, words far beyond a line read; then the same lines cut short and with bytes
    // overwritten. Whatever a line makes is an element of a kind the reader makes.
    const std::string long_word(5000, '9');
    const std::string lines[] = {
        "n 99999999999 99999999999 -99999999999",
        "t 1e308 nan inf -inf \"unclosed",
        "a 1e308,1e308 -1e308,-1e308 0,0 1e308 7",
        "a nan,nan inf,-inf nan,1 nan 1",
        "a 1,1 1,1 1,1 0 1",
        "c 1e308,-1e308 -5 2147483648",
        "l ,,,, ,",
        "d " + long_word + "," + long_word,
        "ss \"" + long_word,
        "sa " + long_word + ",,,,,,,,,,,,,,,,,,",
        "sa nan,inf,1e308,-1,,,,9999999999,x,\"",
        "p \xff\xfe,\x81\x7d",
        "k -2147483649",
        "u 1e400,1e-400",
    };
    // The seed is fixed, so each run damages the same bytes and a failure can be repeated.
    std::mt19937 random(20261217);
    const auto read_checked = [this](const std::string& line) {
        ire_read_line(line.c_str(), &reader_);
        // A line may give no element at all; if there is one, it must have data and one of the
        // five kinds listed.
        if (const elem_t* e = reader_.element) {
            ASSERT_NE(e->data, nullptr) << line;
            const uint32_t kind = elem_kind(e->flags);
            EXPECT_TRUE(kind == ELEM_POINT || kind == ELEM_LINE || kind == ELEM_ARC ||
                        kind == ELEM_CIRCLE || kind == ELEM_TEXT)
                << line;
        }
    };
    // Without the header the reader would ignore all that follows, and the checks would pass
    // without testing anything. The last check of the test confirms that it stayed past the
    // header.
    read({"ire-draw v-1.00.00"});
    for (const std::string& line : lines) {
        read_checked(line);
        // Prefixes in steps of three: the 14 characters of the last line are tried at lengths 0,
        // 3, 6, 9 and 12.
        for (size_t cut = 0; cut < line.size(); cut += 3)
            read_checked(line.substr(0, cut));
        for (int round = 0; round < 50; ++round) {
            std::string damaged = line;
            // None of the lines is empty, so the modulo never divides by zero. The new byte can be
            // 0, in which case the reader sees a shorter line.
            damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
            read_checked(damaged);
        }
    }
    EXPECT_EQ(reader_.before_header, 0);
}

class IreFileTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& first_line) {
        const std::string path = dir_.file(name);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when its path is returned. A valid point line follows, so an empty first_line
        // gives a blank first line, not an empty file.
        std::ofstream(path) << first_line << "\np 1,1\n";
        return path;
    }

    testing_support::TempDir dir_;
    // Declared after dir_, because it takes its path from it; it is also destroyed first, while
    // the folder still exists.
    testing_support::ScopedEnv documents_{"QXPATH_COMMON_DOCUMENTS", dir_.path()};
};

TEST_F(IreFileTest, DrawingFilesAreToldByExtensionAndExactHeader) {
    struct file_case {
        const char* name;
        const char* first_line;
        int32_t expected;
    };
    // Name and header must both fit: "d.txt" has a good header and "e.ire" a good extension, and
    // each is turned down.
    const file_case cases[] = {
        {"a.ire", "ire-draw v-1.00.00", 1},
        {"b.IRE", "ire-draw", 1},           // the extension without case
        {"c.ire2", "ire-draw", 1},          // the extension only has to begin with ".ire"
        {"x.IRE", "IRE-DRAW v-1.00.00", 0}, // the header with case
        {"d.txt", "ire-draw", 0},
        {"e.ire", "p 1,1", 0},
        {"f", "ire-draw", 0},
        {"g.ire", "", 0},
    };
    for (const file_case& c : cases)
        EXPECT_EQ(ire_is_file(write(c.name, c.first_line).c_str()), c.expected) << c.name;
    EXPECT_EQ(ire_is_file(dir_.file("missing.ire").c_str()), 0);
    // Here ".ire" belongs to the folder and the file name itself has no extension.
    EXPECT_EQ(ire_is_file(dir_.file("dir.ire/x").c_str()), 0);
    EXPECT_EQ(ire_is_file(nullptr), 0);
}

TEST_F(IreFileTest, EmptyFileIsNoDrawing) {
    const std::string path = dir_.file("empty.ire");
    // Creating the stream and dropping it at once leaves a file of no bytes, so there is not even
    // a first line to compare.
    std::ofstream{path};
    EXPECT_EQ(ire_is_file(path.c_str()), 0);
}

} // namespace
