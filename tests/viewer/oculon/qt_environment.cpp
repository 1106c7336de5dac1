// Every window test here runs with the Qt application made offscreen, as ctest runs them.
#include "platform/vcl/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        Application->Initialize();
    }
    void TearDown() override { Application->Finalize(); }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

// Fontconfig keeps its caches for the life of the process by design; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
