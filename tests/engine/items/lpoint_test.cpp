/*
 * Checks labelled points as text lines, as temporary items and as heap records. The fixture's
 * write() renders an item with its head into a buffer, and read() parses a body without head into
 * an item the fixture owns, so a written line has to lose its "101:" before it is read. The last
 * two tests cover who owns the label: a temporary item borrows it, while lpoint_set copies it.
 */
#include "engine/items/lpoint.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/text_buffer.h"
#include "engine/items/gitem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LpointText : public ::testing::Test {
protected:
    LpointText() { EXPECT_EQ(tbuf_init(&out_), ST_OK); }
    ~LpointText() override {
        EXPECT_EQ(tbuf_free_text(&out_), ST_OK);
        gitem_clear(&back_);
    }
    std::string write(const gitem_t* item) {
        EXPECT_EQ(tbuf_reset(&out_), ST_OK);
        EXPECT_EQ(lpoint_to_text(item, &out_), ST_OK);
        return tbuf_text(&out_) ? tbuf_text(&out_) : "";
    }
    // Returns a pointer into back_, which the next read() clears.
    const lpoint_t* read(const char* body) {
        gitem_clear(&back_);
        gitem_init(&back_);
        EXPECT_EQ(lpoint_from_text(body, &back_), ST_OK);
        EXPECT_EQ(gitem_kind(back_.code), GI_NPOINT);
        return static_cast<const lpoint_t*>(back_.data);
    }

    tbuf_t out_{};
    gitem_t back_{};
};

TEST_F(LpointText, PositionAndLabelRoundTrip) {
    const pt_t p{12.5, -0.25};
    EXPECT_EQ(write(lpoint_tmp_item(&p, "TP1")), "101:12.5,-0.25 $0\"TP1\"");
    const lpoint_t* back = read("12.5,-0.25 $0\"TP1\"");
    ASSERT_NE(back, nullptr);
    EXPECT_DOUBLE_EQ(back->pos.x, 12.5);
    EXPECT_DOUBLE_EQ(back->pos.y, -0.25);
    EXPECT_STREQ(back->label, "TP1");
}

TEST_F(LpointText, LabelsWithQuotesAreEncodedAndReadBack) {
    const pt_t p{1, 2};
    const std::string text = write(lpoint_tmp_item(&p, "a \"quoted\" label"));
    ASSERT_EQ(text.rfind("101:1.,2. $1\"", 0), 0u) << text;
    const lpoint_t* back = read(text.c_str() + 4);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->label, "a \"quoted\" label");
}

// A bad or missing label is no failure: the position is kept and the call still gives ST_OK.
TEST_F(LpointText, MissingLabelsAndBrokenBodiesGiveNoLabel) {
    for (const char* body : {"3.,4.", "3.,4. $0\"\"", "3.,4. $", "3.,4. $0\"unterminated"}) {
        const lpoint_t* back = read(body);
        ASSERT_NE(back, nullptr) << body;
        EXPECT_DOUBLE_EQ(back->pos.x, 3.0) << body;
        EXPECT_DOUBLE_EQ(back->pos.y, 4.0) << body;
    }
    // A label without its closing quote keeps the text up to the end, while an empty one becomes
    // null.
    EXPECT_STREQ(read("3.,4. $0\"unterminated")->label, "unterminated");
    EXPECT_EQ(read("3.,4. $0\"\"")->label, nullptr);
}

TEST_F(LpointText, RegionFlagsTravelInTheHead) {
    const pt_t p{0, 0};
    gitem_t* item = lpoint_tmp_item(&p, nullptr);
    item->code |= GITEM_REGION;
    EXPECT_EQ(write(item), "101,1:0,0 $0\"\"");
}

TEST_F(LpointText, OtherItemsAreRefused) {
    gitem_t line{};
    line.code = GI_LINE;
    EXPECT_EQ(lpoint_to_text(&line, &out_), ST_BAD_ARG);
    EXPECT_EQ(lpoint_to_text(nullptr, &out_), ST_BAD_ARG);
    // A null target is accepted with ST_OK, but a null body is refused.
    EXPECT_EQ(lpoint_from_text("1,2", nullptr), ST_OK);
    EXPECT_EQ(lpoint_from_text(nullptr, &back_), ST_BAD_ARG);
}

TEST(Lpoint, TemporaryItemBorrowsTheLabel) {
    const char* label = "pin";
    const gitem_t* item = lpoint_tmp_item(nullptr, label);
    EXPECT_EQ(gitem_kind(item->code), GI_NPOINT);
    const auto* rec = static_cast<const lpoint_t*>(item->data);
    EXPECT_EQ(rec->pos.x, 0.0);
    EXPECT_EQ(rec->pos.y, 0.0);
    // The pointers are equal, so the label has to outlive every use of the temporary item.
    EXPECT_EQ(rec->label, label);
}

TEST(Lpoint, SetCopiesTheLabelAndBoxIsThePoint) {
    lpoint_t* rec = lpoint_new();
    ASSERT_NE(rec, nullptr);
    std::string label = "first";
    lpoint_set(1, 2, label.c_str(), rec);
    // Changing the source string shows that the record has its own copy.
    label[0] = 'X';
    EXPECT_STREQ(rec->label, "first");
    // An empty label replaces the old one with null, not with an empty string.
    lpoint_set(3, 4, "", rec);
    EXPECT_EQ(rec->label, nullptr);
    box_t box{};
    lpoint_box(rec, &box);
    EXPECT_EQ(box.xmin, 3.0);
    EXPECT_EQ(box.ymin, 4.0);
    EXPECT_EQ(box.xmax, 3.0);
    EXPECT_EQ(box.ymax, 4.0);
    lpoint_free(rec);
    lpoint_free(nullptr);
}

} // namespace
