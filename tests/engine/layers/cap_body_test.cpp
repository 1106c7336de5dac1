#include "engine/layers/cap_body.h"
#include "engine/layers/cap_file.h"
#include "engine/layers/cap_numbers.h"
#include "engine/layers/cap_table.h"

#include "engine/base/status.h"
#include "engine/element/elem_records.h"

#include "support/file_contents.h"
#include "support/temp_dir.h"
#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A table read from a text, released when the test ends.
class CapBody : public ::testing::Test {
protected:
    void SetUp() override { EXPECT_EQ(0, cap_table_init(&table)); }
    void TearDown() override { EXPECT_EQ(0, cap_table_clear(&table)); }

    void parse(const std::string& text) { ASSERT_EQ(cap_parse(&table, text.c_str()), ST_OK); }
    const ccustom_t* custom(int32_t i = 0) const {
        const cap_entry_t* e = table.head;
        while (e && i-- > 0)
            e = e->next;
        return e && e->kind == CAP_CUSTOM ? static_cast<const ccustom_t*>(e->params) : nullptr;
    }
    static const citem_t* item(const cbody_t& body, int32_t i) {
        const citem_t* it = body.head;
        while (it && i-- > 0)
            it = it->next;
        return it;
    }
    template <typename T> static const T& data(const citem_t* it) {
        return *static_cast<const T*>(it->data);
    }

    cap_table_t table{};
};

TEST_F(CapBody, CustomRecordWithOneLine) {
    parse("AP_UNIT 1 NO 20 CUSTOM 1000 FLASH { LINE 100 0 0 5000 0 }");
    ASSERT_EQ(table.count, 1);
    EXPECT_EQ(table.head->dcode, 20);
    const ccustom_t* c = custom();
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->size, 1.0);
    ASSERT_EQ(c->body.count, 1);
    EXPECT_EQ(c->body.closed, 0);
    const citem_t* line = item(c->body, 0);
    EXPECT_EQ(line->type, CITEM_LINE);
    EXPECT_EQ(line->clear, 0);
    const cline_t& l = data<cline_t>(line);
    EXPECT_DOUBLE_EQ(l.width, 0.1);
    expect_pt(l.start, 0, 0);
    expect_pt(l.end, 5, 0);
}

TEST_F(CapBody, ClearMarkInTheWordOrAsAWordOfItsOwn) {
    parse("NO 20 CUSTOM 0 flash { CIRF* 0 0 500 CIRF * 0 0 500 CIRF 0 0 500 }");
    const ccustom_t* c = custom();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->body.count, 3);
    for (int32_t i = 0; i < 3; ++i) {
        const citem_t* it = item(c->body, i);
        EXPECT_EQ(it->type, CITEM_CIRF);
        EXPECT_EQ(it->clear, i < 2 ? 1 : 0) << i;
        EXPECT_DOUBLE_EQ(data<ccircle_t>(it).radius, 0.5);
        EXPECT_DOUBLE_EQ(data<ccircle_t>(it).width, 0.0);
    }
}

TEST_F(CapBody, LoopItemsHoldPiecesWithoutWidth) {
    parse("NO 20 CUSTOM 0 FLASH { LLOP { LINE 0 0 10 0 LINE 10 0 0 0 } RLOP* { ARCE 0 0 5 0 -5 0 } "
          "}");
    const ccustom_t* c = custom();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->body.count, 2);
    const citem_t* llop = item(c->body, 0);
    ASSERT_EQ(llop->type, CITEM_LLOP);
    const cbody_t& inner = data<cbody_t>(llop);
    EXPECT_EQ(inner.closed, 1);
    ASSERT_EQ(inner.count, 2);
    expect_pt(data<cline_t>(item(inner, 0)).start, 0, 0);
    expect_pt(data<cline_t>(item(inner, 0)).end, 0.01, 0);
    EXPECT_DOUBLE_EQ(data<cline_t>(item(inner, 1)).width, 0.0);
    const citem_t* rlop = item(c->body, 1);
    EXPECT_EQ(rlop->type, CITEM_RLOP);
    EXPECT_EQ(rlop->clear, 1);
    const carc_t& arc = data<carc_t>(item(data<cbody_t>(rlop), 0));
    expect_pt(arc.centre, 0, 0);
    expect_pt(arc.start, 0.005, 0);
    expect_pt(arc.end, -0.005, 0);
}

TEST_F(CapBody, PolygonsRunCounterClockwiseWhenDarkAndClockwiseWhenClear) {
    const std::string square_cw = "0 0 0 1000 1000 1000 1000 0";
    parse("NO 20 CUSTOM 0 FLASH { PLGN 50 " + square_cw + " PLGN* 50 " + square_cw + " }");
    const ccustom_t* c = custom();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->body.count, 2);
    const cpoly_t& dark = data<cpoly_t>(item(c->body, 0));
    ASSERT_EQ(dark.count, 4);
    expect_pt(dark.pts[0], 1, 0); // reversed
    expect_pt(dark.pts[3], 0, 0);
    const cpoly_t& clear = data<cpoly_t>(item(c->body, 1));
    expect_pt(clear.pts[0], 0, 0); // already clockwise
}

TEST_F(CapBody, PointsStopAtTheFirstPairThatIsNotTwoNumbers) {
    // The lone 7 before a word is dropped; "x" ends the point list of the PLGF.
    parse("NO 20 CUSTOM 0 FLASH { PLIN 10 1000 2000 3000 4000 7 CIRF 0 0 1000 "
          "PLGF 0 0 1000 0 x 1000 }");
    const ccustom_t* c = custom();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->body.count, 3);
    const cpoly_t& plin = data<cpoly_t>(item(c->body, 0));
    EXPECT_DOUBLE_EQ(plin.width, 0.01);
    ASSERT_EQ(plin.count, 2);
    expect_pt(plin.pts[1], 3, 4);
    EXPECT_EQ(item(c->body, 1)->type, CITEM_CIRF);
    EXPECT_EQ(data<cpoly_t>(item(c->body, 2)).count, 2);
}

TEST_F(CapBody, ThermalAndCutRoundFieldsAndAngles) {
    parse(
        "NO 20 CUSTOM 0 FLASH { THR2 1000 2000 3000 1500 400 100 90 CRND* 0 0 2000 300 400 -45 }");
    const ccustom_t* c = custom();
    ASSERT_NE(c, nullptr);
    const cthermal_t& t = data<cthermal_t>(item(c->body, 0));
    expect_pt(t.centre, 1, 2);
    EXPECT_DOUBLE_EQ(t.d0, 3.0);
    EXPECT_DOUBLE_EQ(t.d1, 1.5);
    EXPECT_DOUBLE_EQ(t.d3, 0.4); // THR2 gives the gap before its offset
    EXPECT_DOUBLE_EQ(t.d2, 0.1);
    EXPECT_NEAR(t.angle, kPi / 2, 1e-12);
    const citem_t* crnd = item(c->body, 1);
    EXPECT_EQ(crnd->clear, 1);
    EXPECT_DOUBLE_EQ(data<ccutrnd_t>(crnd).d2, 0.4);
    EXPECT_NEAR(data<ccutrnd_t>(crnd).angle, -kPi / 4, 1e-12);
}

TEST_F(CapBody, NumbersReadTheirWholePartAndMissingOnesReadZero) {
    parse("NO 20 CUSTOM 0 FLASH { CIRF 12.7 -3.9 .5 CIRC }");
    const ccustom_t* c = custom();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->body.count, 2);
    const ccircle_t& f = data<ccircle_t>(item(c->body, 0));
    expect_pt(f.centre, 0.012, -0.003);
    EXPECT_DOUBLE_EQ(f.radius, 0.0);
    const ccircle_t& empty = data<ccircle_t>(item(c->body, 1)); // added with every field 0
    EXPECT_DOUBLE_EQ(empty.width, 0.0);
    EXPECT_DOUBLE_EQ(empty.radius, 0.0);
}

TEST_F(CapBody, RecordsWithoutFlashOrBraceAreDropped) {
    parse("NO 20 CUSTOM 100 { LINE 1 2 3 4 5 } NO 21 CUSTOM 100 FLASH LINE 1 2 3 4 5 "
          "NO 22 ROUND 100");
    ASSERT_EQ(table.count, 1); // only the round; the words after a dropped record read on
    EXPECT_EQ(table.head->dcode, 22);
}

TEST_F(CapBody, LoopWithoutBraceIsDroppedAndItsWordsReadOn) {
    parse("NO 20 CUSTOM 0 FLASH { LLOP LINE 100 0 0 1000 0 }");
    const ccustom_t* c = custom();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->body.count, 1);
    EXPECT_EQ(item(c->body, 0)->type, CITEM_LINE);
}

TEST_F(CapBody, DeepNestingIsSkippedNotRecursed) {
    std::string text = "NO 20 CUSTOM 0 FLASH { ";
    for (int i = 0; i < 5000; ++i)
        text += "LLOP { ";
    text += "LINE 0 0 1 1 ";
    for (int i = 0; i < 5000; ++i)
        text += "} ";
    text += "} NO 21 ROUND 100";
    parse(text);
    ASSERT_EQ(table.count, 2);
    EXPECT_EQ(table.tail->dcode, 21); // reading went on after the skipped depth
}

TEST_F(CapBody, TruncatedBodiesEndWithoutCrash) {
    for (const char* text :
         {"NO 20 CUSTOM", "NO 20 CUSTOM 100 FLASH", "NO 20 CUSTOM 1 FLASH {",
          "NO 20 CUSTOM 1 FLASH { PLGN 10 0 0 1", "NO 20 CUSTOM 1 FLASH { LLOP {",
          "NO 20 CUSTOM 1 FLASH { THR1 0 0 1 2", "NO 20 CUSTOM 1 FLASH { LINE*"}) {
        cap_table_t t;
        EXPECT_EQ(0, cap_table_init(&t));
        EXPECT_EQ(cap_parse(&t, text), ST_OK) << text;
        EXPECT_EQ(0, cap_table_clear(&t));
    }
}

struct RoundCase {
    double mm;
    double unit;
    int32_t written;
};

class CapNumbers : public ::testing::TestWithParam<RoundCase> {};

TEST_P(CapNumbers, WrittenHalfAwayFromZero) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(cap_num_value(c.mm, c.unit), c.written) << c.mm << " at unit " << c.unit;
}

INSTANTIATE_TEST_SUITE_P(Cases, CapNumbers,
                         ::testing::Values(RoundCase{0.254, 1.0, 254}, RoundCase{-0.0005, 1.0, -1},
                                           RoundCase{0.0004999, 1.0, 0}, RoundCase{0.25, 10.0, 25},
                                           RoundCase{3.0, 0.0, 3}, // no unit: unchanged
                                           RoundCase{1e30, 1.0, INT32_MAX},
                                           RoundCase{-1e30, 1.0, INT32_MIN}));

TEST(CapAngles, WholeDegrees) {
    EXPECT_EQ(cap_angle_value(kPi / 2), 90);
    EXPECT_EQ(cap_angle_value(-kPi / 4), -45);
    double a = 0;
    EXPECT_NE(cap_read_angle(" 12.9", &a), nullptr);
    EXPECT_NEAR(a, 12 * kPi / 180, 1e-15);
    const char* text = " X";
    EXPECT_EQ(cap_read_angle(text, &a), text); // not a number: not consumed
    EXPECT_EQ(a, 0.0);
}

// Writing a body and reading it back gives the same items.
TEST_F(CapBody, BodiesReadBackAsWritten) {
    parse(
        "AP_UNIT 1 NO 30 CUSTOM 2000 FLASH { LINE 100 0 0 5000 0 PLIN* 50 0 0 1000 0 1000 1000 "
        "2000 2000 ARCN 20 0 0 1000 0 0 1000 ARCE 20 0 0 0 1000 1000 0 CIRC 30 0 0 1234567 "
        "RECT 40 -1000 -1000 1000 1000 PLGN 10 0 0 1000 0 1000 1000 CIRF* 0 0 500 "
        "RECF 0 0 1000 500 PLGF* 0 0 0 1000 1000 1000 THR1 0 0 2000 1000 300 0 "
        "THR2 0 0 2000 1000 300 100 45 THR3 0 0 2000 1000 300 0 THR4 0 0 2000 1000 300 0 "
        "CRND 0 0 2000 300 400 30 LLOP { LINE 0 0 1000 0 ARCN 0 0 1000 0 0 1000 LINE 0 1000 0 0 } "
        "RLOP* { PLIN 0 0 1000 0 0 1000 0 0 } }");
    testing_support::TempDir dir;
    const std::string path = dir.file("custom.cap");
    ASSERT_EQ(cap_save_file(path.c_str(), &table), ST_OK);
    const std::string first = testing_support::file_contents(path);

    cap_table_t again;
    ASSERT_EQ(cap_read_file(path.c_str(), &again), ST_OK);
    const std::string second_path = dir.file("again.cap");
    ASSERT_EQ(cap_save_file(second_path.c_str(), &again), ST_OK);
    EXPECT_EQ(testing_support::file_contents(second_path), first);

    const auto* c = static_cast<const ccustom_t*>(again.head->params);
    ASSERT_EQ(c->body.count, 17);
    EXPECT_EQ(item(c->body, 1)->clear, 1);
    EXPECT_EQ(data<cpoly_t>(item(c->body, 1)).count, 4);
    EXPECT_EQ(item(c->body, 16)->clear, 1); // a clear loop stays clear
    EXPECT_EQ(data<cbody_t>(item(c->body, 16)).count, 1);
    EXPECT_NE(first.find("        Flash {\n"), std::string::npos);
    EXPECT_NE(first.find("                LINE     100      0      0   5000      0\n"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("                PLIN*     50      0      0   1000      0\n               "
                         "         1000   1000   2000   2000\n"),
              std::string::npos);
    EXPECT_NE(first.find("                CIRC      30      0      0 1234567\n"),
              std::string::npos); // seven places: a blank first
    EXPECT_NE(first.find("            LLOP  {\n"), std::string::npos);
    EXPECT_EQ(0, cap_table_clear(&again));
}

} // namespace
