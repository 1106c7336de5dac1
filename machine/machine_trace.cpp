#include "machine/machine_trace.h"

#include "machine/machine_state.h"
#include "platform/folders.h"

#include <cstdio>
#include <ctime>

namespace machine {

std::string TraceLine(const std::string& time, const std::string& text) {
    return "******** " + time + "   " + text + "\n";
}

void Trace(const std::string& text) {
    const std::string& folder = MachineState().Settings().Folder;
    if (folder.empty())
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char time_text[32];
    std::strftime(time_text, sizeof time_text, "%Y/%m/%d %H:%M:%S", &local);
    const std::string line = TraceLine(time_text, text);
    if (std::FILE* file = std::fopen(platform::join_path(folder, kTraceFileName).c_str(), "a")) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
    }
}

} // namespace machine
