#pragma once

// What a bench of the document's commands runs in, for the program's lifetime: a documents folder
// of its own (the shared data folder the commands write their files to) and scripted user
// services, which answer every question cautiously and show nothing. The bench target needs the
// tests' folder among its include directories.

#include "platform/user_services.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace bench_support {

struct CommandSandbox {
    testing_support::TempDir documents;
    testing_support::ScopedEnv documents_env{"QXPATH_COMMON_DOCUMENTS", documents.path()};
    platform::ScriptedUserServices user;
    platform::ScopedUserServices installed{user};
};

} // namespace bench_support
