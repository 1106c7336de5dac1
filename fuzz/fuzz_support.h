#pragma once

// What the fuzz targets share: the input written to a file (for readers that open files, fed
// exactly as a user's file reaches them) and a check that ends the run when a property fails,
// so the fuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Writes the input to `name` in a private folder of this process (on a memory file system
// where there is one) and returns the path; the same name is overwritten on the next input.
std::string input_file(const std::uint8_t* data, std::size_t size, const std::string& name);

// The folder of input_file, for targets that write more files there.
std::string work_folder();

// Reports "fuzz check failed: <what>" and aborts when `ok` is false.
void check(bool ok, const char* what);

} // namespace fuzz
