// Reads the Gerber files named on the command line and prints, per file, its size, the time
// the reader and the conversion took, the throughput and what came out: apertures, flashes,
// draws, region outlines and extents. Without files it reads the largest corpus layers.
//
//   gerber274x_bench [file ...]

#include "Utils/gerber274x.h"

#include "platform/file_io.h"
#include "platform/user_services.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Resident set size in kilobytes, read from /proc.
long resident_kb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

void measure(const std::string& path) {
    std::string bytes;
    if (!platform::read_file(path, bytes)) {
        std::printf("%s: cannot be read\n", path.c_str());
        return;
    }
    const long before = resident_kb();
    const auto t0 = std::chrono::steady_clock::now();
    cutils::TGerber274x set;
    const bool read = set.LoadFromBytes(bytes, path);
    const auto t1 = std::chrono::steady_clock::now();
    std::vector<cutils::TGeometricDatasComposite> figures;
    std::vector<cutils::TRegionPair> pairs;
    bool converted = true;
    auto t2 = t1;
    try {
        set.ConvertGData();
        t2 = std::chrono::steady_clock::now();
        set.BuildGeometry(set.Param().inch ? 25.39998628 : 1.0, figures, pairs, true);
    } catch (const std::exception& e) {
        converted = false;
        std::printf("%s: conversion stopped: %s\n", path.c_str(), e.what());
    }
    const auto t3 = std::chrono::steady_clock::now();
    const auto span = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };
    const double seconds = span(t0, t3);
    const long peak = resident_kb() - before;

    std::size_t flashes = 0, draws = 0, regions = 0;
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    bool any = false;
    const auto widen = [&](double x, double y) {
        if (!any) {
            min_x = max_x = x;
            min_y = max_y = y;
            any = true;
        }
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
    };
    for (const auto& layer : figures) {
        for (const auto& d : layer.figures) {
            if (d.third.kind() == cutils::TComposite2Prim::kFlash) {
                ++flashes;
                widen(d.third.flash().point.x(), d.third.flash().point.y());
                continue;
            }
            (d.third.chain().filled ? regions : draws)++;
            for (const auto& a : d.third.chain().arcs)
                widen(a.center.x(), a.center.y());
        }
    }
    const double mb = bytes.size() / 1e6;
    std::printf("%s\n  bytes %zu  seconds %.4f (read %.4f, coordinates %.4f, geometry %.4f)  MB/s "
                "%.1f  memory %.1f MB (%.1fx file)%s\n"
                "  apertures %zu  flashes %zu  draws %zu  region outlines %zu\n"
                "  extents (%.4f, %.4f) .. (%.4f, %.4f) mm\n",
                path.c_str(), bytes.size(), seconds, span(t0, t1), span(t1, t2), span(t2, t3),
                seconds > 0 ? mb / seconds : 0.0, peak / 1024.0, mb > 0 ? peak / 1024.0 / mb : 0.0,
                read && converted ? "" : "  (stopped at an error)", set.Apertures().size(), flashes,
                draws, regions, min_x, min_y, max_x, max_y);
}

} // namespace

int main(int argc, char** argv) {
    platform::ConsoleUserServices console;
    platform::ScopedUserServices scope(console);
    std::vector<std::string> files(argv + 1, argv + argc);
    if (files.empty()) {
        const fs::path corpus(QX_CORPUS_DIR);
        for (const char* f : {"gerbv/examples/hellboard/hellboard.front.gbr",
                              "kicad/kit-dev-coldfire-xilinx_5213/rs274x/"
                              "kit-dev-coldfire-xilinx_5213-F_Cu.gbr",
                              "kicad/carte_test/rs274x/carte_test-B_Cu.gbr"})
            if (fs::exists(corpus / f))
                files.push_back((corpus / f).string());
    }
    for (const std::string& f : files)
        measure(f);
    return 0;
}
