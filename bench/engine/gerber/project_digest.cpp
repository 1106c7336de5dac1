// The digest of everything the engine holds after a load: the project file it would save (every
// layer, array, shape and item with its coordinates as stored), hashed. Two builds that load a
// file into the same records give the same digest; gerber_load_bench prints it with --digest.

#include "bench/engine/gerber/project_digest.h"
#include "bench/support/file_digest.h"

#include "engine/project/project_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int bench_project_digest(unsigned long long* out) {
    const std::string path = "/tmp/gerber_load_bench_" + std::to_string(getpid()) + ".kq2";
    if (pfile_save(path.c_str()) != 0)
        return 1;
    const std::string bytes = bench_support::file_bytes(path);
    if (!std::getenv("GERBER_BENCH_KEEP_PROJECT"))
        std::remove(path.c_str());
    if (bytes.empty())
        return 1;
    *out = bench_support::fnv1a(bytes);
    return 0;
}
