/*
 * Takes Gerber format tables through their text forms and checks fields, written text and status
 * codes. A gbr_table_t is written as a block of keys between a start and an end line and read
 * back, or goes through a one-line summary; a gbr_format_t can fill one too. Keys that a block
 * leaves out keep the defaults of gbr_table_init, which many expected values rely on. The first
 * error code and the pooled texts live outside the tables, so the fixture clears the code before
 * and after each test and frees the pool at the end.
 */
#include "engine/base/status.h"
#include "engine/gerber/gbr_table.h"
#include "engine/gerber_format/gbr_format.h"
#include "tests/support/temp_dir.h"
#include "tests/support/write_faults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

using testing_support::TempDir;

// Gives each test its own temporary directory and an initialised format record. A table's texts
// may point into the pool, so no table is used after TearDown has freed it.
class GbrTable : public ::testing::Test {
protected:
    void SetUp() override {
        (void)gbr_table_error(0); // clears the recorded code
        EXPECT_EQ(0, gbr_format_init(&format_));
    }
    void TearDown() override {
        (void)gbr_table_error(0); // clears the recorded code
        gbr_table_pool_free();
    }

    std::string write_text(const std::string& name, const std::string& text) {
        const std::string path = dir_.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string read_text(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // A table text around the given lines.
    static std::string table(const std::string& lines, const std::string& start = "1") {
        // The lines passed in must end with a newline themselves, or the end mark would be joined
        // to the last of them.
        return "#GERBER_TABLE_START " + start + "\n" + lines + "#GERBER_TABLE_END\n";
    }

    TempDir dir_;
    gbr_format_t format_;
};

TEST_F(GbrTable, DefaultsMatchTheFormatSummaryOfFourThreeDigits) {
    gbr_table_t t;
    ASSERT_EQ(gbr_table_init(&t), ST_OK);
    EXPECT_EQ(t.loaded, 0);
    EXPECT_EQ(gbr_table_format_summary(&t), "ASCII,ABS,mm,LZ,4.3,*,-,-");
    // Items seven and eight are the right size and then the left size, so 3,4 here is the same
    // setting as 4.3 in the format summary.
    EXPECT_EQ(gbr_table_summary(&t), "1,1,1,0,0,1,3,4,1,1,*,%,1,1,1");
    EXPECT_EQ(t.codes.g_absolute, 90);
    EXPECT_EQ(t.codes.letters[8], 'T');
}

TEST_F(GbrTable, WrittenTableReadsBackWithEveryKey) {
    gbr_table_t t;
    EXPECT_EQ(0, gbr_table_init(&t));
    // Each field gets a value other than its default; a key lost in writing or reading would come
    // back as the default and show up below.
    t.file_kind = 2;
    t.file_format = 2;
    t.code = 4;
    t.coordinate_type = 1;
    t.units = 1;
    t.zero_suppression = 2;
    t.left_size = 2;
    t.right_size = 5;
    t.abs_zero = 0;
    t.data_zero = 0;
    t.g54 = 0;
    t.quart_arc = 0;
    t.drill_up = 81;
    t.drill_down = -2;
    t.drill_third = 7;
    EXPECT_EQ(0, gbr_table_set_eob(&t, "*\n"));
    const std::string path = dir_.file("one.tbl");
    ASSERT_EQ(gbr_table_write_file(path.c_str(), &t, "Main"), ST_OK);
    const std::string text = read_text(path);
    EXPECT_NE(text.find("#GERBER_TABLE_START     1 Main          ! gerber table file (k-RAY)\n"),
              std::string::npos);
    // The line break in the end-of-block text is written as 0x0a, because a raw one would end the
    // key's line in the file.
    EXPECT_NE(text.find("%End_of_block           *0x0a           ! EOB\n"), std::string::npos);
    EXPECT_NE(text.find("%Drill_gcode            81,-2,7"), std::string::npos);
    // The end line with its newline is 18 characters long, so this holds it to be the very last
    // thing in the file.
    EXPECT_EQ(text.substr(text.size() - 18), "#GERBER_TABLE_END\n");

    gbr_table_t back;
    ASSERT_EQ(gbr_table_read_named(path.c_str(), &back, "Main"), ST_OK);
    EXPECT_EQ(back.loaded, 1);
    EXPECT_STREQ(back.eob, "*\n");
    EXPECT_EQ(gbr_table_summary(&back), gbr_table_summary(&t));
    EXPECT_EQ(back.drill_down, -2);
    EXPECT_EQ(back.drill_third, 7);
    // No file with the ~~ suffix may remain beside the table once the save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(dir_.file("one.tbl~~")));
}

TEST_F(GbrTable, NamedTablesAreFoundAmongSeveralInOneFile) {
    const std::string path = dir_.file("two.tbl");
    gbr_table_t a;
    EXPECT_EQ(0, gbr_table_init(&a));
    a.left_size = 5;
    gbr_table_t b;
    EXPECT_EQ(0, gbr_table_init(&b));
    b.left_size = 6;
    // The file does not exist yet: the first append creates it and the second adds its block
    // behind the first.
    ASSERT_EQ(gbr_table_append_file(path.c_str(), &a, "A"), ST_OK);
    ASSERT_EQ(gbr_table_append_file(path.c_str(), &b, "B"), ST_OK);

    gbr_table_t t;
    ASSERT_EQ(gbr_table_read_named(path.c_str(), &t, "B"), ST_OK);
    EXPECT_EQ(t.left_size, 6);
    // Without a name the first table in the file is taken, so A's 5 replaces the 6 just read from
    // B.
    ASSERT_EQ(gbr_table_read_file(path.c_str(), &t), ST_OK);
    EXPECT_EQ(t.left_size, 5);
    EXPECT_EQ(gbr_table_read_named(path.c_str(), &t, "b"), ST_NOT_FOUND); // names are exact
    // A name that is not found resets the record: left_size goes back from 5 to the default 4 and
    // loaded to 0.
    EXPECT_EQ(t.loaded, 0);
    EXPECT_EQ(t.left_size, 4);
    // A fresh write replaces the file with the one table.
    ASSERT_EQ(gbr_table_write_file(path.c_str(), &b, "B"), ST_OK);
    ASSERT_EQ(gbr_table_read_file(path.c_str(), &t), ST_OK);
    EXPECT_EQ(t.left_size, 6);
}

TEST_F(GbrTable, BadValuesLeaveTheirFieldsAsTheyWere) {
    // The member pointer lets one loop check a different field for each line. A refused value
    // shows as the default: 4 for the left size, 3 for the right, 1 for the code. Sizes must be
    // positive and fit in 32 bits. List items are judged one by one, so 5,x sets drill_up and
    // leaves drill_down at 0. The g54 field runs opposite to its key: YES stores 0.
    const struct {
        const char* line;
        int32_t gbr_table_t::*field;
        int32_t expected;
    } cases[] = {
        {"%Code                   JIS\n", &gbr_table_t::code, 1},
        {"%Code                   ebcdic\n", &gbr_table_t::code, 1}, // names are exact
        {"%Code                   EIA\n", &gbr_table_t::code, 4},
        {"%Coordinate_size_left   0\n", &gbr_table_t::left_size, 4},
        {"%Coordinate_size_left   -3\n", &gbr_table_t::left_size, 4},
        {"%Coordinate_size_left   x7\n", &gbr_table_t::left_size, 4},
        {"%Coordinate_size_right  99999999999\n", &gbr_table_t::right_size, 3},
        {"%Coordinate_size_right  6\n", &gbr_table_t::right_size, 6},
        {"%Data_g54\n", &gbr_table_t::g54, 1}, // no value
        {"%Data_g54               YES\n", &gbr_table_t::g54, 0},
        {"%Type_of_units          INCH\r\n", &gbr_table_t::units, 1},
        {"%Drill_gcode            5,x\n", &gbr_table_t::drill_up, 5},
        {"%Drill_gcode            5,x\n", &gbr_table_t::drill_down, 0},
        {"garbage line\n", &gbr_table_t::code, 1},
    };
    for (const auto& c : cases) {
        const std::string path = write_text("case.tbl", table(c.line));
        gbr_table_t t;
        // A bad value or an unknown line does not fail the read; the status stays ST_OK and the
        // lines around it still count.
        ASSERT_EQ(gbr_table_read_file(path.c_str(), &t), ST_OK) << c.line;
        EXPECT_EQ(t.*c.field, c.expected) << c.line;
    }
}

TEST_F(GbrTable, EndOfBlockValuesAreUnescapedAndBounded) {
    // An escape is 0x with two hex digits and gives one character, so 0x0d0x0a is two characters.
    // Incomplete ones such as 0x4 stay as plain text. The part from the exclamation mark on is a
    // remark and does not belong to the value.
    const struct {
        const char* value;
        std::string expected;
    } cases[] = {{"0x0d0x0a", "\r\n"}, {"0x2a", "*"},     {"0x", "0x"}, {"0x4", "0x4"},
                 {"$0x20", "$ "},      {"0x00*", "0x00*"}}; // a NUL would cut the text short: kept
                                                            // as it stands
    for (const auto& c : cases) {
        const std::string path =
            write_text("eob.tbl", table(std::string("%End_of_block ") + c.value + " ! EOB\n"));
        gbr_table_t t;
        ASSERT_EQ(gbr_table_read_file(path.c_str(), &t), ST_OK);
        EXPECT_EQ(std::string(t.eob), c.expected) << c.value;
    }
    const std::string path =
        write_text("long.tbl", table("%End_of_block " + std::string(200, 'e') + "\n"));
    gbr_table_t t;
    ASSERT_EQ(gbr_table_read_file(path.c_str(), &t), ST_OK);
    // A text that is too long is cut to GBR_TABLE_EOB_MAX characters, and the read still succeeds.
    EXPECT_EQ(std::string(t.eob), std::string(GBR_TABLE_EOB_MAX, 'e'));
}

// Every end-of-block text reads back as it was written, including texts that look like an
// escape or begin with a quote.
TEST_F(GbrTable, EndOfBlockTextsRoundTripWhateverTheyHold) {
    // The four characters 0x0a are the telling case: written as they stand, they would be read
    // back as a single line break, so the writer has to escape them.
    for (const std::string eob : {"\"*", "0x300x780x300x30", "0x0a", "0x", "a,b", "*\r\n", "00x"}) {
        gbr_table_t t;
        EXPECT_EQ(0, gbr_table_init(&t));
        EXPECT_EQ(0, gbr_table_set_eob(&t, eob.c_str()));
        const std::string path = dir_.file("round.tbl");
        ASSERT_EQ(gbr_table_write_file(path.c_str(), &t, nullptr), ST_OK) << eob;
        gbr_table_t back;
        ASSERT_EQ(gbr_table_read_file(path.c_str(), &back), ST_OK) << eob;
        EXPECT_EQ(std::string(back.eob), eob);
    }
}

TEST_F(GbrTable, OnlyTheFirstTableIsReadAndNestedStartsAreChecked) {
    // The EBCDIC block comes after the first end line, so it must have no effect on the result.
    std::string path =
        write_text("nested.tbl", table("%Code ISO\n#GERBER_TABLE_START 1\n%Code EIA\n") +
                                     table("%Code EBCDIC\n"));
    gbr_table_t t;
    ASSERT_EQ(gbr_table_read_file(path.c_str(), &t), ST_OK);
    EXPECT_EQ(t.code, 4); // the nested start of version 1 goes on reading the same table

    path = write_text("v2.tbl", table("%Code ISO\n#GERBER_TABLE_START 2\n%Code EIA\n"));
    EXPECT_EQ(gbr_table_read_file(path.c_str(), &t), GBR_ST_TABLE_VERSION);
    // The ISO read before the refused start line stays in the record, while the EIA after it is
    // not reached.
    EXPECT_EQ(t.code, 3);
    EXPECT_EQ(gbr_table_last_error(), GBR_ST_TABLE_VERSION);

    // The end of the file closes an open table just as an end line does.
    path = write_text("open.tbl", "#GERBER_TABLE_START 1\n%Code ISO\n"); // no end line
    ASSERT_EQ(gbr_table_read_file(path.c_str(), &t), ST_OK);
    EXPECT_EQ(t.code, 3);
}

TEST_F(GbrTable, MissingFilesAndBadArgumentsGiveStatuses) {
    gbr_table_t t;
    EXPECT_EQ(0, gbr_table_init(&t));
    EXPECT_EQ(gbr_table_read_file(dir_.file("none.tbl").c_str(), &t), ST_READ_OPEN);
    EXPECT_EQ(gbr_table_last_error(), ST_READ_OPEN);
    EXPECT_EQ(gbr_table_read_file(nullptr, &t), ST_BAD_ARG);
    EXPECT_EQ(gbr_table_write_file(dir_.file("no/such/dir.tbl").c_str(), &t, nullptr),
              ST_WRITE_OPEN);
    // The mode of a table write has to be one that writes; a read mode is refused as a bad
    // argument.
    EXPECT_EQ(gbr_table_write_path(dir_.file("x.tbl").c_str(), "r", &t, nullptr), ST_BAD_ARG);
    EXPECT_EQ(gbr_table_write(nullptr, &t, nullptr), ST_FILE_OP);
    const std::string empty = write_text("empty.tbl", "");
    // An empty file opens without trouble but holds no table, so its status differs from that of a
    // file that cannot be opened.
    EXPECT_EQ(gbr_table_read_file(empty.c_str(), &t), ST_NOT_FOUND);
}

TEST_F(GbrTable, FailedSaveKeepsTheOldFile) {
    const std::string path = write_text("keep.tbl", "old contents\n");
    gbr_table_t t;
    EXPECT_EQ(0, gbr_table_init(&t));
    // Each step of a save is made to fail in turn, for a fresh write and for an append. The old
    // contents must be unchanged afterwards, and a single directory entry means that no partly
    // written file was left behind.
    for (const platform::write_step step : testing_support::kWriteSteps) {
        SCOPED_TRACE(testing_support::write_step_name(step));
        testing_support::WriteFaultAt fault(step);
        EXPECT_NE(gbr_table_write_file(path.c_str(), &t, "A"), ST_OK);
        EXPECT_NE(gbr_table_append_file(path.c_str(), &t, "A"), ST_OK);
        EXPECT_EQ(read_text(path), "old contents\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
    }
    EXPECT_EQ(gbr_table_write_file(dir_.file("no/such/folder.tbl").c_str(), &t, "A"),
              ST_WRITE_OPEN);
}

TEST_F(GbrTable, ListValuesWithoutANameAreLeftOutOfTheFile) {
    gbr_table_t t;
    EXPECT_EQ(0, gbr_table_init(&t));
    // Neither 5 as a code nor 2 as a unit has a name to write, so their keys are left out and the
    // reader falls back to the default, code 1.
    t.code = 5;
    t.units = 2;
    const std::string path = dir_.file("unnamed.tbl");
    ASSERT_EQ(gbr_table_write_file(path.c_str(), &t, nullptr), ST_OK);
    const std::string text = read_text(path);
    EXPECT_EQ(text.find("%Code"), std::string::npos);
    EXPECT_EQ(text.find("%Type_of_units"), std::string::npos);
    EXPECT_NE(text.find("%File_kind              GERBER"), std::string::npos);
    gbr_table_t back;
    ASSERT_EQ(gbr_table_read_file(path.c_str(), &back), ST_OK);
    EXPECT_EQ(back.code, 1);
}

TEST_F(GbrTable, FormatRecordFieldsCarryOverToTheTable) {
    format_.incremental = 1;
    format_.inch = 1;
    format_.zero_omit = 2;
    format_.integers = 2;
    format_.decimals = 4;
    format_.multi_quadrant = 0;
    format_.no_g54 = 1;
    format_.word_c = 12;
    format_.text_flag = 0;
    format_.zero_draw = -1;
    EXPECT_EQ(0, gbr_format_set_eob(&format_, ""));
    gbr_table_t t;
    ASSERT_EQ(gbr_table_from_format(&t, &format_), ST_OK);
    // The empty sixth item is the missing end-of-block text, 1/4 comes from multi_quadrant 0, and
    // the last dash comes from no_g54 1.
    EXPECT_EQ(gbr_table_format_summary(&t), "ASCII,INC,inch,TZ,2.4,,1/4,-");
    EXPECT_EQ(t.file_format, 2);
    EXPECT_EQ(t.word_i, 12);
    EXPECT_EQ(t.eob, nullptr); // an empty text is pooled as null
    EXPECT_STREQ(t.second_text, "%");
    EXPECT_EQ(t.zero_draw, -1);
}

TEST_F(GbrTable, SummariesReadBackIntoTheRecord) {
    gbr_table_t t;
    EXPECT_EQ(0, gbr_table_init(&t));
    t.code = 2;
    t.units = 1;
    t.left_size = 2;
    t.right_size = 6;
    t.g54 = 0;
    t.zero_draw = 0;
    EXPECT_EQ(0, gbr_table_set_eob(&t, "\r"));
    EXPECT_EQ(0, gbr_table_set_text2(&t, nullptr));
    const std::string summary = gbr_table_summary(&t);
    // The end-of-block text is escaped here as it is in the file, and a null second text becomes
    // an empty item, which keeps the positions of the items after it.
    EXPECT_EQ(summary, "1,1,2,0,1,1,6,2,1,1,0x0d,,0,1,0");
    gbr_table_t back;
    ASSERT_EQ(gbr_table_parse_summary(&back, summary.c_str()), ST_OK);
    EXPECT_EQ(gbr_table_summary(&back), summary);
    // The last three items are optional.
    ASSERT_EQ(gbr_table_parse_summary(&back, "2,1,3,1,0,2,4,2,0,0,*,%"), ST_OK);
    EXPECT_EQ(back.file_kind, 2);
    EXPECT_EQ(back.g54, 1);
    EXPECT_EQ(back.zero_draw, 1);

    // Names in a format summary are accepted in lower case, unlike the values in a table file, and
    // come out again in their standard spelling.
    ASSERT_EQ(gbr_table_parse_format_summary(&back, "iso,inc,inch,tz,3.5,<lf>,1/4,G54"), ST_OK);
    EXPECT_EQ(gbr_table_format_summary(&back), "ISO,INC,inch,TZ,3.5,<lf>,1/4,G54");
}

// The return value is -1 whichever code is passed. Later codes and texts are dropped until a call
// with 0 clears both, so the cause of a chain of failures stays readable; err_last gives the same
// first code.
TEST_F(GbrTable, ErrorHolderKeepsTheFirstCodeAndText) {
    EXPECT_EQ(gbr_table_last_error(), 0);
    EXPECT_EQ(gbr_table_error_text(), nullptr);
    gbr_table_set_error_text("first");
    EXPECT_EQ(gbr_table_error(ST_READ_OPEN), -1);
    gbr_table_set_error_text("second");
    EXPECT_EQ(gbr_table_error(ST_WRITE), -1);
    EXPECT_EQ(gbr_table_last_error(), ST_READ_OPEN);
    EXPECT_STREQ(gbr_table_error_text(), "first");
    EXPECT_EQ(err_last(), ST_READ_OPEN);
    (void)gbr_table_error(0); // clears the recorded code
    EXPECT_EQ(gbr_table_last_error(), 0);
    EXPECT_EQ(gbr_table_error_text(), nullptr);
}

} // namespace
