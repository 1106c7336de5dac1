#include "app/run_resume_file.h"

#include "mware/exact_number_text.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

#include <cmath>
#include <filesystem>

namespace {

constexpr const char* kSection = "RunResume";
constexpr const char* kPostPrefix = "Post";

std::string file_of(const std::string& folder) {
    return platform::join_path(folder, kRunResumeFileName);
}

} // namespace

TRunResumeState ReadRunResume(const std::string& folder) {
    TRunResumeState state;
    if (folder.empty() || !platform::file_exists(file_of(folder)))
        return state;
    try {
        const TMemIniFile ini(file_of(folder));
        const auto number = [&](const char* key) { return ini.ReadInteger(kSection, key, -1); };
        state.board = number("Board");
        state.layer = number("Layer");
        state.record = number("Record");
        state.path = number("Path");
        state.element = number("Element");
        state.valid = state.record >= 0 && state.path >= 0 && state.element >= 0 &&
                      ini.ReadInteger(kSection, "Valid", 0) == 1;
        for (const std::string& key : ini.ReadSection(kSection)) {
            if (key.rfind(kPostPrefix, 0) != 0)
                continue;
            const int post =
                StrToIntDef(key.substr(std::char_traits<char>::length(kPostPrefix)), -1);
            const double mm = StrToFloatDef(ini.ReadString(kSection, key, ""), -1);
            if (post >= 1 && std::isfinite(mm) && mm > 0)
                state.uncounted[post] = mm;
        }
    } catch (const Exception&) {
        return TRunResumeState{};
    }
    return state;
}

bool WriteRunResume(const std::string& folder, const TRunResumeState& state) {
    if (folder.empty())
        return false;
    const std::string path = file_of(folder);
    if (!state.valid && state.uncounted.empty()) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return !platform::file_exists(path);
    }
    try {
        TMemIniFile ini(path);
        ini.Clear();
        ini.WriteInteger(kSection, "Valid", state.valid ? 1 : 0);
        ini.WriteInteger(kSection, "Board", state.board);
        ini.WriteInteger(kSection, "Layer", state.layer);
        ini.WriteInteger(kSection, "Record", state.record);
        ini.WriteInteger(kSection, "Path", state.path);
        ini.WriteInteger(kSection, "Element", state.element);
        for (const auto& [post, mm] : state.uncounted)
            ini.WriteString(kSection, kPostPrefix + std::to_string(post),
                            mware::exact_number_text(mm));
        ini.UpdateFile();
        return true;
    } catch (const Exception&) {
        return false;
    }
}
