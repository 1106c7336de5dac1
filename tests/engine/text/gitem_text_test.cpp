/*
 * Reads drawing items from text and writes them back, for every kind in a table of canonical texts
 * and for dimensions. A text starts with the kind number and optional flags after a comma; then
 * "=" introduces integer coordinates and ":" real ones, followed by the body. The fixture holds
 * one item and one buffer, which its helpers reuse within a test. The same table serves three
 * times: for exact round trips, cut short at each length, and scrambled at random.
 */
#include "engine/text/gitem_text.h"

#include "engine/base/status.h"
#include "engine/base/text_buffer.h"
#include "engine/dimension/dim_item.h"
#include "engine/element/etext.h"
#include "engine/element/ielem_records.h"
#include "engine/element/ipath.h"
#include "engine/element/ivpath.h"
#include "engine/items/gitem.h"
#include "tests/engine/text/scrambled_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// An item and a text buffer released at the end of the test.
class GitemText : public ::testing::Test {
protected:
    GitemText() { EXPECT_EQ(tbuf_init(&out_), ST_OK); }
    ~GitemText() override {
        gitem_clear(&item_);
        EXPECT_EQ(tbuf_free_text(&out_), ST_OK);
    }
    // Expects ST_OK, which unreadable texts also give; a test that expects another status has to
    // call gitem_from_text itself.
    void read(const std::string& text) {
        gitem_clear(&item_);
        EXPECT_EQ(gitem_from_text(text.c_str(), &item_), ST_OK) << text;
    }
    // The buffer needs no reset here, because gitem_to_text starts from an empty one.
    std::string write() {
        EXPECT_EQ(gitem_to_text(&item_, &out_), ST_OK);
        return tbuf_text(&out_) ? tbuf_text(&out_) : "";
    }
    // The cast is unchecked, so T has to match both the kind and the form of the item: iline_t
    // after "2=", for example, but rect_t after "5:".
    template <typename T> const T& data() const { return *static_cast<const T*>(item_.data); }

    gitem_t item_{};
    tbuf_t out_{};
};

// Texts as the writer gives them, which read back into items that write the same text.
const char* const CANONICAL[] = {
    "1=1.5,-2.",
    "2=1.,2. ,3.",
    "3=1.,0 0,1. ,0 1",
    "4=1.,2. .5 2",
    "5=1.,2. 3. 4. 30. 1",
    "6=1.,2. 1.27 2.54 .1 .2 0 90. 7 32 $0\"name\"text\"font\"",
    "7=3 1 $1.,2. ,3. -.5,",
    "8=4 $U0,0D1.,0A1.,1.I2.,1.",
    "9=4 6 $U0,0D1.,0V1.H0",
    "100=0,.25 3 1 $1.,2. ,3. -.5, $0\"\"first\"second\"",
    "101:12.5,-0.25 $0\"TP1\"",
    "1:1.5,-2.",
    "2:1.,2. ,3.",
    "3:1.,0 0,1. ,0 -1",
    "4:1.,2. 0.5 2",
    "5:1.,2. 3. 4. 30. 1",
    "6:1.,2. 1.27 2.54 0.1 0.2 0 90. 7 32 $0\"name\"text\"font\"",
    "7:3 1 $1.,2. ,3. -0.5,",
    "8:4 $U0,0D1.,0B1.,1.J2.,1.",
    "1,1=1.,2.",
    "2,801:0,0 1.,1.",
};

TEST_F(GitemText, EveryKindRoundTripsInBothForms) {
    for (const char* text : CANONICAL) {
        read(text);
        EXPECT_NE(item_.data, nullptr) << text;
        EXPECT_EQ(write(), text);
    }
}

TEST_F(GitemText, LineWithASharedXReadsInUnits) {
    // The second point has nothing before its comma and takes the x of the first, giving (1, 2) to
    // (1, 3).
    read("2=1.,2. ,3.");
    ASSERT_EQ(item_.code, GI_LINE);
    const auto& line = data<iline_t>();
    EXPECT_EQ(line.start.x, 1000000);
    EXPECT_EQ(line.start.y, 2000000);
    EXPECT_EQ(line.end.x, 1000000);
    EXPECT_EQ(line.end.y, 3000000);
}

TEST_F(GitemText, HeadFlagsAndFormComeBack) {
    read("1,1=1.,2.");
    // The flag field lies above the kind: flag 1 becomes bit 0x200 over kind 1.
    EXPECT_EQ(item_.code, 0x201u);
    read("2,801:0,0 1.,1.");
    EXPECT_EQ(item_.code, GI_LINE | GITEM_REAL | GITEM_REGION | GITEM_NAMED);
    // The named flag comes back from the head alone, so it can be set while there is no name.
    EXPECT_EQ(item_.name, nullptr);
}

TEST_F(GitemText, ArcsAreRebuiltFromEndsAndCentre) {
    // The text gives start (1, 0), end (0, 1), centre (0, 0) and the direction. Radius, angles and
    // middle point are worked out from these; the middle lies at 45 degrees, where both
    // coordinates are 0.707107.
    read("3=1.,0 0,1. ,0 1");
    const auto& a = data<iarc_t>();
    EXPECT_EQ(a.radius, 1000000);
    EXPECT_EQ(a.dir, 1);
    EXPECT_EQ(a.mid.x, 707107);
    EXPECT_EQ(a.mid.y, 707107);
    EXPECT_NEAR(a.end_angle, 3.141592653589793 / 2, 1e-12);
}

// Integer arcs whose circle reaches past the integer range cannot hold their middle point:
// they read as bad arcs (radius -1) with their ends and centre as written.
TEST_F(GitemText, ArcsBeyondTheIntegerRangeReadAsBadArcs) {
    // In the second text start and centre lie 4000 units apart, which is 4000000000 in millionths
    // against a largest value of 2147483647.
    for (const char* text :
         {"3=2147.,0 , -1000.,0 1", "3=2000.,0 , -2000.,0 -1", "3=99999999,0 -99999999, 0,0 1"}) {
        read(text);
        const auto& a = data<iarc_t>();
        EXPECT_EQ(a.radius, -1) << text;
        EXPECT_EQ(a.mid.x, a.start.x) << text;
    }
    // The item still holds the last text of the loop. Its 99999999 units are far outside the range
    // in millionths, so the ends are held at the integer limits.
    const auto& a = data<iarc_t>();
    EXPECT_EQ(a.start.x, INT32_MAX);
    EXPECT_EQ(a.end.x, INT32_MIN);
}

TEST_F(GitemText, AnglesAreDegreesInTheText) {
    read("5:1.,2. 3. 4. 30. 1");
    const auto& r = data<rect_t>();
    EXPECT_NEAR(r.angle, 3.141592653589793 / 6, 1e-15);
    EXPECT_DOUBLE_EQ(r.width, 3.0);
    EXPECT_DOUBLE_EQ(r.height, 4.0);
    EXPECT_EQ(r.code, 1);
}

TEST_F(GitemText, PointArraysKeepThePointsPresent) {
    // The head promises ten points but two are there, and the count follows the points. The second
    // one leaves out its y and repeats the 2 of the first.
    read("7=10 1 $1.,2. 3.,");
    const auto& a = data<iparray_t>();
    ASSERT_EQ(a.count, 2);
    EXPECT_EQ(a.pts[1].x, 3000000);
    EXPECT_EQ(a.pts[1].y, 2000000);
    // An array without points is still stored as an item, unlike a compact path without records.
    read("7:5 0 $");
    EXPECT_EQ(data<parray_t>().count, 0);
    EXPECT_EQ(data<parray_t>().pts, nullptr);
}

TEST_F(GitemText, PathsStopAtAnUnknownLetter) {
    read("8=9 $U0,0D1.,0X2.,2.D3.,3.");
    int32_t vertices = 0;
    for (const ivnode_t* v = data<ivpath_t>().head; v; v = v->next)
        ++vertices;
    // U and D give one vertex each; the X ends the path, so the D behind it is lost although the
    // head promised nine.
    EXPECT_EQ(vertices, 2);
}

TEST_F(GitemText, DimensionsGoThroughTheirOwnText) {
    dim_t dim;
    EXPECT_EQ(0, dim_set({0, 0}, {10, 0}, {5, 3}, 3, nullptr, nullptr, &dim));
    // This copies only the item structure, so its data still belongs to dim.
    item_ = *dim_static_item(&dim);
    const std::string text = write();
    // Without this reset the clearing inside read would release data that dim owns.
    item_ = gitem_t{}; // the static item stays with its owner
    ASSERT_EQ(text.rfind("102:3 ", 0), 0u) << text;
    read(text);
    ASSERT_EQ(gitem_kind(item_.code), GI_DIM);
    EXPECT_EQ(dim_equal(&data<dim_t>(), &dim), 1);
    EXPECT_EQ(write(), text);
    dim_release(&dim);

    gitem_clear(&item_);
    // A dimension body that cannot be read is reported, whereas the other unreadable texts tried
    // here give ST_OK and an empty item.
    EXPECT_EQ(gitem_from_text("102:x", &item_), ST_BAD_ARG);
    EXPECT_EQ(item_.data, nullptr);
}

TEST_F(GitemText, TextNamesWithQuotesAreEncoded) {
    read("6:0,0 1.27 2.54 0 0 0 0 0 0 $0\"n\"t\"f\"");
    auto& t = *static_cast<etext_t*>(item_.data);
    EXPECT_EQ(0, etext_set_name(&t, "say \"hi\""));
    const std::string text = write();
    // Quotes separate the three strings in the $0 form, so a name that contains them forces the
    // encoded $1 form for the strings.
    EXPECT_NE(text.find(" $1\""), std::string::npos) << text;
    read(text);
    EXPECT_STREQ(data<etext_t>().name, "say \"hi\"");
    EXPECT_STREQ(data<etext_t>().text, "t");
    EXPECT_STREQ(data<etext_t>().alt_text, "f");
}

TEST_F(GitemText, LongTextsAreEncodedAndLongNamesCut) {
    const std::string body(250, 'x');
    // The name of 40 characters is cut to 31, the text of 250 is kept whole, and the empty third
    // string reads as null.
    read("6=0,0 1. 1. 0 0 0 0 0 0 $0\"" + std::string(40, 'n') + "\"" + body + "\"\"");
    const auto& t = data<itext_t>();
    EXPECT_EQ(std::string(t.name), std::string(31, 'n'));
    EXPECT_EQ(std::string(t.text), body);
    EXPECT_EQ(t.alt_text, nullptr);
    const std::string text = write();
    EXPECT_NE(text.find(" $1\""), std::string::npos);
    read(text);
    EXPECT_EQ(std::string(data<itext_t>().text), body);
}

TEST_F(GitemText, RealFormCompactPathsAreWrittenInTheIntegerForm) {
    read("9=2 4 $U0,0D1.,1.");
    item_.code |= GITEM_REAL;
    // The compact path is written with "=" even though the item now carries the real flag.
    EXPECT_EQ(write(), "9=2 4 $U0,0D1.,1.");
    read("9:0 $");
    EXPECT_EQ(item_.code, 0u);
    EXPECT_EQ(item_.data, nullptr);
}

TEST_F(GitemText, UnreadableTextsLeaveOnlyWhatTheHeadSays) {
    // In turn: no "=" or ":" after the kind, an overlong kind number, an empty text, an unknown
    // kind, and a path with a zero count. Only the unknown kind leaves a trace, namely the flag
    // from its head.
    const struct {
        const char* text;
        uint32_t code;
    } cases[] = {{"1 1.,2.", 0},
                 {"12345678=1.,2.", 0},
                 {"", 0},
                 {"42,1=1.,2.", 0x200},
                 {"9=0 5 $D1.,2.", 0}};
    for (const auto& c : cases) {
        read(c.text);
        EXPECT_EQ(item_.code, c.code) << c.text;
        EXPECT_EQ(item_.data, nullptr) << c.text;
    }
    EXPECT_EQ(gitem_from_text(nullptr, &item_), ST_OK);
    EXPECT_EQ(item_.data, nullptr);
    EXPECT_EQ(gitem_from_text("1=1.,2.", nullptr), ST_OK);
}

TEST_F(GitemText, WritingStartsFromAnEmptyBuffer) {
    EXPECT_EQ(tbuf_add(&out_, "stale"), ST_OK);
    read("1=1.,2.");
    EXPECT_EQ(write(), "1=1.,2.");
    gitem_clear(&item_);
    // An empty item writes an empty text, which also removes the text written just before.
    EXPECT_EQ(write(), "");
    EXPECT_EQ(gitem_to_text(nullptr, &out_), ST_OK);
    EXPECT_EQ(gitem_to_text(&item_, nullptr), ST_BAD_ARG);
}

TEST_F(GitemText, TruncatedAndGarbledTextsNeverCrash) {
    for (const char* text : CANONICAL) {
        const std::string full = text;
        // Each canonical text is cut at every length short of the whole, then tried again with a
        // control character, a "$" and an open quote at the cut. The only expectation is the ST_OK
        // inside read.
        for (size_t n = 0; n < full.size(); ++n) {
            read(full.substr(0, n));
            read(full.substr(0, n) + "\x01$\"");
        }
    }
    // These bodies promise far more than they hold, give a negative count or stop in the middle of
    // a list.
    for (const char* garbage : {"8=2000000000 $", "7=2000000000 1 $", "6=", "3=,,,,,,", "8=3 $U",
                                "8=3 $U1.,", "101:", "100=", "7=-5 1 $1.,2."})
        read(garbage);
}

// Any text reads into an item that writes a text reading back into an item writing the same
// text: nothing read is lost on the way back. Run under the sanitizers this also catches
// overruns, leaks and undefined conversions.
TEST_F(GitemText, ScrambledTextsReadAndWriteBack) {
    // The fixed seed makes every run try the same 3000 texts, so a failure can be repeated.
    std::mt19937 rng(20261217);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = scrambled::text(CANONICAL[round % std::size(CANONICAL)], rng);
        gitem_clear(&item_);
        const int32_t status = gitem_from_text(text.c_str(), &item_);
        // Scrambling may produce a text that is refused, so both statuses are accepted, and the
        // item is written in either case.
        EXPECT_TRUE(status == ST_OK || status == ST_BAD_ARG) << text;
        const std::string written = write();
        // A compact path without records writes its zero counts, which read as no path.
        if (gitem_kind(item_.code) == GI_IPATH && item_.data &&
            static_cast<const ipath_t*>(item_.data)->count == 0)
            continue;
        read(written);
        // The comparison is with the first written text and not with the scrambled one, which need
        // not be in the writer's own form.
        EXPECT_EQ(write(), written) << "from " << text;
    }
}

} // namespace
