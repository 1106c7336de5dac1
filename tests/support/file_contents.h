#pragma once

// The bytes of a whole file, for tests that check what was written; empty when the file cannot
// be read.

#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

inline std::string file_contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace testing_support
