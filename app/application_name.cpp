#include "app/application_name.h"

#include "platform/file_io.h"
#include "platform/folders.h"

void ReadApplicationName(std::string& name) {
    ReadApplicationName(platform::install_folder(), name);
}

void ReadApplicationName(const std::string& install_folder, std::string& name) {
    std::string bytes;
    const std::string path = platform::join_path(install_folder, kApplicationNameFile);
    if (!platform::file_exists(path) || !platform::read_file(path, bytes))
        return;
    // The last line that holds text; a final line break does not hide it.
    std::string last;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            last = line;
        start = end + 1;
    }
    name = last.empty() ? "Lumora" : last;
}
