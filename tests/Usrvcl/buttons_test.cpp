#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "Usrvcl/Usrbtns.h"
#include "platform/vcl/recording_canvas.h"

namespace Usrvcl {
namespace {

TEST(KeyboardSettingsTest, DelayAndSpeedFromTheirSettings) {
    const struct {
        int setting, ms;
    } delays[] = {{0, 250}, {1, 500}, {3, 1000}}, speeds[] = {{0, 400}, {31, 34}, {15, 64}};
    for (const auto& d : delays)
        EXPECT_EQ(Usrbtns::KeyboardDelayFromSetting(d.setting), d.ms);
    for (const auto& s : speeds)
        EXPECT_EQ(Usrbtns::KeyboardSpeedFromSetting(s.setting), s.ms);
    EXPECT_GT(Usrbtns::GetKeyboardSpeed(), 0);
}

class UpDownButtonTest : public ::testing::Test {
protected:
    UpDownButtonTest() : button(nullptr) {
        button.OnUpDownClick = [this](TObject*, TUDBtnType b) { clicks.push_back(b); };
    }
    TUpDownButton button;
    std::vector<TUDBtnType> clicks;
};

TEST_F(UpDownButtonTest, PressedHalfDecidesTheClick) {
    struct Case {
        TUDOrientation orientation;
        TPoint at;
        TUDBtnType expected;
    } cases[] = {
        {udVertical, {8, 3}, btNext},
        {udVertical, {8, 12}, btPrev},
        {udHorizontal, {3, 8}, btPrev},
        {udHorizontal, {8, 8}, btNext},
    };
    for (const auto& c : cases) {
        clicks.clear();
        button.SetOrientation(c.orientation);
        button.DispatchMouseDown(mbLeft, {ssLeft}, c.at.X, c.at.Y);
        button.DispatchMouseUp(mbLeft, {ssLeft}, c.at.X, c.at.Y);
        EXPECT_EQ(clicks, std::vector<TUDBtnType>{c.expected});
        EXPECT_EQ(button.State(), updNone);
    }
}

TEST_F(UpDownButtonTest, OtherButtonsAndReleasesOutsideDoNothing) {
    button.DispatchMouseDown(mbRight, {ssRight}, 8, 3);
    EXPECT_EQ(button.State(), updNone);
    EXPECT_EQ(button.RepeatTimer(), nullptr);
    button.DispatchMouseUp(mbRight, {ssRight}, 8, 3);
    button.DispatchMouseDown(mbLeft, {ssLeft}, 8, 3);
    EXPECT_NE(button.RepeatTimer(), nullptr);
    button.MouseMove({ssLeft}, 40, 3);
    button.DispatchMouseUp(mbLeft, {ssLeft}, 40, 3);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(button.RepeatTimer(), nullptr);
}

TEST_F(UpDownButtonTest, HeldButtonRepeatsOnlyWhileThePointerIsInside) {
    button.Delay = 700;
    button.Speed = 60;
    button.DispatchMouseDown(mbLeft, {ssLeft}, 8, 3);
    TTimer* timer = button.RepeatTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Interval(), 700);
    button.DoTimer(timer);
    EXPECT_EQ(timer->Interval(), 60);
    button.DoTimer(timer);
    button.MouseMove({ssLeft}, 8, 30); // outside: no click, back to the delay
    button.DoTimer(timer);
    EXPECT_EQ(timer->Interval(), 700);
    button.MouseMove({ssLeft}, 8, 3);
    button.DoTimer(timer);
    button.DispatchMouseUp(mbLeft, {ssLeft}, 8, 3);
    // Three repeats inside, then the ordinary click on release.
    EXPECT_EQ(clicks.size(), 4u);
    EXPECT_EQ(button.RepeatTimer(), nullptr);
}

TEST_F(UpDownButtonTest, ZeroDelayFollowsTheKeyboardAndAutoRepeatCanBeOff) {
    button.DispatchMouseDown(mbLeft, {ssLeft}, 8, 3);
    EXPECT_EQ(button.RepeatTimer()->Interval(), Usrbtns::GetKeyboardDelay());
    button.DispatchMouseUp(mbLeft, {ssLeft}, 8, 3);
    button.AutoRepeat = false;
    button.DispatchMouseDown(mbLeft, {ssLeft}, 8, 3);
    EXPECT_EQ(button.RepeatTimer(), nullptr);
}

TEST_F(UpDownButtonTest, RepeatRunsThroughTheEventLoop) {
    button.Delay = 1;
    button.Speed = 1;
    QEventLoop loop;
    button.OnUpDownClick = [&](TObject*, TUDBtnType b) {
        clicks.push_back(b);
        if (clicks.size() == 3)
            loop.quit();
    };
    button.DispatchMouseDown(mbLeft, {ssLeft}, 8, 20);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(clicks, (std::vector<TUDBtnType>{btPrev, btPrev, btPrev}));
    button.DispatchMouseUp(mbLeft, {ssLeft}, 8, 20);
}

TEST_F(UpDownButtonTest, SmallButtonsDrawFacesAndLargeOnesArrows) {
    const struct {
        int height;
        int arrows;
    } cases[] = {{17, 0}, {18, 2}, {24, 2}};
    for (const auto& c : cases) {
        button.SetBounds(0, 0, 16, c.height);
        TRecordingCanvas canvas;
        button.SetCanvasTarget(&canvas);
        button.Repaint();
        button.SetCanvasTarget(nullptr);
        int polygons = 0;
        for (const auto& call : canvas.Calls())
            polygons += call.kind == TCanvasCall::Polygon;
        EXPECT_EQ(polygons, c.arrows) << c.height;
    }
}

TEST(GraphicButtonTest, LeftButtonPressesAndOthersDoNot) {
    TGraphicButton button(nullptr);
    int clicks = 0;
    button.OnClick = [&](TObject*) { ++clicks; };
    button.DispatchMouseDown(mbMiddle, {ssMiddle}, 5, 5);
    EXPECT_FALSE(button.Pressed());
    button.DispatchMouseDown(mbLeft, {ssLeft}, 5, 5);
    EXPECT_TRUE(button.Pressed());
    button.DispatchMouseUp(mbLeft, {ssLeft}, 5, 5);
    EXPECT_FALSE(button.Pressed());
    EXPECT_EQ(clicks, 1);
}

TEST(GraphicButtonTest, ExpandStyleShowsThreeDotsShiftedWhilePressed) {
    TGraphicButton button(nullptr);
    TRecordingCanvas canvas;
    button.SetCanvasTarget(&canvas);
    button.Repaint();
    button.DispatchMouseDown(mbLeft, {ssLeft}, 5, 5);
    button.Repaint();
    button.SetCanvasTarget(nullptr);
    std::vector<TPoint> at;
    for (const auto& call : canvas.Calls())
        if (call.kind == TCanvasCall::Text && call.text == "...")
            at.push_back(call.points[0]);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[1].X, at[0].X + 2);
    EXPECT_EQ(at[1].Y, at[0].Y + 2);
}

} // namespace
} // namespace Usrvcl
