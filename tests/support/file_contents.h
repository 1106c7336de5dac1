#pragma once

// The bytes of a whole file, for tests that check what was written (empty when the file cannot
// be read), and a plain write of a fixture file.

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

inline bool write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

} // namespace testing_support
