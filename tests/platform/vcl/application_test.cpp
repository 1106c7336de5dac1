#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"
#include "platform/vcl/timer.h"

namespace {

// Restores the application's idle handler after each test.
class ApplicationTest : public ::testing::Test {
protected:
    ~ApplicationTest() override { Application->OnIdle = nullptr; }
};

// The application is made again under a user locale: Qt hands that locale to the C library,
// and numbers must still be read and written with a point.
TEST_F(ApplicationTest, NumbersKeepThePointUnderTheUsersLocale) {
    const char* old = std::getenv("LC_ALL");
    const std::string kept = old ? old : "";
    Application->Finalize();
    setenv("LC_ALL", "C.UTF-8", 1);
    Application->Initialize();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_EQ(StrToFloat("1.5"), 1.5);
    EXPECT_EQ(FloatToStr(2.25), "2.25");
    if (old)
        setenv("LC_ALL", kept.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(ApplicationTest, IdleFiresWhenTheQueueEmptiesInNestedLoopsToo) {
    int idles = 0;
    QEventLoop loop;
    Application->OnIdle = [&](TObject*, bool& done) {
        ++idles;
        done = true;
        loop.quit();
    };
    // The loop has nothing to do, so it goes idle at once and the handler ends it.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_GE(idles, 1);

    int nested_idles = 0;
    QEventLoop outer;
    QTimer::singleShot(0, [&] {
        QEventLoop inner;
        Application->OnIdle = [&](TObject*, bool& done) {
            ++nested_idles;
            done = true;
            inner.quit();
        };
        inner.exec();
        outer.quit();
    });
    QTimer::singleShot(5000, &outer, &QEventLoop::quit);
    outer.exec();
    EXPECT_GE(nested_idles, 1);
}

TEST_F(ApplicationTest, IdleNotDoneIsCalledAgainWithoutOtherEvents) {
    int calls = 0;
    QEventLoop loop;
    Application->OnIdle = [&](TObject*, bool& done) {
        done = ++calls >= 3;
        if (done)
            loop.quit();
    };
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(calls, 3);
}

TEST_F(ApplicationTest, ProcessMessagesRunsWaitingEventsWithoutIdle) {
    bool ran = false;
    int idles = 0;
    Application->OnIdle = [&](TObject*, bool&) { ++idles; };
    QTimer::singleShot(0, [&] { ran = true; });
    Application->ProcessMessages();
    EXPECT_TRUE(ran);
    EXPECT_EQ(idles, 0);
}

// A failing timer or idle handler is reported as the message loop reported it, and the loop goes
// on: the error must not unwind through Qt.
TEST_F(ApplicationTest, FailingTimerAndIdleHandlersAreReportedAndTheLoopGoesOn) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices installed(services);
    int fired = 0;
    QEventLoop loop;
    TTimer timer(nullptr);
    timer.SetInterval(1);
    timer.SetOnTimer([&](TObject*) {
        if (++fired == 2)
            loop.quit();
        throw EConvertError("'x' is not a valid floating point value");
    });
    Application->OnIdle = [](TObject*, bool&) { throw EConvertError("idle failed"); };
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    EXPECT_NO_THROW(loop.exec());
    Application->OnIdle = nullptr;
    EXPECT_EQ(fired, 2) << "the timer kept running after its handler failed";
    int timer_errors = 0, idle_errors = 0;
    for (const auto& m : services.messages()) {
        timer_errors += m.text == "'x' is not a valid floating point value";
        idle_errors += m.text == "idle failed";
    }
    EXPECT_EQ(timer_errors, 2);
    EXPECT_GE(idle_errors, 1);
}

TEST_F(ApplicationTest, TimerFiresUntilDisabledAndNotAfterDestruction) {
    int fired = 0;
    QEventLoop loop;
    auto* timer = new TTimer(nullptr);
    timer->SetInterval(1);
    timer->SetOnTimer([&](TObject*) {
        if (++fired == 2)
            loop.quit();
    });
    EXPECT_TRUE(timer->Running());
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(fired, 2);
    timer->SetEnabled(false);
    EXPECT_FALSE(timer->Running());
    timer->SetEnabled(true);
    delete timer;
    QEventLoop wait;
    QTimer::singleShot(20, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_EQ(fired, 2);
}

} // namespace
