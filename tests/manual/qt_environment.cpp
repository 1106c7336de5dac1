// The tests run with a Qt application made offscreen.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // This must come before the application is made; the last argument, 0, keeps a platform
        // already set in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // QApplication refers to argc and argv for its whole life, so they are static.
        static int argc = 1;
        static char name[] = "manual_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
