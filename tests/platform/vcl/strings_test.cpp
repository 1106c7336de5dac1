#include <gtest/gtest.h>

#include "platform/vcl/exceptions.h"
#include "platform/vcl/streams.h"
#include "platform/vcl/strings.h"

namespace {

struct CommaCase {
    std::vector<std::string> items;
    std::string text;
};

TEST(StringsTest, CommaTextQuotesOnlyWhatNeedsIt) {
    const CommaCase cases[] = {
        {{"Top", "Bottom"}, "Top,Bottom"},
        {{"two words", "x"}, "\"two words\",x"},
        {{"a,b"}, "\"a,b\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"", "x"}, ",x"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        TStrings list;
        for (const auto& item : c.items)
            list.Add(item);
        EXPECT_EQ(list.CommaText(), c.text);
        TStrings back;
        back.SetCommaText(c.text);
        EXPECT_EQ(back.Lines(), c.items) << c.text;
    }
}

TEST(StringsTest, UnquotedBlanksSplitItemsAsTheClassLibraryDid) {
    TStrings list;
    list.SetCommaText("a b, c,");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"a", "b", "c", ""}));
}

TEST(StringsTest, TextSplitsAtEveryKindOfLineEnd) {
    TStrings list;
    list.SetText("one\r\ntwo\rthree\nfour");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_EQ(list.Text(), "one\r\ntwo\r\nthree\r\nfour\r\n");
    list.SetText("\n\nx\n");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"", "", "x"}));
}

TEST(StringsTest, ValuesByNameIgnoreCaseAndEmptyValueDeletes) {
    TStrings list{"T0=First", "C0=Second"};
    EXPECT_EQ(list.Values("t0"), "First");
    list.SetValues("c0", "Changed");
    EXPECT_EQ(list[1], "c0=Changed");
    list.SetValues("E0", "New");
    EXPECT_EQ(list.Count(), 3);
    list.SetValues("T0", "");
    EXPECT_EQ(list.IndexOfName("T0"), -1);
    EXPECT_EQ(list.Values("T0"), "");
}

TEST(StringsTest, IndexOutsideTheListRaisesListError) {
    TStrings list{"a"};
    EXPECT_THROW(list[1], EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    EXPECT_THROW(list.Put(3, "x"), EListError);
}

TEST(StreamsTest, ReadBufferPastTheEndRaisesAndInt32IsLittleEndian) {
    TMemoryStream s;
    s.WriteInt32(-2);
    EXPECT_EQ(s.Bytes(), std::string("\xFE\xFF\xFF\xFF", 4));
    s.SetPosition(0);
    EXPECT_EQ(s.ReadInt32(), -2);
    EXPECT_THROW(s.ReadInt32(), EReadError);
}

// A missing file and a folder cannot be opened; a folder must not be read as a huge file.
TEST(StreamsTest, WhatIsNoFileRaisesOpenError) {
    for (const std::string& path :
         {std::string("/nonexistent/folder/file.txt"), std::string(QX_TEST_DATA_DIR)}) {
        EXPECT_THROW(TFileStream(path, fmOpenRead), EFOpenError) << path;
        TStrings lines{"kept"};
        EXPECT_THROW(lines.LoadFromFile(path), EFOpenError) << path;
        EXPECT_EQ(lines.Count(), 1) << path;
    }
}

} // namespace
