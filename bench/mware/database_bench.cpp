// The CAD database on a document of 200 000 patterns: undo and redo of a step that added
// 10 000 patterns, the extents of a layer and of the whole drawing, the content queries of a
// layer, the snapshot refresh that follows every change, the object under the mouse, the pick
// of candidates, the cursor snap, a series selection, the window selection and an add as a step
// of its own. Documents (.vlt) named on the command line are measured too: their drawing extents
// and the content query of every layer.

#include "mware/document_file.h"
#include "mware/mware_basis.h"

#include "platform/system_info.h"

#include "bench/support/bench_main.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace geo = usrcl::geometric;
using figure = mware::db_cad2::figure_type;
using pattern = mware::db_cad2::pattern_type;
using point = geo::point2<double>;

constexpr int pattern_count = 200000;
constexpr int change_size = 10000;
constexpr int board_handle = 1;

// Flashes, tracks, pads and filled outlines as artwork gives them, spread over a grid.
pattern artwork_pattern(int i, mware::Prop_Layer& layer) {
    const double x = (i % 500) * 0.5, y = (i / 500) * 0.5;
    mware::Prop_Pattern prop;
    layer.AssignPatternId(prop);
    switch (i % 4) {
    case 0:
        prop.SetKind(mware::psKindFlash);
        return pattern(figure(figure::flush_type(point(x, y), 0, false)), i % 2, prop);
    case 1: {
        figure::polyarc_type::arcs_type arcs;
        arcs.push_back(geo::arc2<double>(point(x, y), 0, 0, 0));
        arcs.push_back(geo::arc2<double>(point(x + 1, y), 0, 0, 0));
        arcs.push_back(geo::arc2<double>(point(x + 1, y + 1), 0.5, 0, 1.5));
        prop.SetKind(mware::psKindChain);
        return pattern(figure(figure::polyarc_type(arcs, false, false, false)), 0, prop);
    }
    case 2:
        prop.SetKind(mware::psKindCircle);
        prop.state |= mware::psClosed | mware::psFilled;
        return pattern(figure(geo::circle2<double>(point(x, y), 0.4, true, false)), prop);
    default: {
        figure::polyarc_type::arcs_type arcs;
        for (const point& p : {point(x, y), point(x + 0.3, y), point(x + 0.3, y + 0.3)})
            arcs.push_back(geo::arc2<double>(p, 0, 0, 0));
        prop.SetKind(mware::psKindChain);
        prop.state |= mware::psClosed | mware::psFilled;
        return pattern(figure(figure::polyarc_type(arcs, true, true, false)), prop);
    }
    }
}

struct large_document {
    mware::mware_basis db;
    mware::TProp_Cad props;

    large_document() {
        mware::TCadFolder artwork(0, "Artwork");
        artwork.apertures.resize(2);
        artwork.apertures[0].kind = cutils::apCircle;
        artwork.apertures[0].size1 = 0.2;
        artwork.apertures[1].kind = cutils::apRectangle;
        artwork.apertures[1].size1 = 0.6;
        artwork.apertures[1].size2 = 0.4;
        artwork.layers = {mware::TCadLayer(mware::tcUser, "Top"),
                          mware::TCadLayer(mware::tcUser, "Bottom")};
        std::vector<mware::TCadFolder> templates{artwork};
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
        for (auto& layer : db.main_model.boards()[0].layers()) {
            layer.patterns().reserve(pattern_count / 2 + change_size);
            for (int i = 0; i < pattern_count / 2; ++i)
                layer.patterns().push_back(artwork_pattern(i, layer.prop()));
        }
        db.CollectProps(props);

        // One step that adds 10 000 patterns to the top layer, as an adder records it.
        db.UndoStart();
        auto& top = db.main_model.boards()[0].layers()[0];
        std::list<long> ids;
        for (int i = 0; i < change_size; ++i) {
            pattern p = artwork_pattern(i, top.prop());
            p.prop().create_step = static_cast<std::int16_t>(db.UndoBuffer().position);
            ids.push_back(static_cast<long>(p.prop().Id()));
            top.patterns().push_back(p);
        }
        db.RecordUndoUnit(mware::undo_added, board_handle, 1, ids);
        db.UndoStop();
        db.CollectProps(props);
    }
};

large_document& document() {
    static large_document doc;
    return doc;
}

void BM_UndoRedoOf10000Patterns(benchmark::State& state) {
    large_document& doc = document();
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.db.DoUndo(doc.props));
        benchmark::DoNotOptimize(doc.db.DoRedo(doc.props));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_UndoRedoOf10000Patterns)->Unit(benchmark::kMillisecond);

void BM_LayerExtents(benchmark::State& state) {
    large_document& doc = document();
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.db.GetLayerExtents(x0, y0, x1, y1, board_handle, 1, false));
    state.SetItemsProcessed(state.iterations() * (pattern_count / 2 + change_size));
}
BENCHMARK(BM_LayerExtents)->Unit(benchmark::kMillisecond);

void BM_DrawingExtents(benchmark::State& state) {
    large_document& doc = document();
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.db.GetDrawingExtents(x0, y0, x1, y1, 0, false));
    state.SetItemsProcessed(state.iterations() * (pattern_count + change_size));
}
BENCHMARK(BM_DrawingExtents)->Unit(benchmark::kMillisecond);

// The flashes of a layer, as the drill and isolation commands ask for them.
void BM_LayerFlashQuery(benchmark::State& state) {
    large_document& doc = document();
    for (auto _ : state) {
        mware::mware_basis::object_list out;
        int elements = 0;
        doc.db.GetLayerObjectsEx(board_handle, 2, 2, out, elements);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * pattern_count / 2);
}
BENCHMARK(BM_LayerFlashQuery)->Unit(benchmark::kMillisecond);

// Every handed-out pattern of a layer as paths.
void BM_LayerPatternQuery(benchmark::State& state) {
    large_document& doc = document();
    for (auto _ : state) {
        std::vector<cutils::TGeomStructure1> out;
        int elements = 0;
        doc.db.GetLayerPatterns(board_handle, 2, out, elements);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * pattern_count / 2);
}
BENCHMARK(BM_LayerPatternQuery)->Unit(benchmark::kMillisecond);

void BM_CollectProps(benchmark::State& state) {
    large_document& doc = document();
    for (auto _ : state)
        doc.db.CollectProps(doc.props);
    state.SetItemsProcessed(state.iterations() * (pattern_count + change_size));
}
BENCHMARK(BM_CollectProps)->Unit(benchmark::kMillisecond);

// The object under the mouse, moving over the board: the first call per layer builds its box
// tree, the later ones look only at the patterns near the point.
void BM_ObjectUnderMouse(benchmark::State& state) {
    large_document& doc = document();
    int b = 0, l = 0, p = 0, e = 0, pen = -1, step = 0;
    for (auto _ : state) {
        const double x = (step * 37 % 500) * 0.5 + 0.25, y = (step * 53 % 200) * 0.5 + 0.1;
        ++step;
        benchmark::DoNotOptimize(doc.db.GetObjectUnderMouse(x, y, b, l, p, e, pen));
    }
}
BENCHMARK(BM_ObjectUnderMouse)->Unit(benchmark::kMicrosecond);

// A click of the view: every candidate under the point (mode 0, with regions and their voids),
// then sorted for the candidate box, moving over the board.
void BM_PickCandidates(benchmark::State& state) {
    large_document& doc = document();
    int step = 0;
    std::vector<int> kinds;
    for (auto _ : state) {
        double x = (step * 37 % 500) * 0.5 + 0.25, y = (step * 53 % 200) * 0.5 + 0.1, t = 0.1;
        ++step;
        doc.db.ClearCandidateGeoms();
        kinds.clear();
        benchmark::DoNotOptimize(doc.db.PickCandidates(x, y, t, 0, false));
        doc.db.FilterAndSortCandidates(0, kinds);
    }
    doc.db.ClearCandidateGeoms();
}
BENCHMARK(BM_PickCandidates)->Unit(benchmark::kMicrosecond);

// The cursor snap in point mode: the end, mid, centre and crossing points near the cursor.
void BM_SnapPoints(benchmark::State& state) {
    large_document& doc = document();
    doc.db.SetSnapMode(1);
    int step = 0;
    std::vector<std::pair<double, double>> points;
    std::vector<int> kinds;
    for (auto _ : state) {
        const double x = (step * 37 % 500) * 0.5 + 1, y = (step * 53 % 200) * 0.5 + 0.02;
        ++step;
        benchmark::DoNotOptimize(doc.db.GetSnapPoints(x, y, 0.1, points, kinds));
    }
    doc.db.ClearCandidateGeoms();
}
BENCHMARK(BM_SnapPoints)->Unit(benchmark::kMicrosecond);

// Selecting every pattern of the document and clearing the selection again.
void BM_SelectAllAndClear(benchmark::State& state) {
    large_document& doc = document();
    for (auto _ : state) {
        doc.db.SelectAllGeoms(0, 0);
        doc.db.ClearSelectedGeoms();
    }
    state.SetItemsProcessed(state.iterations() * (pattern_count + change_size));
}
BENCHMARK(BM_SelectAllAndClear)->Unit(benchmark::kMillisecond);

// A series selection from a picked track element of the bottom layer (100 000 patterns),
// moving over the board, and clearing the selection again.
void BM_SeriesSelection(benchmark::State& state) {
    large_document& doc = document();
    int step = 0;
    std::size_t selected = 0;
    for (auto _ : state) {
        // Pattern i of the layer has id i + 1; every fourth from the second is a track.
        int board = board_handle, layer = 2, id = (step * 37 % 25000) * 4 + 2;
        double x = 0, y = 0;
        bool closed = false, filled = false;
        ++step;
        benchmark::DoNotOptimize(
            doc.db.SelectSeriesByHandle(board, layer, id, 0, false, x, y, closed, filled));
        selected += doc.db.selected_geoms.size();
        doc.db.ClearSelectedGeoms();
    }
    state.counters["selected"] =
        benchmark::Counter(static_cast<double>(selected), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SeriesSelection)->Unit(benchmark::kMillisecond);

// A rubber-band window of 5 x 5 mm (about 400 patterns) selecting and then unselecting, as two
// drags of the view; only the patterns whose boxes meet the window are looked at.
void BM_WindowSelection(benchmark::State& state) {
    large_document& doc = document();
    int step = 0;
    for (auto _ : state) {
        const double x = (step * 37 % 480) * 0.5, y = (step * 53 % 190) * 0.5;
        ++step;
        doc.db.SelectModelInWindow(doc.db.main_model, x, y, x + 5, y + 5);
        doc.db.SelectModelInWindow(doc.db.main_model, x, y, x + 5, y + 5);
        doc.db.unselected_geoms.clear();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_WindowSelection)->Unit(benchmark::kMicrosecond);

// One flash added as a step of its own and undone again; the next add purges the undone flash
// from its layer of 110 000 patterns and the snapshot is refreshed each time.
void BM_AddFlashStepAndUndo(benchmark::State& state) {
    large_document& doc = document();
    for (auto _ : state) {
        doc.db.UndoStart();
        doc.db.AddFlash(board_handle, 2, 1, 1, false, 0, doc.props);
        doc.db.UndoStop();
        doc.db.DoUndo(doc.props);
    }
    doc.db.PurgeUndoneObjects();
}
BENCHMARK(BM_AddFlashStepAndUndo)->Unit(benchmark::kMillisecond);

// A rectangle selection of a quarter of the document's area, then clearing it.
void BM_SelectInRectAndClear(benchmark::State& state) {
    large_document& doc = document();
    double x0, y0, x1, y1;
    doc.db.GetDrawingExtents(x0, y0, x1, y1, 0, false);
    for (auto _ : state) {
        doc.db.SelectPatternsInRect(x0, y0, (x0 + x1) / 2, (y0 + y1) / 2);
        doc.db.ClearSelectedGeoms();
    }
    state.SetItemsProcessed(state.iterations() * (pattern_count + change_size));
}
BENCHMARK(BM_SelectInRectAndClear)->Unit(benchmark::kMillisecond);

// A user's document, loaded once.
struct loaded_document {
    mware::mware_basis db;
    mware::TProp_Cad props;
};

void register_document(const std::string& file) {
    auto doc = std::make_shared<loaded_document>();
    mware::TCadFileHeader header;
    int result = mware::load_read_error;
    try {
        result = mware::LoadDocumentFile(file, header, doc->db);
    } catch (const std::exception&) {
    }
    if (result != mware::load_ok) {
        std::fprintf(stderr, "%s: not a readable document\n", file.c_str());
        return;
    }
    doc->db.CollectProps(doc->props);
    const int patterns = doc->db.CountPatterns(0);
    benchmark::RegisterBenchmark(("DrawingExtents/" + file).c_str(), [doc, patterns](
                                                                         benchmark::State& state) {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (auto _ : state)
            doc->db.GetDrawingExtents(x0, y0, x1, y1, 0, false);
        state.SetItemsProcessed(state.iterations() * patterns);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        ("LayerPatternQueries/" + file).c_str(),
        [doc, patterns](benchmark::State& state) {
            for (auto _ : state) {
                for (const mware::db_cad2::board_type& board : doc->db.main_model.boards()) {
                    for (const mware::db_cad2::layer_type& layer : board.layers()) {
                        std::vector<cutils::TGeomStructure1> out;
                        int elements = 0;
                        doc->db.GetLayerPatterns(board.prop().handle, layer.prop().handle, out,
                                                 elements);
                        benchmark::DoNotOptimize(out.data());
                    }
                }
            }
            state.SetItemsProcessed(state.iterations() * patterns);
        })
        ->Unit(benchmark::kMillisecond);
    // A window over the whole drawing selects everything; the same window unselects it.
    benchmark::RegisterBenchmark(
        ("WholeWindowSelection/" + file).c_str(),
        [doc, patterns](benchmark::State& state) {
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            doc->db.GetDrawingExtents(x0, y0, x1, y1, 0, false);
            for (auto _ : state) {
                doc->db.SelectModelInWindow(doc->db.main_model, x0 - 1, y0 - 1, x1 + 1, y1 + 1);
                doc->db.SelectModelInWindow(doc->db.main_model, x0 - 1, y0 - 1, x1 + 1, y1 + 1);
                doc->db.unselected_geoms.clear();
            }
            state.SetItemsProcessed(state.iterations() * 2 * patterns);
        })
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    return bench_support::run_file_benchmarks(argc, argv, register_document);
}
