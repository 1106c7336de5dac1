// The progress window of operations that report through the user services: a report opens the
// window with the abort question and the step texts of the language, its abort button stops
// the operation at its next poll after Yes, and the end of the report closes the window.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPoint>
#include <QProgressBar>
#include <QPushButton>

#include "app/progress_window.h"
#include "app/progress_window_service.h"
#include "platform/user_services.h"
#include "support/temp_dir.h"

#include <fstream>

namespace {

// What library code does: begin, steps polled for the abort flag, end. Returns the steps done.
int run_operation(int steps, const std::function<void(int)>& at_step = {}) {
    platform::UserServices& services = platform::user_services();
    services.progress_begin("Converting", steps);
    int done = 0;
    for (; done < steps; ++done) {
        if (at_step)
            at_step(done);
        platform::user_services().progress_step(done + 1, "");
        if (platform::user_services().progress_cancelled())
            break;
    }
    platform::user_services().progress_end();
    return done;
}

TEST(ProgressWindowService, AReportOpensTheWindowWithTheQuestionAndItsEndClosesIt) {
    platform::ScriptedUserServices scripted;
    platform::ScopedUserServices scope(scripted);
    testing_support::TempDir dir;
    const std::string captions = dir.file("captions.ini");
    std::ofstream(captions) << "[Form12]\nCaption=Status\nButton1.Caption=Abort\n";
    TProgressWindowService service([] { return std::string("Stop the conversion?"); },
                                   [&] { return captions; });
    EXPECT_EQ(&platform::user_services(), &service);
    EXPECT_EQ(service.Window(), nullptr);

    int seen_percent = -1;
    const int done = run_operation(4, [&](int step) {
        ASSERT_NE(service.Window(), nullptr);
        EXPECT_EQ(Form12, service.Window());
        EXPECT_TRUE(service.Window()->isVisible());
        EXPECT_EQ(service.Window()->windowTitle().toStdString(), "Status");
        EXPECT_EQ(service.Window()->Button1->text().toStdString(), "Abort");
        EXPECT_EQ(service.Window()->Label1->text().toStdString(), "Converting");
        EXPECT_EQ(service.Window()->FConfirmText, "Stop the conversion?");
        if (step == 2)
            seen_percent = service.Window()->ProgressBar1->value();
    });
    EXPECT_EQ(done, 4);
    EXPECT_EQ(seen_percent, 50);
    EXPECT_EQ(service.Window(), nullptr);
    EXPECT_EQ(Form12, nullptr);
    EXPECT_EQ(&platform::user_services(), &service);
    EXPECT_TRUE(scripted.messages().empty());
}

TEST(ProgressWindowService, AbortStopsAtTheNextPollOnlyAfterYes) {
    struct Case {
        const char* what;
        std::vector<int> answers; // one press of the abort button per answer, at step 1
        int done;
    };
    const Case cases[] = {
        {"No leaves the operation running", {platform::IDNO}, 6},
        {"Yes stops it at the poll after the press", {platform::IDYES}, 1},
        {"No after an unpolled Yes takes the request back", {platform::IDYES, platform::IDNO}, 6},
    };
    for (const Case& c : cases) {
        platform::ScriptedUserServices scripted;
        platform::ScopedUserServices scope(scripted);
        TProgressWindowService service([] { return std::string("Stop?"); }, {});
        const int done = run_operation(6, [&](int step) {
            if (step != 1)
                return;
            for (int answer : c.answers) {
                scripted.answer_next(answer);
                service.Window()->Button1->click();
            }
        });
        EXPECT_EQ(done, c.done) << c.what;
        ASSERT_EQ(scripted.messages().size(), c.answers.size()) << c.what;
        EXPECT_EQ(scripted.messages()[0].text, "Stop?") << c.what;
        EXPECT_EQ(scripted.messages()[0].caption, "Info") << c.what;
        EXPECT_EQ(service.Window(), nullptr) << c.what;
    }
}

TEST(ProgressWindowService, TheWindowOpensAtTheCentreOfTheMainWindow) {
    platform::ScriptedUserServices scripted;
    platform::ScopedUserServices scope(scripted);
    QWidget main;
    main.setGeometry(100, 80, 800, 600);
    main.show();
    TProgressWindowService service({}, {}, [&]() -> const QWidget* { return &main; });
    QPoint centre;
    run_operation(1, [&](int) { centre = service.Window()->frameGeometry().center(); });
    EXPECT_LE((centre - main.frameGeometry().center()).manhattanLength(), 2);
}

TEST(ProgressWindowService, ACommandsOwnWindowKeepsTheReports) {
    platform::ScriptedUserServices scripted;
    platform::ScopedUserServices scope(scripted);
    TProgressWindowService service({}, {});
    {
        TForm12 own;
        Form12 = &own;
        run_operation(2, [&](int) { EXPECT_EQ(service.Window(), nullptr); });
        EXPECT_EQ(own.ProgressBar1->value(), 0) << "the end of the report resets the bar";
        Form12 = nullptr;
    }
    EXPECT_EQ(&platform::user_services(), &service);
    // Questions of the operation still reach the user.
    scripted.answer_next(platform::IDYES);
    EXPECT_EQ(platform::user_services().message_box("Go on?", "", platform::MB_YESNO),
              platform::IDYES);
}

} // namespace
