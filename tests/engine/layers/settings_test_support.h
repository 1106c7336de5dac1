#pragma once

// Writing settings sections to a file and reading them back, for the settings tests.

#include "engine/base/settings_file.h"
#include "engine/base/status.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace settings_test {

// The lines of a section at level 4: its opening line, the values, its closing line.
inline std::vector<std::string> section_lines(const char* name,
                                              const std::vector<std::string>& values) {
    std::vector<std::string> lines{std::string("4\t:") + name + "\t("};
    lines.insert(lines.end(), values.begin(), values.end());
    lines.push_back(std::string("5\t:") + name + "\t)");
    return lines;
}

class SectionFile {
public:
    // Writes the file with `write(file)` and returns its lines.
    template <typename Write> std::vector<std::string> write(Write write) {
        setf_t* file = nullptr;
        EXPECT_EQ(setf_open(path_.c_str(), "w", &file), ST_OK);
        write(file);
        EXPECT_EQ(setf_close(file), 0);
        return lines();
    }
    // Replaces the file by the given lines.
    void put(const std::vector<std::string>& lines) {
        std::ofstream out(path_);
        for (const std::string& line : lines)
            out << line << "\n";
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream text(testing_support::file_contents(path_));
        for (std::string line; std::getline(text, line);)
            out.push_back(line);
        return out;
    }
    // Opens the file and stands it behind the opening line of the named section at `level`.
    setf_t* open_at(int32_t level, const char* name) {
        setf_t* file = nullptr;
        EXPECT_EQ(setf_open(path_.c_str(), "r", &file), ST_OK);
        EXPECT_EQ(setf_find(file, level, name), ST_OK) << name;
        return file;
    }
    // Reads the named section with `read(file)`, then the line the reader left for its caller
    // (key -1 when it reached the end of the file). Returns what `read` returned.
    template <typename Read>
    int32_t read(const char* name, Read read, setf_line_t* next = nullptr, int32_t level = 4) {
        setf_t* file = open_at(level, name);
        const int32_t status = read(file);
        setf_line_t line{};
        if (setf_read_any(file, &line) != ST_OK)
            line.key = -1;
        if (next)
            *next = line;
        EXPECT_EQ(setf_close(file), ST_OK);
        return status;
    }

private:
    testing_support::TempDir dir_;
    std::string path_ = dir_.file("settings.txt");
};

} // namespace settings_test
