// The digest of everything the engine holds after a load: the project file it would save (every
// layer, array, shape and item with its coordinates as stored), hashed. Two builds that load a
// file into the same records give the same digest; gerber_load_bench prints it with --digest.

#include "bench/engine/gerber/project_digest.h"

#include "engine/project/project_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// FNV-1a over 64 bits: a plain, stable hash of the saved bytes.
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t fnv1a(const std::string& bytes) {
    uint64_t h = kFnvOffset;
    for (const unsigned char c : bytes) {
        h ^= c;
        h *= kFnvPrime;
    }
    return h;
}

} // namespace

extern "C" int bench_project_digest(unsigned long long* out) {
    const std::string path = "/tmp/gerber_load_bench_" + std::to_string(getpid()) + ".kq2";
    if (pfile_save(path.c_str()) != 0)
        return 1;
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    if (!std::getenv("GERBER_BENCH_KEEP_PROJECT"))
        std::remove(path.c_str());
    if (bytes.empty())
        return 1;
    *out = fnv1a(bytes);
    return 0;
}
