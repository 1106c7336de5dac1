/*
 * Pins down the text format that stored items share: numbers, points, heads, string blocks and
 * whole text elements. Tests write a value, compare the exact characters and read them back, or
 * feed the readers short and overlong text. A reader returns a pointer to the first character it
 * did not take, so calls can be chained along one line, and null stands for failure. Strings and
 * point lists handed out by the readers are released by the test with mem_release.
 */
#include "engine/items/item_text.h"

#include "engine/base/memory.h"
#include "engine/base/text_buffer.h"
#include "engine/element/etext.h"
#include "engine/items/gitem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A text buffer released at the end of the test.
class TextBuffer {
public:
    TextBuffer() { EXPECT_EQ(tbuf_init(&buffer_), 0); }
    ~TextBuffer() { EXPECT_EQ(tbuf_free_text(&buffer_), 0); }
    tbuf_t* get() { return &buffer_; }
    std::string text() const { return tbuf_text(&buffer_) ? tbuf_text(&buffer_) : ""; }

private:
    tbuf_t buffer_{};
};

std::string fixed_text(int32_t v) {
    char out[GTXT_NUMBER_SIZE];
    gtxt_fixed(v, out);
    return out;
}

std::string real_text(double v) {
    char out[GTXT_NUMBER_SIZE];
    gtxt_real(v, out);
    return out;
}

// Fixed values count millionths: 1500000 is 1.5 and 1 is .000001. A zero before the point is
// dropped, but the point stays on whole numbers, so 2000000 is "2."; only zero itself has none.
// INT32_MIN is a case of its own because its magnitude does not fit an int32_t, so the sign cannot
// be taken off in 32 bits.
TEST(ItemTextNumbers, FixedValuesDropZerosButKeepThePoint) {
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {{0, "0"},
                 {1500000, "1.5"},
                 {2000000, "2."},
                 {500000, ".5"},
                 {-500000, "-.5"},
                 {-2000000, "-2."},
                 {1, ".000001"},
                 {-1234567, "-1.234567"},
                 {INT32_MAX, "2147.483647"},
                 {INT32_MIN, "-2147.483648"}};
    for (const auto& c : cases) {
        EXPECT_EQ(fixed_text(c.value), c.text) << c.value;
        int32_t back = 7;
        const char* end = gtxt_read_fixed(c.text, &back);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(*end, '\0');
        EXPECT_EQ(back, c.value) << c.text;
    }
}

// Unlike fixed values, reals keep the zero before the point: 0.1 stays "0.1". A magnitude of 1e-11
// comes out as plain "0", without a sign for the negative one, while 1e-9 is still written out.
TEST(ItemTextNumbers, RealValuesTrimmedToTheirPoint) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{1e-11, "0"},         {-1e-11, "0"}, {0.1, "0.1"},
                 {-2.5, "-2.5"},       {2.0, "2."},   {123456.123456789, "123456.123456789"},
                 {1e-9, "0.000000001"}};
    for (const auto& c : cases)
        EXPECT_EQ(real_text(c.value), c.text) << c.value;
}

TEST(ItemTextNumbers, ExtremeRealsFitTheNumberRoom) {
    // The largest finite double has 309 digits before the point, so a number buffer must hold well
    // over 300 characters. A size below GTXT_NUMBER_SIZE leaves room for the terminator.
    const std::string huge = real_text(-1.7976931348623157e308);
    EXPECT_LT(huge.size(), static_cast<size_t>(GTXT_NUMBER_SIZE));
    double back = 0;
    // The whole number reads back, and the next field starts after it.
    const std::string text = huge + " 2.5";
    const char* at = gtxt_read_real(text.c_str(), &back);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(back, -1.7976931348623157e308);
    EXPECT_EQ(gtxt_read_real(at, &back), text.c_str() + text.size());
    EXPECT_EQ(back, 2.5);
}

TEST(ItemTextNumbers, ReadersStopAtCommasLettersAndBlanks) {
    int32_t v = 0;
    const char* text = "  12,5";
    const char* at = gtxt_read_int(text, &v);
    EXPECT_EQ(v, 12);
    EXPECT_EQ(at, text + 4);

    double r = 0;
    text = "1.5e2D3";
    at = gtxt_read_real(text, &r);
    EXPECT_DOUBLE_EQ(r, 150.0);
    EXPECT_EQ(*at, 'D');
}

// At the end of the text the integer reader gives null, while the real and fixed readers give the
// end pointer and leave the value as it was. A loop over reals therefore cannot wait for null to
// stop.
TEST(ItemTextNumbers, EndOfTextFailsIntegersButKeepsReals) {
    int32_t i = 5;
    EXPECT_EQ(gtxt_read_int("   ", &i), nullptr);
    EXPECT_EQ(i, 5);

    const char* blanks = "  ";
    double r = 4.5;
    EXPECT_EQ(gtxt_read_real(blanks, &r), blanks + 2);
    EXPECT_EQ(r, 4.5);
    int32_t f = 9;
    EXPECT_EQ(gtxt_read_fixed(blanks, &f), blanks + 2);
    EXPECT_EQ(f, 9);
}

TEST(ItemTextNumbers, OutOfRangeValuesSaturate) {
    int32_t v = 0;
    gtxt_read_fixed("99999999", &v);
    EXPECT_EQ(v, INT32_MAX);
    gtxt_read_fixed("-99999999", &v);
    EXPECT_EQ(v, INT32_MIN);
    gtxt_read_int("123456789012345", &v);
    EXPECT_EQ(v, INT32_MAX);
    gtxt_read_fixed("nan", &v);
    EXPECT_EQ(v, 0);
}

TEST(ItemTextNumbers, FixedValuesRoundHalfAwayFromZero) {
    int32_t v = 0;
    // Scaled to millionths this is 0.5, which goes to 1; its negative goes to -1, and 0.4 goes to
    // 0.
    gtxt_read_fixed("0.0000005", &v);
    EXPECT_EQ(v, 1);
    gtxt_read_fixed("-0.0000005", &v);
    EXPECT_EQ(v, -1);
    gtxt_read_fixed("0.0000004", &v);
    EXPECT_EQ(v, 0);
}

// A coordinate equal to that of the previous point is left out, but the comma stays, so the reader
// can tell x from y. With no previous point both are written.
TEST(ItemTextPoints, RepeatedCoordinatesAreLeftOut) {
    const ipt_t a{1000000, 2000000};
    const ipt_t b{1000000, 3000000};
    const ipt_t c{4000000, 3000000};
    char out[GTXT_POINT_SIZE];
    gtxt_ipoint(&a, nullptr, out);
    EXPECT_STREQ(out, "1.,2.");
    gtxt_ipoint(&b, &a, out);
    EXPECT_STREQ(out, ",3.");
    gtxt_ipoint(&c, &b, out);
    EXPECT_STREQ(out, "4.,");
    gtxt_ipoint(&c, &c, out);
    EXPECT_STREQ(out, ",");

    const pt_t r{0.5, -1.25};
    // The x values differ by 1e-12 and still count as repeated; such a difference would not show
    // in the written text either.
    const pt_t s{0.5 + 1e-12, 2.0};
    gtxt_rpoint(&s, &r, out);
    EXPECT_STREQ(out, ",2.");
}

TEST(ItemTextPoints, LeftOutCoordinatesReadFromThePreviousPoint) {
    const ipt_t prev{1000000, 2000000};
    const struct {
        const char* text;
        ipt_t expected;
        // Characters taken from the text. In ", 7." the blank after the comma means that y was
        // left out, so one character is taken and 7. stays for the next read; in "  -.5,.25 9" it
        // is 2 + 3 + 1 + 3 = 9.
        size_t consumed;
    } cases[] = {{",3.", {1000000, 3000000}, 3},
                 {"4.,", {4000000, 2000000}, 3},
                 {",", {1000000, 2000000}, 1},
                 {", 7.", {1000000, 2000000}, 1},
                 {"  -.5,.25 9", {-500000, 250000}, 9}};
    for (const auto& c : cases) {
        ipt_t p{};
        const char* end = gtxt_read_ipoint(c.text, &prev, &p);
        ASSERT_NE(end, nullptr) << c.text;
        EXPECT_EQ(p.x, c.expected.x) << c.text;
        EXPECT_EQ(p.y, c.expected.y) << c.text;
        EXPECT_EQ(static_cast<size_t>(end - c.text), c.consumed) << c.text;
    }
}

TEST(ItemTextPoints, TextEndingAfterXFailsOnlyTheIntegerForm) {
    // Without a comma the point is incomplete: the integer form gives null, while the real form
    // returns the end of the text with the x it found.
    ipt_t ip{};
    EXPECT_EQ(gtxt_read_ipoint("1.5", nullptr, &ip), nullptr);
    EXPECT_EQ(gtxt_read_ipoint("", nullptr, &ip), nullptr);

    const char* text = "1.5";
    pt_t rp{};
    EXPECT_EQ(gtxt_read_rpoint(text, nullptr, &rp), text + 3);
    EXPECT_DOUBLE_EQ(rp.x, 1.5);
    EXPECT_DOUBLE_EQ(rp.y, 0.0);
}

TEST(ItemTextPoints, ListsRoundTripThroughLongTexts) {
    std::vector<ipt_t> pts;
    for (int32_t i = 0; i < 500; ++i)
        pts.push_back({i * 1234567 - 300000000, (i % 7) * 1000000});
    TextBuffer out;
    ASSERT_EQ(gtxt_ipoints(pts.data(), static_cast<int32_t>(pts.size()), out.get()), 0);
    EXPECT_GT(out.text().size(), 1024u);

    // The 1000 is an upper bound above the 500 points in the text; the reader allocates the points
    // and lowers count to the number found.
    iparray_t back{0, 1000, nullptr};
    const std::string text = out.text();
    const char* end = gtxt_read_ipoints(text.c_str(), &back);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(*end, '\0');
    ASSERT_EQ(back.count, 500);
    for (int32_t i = 0; i < 500; ++i) {
        EXPECT_EQ(back.pts[i].x, pts[i].x);
        EXPECT_EQ(back.pts[i].y, pts[i].y);
    }
    mem_release(back.pts);
}

TEST(ItemTextPoints, CountsBeyondThePointsPresentReadWhatIsThere) {
    // Two billion points of eight bytes would need 16 GB, so the announced count serves as a limit
    // and not as a size to fill. The text holds (1, 2), (1, 3) and (4, 3).
    iparray_t ints{0, 2000000000, nullptr};
    gtxt_read_ipoints("1.,2. ,3. 4.,", &ints);
    ASSERT_EQ(ints.count, 3);
    EXPECT_EQ(ints.pts[2].x, 4000000);
    EXPECT_EQ(ints.pts[2].y, 3000000);
    mem_release(ints.pts);

    // The real form does not fail at the end of the text; the list still stops there.
    parray_t reals{0, 2000000000, nullptr};
    gtxt_read_rpoints("1.,2. ,3.   ", &reals);
    EXPECT_EQ(reals.count, 2);
    mem_release(reals.pts);

    parray_t none{0, 5, nullptr};
    gtxt_read_rpoints("", &none);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.pts, nullptr);
}

// The flags above the low nine bits follow the kind in hexadecimal: 0x100209 has kind 9 and
// 0x100200 >> 9 = 0x801, giving "9,801=". Without such flags the comma is missing too. The 0x100
// bit of 0x102 is not written among them; the ':' separator makes the reader set real to 1.
TEST(ItemTextHead, CodeFlagsFollowTheKind) {
    const struct {
        uint32_t code;
        char separator;
        const char* head;
    } cases[] = {
        {0x201, '=', "1,1="}, {0x102, ':', "2:"}, {0x100209, '=', "9,801="}, {0x2, '=', "2="}};
    for (const auto& c : cases) {
        gitem_t item{};
        item.code = c.code;
        TextBuffer out;
        EXPECT_EQ(0, gtxt_head(static_cast<int32_t>(gitem_kind(c.code)), c.separator, &item, "",
                               out.get()));
        EXPECT_EQ(out.text(), c.head);

        int32_t kind = -1;
        uint32_t flags = 0;
        int32_t real = -1;
        const char* body = gtxt_read_head(c.head, &kind, &flags, &real);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(*body, '\0');
        EXPECT_EQ(kind, static_cast<int32_t>(gitem_kind(c.code)));
        EXPECT_EQ(flags, c.code & ~0x1FFu);
        EXPECT_EQ(real, c.separator == ':' ? 1 : 0);
    }
}

TEST(ItemTextHead, OverlongFieldsAndMissingSeparatorsDoNotRead) {
    int32_t kind = 0;
    uint32_t flags = 0;
    int32_t real = 0;
    // The kind may take 7 characters and the flags 28; one more in either makes the read fail.
    EXPECT_NE(gtxt_read_head("1234567=", &kind, &flags, &real), nullptr);
    EXPECT_EQ(gtxt_read_head("12345678=", &kind, &flags, &real), nullptr);
    EXPECT_NE(gtxt_read_head("1,1234567890123456789012345678=", &kind, &flags, &real), nullptr);
    EXPECT_EQ(gtxt_read_head("1,12345678901234567890123456789=", &kind, &flags, &real), nullptr);
    EXPECT_EQ(gtxt_read_head("1 1.,2.", &kind, &flags, &real), nullptr);
    EXPECT_EQ(gtxt_read_head(nullptr, &kind, &flags, &real), nullptr);
}

class ItemTextStrings : public ::testing::Test {
protected:
    ~ItemTextStrings() override {
        for (char* s : {name_, text_, font_})
            mem_release(s);
    }
    // Puts new strings over the three pointers without releasing the old ones, so a test that
    // reads again has to release them first.
    void read3(const std::string& block) {
        gtxt_read_strings3(block.c_str(), &name_, &text_, &font_);
    }
    static std::string str(const char* s) { return s ? s : "(null)"; }

    TextBuffer out_;
    char* name_ = nullptr;
    char* text_ = nullptr;
    char* font_ = nullptr;
};

TEST_F(ItemTextStrings, PlainStringsStandAsTheyAre) {
    EXPECT_EQ(0, gtxt_strings3(out_.get(), "pad", "Hello world", nullptr));
    // A missing string is written as an empty one and reads back as null.
    EXPECT_EQ(out_.text(), " $0\"pad\"Hello world\"\"");
    read3(out_.text());
    EXPECT_EQ(str(name_), "pad");
    EXPECT_EQ(str(text_), "Hello world");
    EXPECT_EQ(font_, nullptr);
}

TEST_F(ItemTextStrings, QuotesBackslashesAndControlCharactersAreEncoded) {
    // A line break written as it stands cut the item's line: the saved file did not read back.
    for (const char* tricky : {"say \"hi\"", "C:\\fonts", "\x83\x5C", "two\nlines", "\x84\n",
                               "cr\r", "bell\a"}) {
        // One string that needs encoding turns the whole block into the encoded form, marked $1,
        // so "t" and "f" are encoded with it. The byte pair 83 5C is among the cases because its
        // second byte is the code of a backslash.
        TextBuffer out;
        EXPECT_EQ(0, gtxt_strings3(out.get(), tricky, "t", "f"));
        const std::string text = out.text();
        EXPECT_EQ(text.rfind(" $1\"", 0), 0u) << tricky;
        EXPECT_EQ(std::count(text.begin(), text.end(), '"'), 4) << tricky;
        for (char* s : {name_, text_, font_})
            mem_release(s);
        read3(out.text());
        EXPECT_EQ(str(name_), tricky);
        EXPECT_EQ(str(text_), "t");
        EXPECT_EQ(str(font_), "f");
    }
}

TEST_F(ItemTextStrings, LongItemTextsAreEncoded) {
    // With 200 characters already on the line, a string of 39 is written plain and one of 40 is
    // encoded; both sides of the limit are checked.
    EXPECT_EQ(tbuf_add(out_.get(), std::string(200, 'x').c_str()), 0);
    EXPECT_EQ(0, gtxt_string1(out_.get(), std::string(39, 'a').c_str()));
    EXPECT_NE(out_.text().find(" $0\""), std::string::npos);

    TextBuffer longer;
    EXPECT_EQ(tbuf_add(longer.get(), std::string(200, 'x').c_str()), 0);
    EXPECT_EQ(0, gtxt_string1(longer.get(), std::string(40, 'a').c_str()));
    const std::string text = longer.text();
    ASSERT_NE(text.find(" $1\""), std::string::npos);
    char* back = nullptr;
    gtxt_read_string1(text.c_str(), &back);
    EXPECT_EQ(str(back), std::string(40, 'a'));
    mem_release(back);
}

TEST_F(ItemTextStrings, MissingOrTruncatedBlocksNeverOverrun) {
    // A non-null start value shows that the reader itself sets the pointer to null; this value
    // must never be released.
    char* s = reinterpret_cast<char*>(1);
    EXPECT_EQ(gtxt_read_string1("no block here", &s), nullptr);
    EXPECT_EQ(s, nullptr);
    // Once a '$' is found the reader returns a position, even if the strings after it are cut
    // short or cannot be decoded.
    for (const char* broken : {"$", "$0", "$0\"abc", "$1\"%%%", "$0\"\"\"\"\"\"\""}) {
        for (char* t : {name_, text_, font_})
            mem_release(t);
        name_ = text_ = font_ = nullptr;
        EXPECT_NE(gtxt_read_strings3(broken, &name_, &text_, &font_), nullptr) << broken;
    }
}

TEST_F(ItemTextStrings, NamesAreCutAtTheirLimit) {
    // 300 bytes encode to 400 characters. The 255 that are taken hold 63 whole groups of four, and
    // 63 x 3 = 189.
    const std::string name(300, 'n');
    EXPECT_EQ(0, gtxt_strings3(out_.get(), name.c_str(), "t", nullptr));
    read3(out_.text());
    // The encoded name is taken up to 255 characters of text, which decode to 189 bytes.
    EXPECT_EQ(str(name_), std::string(189, 'n'));
    EXPECT_EQ(str(text_), "t");
}

TEST(ItemTextNames, LongNamesAreCutWithoutSplittingCharacters) {
    char field[ETEXT_NAME_SIZE];
    gtxt_copy_name(std::string(40, 'a').c_str(), field);
    EXPECT_EQ(std::string(field), std::string(31, 'a'));

    // 30 single bytes and one two-byte character would need 32 bytes.
    const std::string mixed = std::string(30, 'a') + "\x82\xA0";
    // Cutting at 31 bytes would leave the first byte of the pair alone, so the whole character
    // goes and 30 remain.
    gtxt_copy_name(mixed.c_str(), field);
    EXPECT_EQ(std::string(field), std::string(30, 'a'));

    gtxt_copy_name(nullptr, field);
    EXPECT_STREQ(field, "");
}

class ItemTextElement : public ::testing::Test {
protected:
    ItemTextElement() {
        EXPECT_EQ(0, etext_init(&in_));
        EXPECT_EQ(0, etext_init(&back_));
    }
    ~ItemTextElement() override {
        etext_clear(&in_);
        etext_clear(&back_);
    }
    etext_t in_{};
    etext_t back_{};
};

TEST_F(ItemTextElement, BodyRoundTrips) {
    in_.pos = {10.5, -3.25};
    in_.width = 1.5;
    in_.height = 2.0;
    in_.pitch = 0.25;
    in_.line_gap = 0.75;
    in_.extra = 0.125;
    // Angles are held in radians and written in degrees: this quarter turn is stored as "90.".
    in_.angle = 3.141592653589793 / 2;
    in_.tag = 7;
    in_.flags = ETEXT_OUTLINE | ETEXT_MIRROR_X;
    EXPECT_EQ(0, etext_set_name(&in_, "label"));
    EXPECT_EQ(0, etext_set_text(&in_, "two\r\nlines"));
    etext_set_alt(&in_, "simplex");

    TextBuffer out;
    ASSERT_EQ(gtxt_etext(out.get(), &in_), 0);
    // The line break in the text makes the block encoded: written as it stands, it would cut the
    // line the item is stored on.
    EXPECT_EQ(out.text(), "10.5,-3.25 1.5 2. 0.25 0.75 0.125 90. 7 36  "
                          "$1\"bGFiZWw=_\"dHdvDQpsaW5lcw==_\"c2ltcGxleA==_\"");
    const std::string text = out.text();
    ASSERT_NE(gtxt_read_etext(text.c_str(), &back_), nullptr);
    EXPECT_EQ(etext_equal(&in_, &back_), 1);
    EXPECT_DOUBLE_EQ(back_.angle, in_.angle);
    EXPECT_STREQ(back_.alt_text, "simplex");
}

TEST_F(ItemTextElement, TruncatedBodiesFailWithoutCrashing) {
    const std::string full = "1.,2. 1.5 2. 0 0 0 45. 3 0  $0\"n\"t\"f\"";
    for (size_t n = 0; n < full.size(); ++n) {
        // A prefix may already have given back_ strings of its own, so it is cleared and set up
        // again for each round.
        etext_clear(&back_);
        EXPECT_EQ(0, etext_init(&back_));
        gtxt_read_etext(full.substr(0, n).c_str(), &back_);
    }
    etext_clear(&back_);
    EXPECT_EQ(0, etext_init(&back_));
    ASSERT_NE(gtxt_read_etext(full.c_str(), &back_), nullptr);
    EXPECT_NEAR(back_.angle, 3.141592653589793 / 4, 1e-15);
    EXPECT_EQ(back_.tag, 3);
}

} // namespace
