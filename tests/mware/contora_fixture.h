#pragma once

// A private shared data folder and a scripted user for tests of the engine bridge.

#include "platform/user_services.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace contora_testing {

class ContoraFixture : public ::testing::Test {
protected:
    testing_support::TempDir documents;
    testing_support::ScopedEnv documents_env{"QXPATH_COMMON_DOCUMENTS", documents.path()};
    platform::ScriptedUserServices user;
    platform::ScopedUserServices installed{user};
};

} // namespace contora_testing
