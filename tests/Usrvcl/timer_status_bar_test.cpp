/*
 * Checks a status bar that shows a text for a limited time: when the countdown of a text ends, the
 * text is cleared and the index of its slot is reported. The fixture collects the reported
 * indexes, so a test sets texts, ends countdowns by hand and compares what is still shown with
 * what was reported. Slot -1 is the simple text; panels are looked up by item ID but reported by
 * their current index, and the two differ once a panel has moved. The last test paints the bar on
 * a recording canvas.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "Usrvcl/Usrsbars.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/recording_canvas.h"

namespace Usrvcl {
namespace {

// Countdowns are ended by calling the timer's handler directly, so no test waits on a clock;
// one test lets a short timer run out through the event loop.
class TimerStatusBarTest : public ::testing::Test {
protected:
    TimerStatusBarTest() : bar(nullptr) {
        for (int i = 0; i < 3; ++i)
            bar.Panels().Add();
        bar.OnTimer = [this](TObject*, int index) { reported.push_back(index); };
    }

    // Takes an item ID or -1, not a panel index. The assertion returns from this helper only, so
    // the calling test goes on after a failure.
    void Fire(int id) {
        TTimer* timer = bar.PendingTimer(id);
        ASSERT_NE(timer, nullptr) << "no countdown for " << id;
        timer->OnTimer()(timer);
    }

    // Members are destroyed in reverse order, so reported is gone before bar: the bar must not
    // report while it is being destroyed.
    TTimerStatusBar bar;
    std::vector<int> reported;
};

TEST_F(TimerStatusBarTest, IntervalOfZeroOrLessMeansTheDefault) {
    const struct {
        int interval;
        int expected;
    } cases[] = {{0, 3000}, {-5, 3000}, {250, 250}};
    for (const auto& c : cases) {
        bar.SetTimerSimpleText("saved", c.interval);
        EXPECT_EQ(bar.PendingTimer(-1)->Interval(), c.expected);
    }
    bar.DefaultInterval = 1000;
    bar.SetTimerPanelText(1, "x", 0);
    // With DefaultInterval at 1000 the interval 0 gives 1000, where the same 0 gave 3000 above.
    EXPECT_EQ(bar.PendingTimer(bar.Panels().Items(1)->ID())->Interval(), 1000);
}

TEST_F(TimerStatusBarTest, SimpleTextIsClearedOnceWhenItsTimeIsUp) {
    bar.SetTimerSimpleText("Saved", 0);
    EXPECT_EQ(bar.SimpleText(), "Saved");
    Fire(-1);
    EXPECT_EQ(bar.SimpleText(), "");
    EXPECT_EQ(reported, std::vector<int>{-1});
    EXPECT_EQ(bar.PendingTimer(-1), nullptr);
}

TEST_F(TimerStatusBarTest, SettingASlotAgainRestartsItsOnlyCountdown) {
    bar.SetTimerPanelText(2, "first", 3000);
    // The third panel added to a new bar has ID 2, the same as its index, so 2 serves for both
    // here.
    TTimer* first = bar.PendingTimer(2);
    bar.SetTimerPanelText(2, "second", 3000);
    EXPECT_NE(bar.PendingTimer(2), first);
    // Countdown timers are components of the bar, so the component count tells how many are
    // running.
    EXPECT_EQ(bar.ComponentCount(), 1) << "the first timer is gone";
    Fire(2);
    EXPECT_EQ(bar.Panels().Items(2)->Text, "");
    EXPECT_EQ(reported, std::vector<int>{2});
}

TEST_F(TimerStatusBarTest, SlotsTimeOutIndependently) {
    bar.SetTimerSimpleText("simple");
    bar.SetTimerPanelText(0, "zero");
    bar.SetTimerPanelText(1, "one");
    Fire(bar.Panels().Items(1)->ID());
    EXPECT_EQ(bar.SimpleText(), "simple");
    EXPECT_EQ(bar.Panels().Items(0)->Text, "zero");
    EXPECT_EQ(bar.Panels().Items(1)->Text, "");
    Fire(-1);
    EXPECT_EQ(bar.Panels().Items(0)->Text, "zero");
    EXPECT_EQ(reported, (std::vector<int>{1, -1}));
}

TEST_F(TimerStatusBarTest, MovedPanelReportsItsNewIndexAndDeletedPanelNothing) {
    bar.SetTimerPanelText(0, "moves");
    const int moved_id = bar.Panels().Items(0)->ID();
    bar.SetTimerPanelText(1, "goes");
    const int deleted_id = bar.Panels().Items(1)->ID();
    // Panels 0, 1, 2 become 1, 2, 0 after the move; deleting the first leaves 2, 0, so the moved
    // panel now has index 1.
    bar.Panels().Move(0, 2);
    bar.Panels().Delete(0); // the panel that was at index 1
    Fire(deleted_id);
    EXPECT_TRUE(reported.empty());
    Fire(moved_id);
    EXPECT_EQ(bar.Panels().FindItemID(moved_id)->Text, "");
    EXPECT_EQ(reported, std::vector<int>{1});
}

TEST_F(TimerStatusBarTest, BadPanelIndexChangesNothing) {
    EXPECT_THROW(bar.SetTimerPanelText(3, "x"), EListError);
    EXPECT_EQ(bar.ComponentCount(), 0);
}

TEST_F(TimerStatusBarTest, ShortTimerRunsOutThroughTheEventLoop) {
    QEventLoop loop;
    bar.OnTimer = [&](TObject*, int index) {
        reported.push_back(index);
        loop.quit();
    };
    bar.SetTimerSimpleText("brief", 1);
    // Ends the loop after five seconds if the countdown never reports, so a failure cannot hang
    // the test.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(reported, std::vector<int>{-1});
    EXPECT_EQ(bar.SimpleText(), "");
    EXPECT_EQ(bar.ComponentCount(), 0);
}

TEST(TimerStatusBarLifetimeTest, DestroyingTheBarStopsPendingTexts) {
    int reports = 0;
    {
        // The bar dies with a 1 ms countdown pending; the 20 ms loop below would let a surviving
        // timer fire and raise reports.
        TTimerStatusBar bar(nullptr);
        bar.OnTimer = [&](TObject*, int) { ++reports; };
        bar.SetTimerSimpleText("pending", 1);
    }
    QEventLoop wait;
    QTimer::singleShot(20, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_EQ(reports, 0);
}

} // namespace
} // namespace Usrvcl

namespace Usrvcl {
namespace {

TEST(StatusBarPaintTest, PanelsShowTheirTextsInTheirWidths) {
    TTimerStatusBar bar(nullptr);
    bar.SetBounds(0, 0, 300, 19);
    bar.Panels().Add()->Width = 80;
    bar.Panels().Add()->Width = 120;
    bar.Panels().Add();
    bar.SetTimerPanelText(0, "X 12.50");
    bar.SetTimerPanelText(2, "Ready");
    TRecordingCanvas canvas;
    bar.SetCanvasTarget(&canvas);
    bar.Repaint();
    std::vector<std::pair<std::string, TPoint>> texts;
    for (const auto& call : canvas.Calls())
        if (call.kind == TCanvasCall::Text)
            texts.emplace_back(call.text, call.points[2]); // the right and bottom of its box
    // The middle panel has no text but is still drawn, hence three texts; the last one reaches the
    // bar's right edge at 300.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], std::make_pair(std::string("X 12.50"), TPoint(80, 19)));
    EXPECT_EQ(texts[2], std::make_pair(std::string("Ready"), TPoint(300, 19)));
    bar.SimplePanel = true;
    bar.SetTimerSimpleText("Saved");
    canvas.ClearCalls();
    bar.Repaint();
    // The canvas was declared after the bar and dies first, so the bar has to let go of it here.
    bar.SetCanvasTarget(nullptr);
    int simple = 0;
    for (const auto& call : canvas.Calls())
        simple += call.kind == TCanvasCall::Text && call.text == "Saved";
    EXPECT_EQ(simple, 1);
}

} // namespace
} // namespace Usrvcl
