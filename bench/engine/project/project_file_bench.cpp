// Project file save and load on real boards: the Gerber files named on the command line are
// loaded into layers 1, 2, ... of one project through the engine's Gerber load, the project is
// written as a project file and read back; prints items, file size and seconds for each step.
//
// Usage: project_file_bench file.gbr ... [--keep=project.kq2]

#include "engine/commands/commands.h"
#include "engine/gerber/gbr_load.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/layer_table.h"
#include "engine/project/project_file.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

int32_t items_of_project() {
    int32_t items = 0;
    for (layer_t* l = layer_first(); l; l = layer_next(l))
        items += lshape_list_count_items(&l->shapes);
    return items;
}

} // namespace

int main(int argc, char** argv) {
    std::string keep;
    int32_t number = 0;
    if (engine_init() != 0) {
        std::fprintf(stderr, "the engine did not start\n");
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--keep=", 7) == 0) {
            keep = argv[i] + 7;
            continue;
        }
        gbr_load_req_t request;
        (void)gbr_load_req_init(&request); // a local record is never null
        request.source = argv[i];
        request.layer = ++number;
        if (gbr_load_274x(&request) != 0)
            std::fprintf(stderr, "%s: not loaded whole\n", argv[i]);
    }
    if (number == 0) {
        std::fprintf(stderr, "usage: project_file_bench file.gbr ... [--keep=project.kq2]\n");
        return 2;
    }
    const std::string path =
        keep.empty() ? (std::filesystem::temp_directory_path() / "project_file_bench.kq2").string()
                     : keep;
    const int32_t items = items_of_project();
    auto t0 = std::chrono::steady_clock::now();
    const int32_t saved = pfile_save(path.c_str());
    const double save_s = seconds_since(t0);
    const auto bytes = std::filesystem::file_size(path);
    t0 = std::chrono::steady_clock::now();
    const int32_t loaded = pfile_load(path.c_str());
    const double load_s = seconds_since(t0);
    std::printf("layers %d  items %d  file %.1f KB\n", number, items, bytes / 1024.0);
    std::printf("save %.3f s (%.1f MB/s) status %d\n", save_s, bytes / 1e6 / save_s, saved);
    std::printf("load %.3f s (%.1f MB/s) status %d  items read %d\n", load_s, bytes / 1e6 / load_s,
                loaded, items_of_project());
    if (keep.empty())
        std::filesystem::remove(path);
    engine_term();
    return saved == 0 && loaded == 0 ? 0 : 1;
}
