// Reads the Gerber files named on the command line and prints, per file, its size, the time
// the reader, the coordinate decoding and the geometry took (best of five runs, so that a busy
// machine disturbs the figures less), the throughput, the memory the first run added, and what
// came out: apertures, flashes, draws, region outlines and extents. Without files it reads the
// largest corpus layers. `-r 1` reads each file once, for timing the whole process against
// another program's. `--digest` prints a digest of every number of every figure, the region
// pairs and the apertures, and of every field of the block records as read and as converted, so
// that two builds can be compared bit for bit.
//
//   gerber274x_bench [-r runs] [--digest] [file ...]

#include "Utils/gerber274x.h"
#include "Utils/inch_factor.h"
#include "bench/support/measures.h"

#include "platform/file_io.h"
#include "platform/user_services.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench_support::Clock;
using bench_support::resident_kb;

constexpr int kDefaultRuns = 5;

// FNV-1a over the bytes of the values fed to it.
struct Digest {
    std::uint64_t hash = 1469598103934665603ull;
    template <class T> void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes)
            hash = (hash ^ b) * 1099511628211ull;
    }
};

void add_figure(Digest& d, const cutils::TComposite2Triple& figure) {
    d.add(figure.first);
    d.add(figure.second);
    d.add(figure.third.kind());
    d.add(figure.third.number());
    if (figure.third.kind() == cutils::TComposite2Prim::kFlash) {
        const auto& f = figure.third.flash();
        d.add(f.point.x());
        d.add(f.point.y());
        d.add(f.angle);
        d.add(f.negative);
        return;
    }
    const auto& chain = figure.third.chain();
    d.add(chain.closed);
    d.add(chain.filled);
    d.add(chain.negative);
    for (const auto& a : chain.arcs) {
        for (double v : {a.center.x(), a.center.y(), a.radius, a.angles[0], a.angles[1],
                         a.points[0].x(), a.points[0].y(), a.points[1].x(), a.points[1].y()})
            d.add(v);
    }
}

std::uint64_t figures_digest(const cutils::TGerber274x& set,
                             const std::vector<cutils::TGeometricDatasComposite>& figures,
                             const std::vector<cutils::TRegionPair>& pairs) {
    Digest digest;
    for (const auto& a : set.Apertures()) {
        digest.add(a.number);
        digest.add(a.kind);
        digest.add(a.size1);
    }
    for (const auto& [clear, dark] : pairs) {
        digest.add(clear);
        digest.add(dark);
    }
    for (const auto& layer : figures)
        for (const auto& figure : layer.figures)
            add_figure(digest, figure);
    return digest.hash;
}

// Every field of every block record of every layer, in order: what the writer, the database and
// the plug-ins read of a data set.
std::uint64_t records_digest(const cutils::TGerber274x& set) {
    Digest digest;
    const auto add_text = [&digest](std::string_view text) {
        digest.add(text.size());
        for (char c : text)
            digest.add(c);
    };
    for (const auto& layer : set.Layers()) {
        digest.add(layer.dark);
        add_text(layer.name);
        digest.add(layer.blocks.size());
        for (const cutils::TGerberData& r : layer.blocks) {
            for (double v : {r.x, r.y, r.i, r.j})
                digest.add(v);
            for (const cutils::TValueText* t : {&r.x_text, &r.y_text, &r.i_text, &r.j_text})
                add_text(t->unpacked().view());
            digest.add(r.kind);
            digest.add(r.operation);
            digest.add(r.aperture);
            digest.add(r.flags);
            add_text(r.text.view());
            digest.add(r.line);
        }
    }
    return digest.hash;
}

struct Run {
    double read = 0, coordinates = 0, geometry = 0;
    std::uint64_t digest = 0;
    std::uint64_t read_records = 0, converted_records = 0;
    bool complete = true;
    long added_kb = 0;
    std::size_t apertures = 0, flashes = 0, draws = 0, regions = 0;
    bool any = false;
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;

    double total() const { return read + coordinates + geometry; }
    void widen(double x, double y) {
        if (!any) {
            min_x = max_x = x;
            min_y = max_y = y;
            any = true;
        }
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
    }
};

Run run_once(const std::string& bytes, const std::string& path, bool show_messages,
             bool with_digest) {
    // Messages of the reader are printed once, after the first run, not five times.
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    Run r;
    const long before = resident_kb();
    auto t0 = Clock::now();
    cutils::TGerber274x set;
    r.complete = set.LoadFromBytes(bytes, path);
    auto t1 = Clock::now();
    if (with_digest) {
        r.read_records = records_digest(set);
        // The digest is no part of any phase.
        t0 += Clock::now() - t1;
        t1 = Clock::now();
    }
    auto t2 = t1;
    std::vector<cutils::TGeometricDatasComposite> figures;
    std::vector<cutils::TRegionPair> pairs;
    try {
        set.ConvertGData();
        t2 = Clock::now();
        set.BuildGeometry(cutils::MillimetreFactor(set.Param().inch), figures, pairs, true);
    } catch (const std::exception& e) {
        r.complete = false;
        std::printf("%s: conversion stopped: %s\n", path.c_str(), e.what());
    }
    const auto t3 = Clock::now();
    r.added_kb = resident_kb() - before;
    const auto span = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };
    r.read = span(t0, t1);
    r.coordinates = span(t1, t2);
    r.geometry = span(t2, t3);
    r.apertures = set.Apertures().size();
    for (const auto& layer : figures) {
        for (const auto& d : layer.figures) {
            if (d.third.kind() == cutils::TComposite2Prim::kFlash) {
                ++r.flashes;
                r.widen(d.third.flash().point.x(), d.third.flash().point.y());
                continue;
            }
            (d.third.chain().filled ? r.regions : r.draws)++;
            for (const auto& a : d.third.chain().arcs)
                r.widen(a.center.x(), a.center.y());
        }
    }
    if (with_digest) {
        r.digest = figures_digest(set, figures, pairs);
        r.converted_records = records_digest(set);
    }
    if (show_messages)
        for (const auto& m : services.messages())
            std::printf("%s: %s: %s\n", path.c_str(), m.caption.c_str(), m.text.c_str());
    return r;
}

void measure(const std::string& path, int runs, bool with_digest) {
    std::string bytes;
    if (!platform::read_file(path, bytes)) {
        std::printf("%s: cannot be read\n", path.c_str());
        return;
    }
    Run best = run_once(bytes, path, true, with_digest);
    const long added_kb = best.added_kb;
    for (int k = 1; k < runs; ++k) {
        const Run again = run_once(bytes, path, false, with_digest);
        if (again.total() < best.total())
            best = again;
    }
    const double mb = bytes.size() / 1e6;
    const double seconds = best.total();
    std::printf("%s\n  bytes %zu  seconds %.4f (read %.4f, coordinates %.4f, geometry %.4f)  "
                "MB/s %.1f  memory %.1f MB (%.1fx file)%s\n"
                "  apertures %zu  flashes %zu  draws %zu  region outlines %zu\n"
                "  extents (%.4f, %.4f) .. (%.4f, %.4f) mm\n",
                path.c_str(), bytes.size(), seconds, best.read, best.coordinates, best.geometry,
                seconds > 0 ? mb / seconds : 0.0, added_kb / 1024.0,
                mb > 0 ? added_kb / 1024.0 / mb : 0.0, best.complete ? "" : "  (stopped early)",
                best.apertures, best.flashes, best.draws, best.regions, best.min_x, best.min_y,
                best.max_x, best.max_y);
    if (with_digest)
        std::printf("  digest %016llx  records read %016llx, converted %016llx\n",
                    static_cast<unsigned long long>(best.digest),
                    static_cast<unsigned long long>(best.read_records),
                    static_cast<unsigned long long>(best.converted_records));
}

} // namespace

int main(int argc, char** argv) {
    int runs = kDefaultRuns;
    bool with_digest = false;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string option = argv[first];
        if (option == "-r" && first + 1 < argc)
            runs = std::max(1, std::atoi(argv[++first]));
        else if (option == "--digest")
            with_digest = true;
        else
            break;
    }
    std::vector<std::string> files(argv + first, argv + argc);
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
        measure(f, runs, with_digest);
    return 0;
}
