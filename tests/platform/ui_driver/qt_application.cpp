// Every test here runs with a Qt application, offscreen as ctest runs them.
#include <QApplication>

#include <cstdlib>

#include "support/qt_application_environment.h"

namespace {

class OffscreenApplication : public QApplication {
public:
    OffscreenApplication(int& argc, char** argv) : QApplication(prepare(argc), argv) {}

private:
    static int& prepare(int& argc) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return argc;
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new testing_support::QtApplicationEnvironment<OffscreenApplication>);

} // namespace

// Fontconfig keeps its caches for the life of the process by design; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
