#pragma once

// The lines of a G-code file a streaming bench sends, or a message on standard error.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace bench_support {

inline bool read_program_lines(const char* path, std::vector<std::string>& lines) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return false;
    }
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return true;
}

} // namespace bench_support
