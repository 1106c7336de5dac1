/*
 * Drives the buttons without a window: captions are checked by repainting into a recording canvas
 * and reading back its text calls, the colour button by reading pixels of its own canvas. Mouse
 * presses, timer ticks and clicks are called directly, so no test waits for a real timer or opens
 * a real dialog. The dialog's answer comes from a chooser function that a test installs and must
 * put back before it ends. The last test looks up the classes after registration.
 */
#include <gtest/gtest.h>

#include "Usrvcl/Usrbtns.h"
#include "platform/vcl/class_registry.h"
#include "platform/vcl/recording_canvas.h"

namespace Usrvcl {
namespace {

QImage Solid(QColor c) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// The canvas is a local, so it is detached before the function returns; otherwise the control
// would keep a pointer to a dead object. The recorded calls stay readable after that.
std::vector<std::string> DrawnTexts(TGraphicControl& control) {
    TRecordingCanvas canvas;
    control.SetCanvasTarget(&canvas);
    control.Repaint();
    control.SetCanvasTarget(nullptr);
    std::vector<std::string> texts;
    for (const auto& call : canvas.Calls())
        if (call.kind == TCanvasCall::Text)
            texts.push_back(call.text);
    return texts;
}

TEST(ActionButtonTest, HiddenCaptionIsNotDrawnButKept) {
    TActionSpeedButton button(nullptr);
    button.SetCaption("Zoom in");
    // Nothing has set HideCaption yet, so this pins the default of this class: the caption is
    // hidden.
    EXPECT_TRUE(DrawnTexts(button).empty());
    EXPECT_EQ(button.Caption(), "Zoom in");
    button.HideCaption = false;
    EXPECT_EQ(DrawnTexts(button), std::vector<std::string>{"Zoom in"});
}

TEST(ActionButtonTest, BitmapButtonHidesItsCaptionOnlyWhenAsked) {
    TActionBitBtn button(nullptr);
    button.SetCaption("OK");
    TRecordingCanvas canvas;
    button.SetCanvasTarget(&canvas);
    button.Repaint();
    button.HideCaption = true;
    button.Repaint();
    button.SetCanvasTarget(nullptr);
    // Both repaints went to the same canvas. The one before HideCaption was set adds one text call
    // and the one after adds none, hence 1.
    int texts = 0;
    for (const auto& call : canvas.Calls())
        texts += call.kind == TCanvasCall::Text;
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(button.Caption(), "OK");
}

TEST(ActionButtonTest, ActionImageReplacesTheButtonsOwnGlyph) {
    TComponent owner(nullptr);
    auto* with_image = new TAction(&owner);
    with_image->Caption = "Grid";
    with_image->Glyph = Solid(Qt::red);
    auto* without_image = new TAction(&owner);
    // An action with an image wins whatever the preference. Without one, the preference decides:
    // true clears the button's blue glyph, false leaves it.
    struct Case {
        TAction* action;
        bool prefer;
        QColor glyph; // invalid: no glyph
    } cases[] = {
        {with_image, true, Qt::red},
        {with_image, false, Qt::red},
        {without_image, true, QColor()},
        {without_image, false, Qt::blue},
    };
    for (const auto& c : cases) {
        // A fresh button for each case, because setting an action can overwrite the glyph that the
        // next case starts from.
        TActionSpeedButton button(nullptr);
        button.Glyph = Solid(Qt::blue);
        button.PreferActionGlyph = c.prefer;
        button.SetAction(c.action);
        if (c.glyph.isValid()) {
            ASSERT_FALSE(button.Glyph.isNull());
            EXPECT_EQ(button.Glyph.pixelColor(0, 0), c.glyph);
        } else {
            EXPECT_TRUE(button.Glyph.isNull());
        }
    }
    TActionSpeedButton button(nullptr);
    button.SetAction(with_image);
    EXPECT_EQ(button.Caption(), "Grid");
}

TEST(ActionButtonTest, TimerSpeedButtonRepeatsItsAction) {
    TComponent owner(nullptr);
    auto* action = new TAction(&owner);
    int executed = 0;
    action->OnExecute = [&](TObject*) { ++executed; };
    TTimerSpeedButton button(nullptr);
    button.SetAction(action);
    button.Delay = 300;
    button.Speed = 30;
    button.DispatchMouseDown(mbLeft, {ssLeft}, 5, 5);
    ASSERT_NE(button.RepeatTimer(), nullptr);
    // Ticks are delivered by hand. Two of the three executions counted below come from them and
    // one from the press and release; after ticking, the interval is Speed (30), no longer Delay
    // (300).
    button.DoTimer(button.RepeatTimer());
    button.DoTimer(button.RepeatTimer());
    EXPECT_EQ(button.RepeatTimer()->Interval(), 30);
    button.DispatchMouseUp(mbLeft, {ssLeft}, 5, 5);
    EXPECT_EQ(executed, 3);
    EXPECT_EQ(button.RepeatTimer(), nullptr);
}

TEST(ColorButtonTest, ShowsTheDialogsColourInset) {
    TColorButton button(nullptr);
    ASSERT_NE(button.ColorDialog(), nullptr);
    EXPECT_EQ(button.ColorDialog()->Name(), "SubColorDialog");
    button.SetBounds(0, 0, 30, 20);
    button.ColorDialog()->Color = clRed;
    button.Repaint();
    // The colour fills x 4 to 24 and y 4 to 14 of the 30 x 20 button. The samples are two opposite
    // corners of that area and the pixel diagonally outside each.
    TCanvas& c = *button.Canvas();
    EXPECT_EQ(c.Pixel(4, 4), clRed);
    EXPECT_EQ(c.Pixel(24, 14), clRed);
    EXPECT_NE(c.Pixel(3, 3), clRed);
    EXPECT_NE(c.Pixel(25, 15), clRed);
}

TEST(ColorButtonTest, ClickRunsTheDialogThenTheClickHandler) {
    TColorButton button(nullptr);
    std::vector<TColor> seen;
    button.OnClick = [&](TObject*) {
        // Reads the dialog at click time, so clBlue in the list proves the choice was stored
        // before the handler ran; clNone marks a click without a dialog.
        seen.push_back(button.ColorDialog() ? button.ColorDialog()->Color : clNone);
    };
    std::vector<TColor> offered;
    const TColorChooser previous = SetColorChooser([&](TColor& color) {
        offered.push_back(color);
        color = clBlue;
        return true;
    });
    button.Click();
    EXPECT_EQ(seen, std::vector<TColor>{clBlue});

    // The button must notice that its dialog is gone and return null, or the next click would use
    // a freed object.
    delete button.ColorDialog();
    EXPECT_EQ(button.ColorDialog(), nullptr);
    button.Click(); // no dialog: only the click
    EXPECT_EQ(seen, (std::vector<TColor>{clBlue, clNone}));
    button.Repaint(); // draws as a plain speed button
    EXPECT_EQ(offered, std::vector<TColor>{clBlack});
    // The installed chooser holds a reference to the local list, so it must not outlive this test.
    SetColorChooser(previous);
}

TEST(ColorButtonTest, CancelledDialogKeepsTheColourAndStillClicks) {
    TColorButton button(nullptr);
    button.ColorDialog()->Color = clRed;
    int clicks = 0;
    button.OnClick = [&](TObject*) { ++clicks; };
    const TColorChooser previous = SetColorChooser([](TColor& color) {
        // Writes a colour and then reports cancel: the button has to go by the return value, not
        // by the changed argument.
        color = clGreen;
        return false;
    });
    button.Click();
    SetColorChooser(previous);
    EXPECT_EQ(button.ColorDialog()->Color, clRed);
    EXPECT_EQ(clicks, 1);
}

TEST(ButtonsRegisterTest, PublishedButtonsAreOnTheUserPage) {
    Usrbtns::Register();
    for (const char* name : {"TActionSpeedButton", "TTimerBitBtn", "TTimerSpeedButton",
                             "TUpDownButton", "TColorButton"}) {
        const TRegisteredClass* cls = FindComponentClass(name);
        // ASSERT leaves the test on a missing class, so Page is not read through a null pointer.
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_EQ(cls->Page, "User");
    }
    EXPECT_EQ(FindComponentClass("TGraphicButton"), nullptr);
}

} // namespace
} // namespace Usrvcl
