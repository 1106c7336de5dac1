/*
 * Checks the one-line text form of a labelled integer point array in both directions. The fixture
 * holds one record, one buffer and one item: write() renders the record into the buffer, read()
 * parses a line into the item, and the tests compare exact text or parsed fields. A line with a
 * recognised head reads with whatever data it still holds, while other lines are refused.
 */
#include "engine/items/ipoints_text.h"

#include "engine/base/status.h"
#include "engine/base/text_buffer.h"
#include "engine/element/ielem_edit.h"
#include "engine/items/gitem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class IpointsText : public ::testing::Test {
protected:
    IpointsText() { EXPECT_EQ(tbuf_init(&out_), ST_OK); }
    ~IpointsText() override {
        EXPECT_EQ(tbuf_free_text(&out_), ST_OK);
        gitem_clear(&item_);
        ipoints_free(rec_);
    }
    std::string write(uint32_t code = GI_IPOINTS) {
        EXPECT_EQ(tbuf_reset(&out_), ST_OK);
        EXPECT_EQ(ipoints_write(rec_, &out_, code), ST_OK);
        return tbuf_text(&out_) ? tbuf_text(&out_) : "";
    }
    // The result points into item_, so it is good only until the next read() or the end of the
    // test.
    const ipoints_t* read(const std::string& text) {
        gitem_clear(&item_);
        gitem_init(&item_);
        EXPECT_EQ(ipoints_read(text.c_str(), &item_), ST_OK) << text;
        EXPECT_EQ(gitem_kind(item_.code), GI_IPOINTS);
        return static_cast<const ipoints_t*>(item_.data);
    }

    ipoints_t* rec_ = ipoints_new();
    tbuf_t out_{};
    gitem_t item_{};
    ipt_t pts_[3] = {{1000000, 2000000}, {1000000, 3000000}, {-500000, 3000000}};
};

TEST_F(IpointsText, LineHoldsAnchorCountCodePointsAndTexts) {
    ipoints_fill(1, 3, pts_, 0, 250000, "first", "second", rec_);
    const std::string text = write();
    // The second point repeats x = 1 and is written ",3."; the third repeats y = 3 and is written
    // "-.5,".
    EXPECT_EQ(text, "100=0,.25 3 1 $1.,2. ,3. -.5, $0\"\"first\"second\"");

    const ipoints_t* back = read(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->code, 1);
    EXPECT_EQ(back->anchor.x, 0);
    EXPECT_EQ(back->anchor.y, 250000);
    ASSERT_EQ(back->count, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back->pts[i].x, pts_[i].x);
        EXPECT_EQ(back->pts[i].y, pts_[i].y);
    }
    EXPECT_STREQ(back->text1, "first");
    EXPECT_STREQ(back->text2, "second");
}

TEST_F(IpointsText, CountsBeyondThePointsPresentKeepThoseRead) {
    // Fifty points are announced and two are there; "3.," takes its y of 2 from the point before.
    const ipoints_t* back = read("100=0,0 50 1 $1.,2. 3., $0\"\"a\"b\"");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->count, 2);
    EXPECT_EQ(back->pts[1].x, 3000000);
    EXPECT_EQ(back->pts[1].y, 2000000);
    EXPECT_STREQ(back->text1, "a");
    EXPECT_STREQ(back->text2, "b");
}

TEST_F(IpointsText, EmptyRecordsAndFlagsRoundTrip) {
    const std::string text = write(GI_IPOINTS | GITEM_REGION);
    EXPECT_EQ(text, "100,1=0,0 0 1 $ $0\"\"\"\"");
    const ipoints_t* back = read(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->count, 0);
    EXPECT_EQ(back->pts, nullptr);
    EXPECT_EQ(back->text1, nullptr);
    EXPECT_EQ(item_.code, GI_IPOINTS | GITEM_REGION);
}

TEST_F(IpointsText, OtherLinesAreRefused) {
    for (const char* text : {"7=2 1 $1.,2. 3.,4.", "no head", ""}) {
        EXPECT_EQ(ipoints_read(text, &item_), ST_BAD_ARG) << text;
        EXPECT_EQ(item_.data, nullptr);
    }
    EXPECT_EQ(ipoints_read(nullptr, &item_), ST_BAD_ARG);
    EXPECT_EQ(ipoints_write(nullptr, &out_), ST_BAD_ARG);
}

TEST_F(IpointsText, TruncatedLinesNeverCrash) {
    const std::string full = "100=1.,2. 3 1 $1.,2. ,3. -.5, $0\"\"first\"second\"";
    // Starts at 4 because "100=" is the shortest prefix with a whole head; read() expects ST_OK,
    // which a shorter one would not give.
    for (size_t n = 4; n <= full.size(); ++n)
        read(full.substr(0, n));
}

} // namespace
