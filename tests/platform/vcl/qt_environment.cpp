// Every test here runs with the Qt application made offscreen, as ctest runs them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/vcl/application.h"

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        Application->Initialize();
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
