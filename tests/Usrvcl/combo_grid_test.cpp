#include <gtest/gtest.h>

#include "Usrvcl/Usrcbxs.h"
#include "Usrvcl/Usrgrids.h"
#include "platform/text_encoding.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/recording_canvas.h"
#include "platform/vcl/streams.h"

namespace Usrvcl {
namespace {

TEST(HintComboBoxTest, DroppedListWidensToTheLongestItem) {
    THintComboBox box(nullptr);
    box.DropDown();
    EXPECT_EQ(box.DroppedWidth(), box.Width()) << "an empty box drops at its own width";
    const std::string longest = "Bottom copper, mirrored for the second side";
    box.Items().SetCommaText("Top,\"" + longest + "\"");
    int dropped = 0;
    box.OnDropDown = [&](TObject*) { ++dropped; };
    box.DropDown();
    EXPECT_EQ(box.DroppedWidth(), box.MeasureCanvas().TextWidth(longest) + 6);
    EXPECT_EQ(dropped, 1);
    box.AutoDropDownWidth = false;
    box.DropDown();
    EXPECT_EQ(box.DroppedWidth(), box.Width());
}

TEST(HintComboBoxTest, HintOnlyWhenTheTextIsTooWide) {
    THintComboBox box(nullptr);
    const std::string text = "Drill 0.8 mm";
    const int width = box.MeasureCanvas().TextWidth(text);
    box.SetText(text);
    box.SetBounds(0, 0, width + 1, 5); // too low for the text: the height is not tested
    THintInfo info;
    EXPECT_EQ(box.CMHintShow(info), 1);
    box.SetBounds(0, 0, width, 5);
    ASSERT_EQ(box.CMHintShow(info), 0);
    EXPECT_EQ(info.HintStr, text);
    EXPECT_EQ(info.HintPos, TPoint(2, 5));
}

class HintStringGridTest : public ::testing::Test {
protected:
    HintStringGridTest() : grid(nullptr) {}

    std::string Drawn(int col, int row) {
        TRecordingCanvas canvas;
        grid.SetCanvasTarget(&canvas);
        grid.Repaint();
        grid.SetCanvasTarget(nullptr);
        const TRect r = grid.CellRect(col, row);
        for (const auto& call : canvas.Calls())
            if (call.kind == TCanvasCall::Text && call.points[1] == TPoint(r.Left, r.Top))
                return call.text;
        return "(not drawn)";
    }

    THintStringGrid grid;
};

// A long table paints the rows and columns that reach into its 320 x 120 client area, the
// partly shown ones included, and none beyond.
TEST_F(HintStringGridTest, PaintingCoversTheCellsInViewAndNoMore) {
    grid.RowCount = 1000;
    grid.ColCount = 50;
    struct Case {
        int col, row;
        bool drawn;
    } cases[] = {{0, 0, true}, {4, 4, true}, {0, 5, false}, {5, 0, false}, {0, 999, false}};
    for (const auto& c : cases)
        grid.SetCells(c.col, c.row, "cell");
    for (const auto& c : cases)
        EXPECT_EQ(Drawn(c.col, c.row), c.drawn ? "cell" : "(not drawn)") << c.col << "," << c.row;
}

TEST_F(HintStringGridTest, CellHintWhenTheTextPlusFourDoesNotFit) {
    const std::string text = "Tool 3: 0.8 mm";
    const int width = grid.Canvas()->TextWidth(text);
    grid.SetCells(1, 2, text);
    struct Case {
        int col_width;
        bool hint;
    } cases[] = {{width + 5, false}, {width + 4, true}, {width, true}};
    for (const auto& c : cases) {
        grid.DefaultColWidth = c.col_width;
        const TRect r = grid.CellRect(1, 2);
        THintInfo info;
        info.CursorPos = {r.Left + 3, r.Top + 3};
        ASSERT_EQ(grid.CMHintShow(info), c.hint ? 0 : 1) << c.col_width - width;
        if (c.hint) {
            EXPECT_EQ(info.HintStr, text);
            EXPECT_EQ(info.CursorRect, r);
            EXPECT_EQ(info.HintPos, TPoint(r.Left, r.Bottom));
        }
    }
    THintInfo outside;
    outside.CursorPos = {5000, 5};
    EXPECT_EQ(grid.CMHintShow(outside), 1);
}

TEST_F(HintStringGridTest, ClippingStylesShortenOnlyOverlongTexts) {
    grid.SetCells(0, 0, "short");
    grid.SetCells(1, 0, "/home/user/boards/rev-b/top.gbr");
    grid.SetCells(2, 0, "穴あけ条件の設定と確認をする");
    EXPECT_EQ(Drawn(1, 0), "/home/user/boards/rev-b/top.gbr") << "gcsNone draws it whole";
    grid.SetClippingStyle(gcsClip);
    EXPECT_EQ(Drawn(0, 0), "short");
    const std::string clipped = Drawn(2, 0);
    ASSERT_GE(clipped.size(), 3u);
    EXPECT_EQ(clipped.substr(clipped.size() - 3), "...");
    EXPECT_TRUE(platform::is_valid_utf8(clipped)) << "no character cut in half";
    EXPECT_LT(grid.Canvas()->TextWidth(clipped), grid.CellRect(2, 0).Width() - 4 + 1);
    grid.SetClippingStyle(gcsMinimizeName);
    const std::string path = Drawn(1, 0);
    EXPECT_NE(path.find("top.gbr"), std::string::npos) << path;
    EXPECT_NE(path, "/home/user/boards/rev-b/top.gbr");
}

TEST_F(HintStringGridTest, CellsAreStoredRowBeforeColumnAndEmptyOnesLeftOut) {
    grid.SetCells(3, 2, "x");
    grid.SetCells(1, 2, "ab");
    TMemoryStream s;
    grid.WriteCells(s);
    const std::string expected = std::string("\x01", 1) +                          // list
                                 std::string("\x04\x02\0\0\0\x04\x01\0\0\0", 10) + // row 2, col 1
                                 std::string("\x14\x02\0\0\0"
                                             "ab",
                                             7) +
                                 std::string("\x04\x02\0\0\0\x04\x03\0\0\0", 10) + // row 2, col 3
                                 std::string("\x14\x01\0\0\0"
                                             "x",
                                             6) +
                                 std::string("\0", 1);
    EXPECT_EQ(s.Bytes(), expected);
    THintStringGrid back(nullptr);
    s.SetPosition(0);
    back.ReadCells(s);
    EXPECT_EQ(back.Cells(1, 2), "ab");
    EXPECT_EQ(back.Cells(3, 2), "x");
    EXPECT_EQ(back.Cells(0, 0), "");
    EXPECT_EQ(back.Cells(1, 1), "");
}

TEST_F(HintStringGridTest, MalformedCellStreamsRaise) {
    const std::string cases[] = {
        std::string("\x02", 1),                                            // not a list
        std::string("\x01\x04\x01\0\0\0", 6),                              // ends early
        std::string("\x01\x04\x01\0\0\0\x04\x01\0\0\0\x14\xFF\0\0\0", 16), // text beyond the end
    };
    for (const auto& bytes : cases) {
        TMemoryStream s(bytes);
        EXPECT_THROW(grid.ReadCells(s), EReadError);
    }
}

} // namespace
} // namespace Usrvcl
