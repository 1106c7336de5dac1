#pragma once

// Whole-file reading and the safe replacement of a user's file.

#include <string>

namespace platform {

// Reads the whole file into bytes; false when it cannot be opened or read.
bool read_file(const std::string& path, std::string& bytes);

// Replaces the file with bytes through a temporary file in the same folder and a rename, so a
// crash or a full disk leaves the old file whole. Raises EInOutError, naming the file, when the
// file cannot be written; the old file is then untouched.
void write_file_atomically(const std::string& path, const std::string& bytes);

bool file_exists(const std::string& path);
bool directory_exists(const std::string& path);

// Creates the folder and its missing parents; false when that fails.
bool make_directories(const std::string& path);

} // namespace platform
