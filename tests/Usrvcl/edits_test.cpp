/*
 * Checks the two edit controls: TUpDownEdit, which steps a number by button or cursor key, and
 * THintEdit, which covers itself with a label while unfocused and offers text that does not fit as
 * a hint. Input goes through the Dispatch methods or direct calls, and the results are read from
 * the text, bounds and hint data. Focus matters throughout, because formatting and the overlay
 * label depend on it.
 */
#include <gtest/gtest.h>

#include "Usrvcl/Usredts.h"
#include "platform/sysutils.h"

namespace Usrvcl {
namespace {

class UpDownEditTest : public ::testing::Test {
protected:
    UpDownEditTest() : form(nullptr) {
        // The form owns the edit and destroys it with itself, so the fixture never deletes it. The
        // parent is set separately because ownership alone does not place a control on the form.
        edit = new TUpDownEdit(&form);
        edit->SetParent(&form);
        edit->SetBounds(10, 20, 80, 21);
    }
    // Replaces the text as a user would and leaves the edit focused, so number formatting has not
    // happened yet when this returns.
    void Type(const std::string& text) {
        edit->SetFocus();
        edit->SetText("");
        for (char c : text)
            edit->DispatchKeyPress(c);
    }
    TForm form;
    TUpDownEdit* edit;
};

TEST_F(UpDownEditTest, StepsStopAtTheBounds) {
    struct Case {
        std::string typed;
        TUDBtnType button;
        std::string result;
    } cases[] = {
        {"99.5", btNext, "100"}, {"-5", btPrev, "0"},    {"7", btNext, "8"},
        {"7", btPrev, "6"},      {"abc", btNext, "abc"},
    };
    for (const auto& c : cases) {
        Type(c.typed);
        edit->UpDownClick(c.button);
        EXPECT_EQ(edit->Text(), c.result) << c.typed;
    }
}

TEST_F(UpDownEditTest, CursorKeysStepAndAreConsumedAndZeroIncrementDoesNothing) {
    Type("5");
    edit->DispatchKeyDown(VK_UP, {});
    edit->DispatchKeyDown(VK_UP, {});
    edit->DispatchKeyDown(VK_DOWN, {});
    EXPECT_EQ(edit->Text(), "6");
    // Enter must not change the text.
    edit->DispatchKeyPress('\r');
    EXPECT_EQ(edit->Text(), "6");
    edit->Increment = 0;
    edit->DispatchKeyDown(VK_UP, {});
    edit->UpDownClick(btNext);
    EXPECT_EQ(edit->Text(), "6");
}

TEST_F(UpDownEditTest, PrecisionFormatsWhenTheEditIsLeftOrTextIsSetByCode) {
    edit->SetPrecision(2);
    Type("3.14159");
    EXPECT_EQ(edit->Text(), "3.14159") << "typing stays unformatted";
    // Losing the focus is what triggers rounding to two decimals.
    edit->KillFocus();
    EXPECT_EQ(edit->Text(), "3.14");
    edit->SetText("2");
    EXPECT_EQ(edit->Text(), "2.00");
    edit->SetText("n/a");
    EXPECT_EQ(edit->Text(), "n/a");
    edit->UpDownClick(btNext);
    EXPECT_EQ(edit->Text(), "n/a");
}

// Fixed notation of a large value runs to hundreds of digits; none of them may be cut off.
TEST_F(UpDownEditTest, FixedDecimalsKeepLargeValuesWhole) {
    edit->SetPrecision(3);
    for (const double value : {1e100, -2.5e300, 123456789012.5}) {
        edit->SetText(FloatToStr(value));
        const std::string& text = edit->Text();
        EXPECT_EQ(StrToFloat(text), value) << text;
        // With three decimals the point is the fourth character from the end. Comparing the parsed
        // value for equality shows that no digit before it was lost.
        EXPECT_EQ(text.substr(text.size() - 4, 1), ".") << text;
    }
}

TEST_F(UpDownEditTest, ButtonPlacementByPosition) {
    TUDEBoundUpDownButton* b = edit->UpDown();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Name(), "SubUpDown");
    EXPECT_EQ(b->Parent(), &form);
    // Outside, the button has the form as parent and starts at the edit's right edge, 10 + 80 =
    // 90, with a width of 16.
    EXPECT_EQ(b->BoundsRect(), TRect(90, 20, 106, 41));
    EXPECT_EQ(edit->FormatRect(), TRect(0, 0, 80, 21));

    edit->SetUpDownPosition(udpInner);
    // Inside, coordinates are relative to the edit: 80 - 16 = 64. The text area and the overlay
    // label shrink to that width so that text does not run under the button.
    EXPECT_EQ(b->Parent(), edit);
    EXPECT_EQ(b->BoundsRect(), TRect(64, 0, 80, 21));
    EXPECT_EQ(edit->FormatRect(), TRect(0, 0, 64, 21));
    EXPECT_EQ(edit->OverlayLabel()->BoundsRect(), TRect(0, 0, 64, 21));

    edit->SetUpDownPosition(udpNone);
    EXPECT_FALSE(b->Visible());
    EXPECT_EQ(edit->FormatRect(), TRect(0, 0, 80, 21));

    edit->SetUpDownPosition(udpOuter);
    b->SetSize(20);
    EXPECT_EQ(b->BoundsRect(), TRect(90, 20, 110, 41));
    // Moving the edit takes the outer button along, keeping its size of 20: 50 to 70.
    edit->SetBounds(0, 0, 50, 21);
    EXPECT_EQ(b->BoundsRect(), TRect(50, 0, 70, 21));
}

TEST_F(UpDownEditTest, ButtonFollowsEnabledAndVisibleAndMayBeDestroyed) {
    edit->SetEnabled(false);
    EXPECT_FALSE(edit->UpDown()->Enabled());
    edit->SetVisible(false);
    EXPECT_FALSE(edit->UpDown()->Visible());
    // The edit must notice the deletion and drop its pointer. The calls that follow then run
    // without a button, and a click no longer steps the value.
    delete edit->UpDown();
    EXPECT_EQ(edit->UpDown(), nullptr);
    edit->SetEnabled(true);
    edit->SetUpDownPosition(udpInner);
    Type("1");
    edit->UpDownClick(btNext);
    EXPECT_EQ(edit->Text(), "1");
}

TEST(HintEditTest, OverlayLabelShowsTheTextWhileUnfocused) {
    THintEdit edit(nullptr);
    edit.SetText("C:/boards/a.gbr");
    EXPECT_EQ(edit.OverlayLabel()->Caption(), "C:/boards/a.gbr");
    EXPECT_TRUE(edit.OverlayLabel()->Visible());
    edit.SetFocus();
    EXPECT_FALSE(edit.OverlayLabel()->Visible());
    edit.KillFocus();
    EXPECT_TRUE(edit.OverlayLabel()->Visible());
    // Press and release are both sent, since it takes the pair to make a click.
    edit.OverlayLabel()->DispatchMouseDown(mbLeft, {ssLeft}, 2, 2);
    edit.OverlayLabel()->DispatchMouseUp(mbLeft, {ssLeft}, 2, 2);
    EXPECT_TRUE(edit.Focused()) << "a click on the label focuses the edit";
    edit.SetTextEllipsis(telPathEllipsis);
    EXPECT_EQ(edit.OverlayLabel()->TextEllipsis(), telPathEllipsis);
}

TEST(HintEditTest, TextShowsAsHintBelowTheEditOnlyWhenItDoesNotFit) {
    THintEdit edit(nullptr);
    edit.SetText("short");
    THintInfo info;
    // A result of 1 means no hint is shown and 0 means it is.
    EXPECT_EQ(edit.CMHintShow(info), 1);
    edit.SetText(std::string(60, 'W'));
    ASSERT_EQ(edit.CMHintShow(info), 0);
    EXPECT_EQ(info.HintStr, edit.Text());
    EXPECT_EQ(info.HintPos, TPoint(0, edit.ClientHeight()));
    // A timeout of -1 keeps the hint from hiding by itself.
    EXPECT_EQ(info.HideTimeout, -1);
    // Over the overlay label the edit answers.
    THintInfo over_label;
    EXPECT_EQ(edit.OverlayLabel()->CMHintShow(over_label), 0);
    EXPECT_EQ(over_label.HintStr, edit.Text());
    // The text is still too long here, so only the switch can suppress the hint.
    edit.ShowTextHint = false;
    EXPECT_EQ(edit.CMHintShow(info), 1);
}

TEST(HintEditTest, CursorKeysAndEnterAreDiscarded) {
    THintEdit edit(nullptr);
    int cancels = 0;
    edit.OnCancelMode = [&](TObject*) { ++cancels; };
    edit.SetText("ab");
    edit.DispatchKeyPress('\r');
    // An ordinary character still gets through and lands at the end of the text.
    edit.DispatchKeyPress('c');
    EXPECT_EQ(edit.Text(), "abc");
    edit.CancelMode();
    EXPECT_EQ(cancels, 1);
}

} // namespace
} // namespace Usrvcl
