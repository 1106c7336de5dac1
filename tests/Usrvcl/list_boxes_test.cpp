/*
 * Tests selection, hints and drawing of a plain, a radio and a check list box. Simulated clicks
 * and keys drive the selection, and hint requests carry a cursor position and are answered with 0
 * to show the item's full text or 1 to show nothing. Painting goes to a recording canvas, whose
 * calls are then sorted or counted by kind.
 */
#include <gtest/gtest.h>

#include "Usrvcl/Usrlbxs.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/recording_canvas.h"

namespace Usrvcl {
namespace {

class HintListBoxTest : public ::testing::Test {
protected:
    HintListBoxTest() : box(nullptr) {
        box.Items().SetCommaText("Top,Bottom,Inner");
        box.AutoDeselect = true;
        // Records the item index at the moment of the event, so a cleared selection appears as -1.
        box.OnClick = [this](TObject*) { seen.push_back(box.ItemIndex()); };
    }
    THintListBox box;
    std::vector<int> seen; // the selection OnClick saw
};

TEST_F(HintListBoxTest, SecondClickOnTheSelectedItemClearsTheSelection) {
    box.UserSelect(1);
    box.UserSelect(1);
    box.UserSelect(1);
    box.UserSelect(2);
    EXPECT_EQ(seen, (std::vector<int>{1, -1, 1, 2}));
}

TEST_F(HintListBoxTest, PressingAnItemSelectsItAndEmptySpaceNothing) {
    // Selection happens on the press: y 20 hits row 1, the release adds no event, and neither the
    // press in empty space nor the right button changes it.
    box.DispatchMouseDown(mbLeft, {ssLeft}, 5, 20);
    box.DispatchMouseUp(mbLeft, {ssLeft}, 5, 20);   // no second click on release
    box.DispatchMouseDown(mbLeft, {ssLeft}, 5, 90); // below the last item
    box.DispatchMouseDown(mbRight, {ssRight}, 5, 2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(box.ItemIndex(), 1);
}

TEST_F(HintListBoxTest, NothingIsClearedWithMultiSelectOrWithoutAutoDeselect) {
    // The first pass has both options on, the second both off. Item 0 is still selected when the
    // second pass starts, and its click must again report 0 and not -1.
    for (bool multi : {true, false}) {
        box.MultiSelect = multi;
        box.AutoDeselect = multi;
        seen.clear();
        box.UserSelect(0);
        box.UserSelect(0);
        EXPECT_EQ(seen, (std::vector<int>{0, 0}));
    }
}

TEST_F(HintListBoxTest, EscapeClearsOnlyWithoutModifiers) {
    const TShiftState modified[] = {{ssShift}, {ssCtrl}, {ssAlt}};
    box.UserSelect(2);
    for (const auto& shift : modified) {
        box.DispatchKeyDown(VK_ESCAPE, shift);
        EXPECT_EQ(box.ItemIndex(), 2);
    }
    box.DispatchKeyDown(VK_ESCAPE, {});
    EXPECT_EQ(box.ItemIndex(), -1);
    // Escape must also forget the last clicked item; otherwise this click would count as the
    // second one on item 2 and clear it again.
    box.UserSelect(2); // selects again after the reset
    EXPECT_EQ(box.ItemIndex(), 2);
}

TEST_F(HintListBoxTest, ClippedItemShowsItsTextBelowItsLeftEnd) {
    // Forty wide letters do not fit the box, and only a clipped item gets a hint. Row 1 ends at 32
    // with rows 16 pixels high, and one more pixel each way gives (1, 33).
    box.Items().Put(1, std::string(40, 'W'));
    THintInfo info;
    info.CursorPos = {5, 20}; // row 1
    ASSERT_EQ(box.CMHintShow(info), 0);
    EXPECT_EQ(info.HintStr, box.Items()[1]);
    EXPECT_EQ(info.HintPos, TPoint(1, 33));
    EXPECT_EQ(info.CursorRect, box.ItemRect(1));
    info.CursorPos = {5, 2}; // "Top" fits
    EXPECT_EQ(box.CMHintShow(info), 1);
    info.CursorPos = {5, 80}; // below the last item
    EXPECT_EQ(box.CMHintShow(info), 1);
}

TEST_F(HintListBoxTest, VirtualItemsComeFromOnData) {
    box.Style = lbVirtual;
    box.Count = 2;
    // In virtual style the text comes from this handler and the number of rows from Count, not
    // from Items. The later y of 40 falls in row 2, past the last index 1.
    box.OnData = [](TObject*, int index, std::string& data) {
        data = "virtual " + std::string(30, 'x') + std::to_string(index);
    };
    THintInfo info;
    info.CursorPos = {5, 20};
    ASSERT_EQ(box.CMHintShow(info), 0);
    EXPECT_EQ(info.HintStr.substr(0, 8), "virtual ");
    info.CursorPos = {5, 40};
    EXPECT_EQ(box.CMHintShow(info), 1) << "only two virtual items";
}

TEST(RadioListBoxTest, DrawsARadioPerItemWithTheDotOnTheSelectedOne) {
    TRadioListBox box(nullptr);
    box.Items().SetCommaText("Metric,Inch");
    box.SetItemIndex(1);
    TRecordingCanvas canvas;
    box.SetCanvasTarget(&canvas);
    box.Repaint();
    std::vector<std::vector<TPoint>> ellipses;
    std::vector<TPoint> texts;
    for (const auto& call : canvas.Calls()) {
        if (call.kind == TCanvasCall::Ellipse)
            ellipses.push_back(call.points);
        if (call.kind == TCanvasCall::Text)
            texts.push_back(call.points[0]);
    }
    ASSERT_EQ(ellipses.size(), 3u); // two radios, one dot
    // The radio takes x 2 to 14, and the text starts two pixels after it at 16, the same left edge
    // that GetItemTextRect reports.
    EXPECT_EQ(ellipses[0][0].X, 2);
    EXPECT_EQ(ellipses[0][1].X, 14);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].X, 16);
    EXPECT_EQ(box.GetItemTextRect(0).Left, 16);
}

TEST(OwnerDrawListBoxTest, TheEventDrawsTheItemsAndOnlyThem) {
    TRadioListBox radio(nullptr);
    THintListBox plain(nullptr);
    // The casts give the braced list one element type, since the loop cannot deduce it from two
    // different pointer types.
    for (TCustomListBox* box :
         {static_cast<TCustomListBox*>(&radio), static_cast<TCustomListBox*>(&plain)}) {
        box->Items().SetCommaText("a,b");
        box->Style = lbOwnerDrawFixed;
        std::vector<int> drawn;
        box->OnDrawItem = [&](TObject*, int index, const TRect&, unsigned) {
            drawn.push_back(index);
        };
        TRecordingCanvas canvas;
        box->SetCanvasTarget(&canvas);
        box->Repaint();
        // The canvas lives for one pass only, so the box must let go of it before it is destroyed.
        box->SetCanvasTarget(nullptr);
        EXPECT_TRUE(canvas.Calls().empty());
        // Only the items: the empty rows below them are no item of the owner's.
        EXPECT_EQ(drawn, (std::vector<int>{0, 1}));
    }
}

} // namespace
} // namespace Usrvcl

namespace Usrvcl {
namespace {

TEST(HintCheckListBoxTest, TextRectLeavesOutTheCheckBoxExceptForHeaders) {
    THintCheckListBox box(nullptr);
    box.Items().SetCommaText("Layers,Top,Bottom");
    // A header has no check box, so its text starts at 0.
    box.SetHeader(0, true);
    EXPECT_EQ(box.GetItemTextRect(0).Left, 0);
    EXPECT_EQ(box.GetItemTextRect(1).Left, box.CheckWidth());
    box.Items().Put(2, std::string(40, 'W'));
    THintInfo info;
    info.CursorPos = {30, 40};
    ASSERT_EQ(box.CMHintShow(info), 0);
    EXPECT_EQ(info.HintPos, TPoint(box.CheckWidth() + 1, 49));
}

TEST(HintCheckListBoxTest, DeselectsLikeThePlainListBox) {
    THintCheckListBox box(nullptr);
    box.Items().SetCommaText("a,b");
    box.AutoDeselect = true;
    box.UserSelect(1);
    box.UserSelect(1);
    EXPECT_EQ(box.ItemIndex(), -1);
    box.UserSelect(0);
    box.DispatchKeyDown(VK_ESCAPE, {});
    EXPECT_EQ(box.ItemIndex(), -1);
}

TEST(HintCheckListBoxTest, CheckedItemsShowTheirMark) {
    THintCheckListBox box(nullptr);
    box.Items().SetCommaText("a,b");
    box.SetChecked(1, true);
    TRecordingCanvas canvas;
    box.SetCanvasTarget(&canvas);
    box.Repaint();
    box.SetCanvasTarget(nullptr);
    int boxes = 0, marks = 0;
    for (const auto& call : canvas.Calls()) {
        // Each comparison adds 0 or 1. Both items have a box, but only the checked one has the
        // tick.
        boxes += call.kind == TCanvasCall::Rectangle;
        marks += call.kind == TCanvasCall::Line;
    }
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(marks, 2); // the two strokes of one tick
}

} // namespace
} // namespace Usrvcl
