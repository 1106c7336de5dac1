/*
 * Checks THintLabel: its hint for captions that do not fit, shortening with an ellipsis, borders,
 * and a text colour that reverts after a time. Sizes are derived from the caption's measured
 * extent, so the results do not hang on a particular font. Hints are requested directly through
 * CMHintShow, drawing is read back as recorded text or as pixels of the label's canvas, and the
 * timer test runs a Qt event loop so that the timer can fire.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "Usrvcl/Usrlbls.h"
#include "platform/vcl/recording_canvas.h"

namespace Usrvcl {
namespace {

class HintLabelTest : public ::testing::Test {
protected:
    HintLabelTest() : label(nullptr) {
        label.SetCaption("Gerber output folder");
        text = label.Canvas()->TextExtent(label.Caption());
    }

    // Returns the hint text offered at the given size, or an empty string if the label declines.
    // Auto-sizing goes off first, as it would otherwise fit the label to its caption again.
    std::string HintFor(int width, int height) {
        label.SetAutoSize(false);
        label.SetBounds(0, 0, width, height);
        THintInfo info;
        info.CursorPos = {3, 4};
        return label.CMHintShow(info) == 0 ? info.HintStr : std::string();
    }

    // The text the label draws, read back from a recording canvas.
    std::string DrawnText() {
        TRecordingCanvas canvas;
        label.SetCanvasTarget(&canvas);
        label.Repaint();
        // The target must be reset before the local canvas goes out of scope, or the label would
        // keep a dangling pointer.
        label.SetCanvasTarget(nullptr);
        for (const auto& call : canvas.Calls())
            if (call.kind == TCanvasCall::Text)
                return call.text;
        return {};
    }

    THintLabel label;
    TPoint text;
};

TEST_F(HintLabelTest, CaptionShowsAsHintOnlyWhenItDoesNotFit) {
    EXPECT_EQ(HintFor(text.X + 1, text.Y + 1), "");
    // The caption must be strictly smaller than the label in both directions: a width or height
    // exactly equal to the text's already counts as not fitting.
    EXPECT_EQ(HintFor(text.X, text.Y + 1), label.Caption());
    EXPECT_EQ(HintFor(text.X + 1, text.Y), label.Caption());
    label.ShowLabelHint = false;
    EXPECT_EQ(HintFor(5, 5), "");
}

TEST_F(HintLabelTest, HintHandlerMayChangeTextAndPlace) {
    // The handler gets the hint and position by reference, and what it leaves there is what the
    // label reports.
    label.OnLabelHint = [](TObject*, std::string& hint, TPoint& pos) {
        hint = "other";
        pos = {1, 2};
    };
    label.SetAutoSize(false);
    label.SetBounds(0, 0, 500, 50); // the caption would fit, but the text is no longer it
    THintInfo info;
    ASSERT_EQ(label.CMHintShow(info), 0);
    EXPECT_EQ(info.HintStr, "other");
    EXPECT_EQ(info.HintPos, TPoint(1, 2));
    EXPECT_EQ(info.CursorRect, label.ClientRect());
    EXPECT_EQ(info.HideTimeout, -1);
    EXPECT_EQ(info.ReshowTimeout, 500);
}

TEST_F(HintLabelTest, EllipsisShortensOnlyAnOverlongCaption) {
    label.SetCaption("/home/user/boards/prototype/rev-b/gerber/top_copper.gbr");
    label.SetAutoSize(false);
    const int full = label.Canvas()->TextWidth(label.Caption());
    // Half the caption's width forces shortening whatever the font.
    label.SetBounds(0, 0, full / 2, 20);
    EXPECT_EQ(DrawnText(), label.Caption()) << "telNone draws the whole caption";
    label.SetTextEllipsis(telPathEllipsis);
    const std::string path = DrawnText();
    EXPECT_NE(path.find("top_copper.gbr"), std::string::npos) << path;
    EXPECT_NE(path.find("…"), std::string::npos) << path;
    EXPECT_EQ(path.front(), '/') << path;
    label.SetTextEllipsis(telEndEllipsis);
    const std::string end = DrawnText();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix:
    // shortening at the end keeps the beginning and loses the file name.
    EXPECT_EQ(end.rfind("/home/user", 0), 0u) << end;
    EXPECT_EQ(end.find("top_copper"), std::string::npos) << end;
    label.SetBounds(0, 0, full + 1, 20);
    EXPECT_EQ(DrawnText(), label.Caption());
}

TEST_F(HintLabelTest, BorderWidthGrowsAnAutoSizedLabel) {
    const int w = label.Width(), h = label.Height();
    EXPECT_EQ(w, text.X);
    label.SetBorderWidth(4);
    // The border is added on both sides, 2 * 4 = 8 in each direction.
    EXPECT_EQ(label.Width(), w + 8);
    EXPECT_EQ(label.Height(), h + 8);
}

TEST_F(HintLabelTest, BordersByShapeAndStyle) {
    label.SetAutoSize(false);
    label.SetBounds(0, 0, 40, 20);
    struct Case {
        TLabelBorderShape shape;
        TLabelBorderStyle style;
        // The colours are sampled at (0, 5) on the left edge, (20, 19) in the bottom row and (1,
        // 5) one pixel further in. clNone marks a case without a second line to check.
        TColor top_left, bottom, inner_top_left;
    } cases[] = {
        {lbsBox, lbsFlat, clBlack, clBlack, clNone},
        {lbsBox, lbsLowered, RGB(0xA0, 0xA0, 0xA0), clWhite, clNone},
        {lbsFrame, lbsRaised, clWhite, RGB(0xA0, 0xA0, 0xA0), RGB(0xA0, 0xA0, 0xA0)},
    };
    label.SetColor(clYellow);
    for (const auto& c : cases) {
        label.SetBorderShape(c.shape);
        label.SetBorderStyle(c.style);
        label.Repaint();
        TCanvas& canvas = *label.Canvas();
        EXPECT_EQ(canvas.Pixel(0, 5), c.top_left);
        EXPECT_EQ(canvas.Pixel(20, 19), c.bottom);
        if (c.inner_top_left != clNone) {
            EXPECT_EQ(canvas.Pixel(1, 5), c.inner_top_left);
        }
    }
    label.SetBorderShape(lbsUnderline);
    label.SetBorderStyle(lbsLowered);
    label.Repaint();
    // A lowered underline takes the last two rows, dark above light, and the left edge keeps the
    // yellow background.
    EXPECT_EQ(label.Canvas()->Pixel(10, 18), RGB(0xA0, 0xA0, 0xA0));
    EXPECT_EQ(label.Canvas()->Pixel(10, 19), clWhite);
    EXPECT_EQ(label.Canvas()->Pixel(0, 5), clYellow);
}

TEST_F(HintLabelTest, TimedColourRevertsAndRestartsAndDisabledLabelsIgnoreIt) {
    // An interval of 0 selects the label's default interval.
    label.SetTimerTextColor(clRed, 0);
    ASSERT_TRUE(label.TimerActive());
    EXPECT_EQ(label.TimedTextColor(), clRed);
    auto red_pixels = [this] {
        label.Repaint();
        int n = 0;
        for (int y = 0; y < label.Height(); ++y)
            for (int x = 0; x < label.Width(); ++x)
                n += label.Canvas()->Pixel(x, y) == clRed;
        return n;
    };
    EXPECT_GT(red_pixels(), 0);
    label.SetEnabled(false);
    // A disabled label draws without the timed colour although the timer has been started.
    EXPECT_EQ(red_pixels(), 0);
    label.SetEnabled(true);

    QEventLoop loop;
    label.SetTimerTextColor(clBlue, 1);
    // Ends the loop after five seconds if the timer never fires, so the checks below fail instead
    // of the test hanging.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!label.TimerActive())
            loop.quit();
    });
    // Polling every millisecond leaves the loop soon after the colour has reverted.
    poll.start(1);
    loop.exec();
    EXPECT_FALSE(label.TimerActive());
    EXPECT_EQ(label.TimedTextColor(), clNone);
    EXPECT_EQ(red_pixels(), 0);
}

TEST_F(HintLabelTest, DefaultIntervalServesNonPositiveIntervals) {
    label.DefaultInterval = 1234;
    label.SetTimerTextColor(clRed, -1);
    EXPECT_EQ(label.ComponentCount(), 1);
    // The timer is a component owned by the label. Starting a new colour replaces it, so this
    // pointer must not be used after the next SetTimerTextColor.
    auto* timer = dynamic_cast<TTimer*>(label.Components(0));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Interval(), 1234);
    label.SetTimerTextColor(clRed, 10);
    EXPECT_EQ(label.ComponentCount(), 1) << "the old timer is gone";
}

} // namespace
} // namespace Usrvcl
