// Read and write times of condition files: the files named on the command line, or a full
// condition file (300 artwork entries, 300 holes, 30 lands and tool widths) and one ten times
// as long (thousands of keys in one section) written first.

#include "bench/support/measures.h"
#include "mware/condition_file.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using bench_support::seconds_since;

// Only the artwork entries and holes grow with the argument; the other lists keep their fixed
// lengths, so the long file differs from the normal one in these two alone.
mware::TMWConditions full_record(int entries = 300) {
    mware::TMWConditions c;
    for (int i = 0; i < entries; ++i) {
        mware::TArtWork entry(i % 5);
        // Gerber aperture codes start at 10, so 300 entries get the codes 10 to 309, with first
        // widths from 0.1 to 3.09.
        entry.DCode = i + 10;
        entry.Width1 = 0.1 + i * 0.01;
        entry.Width2 = 0.2;
        entry.Sides = 6;
        c.ArtWorks.push_back(entry);
    }
    c.Holes.assign(static_cast<std::size_t>(entries), 0.8);
    c.Rands.assign(30, {2, 5, 1});
    c.Outlines.assign(30, 0.2);
    c.OutwardForms.assign(30, 1.0);
    c.DXFWidths = {0.1, 0.2};
    return c;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files(argv + 1, argv + argc);
    const fs::path sample = fs::temp_directory_path() / "qx_condition_bench.cnd";
    const fs::path large = fs::temp_directory_path() / "qx_condition_bench_large.cnd";
    if (files.empty()) {
        int code = 0;
        // The second file is not tried when the first fails. Exit code 2 means there was nothing
        // to measure, while 1 at the end means that some file failed.
        if (!mware::WriteConditionFile(sample.string(), full_record(), code) ||
            !mware::WriteConditionFile(large.string(), full_record(3000), code)) {
            std::fprintf(stderr, "usage: %s condition-file...\n", argv[0]);
            return 2;
        }
        files = {sample.string(), large.string()};
    }
    std::printf("%-60s %10s %12s %12s\n", "file", "bytes", "read ms", "write ms");
    // Writing goes to this copy, so the files named by the user are only read.
    const fs::path copy = fs::temp_directory_path() / "qx_condition_bench_copy.cnd";
    int failed = 0;
    for (const std::string& file : files) {
        mware::TMWConditions record;
        int code = 0, reads = 0, writes = 0;
        auto start = std::chrono::steady_clock::now();
        bool ok = true;
        // Runs at least once, so the division below never meets zero, and repeats for half a
        // second to average out short times: 250 reads in 0.5 s give 2 ms.
        do {
            ok = mware::ReadConditionFile(file, record, code);
            ++reads;
        } while (ok && seconds_since(start) < 0.5);
        const double read_ms = seconds_since(start) * 1000 / reads;
        start = std::chrono::steady_clock::now();
        do {
            // After a failed read nothing is written, and the loop ends after one pass with ok
            // still false.
            ok = ok && mware::WriteConditionFile(copy.string(), record, code);
            ++writes;
        } while (ok && seconds_since(start) < 0.5);
        if (!ok) {
            std::printf("%-60s not read or written\n", file.c_str());
            // A bad file is counted and the next one is still measured.
            ++failed;
            continue;
        }
        std::error_code error;
        std::printf("%-60s %10ju %12.3f %12.3f\n", file.c_str(), fs::file_size(file, error),
                    read_ms, seconds_since(start) * 1000 / writes);
    }
    // With an error code, removing a file that does not exist throws nothing; the two samples are
    // absent when files were named.
    std::error_code ignored;
    fs::remove(sample, ignored);
    fs::remove(large, ignored);
    fs::remove(copy, ignored);
    return failed == 0 ? 0 : 1;
}
