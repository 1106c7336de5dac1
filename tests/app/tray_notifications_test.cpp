// The main window's task-tray icon: shown with its hint and hidden again, balloons whose kind
// picks the picture (an unknown kind none), and the balloon cleared. The offscreen desktop has
// no tray, so the icon's own state is what the test reads.
#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace {

using TrayNotifications = StartedWindowTest;

TEST_F(TrayNotifications, TheIconIsShownWithItsHintAndHiddenAgain) {
    TTrayIcon& icon = *form_->TrayIcon1;
    EXPECT_FALSE(icon.Visible());
    EXPECT_EQ(icon.IconIndex, -1);
    form_->ShowTrayIcon("Into CAM Mode");
    EXPECT_TRUE(icon.Visible());
    EXPECT_EQ(icon.Hint(), "Into CAM Mode");
    form_->HideTrayIcon();
    EXPECT_FALSE(icon.Visible());
}

TEST_F(TrayNotifications, TheBalloonKindPicksItsPicture) {
    struct Case {
        int kind;
        TBalloonFlags flags;
    } const cases[] = {{0, bfNone},  {1, bfInfo}, {2, bfWarning},
                       {3, bfError}, {4, bfNone}, {-1, bfNone}};
    TTrayIcon& icon = *form_->TrayIcon1;
    form_->ShowTrayIcon("progress");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const int shows = icon.BalloonShows();
        int kind = c.kind;
        form_->ShowTrayBalloon(kind, "title " + std::to_string(c.kind), "text");
        EXPECT_EQ(icon.BalloonFlags, c.flags);
        EXPECT_EQ(icon.BalloonTitle, "title " + std::to_string(c.kind));
        EXPECT_EQ(icon.BalloonHint, "text");
        EXPECT_EQ(icon.BalloonShows(), shows + 1);
    }
    const int shows = icon.BalloonShows();
    form_->ClearTrayBalloon();
    EXPECT_EQ(icon.BalloonTitle, "");
    EXPECT_EQ(icon.BalloonHint, "");
    EXPECT_EQ(icon.BalloonShows(), shows + 1) << "shown again, which takes the text away";
}

} // namespace
