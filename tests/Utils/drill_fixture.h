#pragma once

// Reading drill text through a file, as the load command does, with the user's answers and
// messages recorded.

#include "Utils/nc_drill.h"

#include "platform/user_services.h"
#include "support/temp_dir.h"

#include <fstream>
#include <string>

namespace drill_testing {

struct LoadedDrill {
    platform::ScriptedUserServices services;
    cutils::TNCDrill drill;
    std::string ignored;
    bool ok = false;

    // Writes the text to a file and loads it.
    bool load(const std::string& text) {
        testing_support::TempDir folder;
        return load(text, folder.file("board.drl"));
    }
    bool load(const std::string& text, const std::string& path) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        platform::ScopedUserServices scoped(services);
        ok = drill.LoadFromFile(path, ignored);
        return ok;
    }

    const cutils::TDrillData& record(std::size_t i) const { return drill.Statements().at(i); }
    // The only message box shown.
    std::string message() const {
        return services.messages().size() == 1 ? services.messages().front().text : "";
    }
};

} // namespace drill_testing
