// The text and colour sections qvs-setup-font, qvs-setup-mark and qvs-setup-layers: their texts
// in a settings file, reading them back, damaged lines, the layer colour look-ups, and their
// place in the whole settings record.

#include "engine/layers/engine_settings.h"

#include "engine/base/memory.h"
#include "engine/base/strings.h"
#include "engine/commands/commands.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The names frame the test lines and choose the section to read. Font and mark are stored as
// single values, whereas the layers section repeats its keys, one line for each table entry.
constexpr char kFont[] = "qvs-setup-font";
constexpr char kMark[] = "qvs-setup-mark";
constexpr char kLayers[] = "qvs-setup-layers";
// The style text that both the font section, under key 101, and the mark section, under key 100,
// write for an untouched text element. It begins with the height 2.54 and the width 1.27.
constexpr char kDefaultStyle[] = "2.54,1.27,0.0,0.0,0.0,0,0,";

Lines section(const char* name, const Lines& values) {
    return settings_test::section_lines(name, values);
}

// Counts the lines of a repeated key. The tab and colon belong to the searched prefix, so key 10
// would not match a line of key 100. A comparison adds 1 when true and 0 when false.
size_t count_key(const Lines& lines, const std::string& key) {
    size_t n = 0;
    for (const std::string& line : lines)
        n += line.rfind(key + "\t:", 0) == 0;
    return n;
}

// Font and mark start from their init functions, but the layer tables only from the defaults,
// which leave them empty. Tests that want the layer colours call the init for them.
class TextSections : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_EQ(0, setup_font_init(&font_));
        EXPECT_EQ(0, setup_mark_init(&mark_));
        setup_layers_defaults(&layers_);
    }
    // Font texts are heap copies. A test may put a str_dup() result into font_ and leave the
    // freeing to this call.
    void TearDown() override { setup_font_release(&font_); }
    // Takes the target record as an argument, so that a test can read into a zeroed record of its
    // own and see what the read supplies by itself. The caller must release that record.
    void read_font(const Lines& values, setup_font_t* into) {
        file_.put(section(kFont, values));
        EXPECT_EQ(file_.read(kFont, [&](setf_t* f) { return setup_font_read(f, into); }), ST_OK);
    }
    // Reads into layers_, which may hold entries of an earlier read. The tables are filled afresh,
    // not added to.
    void read_layers(const Lines& values) {
        file_.put(section(kLayers, values));
        EXPECT_EQ(file_.read(kLayers, [&](setf_t* f) { return setup_layers_read(f, &layers_); }),
                  ST_OK);
    }

    settings_test::SectionFile file_;
    setup_font_t font_{};
    setup_mark_t mark_{};
    setup_layers_t layers_{};
};

TEST_F(TextSections, InitialFontText) {
    const Lines lines = file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_font_write(f, &font_)); });
    // No line stands for the font's name, because it is not set. The eleven values and the two
    // section lines make 13 lines.
    EXPECT_EQ(lines, section(kFont, {std::string("101\t:") + kDefaultStyle, "102\t:0", "103\t:-1",
                                     "104\t:line.fnt", "105\t:0.2", "110\t:1", "111\t:1",
                                     "112\t:0.0001", "113\t:0.01", "114\t:0.1", "115\t:16"}));
}

TEST_F(TextSections, FontFileOnlyFromInitOrTheFile) {
    // The defaults alone have no font file, written as an empty quoted word...
    setup_font_t plain{};
    setup_font_defaults(&plain);
    EXPECT_EQ(plain.font_file, nullptr);
    const Lines lines = file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_font_write(f, &plain)); });
    // An unset font file still gets its line, in contrast to the unset name. Keys 101 to 103 come
    // before it, so it is at index 4.
    EXPECT_EQ(lines[4], "104\t:\"\"");
    // ... but a section read without key 104 has "line.fnt".
    setup_font_t read{};
    // The record was only zeroed and the file has no key 104, so line.fnt has to come from the
    // read function, which starts from the init values and not from the bare defaults.
    read_font({"102\t:3"}, &read);
    EXPECT_STREQ(read.font_file, "line.fnt");
    EXPECT_EQ(read.value_102, 3);
    // The record already owns line.fnt from the read before, so this one has to replace that text
    // as well as store the quoted name with its blank.
    read_font({"104\t:\"my font.fnt\""}, &read);
    EXPECT_STREQ(read.font_file, "my font.fnt");
    setup_font_release(&read);
}

TEST_F(TextSections, FontReadsBackWhole) {
    font_.name = str_dup("Sans Mono");
    font_.text.height = 3.0;
    // A width of 0.0 is a real value and must come back as 0.0, not as the default of 1.27.
    font_.text.width = 0.0;
    EXPECT_EQ(0, etext_set_name(&font_.text, "style a"));
    font_.value_103 = 4;
    font_.value_105 = 0.5;
    font_.value_115 = 8;
    const Lines written =
        file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_font_write(f, &font_)); });
    // One line more than the 13 of the initial section, as the name is now set.
    ASSERT_EQ(written.size(), 14u);
    EXPECT_EQ(written[1].find(' '), std::string::npos); // the encoded name is one word

    setup_font_t read{};
    for (int pass = 0; pass < 2; ++pass) // the second read lets go of the first's texts
        ASSERT_EQ(file_.read(kFont, [&](setf_t* f) { return setup_font_read(f, &read); }), ST_OK);
    EXPECT_STREQ(read.name, "Sans Mono");
    EXPECT_DOUBLE_EQ(read.text.height, 3.0);
    EXPECT_DOUBLE_EQ(read.text.width, 0.0);
    EXPECT_STREQ(read.text.name, "style a");
    EXPECT_EQ(read.value_103, 4);
    EXPECT_EQ(setup_font_equal(&read, &font_), 1);
    // setup_font_equal() does not look at the text element or keys 102 and 103, so the comparison
    // of the full text is what covers them.
    EXPECT_EQ(file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_font_write(f, &read)); }), written);
    setup_font_release(&read);
}

TEST_F(TextSections, FontNamesOfThirtyTwoCharactersAreLeftUnset) {
    setup_font_t read{};
    // The two lengths lie on either side of the limit: 31 characters come back, 32 do not.
    for (const std::string& name : {std::string(31, 'a'), std::string(32, 'b')}) {
        font_.name = str_dup(name.c_str());
        file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_font_write(f, &font_)); });
        // Frees the name before the next turn of the loop stores another in the same field.
        // TearDown releases font_ once more, so a second release has to be harmless.
        setup_font_release(&font_);
        ASSERT_EQ(file_.read(kFont, [&](setf_t* f) { return setup_font_read(f, &read); }), ST_OK);
        if (name.size() < 32)
            EXPECT_STREQ(read.name, name.c_str());
        else
            EXPECT_EQ(read.name, nullptr);
    }
    setup_font_release(&read);
}

TEST_F(TextSections, FontEquality) {
    setup_font_t other{};
    setup_font_assign(font_, &other);
    EXPECT_EQ(setup_font_equal(&font_, &other), 1);
    other.text.height = 9.0; // the text element and keys 102, 103 are not compared
    other.value_102 = 5;
    // Numbers are compared with a tolerance: a difference of 5e-7 still counts as equal, one of
    // 1e-3 does not.
    other.value_112 += 5e-7;
    EXPECT_EQ(setup_font_equal(&font_, &other), 1);
    other.value_112 += 1e-3;
    EXPECT_EQ(setup_font_equal(&font_, &other), 0);
    // Puts the number back, so that the font file is the only difference left for the next check.
    other.value_112 = font_.value_112;
    // The record owns the text, so it is freed before the pointer is cleared. Without the null,
    // the release at the end would free it again.
    mem_release(other.font_file);
    other.font_file = nullptr;
    EXPECT_EQ(setup_font_equal(&font_, &other), 0);
    EXPECT_EQ(setup_font_equal(&font_, nullptr), 0);
    setup_font_release(&other);
}

TEST_F(TextSections, DamagedFontLinesReadWithoutHarm) {
    setup_font_t read{};
    read_font(
        {"101\t:inf,nan,1e999,-inf,nan,x,y,!!", "105\t:nan", "115\t:99999999999", "999\t:stray"},
        &read);
    // In the style text a number that is not finite keeps the initial value, here 2.54 and 1.27.
    // This differs from a plain number such as key 105, where nan gives 0.0 and not the initial
    // 0.2.
    EXPECT_DOUBLE_EQ(read.text.height, 2.54);
    EXPECT_DOUBLE_EQ(read.text.width, 1.27);
    EXPECT_DOUBLE_EQ(read.text.pitch, 0.0);
    EXPECT_DOUBLE_EQ(read.text.angle, 0.0);
    EXPECT_DOUBLE_EQ(read.value_105, 0.0);
    EXPECT_STREQ(read.font_file, "line.fnt");
    setup_font_release(&read);
}

// Covers text and read-back together. The read record is only zeroed first, and no release
// follows, as no text is set in it.
TEST_F(TextSections, MarkTextAndReadBack) {
    EXPECT_EQ(file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_mark_write(f, &mark_)); }),
              section(kMark, {std::string("100\t:") + kDefaultStyle, "110\t:0", "120\t:0",
                              "130\t:0", "140\t:8"}));
    mark_.text.height = 1.5;
    mark_.value_110 = 2;
    // A negative number is used to show that the sign survives the file.
    mark_.value_140 = -1;
    const Lines written =
        file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_mark_write(f, &mark_)); });
    setup_mark_t read{};
    ASSERT_EQ(file_.read(kMark, [&](setf_t* f) { return setup_mark_read(f, &read); }), ST_OK);
    EXPECT_DOUBLE_EQ(read.text.height, 1.5);
    EXPECT_EQ(read.value_110, 2);
    EXPECT_EQ(read.value_140, -1);
    EXPECT_EQ(file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_mark_write(f, &read)); }), written);
}

TEST_F(TextSections, InitialLayerTablesText) {
    EXPECT_EQ(0, setup_layers_init(&layers_));
    const Lines lines =
        file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_layers_write(f, &layers_)); });
    // The two tables have different sizes, 16 entries by position and 11 by kind, and the
    // positions are written first. That puts them at indexes 1 to 16 and the kinds at 17 to 27.
    EXPECT_EQ(count_key(lines, "100"), 16u);
    EXPECT_EQ(count_key(lines, "110"), 11u);
    // The line holds the entry's id, a blank and the three colours. Position ids start at 0 and
    // kind ids at 1000.
    EXPECT_EQ(lines[1], "100\t:0 2,2,2");
    EXPECT_EQ(lines[16], "100\t:15 17,17,17");
    EXPECT_EQ(lines[17], "110\t:1000 2,2,2");
    EXPECT_EQ(lines[27], "110\t:1010 19,19,19");
    // The empty tables of the defaults write the two section lines only.
    setup_layers_defaults(&layers_);
    EXPECT_EQ(file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_layers_write(f, &layers_)); }),
              section(kLayers, {}));
}

TEST_F(TextSections, LayerTablesReadBackAndKeepTheirRoom) {
    Lines values;
    // Writes 20 entries for a table with room for 16, with colour i + 1 so that each entry can be
    // told apart.
    for (int i = 0; i < 20; ++i)
        values.push_back("100\t:" + std::to_string(i) + " " + std::to_string(i + 1) + ",1,1");
    // One good line with a short colour word, one with an unreadable id, one without colours and
    // one with an unknown key. The first three make entries and the last makes none, hence the
    // count of 3.
    values.insert(values.end(), {"110\t:1005 8", "110\t:x 4,5,6", "110\t:1006", "120\t:1 1,1,1"});
    read_layers(values);
    ASSERT_EQ(layers_.position_count, 16);
    EXPECT_EQ(layers_.position[15].id, 15);
    // Entry 15 holds 16, its own colour, so the first 16 lines were kept and the four beyond the
    // room were dropped without overwriting anything.
    EXPECT_EQ(layers_.position[15].colours.index[0], 16);
    ASSERT_EQ(layers_.kind_count, 3);
    // A colour word with one item gives 0 for the others; a missing word keeps (3, 3, 3).
    const colour3_t expected[] = {{{8, 0, 0}}, {{4, 5, 6}}, {{3, 3, 3}}};
    // The unreadable id x becomes 0, but its entry stays with its colours.
    const int32_t ids[] = {1005, 0, 1006};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layers_.kind[i].id, ids[i]) << i;
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(layers_.kind[i].colours.index[c], expected[i].index[c]) << i;
    }
    // A later read starts from empty tables.
    read_layers({"110\t:1000 1,2,3"});
    EXPECT_EQ(layers_.position_count, 0);
    EXPECT_EQ(layers_.kind_count, 1);
}

class EngineTextSections : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, engine_init()); }
    // The layer tables are emptied by hand because engine_init() leaves them as they are. Without
    // this, the next test would find colours where it expects empty tables.
    void TearDown() override {
        setup_layers_defaults(setup_layers());
        ASSERT_EQ(0, engine_init());
    }
};

TEST_F(EngineTextSections, ColourByPosition) {
    EXPECT_EQ(layer_colour_by_position(1), nullptr); // the set-up leaves the tables empty
    EXPECT_EQ(0, setup_layers_init_cur());
    // Layer numbers count from 1 while positions count from 0, so layer 1 takes position 0 with
    // colour 2. Past the table it starts again: 17 gives the colour of layer 1. Zero and negative
    // numbers give the last entry, colour 17.
    const struct {
        int32_t number;
        int32_t colour;
    } cases[] = {{1, 2}, {2, 3}, {16, 17}, {17, 2}, {0, 17}, {-1, 17}, {-17, 17}};
    for (const auto& c : cases) {
        const colour3_t* colours = layer_colour_by_position(c.number);
        // Stops the test on a missing entry. colour3_first() would turn a null into -1, which
        // would look like a wrong colour.
        ASSERT_NE(colours, nullptr) << c.number;
        EXPECT_EQ(colour3_first(colours), c.colour) << c.number;
    }
}

TEST_F(EngineTextSections, ColourByKind) {
    EXPECT_EQ(layer_colour_by_kind(1000), nullptr);
    EXPECT_EQ(0, setup_layers_init_cur());
    EXPECT_EQ(colour3_first(layer_colour_by_kind(1007)), 9);
    // The kinds end at 1010. An unknown kind gives null and does not wrap round as a layer number
    // does.
    EXPECT_EQ(layer_colour_by_kind(1011), nullptr);
    // Of two entries for one kind the last wins.
    setup_layers_t* layers = setup_layers();
    // Adds an entry behind the existing ones and raises the count in the same step, since the
    // look-up should see only counted entries.
    layer_colour_entry_set(&layers->kind[layers->kind_count++], 1007, 40, 41, 42);
    EXPECT_EQ(colour3_first(layer_colour_by_kind(1007)), 40);
}

TEST_F(EngineTextSections, SetUpKeepsTheColourTablesAndResetsFontAndMark) {
    EXPECT_EQ(0, setup_layers_init_cur());
    setup_font()->name = str_dup("held");
    setup_mark()->value_120 = 6;
    ASSERT_EQ(0, engine_init());
    EXPECT_EQ(setup_layers()->position_count, 16);
    EXPECT_EQ(setup_font()->name, nullptr);
    // The set-up applies the defaults, not the init values, so the current font has no font file,
    // whereas a record from setup_init_all() has line.fnt.
    EXPECT_EQ(setup_font()->font_file, nullptr);
    EXPECT_DOUBLE_EQ(setup_font()->text.height, 2.54);
    EXPECT_EQ(setup_mark_key120(), 0);
    EXPECT_EQ(setup_mark()->value_140, 8);
}

TEST_F(EngineTextSections, WholeRecordAndSnapshot) {
    setup_t root{};
    setup_init_all(&root);
    EXPECT_STREQ(root.font.font_file, "line.fnt");
    EXPECT_EQ(root.layers.position_count, 0); // never part of the whole-record operations
    root.font.name = str_dup("Mono");
    root.mark.value_110 = 3;
    // Fills the layer tables of the source on purpose. The copy's count of 0 below then shows that
    // assign leaves them out, which two empty tables could not show.
    EXPECT_EQ(0, setup_layers_init(&root.layers));

    setup_t copy{};
    setup_assign_all(root, &copy);
    EXPECT_STREQ(copy.font.name, "Mono");
    // Separate blocks are needed because both records are released.
    EXPECT_NE(copy.font.name, root.font.name);
    EXPECT_STREQ(copy.font.font_file, "line.fnt");
    EXPECT_EQ(copy.mark.value_110, 3);
    EXPECT_EQ(copy.layers.position_count, 0);
    setup_release_all(&root);
    setup_release_all(&copy);

    setup_font()->name = str_dup("before");
    setup_mark()->value_110 = 5;
    setup_snapshot();
    setup_reset_all_cur();
    // A new name is set after the reset, so the restore has to replace a text and not just fill an
    // empty field.
    setup_font()->name = str_dup("after");
    setup_restore();
    EXPECT_STREQ(setup_font()->name, "before");
    EXPECT_EQ(setup_mark_key110(), 5);
}

TEST(Colour3, TextAndParse) {
    colour3_t c{};
    colour3_init(&c);
    EXPECT_STREQ(colour3_text(&c), "3,3,3");
    // An empty item between two commas reads as 0 and does not move the 9 forward.
    colour3_parse("7,,9", &c);
    EXPECT_STREQ(colour3_text(&c), "7,0,9");
    // The record still holds 7,0,9. Items missing at the end become 0 and do not keep their old
    // values.
    colour3_parse("5", &c);
    EXPECT_STREQ(colour3_text(&c), "5,0,0");
    colour3_fill(&c, -2);
    EXPECT_STREQ(colour3_text(&c), "-2,-2,-2");
    // A null colour gives -1, so callers may pass on the result of a failed look-up without
    // testing it first.
    EXPECT_EQ(colour3_first(nullptr), -1);
}

} // namespace
