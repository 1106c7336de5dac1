/*
 * Reads compact paths from their text body and writes them back, checking both directions against
 * literal records. A body holds the record count, the total number of values, a "$" and then one
 * letter with its values per record. The fixture keeps a single item and a single buffer: reading
 * clears the item first and writing resets the buffer, so a test may use both repeatedly. A path
 * returned by a read belongs to that item and is gone after the next read.
 */
#include "engine/text/cpath_text.h"

#include "engine/base/status.h"
#include "engine/base/text_buffer.h"
#include "engine/element/ipath.h"
#include "engine/items/gitem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CpathText : public ::testing::Test {
protected:
    CpathText() { EXPECT_EQ(tbuf_init(&out_), ST_OK); }
    ~CpathText() override {
        gitem_clear(&item_);
        EXPECT_EQ(tbuf_free_text(&out_), ST_OK);
    }
    // Returns null when the body stored no path; the status is ST_OK even then.
    const ipath_t* read(const char* body) {
        gitem_clear(&item_);
        EXPECT_EQ(cpath_from_text(body, &item_), ST_OK) << body;
        return static_cast<const ipath_t*>(item_.data);
    }
    std::string write(const ipath_t* path) {
        EXPECT_EQ(tbuf_reset(&out_), ST_OK);
        EXPECT_EQ(cpath_to_text(path, &out_), ST_OK);
        return tbuf_text(&out_) ? tbuf_text(&out_) : "";
    }
    // Every record as its code and values.
    static std::vector<std::vector<int32_t>> records(const ipath_t* path) {
        std::vector<std::vector<int32_t>> out;
        // A null path yields no records, so the result of a read can be passed in unchecked.
        for (int32_t i = 0; path && i < path->count; ++i) {
            const ipath_step_t& s = path->steps[i];
            std::vector<int32_t> r{static_cast<int32_t>(s.code)};
            r.insert(r.end(), s.values, s.values + ipath_step_nvalues(&s));
            out.push_back(r);
        }
        return out;
    }

    gitem_t item_{};
    tbuf_t out_{};
};

using Records = std::vector<std::vector<int32_t>>;

TEST_F(CpathText, RecordsRoundTrip) {
    // The head is checked by the values below: six records with 2 + 2 + 1 + 1 + 3 + 4 = 13 values.
    // Numbers are in units and stored as millionths, so A.5 begins with 500000.
    const char* body = "6 13 $U0,0D1.,0V1.H0A.5,1.,0R-1.,2.,3.,4.";
    const ipath_t* path = read(body);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(gitem_kind(item_.code), GI_IPATH);
    EXPECT_EQ(records(path), (Records{{11, 0, 0},
                                      {12, 1000000, 0},
                                      {1, 1000000},
                                      {2, 0},
                                      {20, 500000, 1000000, 0},
                                      {31, -1000000, 2000000, 3000000, 4000000}}));
    EXPECT_EQ(write(path), body);
}

TEST_F(CpathText, ReadingEndsAtTheCountOrAnUnknownLetter) {
    // The count of 2 hides the third record. In the next body the X ends the reading, so the valid
    // D after it is not picked up either, and in the last one the text runs out before the count
    // of 5.
    EXPECT_EQ(records(read("2 6 $U1.,2.D3.,4.D5.,6.")),
              (Records{{11, 1000000, 2000000}, {12, 3000000, 4000000}}));
    EXPECT_EQ(records(read("5 10 $U1.,2.X3.,4.D5.,6.")), (Records{{11, 1000000, 2000000}}));
    EXPECT_EQ(records(read("5 10 $U1.,2.")), (Records{{11, 1000000, 2000000}}));
}

TEST_F(CpathText, ValuesNeverGoBeyondTheTotal) {
    // The total promises three values; the second record would need two more.
    EXPECT_EQ(records(read("2 3 $U1.,2.D3.,4.")), (Records{{11, 1000000, 2000000}}));
}

TEST_F(CpathText, HugeCountsOnlyTakeWhatTheTextHolds) {
    // The counts are only upper limits and must not decide how much is read or kept.
    EXPECT_EQ(records(read("2000000000 2000000000 $D1.,2.")), (Records{{12, 1000000, 2000000}}));
}

// So do bodies from which no record is read (no "$", an unknown first letter): the path would
// be written as "0 0 $", which reads as nothing.
TEST_F(CpathText, EmptyCountsStoreNothing) {
    // Zero and negative counts, missing numbers, a missing "$", an unknown first letter and a "$"
    // with nothing behind it all end the same way: no data and no kind in the item.
    for (const char* body : {"0 5 $D1.,2.", "2 0 $D1.,2.", "-1 5 $D1.,2.", "", "3", "6 2",
                             "2 6 $X1.,2.", "06:kq2-la2-shapez\t5,-10.1", "4 4 $"}) {
        EXPECT_EQ(read(body), nullptr) << body;
        EXPECT_EQ(item_.code, 0u) << body;
    }
}

TEST_F(CpathText, RecordsWithoutLettersAreLeftOut) {
    int32_t values[] = {1, 2, 3, 4};
    ipath_step_t steps[] = {{11, values}, {99, values}, {12, values + 2}};
    const ipath_t path{nullptr, 3, steps};
    // Code 99 has no letter, so the head counts only what is written: two records with four values
    // instead of three records.
    EXPECT_EQ(write(&path), "2 4 $U.000001,.000002D.000003,.000004");
    const ipath_t empty{nullptr, 0, nullptr};
    EXPECT_EQ(write(&empty), "0 0 $");
}

TEST_F(CpathText, LongPathsAreWrittenWhole) {
    std::vector<int32_t> values;
    std::vector<ipath_step_t> steps(400);
    values.reserve(800);
    for (int32_t i = 0; i < 400; ++i) {
        values.push_back(i * 1234567);
        values.push_back(-i * 765432);
        steps[i] = {12, nullptr};
    }
    // The pointers are set once all values are in place, two per record, because a growing vector
    // would move its storage.
    for (int32_t i = 0; i < 400; ++i)
        steps[i].values = values.data() + 2 * i;
    const ipath_t path{nullptr, 400, steps.data()};
    const std::string text = write(&path);
    EXPECT_GT(text.size(), 2000u);
    const ipath_t* back = read(text.c_str());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->count, 400);
    // The largest value is 399 * 1234567 = 492592233, which still fits in 32 bits.
    EXPECT_EQ(back->steps[399].values[0], 399 * 1234567);
    EXPECT_EQ(back->steps[399].values[1], -399 * 765432);
}

} // namespace
