// Hatching of a process layer by a 0.2 mm tool: for each RS-274X copper file named on the
// command line, its figures become the story-1 contours of the top process layer, and the whole
// extent of the layer is hatched around them (one tool, 20 % overlap, both passes of the
// default additive mode). Reports milliseconds per run, the hatch paths made and, as the label,
// a digest of their stored figures, so that two builds can be compared path for path.

#include "bench/support/bench_main.h"
#include "mware/figure_codec.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/program_ini.h"

#include "platform/system_info.h"
#include "platform/user_services.h"
#include "tests/support/gerber_document.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using decoded_file = testing_support::decoded_gerber;

// A database whose process board holds the copper as story-1 contours; the tool is the
// board's last aperture.
struct hatch_document {
    mware::mware_basis db;
    mware::TProp_Cad props;
    int tool = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool build(const decoded_file& decoded) {
        std::vector<mware::TCadFolder> templates;
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
        std::vector<cutils::TAperture> apertures = decoded.gerber.Apertures();
        cutils::TAperture tool_aperture;
        tool_aperture.kind = cutils::apCircle;
        tool_aperture.size1 = 0.2;
        apertures.push_back(tool_aperture);
        tool = static_cast<int>(apertures.size()) - 1;
        int board = 0;
        if (!db.AddArtworkBoard(apertures, decoded.gerber.Param(), decoded.gerber.Macros(),
                                "process", mware::tbProcsCont, props, board) ||
            !db.LoadArtworkLayers(decoded.lists, decoded.pairs, board, props, nullptr))
            return false;
        for (auto& b : db.main_model.boards()) {
            if (b.prop().handle != board)
                continue;
            if (b.layers().empty())
                return false; // a file without copper
            auto& layer = b.layers().front();
            layer.prop().SetLayerType(mware::tcProcsTop);
            for (auto& p : layer.patterns())
                p.story() = 1;
            db.GetLayerExtents(x0, y0, x1, y1, board, layer.prop().handle, false);
        }
        return true;
    }
};

std::size_t hatch_paths(const mware::mware_basis& db) {
    std::size_t n = 0;
    for (const auto& b : db.main_model.boards())
        for (const auto& l : b.layers())
            for (const auto& p : l.patterns())
                n += p.story() == -1 && mware::is_live(p.prop());
    return n;
}

// The hatch paths' figures as the document stores them, hashed.
std::string hatch_digest(const mware::mware_basis& db) {
    std::string bytes;
    mware::body_writer writer(bytes);
    for (const auto& b : db.main_model.boards())
        for (const auto& l : b.layers())
            for (const auto& p : l.patterns())
                if (p.story() == -1 && mware::is_live(p.prop()))
                    mware::write_record(writer, p.figure());
    char text[20];
    std::snprintf(text, sizeof text, "%016zx", std::hash<std::string>{}(bytes));
    return text;
}

void register_file(const std::string& file) {
    auto decoded = std::make_shared<decoded_file>();
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    if (!testing_support::decode_gerber_file(file, *decoded)) {
        std::fprintf(stderr, "%s: not read\n", file.c_str());
        return;
    }
    benchmark::RegisterBenchmark(("HatchProcessLayer/" + file).c_str(),
                                 [decoded](benchmark::State& state) {
                                     std::size_t paths = 0;
                                     std::string digest;
                                     for (auto _ : state) {
                                         state.PauseTiming();
                                         auto doc = std::make_unique<hatch_document>();
                                         if (!doc->build(*decoded)) {
                                             state.SkipWithError("not loaded");
                                             return;
                                         }
                                         state.ResumeTiming();
                                         doc->db.HatchInRect({doc->tool}, 0.2, 0, 0.0, doc->x0,
                                                             doc->y0, doc->x1, doc->y1, doc->props,
                                                             {});
                                         state.PauseTiming();
                                         paths = hatch_paths(doc->db);
                                         digest = hatch_digest(doc->db);
                                         doc.reset();
                                         state.ResumeTiming();
                                     }
                                     state.counters["paths"] = static_cast<double>(paths);
                                     state.SetLabel(digest);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

} // namespace

int main(int argc, char** argv) {
    mware::SetProgramIniFile(std::string()); // defaults of every hatching setting
    return bench_support::run_file_benchmarks(argc, argv, register_file);
}
