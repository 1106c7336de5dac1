#pragma once

// The round-trip property of a reader with a writer: what was read, written and read again
// writes the very same file. Comparing written files needs no equality of records and holds for
// every field the writer knows.

#include "fuzz/fuzz_support.h"

#include "platform/file_io.h"

#include <filesystem>
#include <string>
#include <type_traits>

namespace fuzz {

// The file's bytes, empty when it cannot be read.
inline std::string file_text(const std::string& path) {
    std::string bytes;
    platform::read_file(path, bytes);
    return bytes;
}

// `write(record, path)` and `read(path, record)` give true on success; `Record` is a fresh
// record each time through `make()` and is released by `release(record)`. Both files are
// written anew, as a save to a new file is: a writer that keeps what an existing file holds
// would otherwise read (and keep) what the previous input left there, which costs a read of
// that file on every write and makes a run depend on the runs before it.
template <class Make, class Read, class Write, class Release>
void check_round_trip(const std::string& extension, Make make, Read read, Write write,
                      Release release, const typename std::invoke_result_t<Make>& first) {
    const std::string once = work_folder() + "/once" + extension;
    const std::string twice = work_folder() + "/twice" + extension;
    std::error_code ignored;
    std::filesystem::remove(once, ignored);
    std::filesystem::remove(twice, ignored);
    if (!write(first, once))
        return; // nothing the writer can store
    auto back = make();
    check(read(once, back), "a written file reads back");
    check(write(back, twice), "what was read back can be written");
    check(file_text(once) == file_text(twice), "a written file reads back to the same file");
    release(back);
}

} // namespace fuzz
