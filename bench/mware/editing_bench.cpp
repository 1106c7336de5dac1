// The editing operations on a layer of 100 000 selected patterns: move, rotation and deletion
// of the whole selection as one step, each followed by its undo (which, with the next step,
// purges the undone copies again). Gerber files named on the command line are loaded as
// artwork boards and the same three edits run over every pattern of the file. Corner rounding
// of two lines among those patterns (both passes, the fillet applied, undone) shows that
// applying a candidate does not walk the layer.

#include "mware/mware_basis.h"

#include "Utils/gerber274x.h"
#include "bench/support/bench_main.h"
#include "platform/system_info.h"
#include "platform/user_services.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace geo = usrcl::geometric;
using figure = mware::db_cad2::figure_type;
using pattern = mware::db_cad2::pattern_type;
using point = geo::point2<double>;

// Times edits on documents that are built once and reused. The register functions set up named
// benchmarks and main hands over to run_file_benchmarks, which also gets register_gerber for the
// files. All edits go through run_edit, which selects the layer, applies one edit as an undo step
// and takes it back. Because the documents are shared between iterations and benchmarks, every
// edit has to be undone before the next one starts.
constexpr int selected_count = 100000;
const double pi = 3.141592653589793;

// Owns a database and the properties that go with it, along with the handles of the board and
// layer to edit. The handles start at 1 for the generated board; register_gerber overwrites them
// with those of the loaded file.
struct editing_document {
    mware::mware_basis db;
    mware::TProp_Cad props;
    int board = 1;
    int layer = 1;

    // A board whose first layer holds tracks and pads on a 0.5 mm grid.
    editing_document() {
        // The template describes one board with one layer and a round aperture at index 0. The
        // patterns below use that aperture index and are put on the first layer of the first
        // board.
        mware::TCadFolder artwork(0, "Artwork");
        artwork.apertures.resize(1);
        artwork.apertures[0].kind = cutils::apCircle;
        artwork.apertures[0].size1 = 0.2;
        artwork.layers = {mware::TCadLayer(mware::tcUser, "Top")};
        std::vector<mware::TCadFolder> templates{artwork};
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
        auto& top = db.main_model.boards()[0].layers()[0];
        // The final count is known, so the room is taken at once and the patterns are not moved
        // while the layer grows.
        top.patterns().reserve(selected_count);
        for (int i = 0; i < selected_count; ++i) {
            // 500 patterns fill a row and 200 rows hold them all. Pattern 1234 is in column 234 of
            // row 2, at x = 117 and y = 1.
            const double x = (i % 500) * 0.5, y = (i / 500) * 0.5;
            mware::Prop_Pattern prop;
            top.prop().AssignPatternId(prop);
            // A row has an even number of columns, so pads stand in the even columns and tracks in
            // the odd ones. A track is 0.4 long and ends 0.1 before the centre of the next pad.
            if (i % 2 == 0) {
                prop.SetKind(mware::psKindFlash);
                top.patterns().push_back(
                    pattern(figure(figure::flush_type(point(x, y), 0, false)), 0, prop));
            } else {
                figure::polyarc_type::arcs_type arcs;
                arcs.push_back(geo::arc2<double>(point(x, y), 0, 0, 0));
                arcs.push_back(geo::arc2<double>(point(x + 0.4, y), 0, 0, 0));
                prop.SetKind(mware::psKindChain);
                top.patterns().push_back(
                    pattern(figure(figure::polyarc_type(arcs, false, false, false)), 0, prop));
            }
        }
        // The patterns were put straight into the model, so the properties are collected from it
        // afterwards.
        db.CollectProps(props);
    }
};

// One edit of the whole layer's selection as a step, then its undo.
void run_edit(benchmark::State& state, mware::mware_basis& db, mware::TProp_Cad& props, int board,
              int layer, std::size_t count,
              const std::function<void(mware::mware_basis&, mware::TProp_Cad&)>& edit) {
    for (auto _ : state) {
        state.PauseTiming();
        // Selecting is repeated for each round with the clock stopped, so the edit starts with the
        // whole layer selected, whatever the undo before it left selected.
        db.SelectAllGeoms(board, layer);
        state.ResumeTiming();
        // The start and stop calls make the whole edit one step, so the single undo brings the
        // document back for the next round.
        db.UndoStart();
        edit(db, props);
        db.UndoStop();
        db.DoUndo(props);
    }
    // Items are patterns, not edits: 10 iterations over 100 000 patterns count as 1 000 000.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}

// Entries match edit_names by index, and both register loops run to 3; a new edit needs a name at
// the same place and a higher limit in both loops.
const std::function<void(mware::mware_basis&, mware::TProp_Cad&)> edits[] = {
    [](mware::mware_basis& db, mware::TProp_Cad& props) {
        db.MoveSelection(0, 0, 0, 0, 3, 2, -1, true, 1, false, props);
    },
    [](mware::mware_basis& db, mware::TProp_Cad& props) {
        db.RotateSelection(10, 10, pi / 6, true, 1, props);
    },
    [](mware::mware_basis& db, mware::TProp_Cad& props) { db.DeleteSelectedGeoms(props); },
};
const char* const edit_names[] = {"MoveAndUndo", "RotateAndUndo", "DeleteAndUndo"};

editing_document& document() {
    // Built on the first call, which comes from inside a running benchmark, so registering costs
    // nothing and a run that filters these benchmarks out never builds it. The three edits share
    // the one document.
    static editing_document doc;
    return doc;
}

void register_generated() {
    for (std::size_t i = 0; i < 3; ++i) {
        // The index is captured by value, because the benchmark runs long after this loop has
        // ended.
        benchmark::RegisterBenchmark((std::string(edit_names[i]) + "/100000").c_str(),
                                     [i](benchmark::State& state) {
                                         editing_document& doc = document();
                                         run_edit(state, doc.db, doc.props, doc.board, doc.layer,
                                                  selected_count, edits[i]);
                                     })
            ->Unit(benchmark::kMillisecond);
    }
}

// Two lines meeting at a corner beside the generated patterns; their ids.
std::pair<int, int> add_corner_lines(editing_document& doc) {
    auto& top = doc.db.main_model.boards()[0].layers()[0];
    int ids[2] = {0, 0};
    // The lines share the point (-1, 0): one runs along the x axis, the other straight up, each 9
    // long. Their negative x keeps them off the generated grid, which starts at 0.
    const point ends[2][2] = {{point(-10, 0), point(-1, 0)}, {point(-1, 0), point(-1, 9)}};
    for (int i = 0; i < 2; ++i) {
        mware::Prop_Pattern prop;
        top.prop().AssignPatternId(prop);
        prop.SetKind(mware::psKindChain);
        // The id is read after AssignPatternId has set it; the benchmark later selects the line by
        // this number.
        ids[i] = static_cast<int>(prop.Id());
        figure::polyarc_type::arcs_type arcs;
        arcs.push_back(geo::corner(ends[i][0]));
        arcs.push_back(geo::corner(ends[i][1]));
        top.patterns().push_back(
            pattern(figure(figure::polyarc_type(arcs, false, false, false)), 0, prop));
    }
    doc.db.CollectProps(doc.props);
    return {ids[0], ids[1]};
}

void register_corner_rounding() {
    benchmark::RegisterBenchmark("CornerRoundAndUndo/100000", [](benchmark::State& state) {
        // This benchmark has a document of its own, so the two extra lines do not change the layer
        // the other edits count on. Being static, the document and the lines are made once, even
        // when the function is entered several times.
        static editing_document doc;
        static const std::pair<int, int> ids = add_corner_lines(doc);
        for (auto _ : state) {
            // Only the two lines may be selected when the candidates are made, so any earlier
            // selection is dropped first.
            doc.db.ClearSelectedGeoms();
            doc.db.SelectPatternByHandles(doc.board, doc.layer, ids.first, false);
            doc.db.SelectPatternByHandles(doc.board, doc.layer, ids.second, false);
            double radius = 2;
            doc.db.MakeCornerRCandidates(-8, 0, -1, 7, radius, true, radius);
            doc.db.MakeCornerRCandidates(-8, 0, -1, 7, radius, false, radius);
            // Only applying the candidate belongs to the undo step; making the candidates and
            // clearing the previews stay outside it. The one undo at the end thus restores the
            // sharp corner.
            doc.db.UndoStart();
            doc.db.ApplyCandidate(0, doc.props);
            doc.db.UndoStop();
            doc.db.EndCandidateChoice();
            doc.db.ClearPreviewGeoms();
            doc.db.DoUndo(doc.props);
        }
    })->Unit(benchmark::kMicrosecond);
}

void register_gerber(const std::string& file) {
    // The scripted services are in force only until this function returns, so they cover reading
    // the file and building the document, not the benchmark runs.
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    cutils::TGerber274x gerber;
    if (!gerber.LoadFromFile(file)) {
        std::fprintf(stderr, "%s: not a readable Gerber file\n", file.c_str());
        return;
    }
    gerber.ConvertGData();
    std::vector<cutils::TGeometricDatasComposite> lists;
    std::vector<std::pair<int, int>> pairs;
    gerber.BuildGeometry(gerber.Param().inch ? 25.39998628 : 1.0, lists, pairs, true);
    // The pointer is shared with the three benchmarks registered below, which keep the document
    // alive after this function returns.
    auto doc = std::make_shared<editing_document>();
    doc->db.ResetDocument(doc->props);
    // The order matters: adding the board sets doc->board, which loading the layers then uses. The
    // last test protects the call to front() that follows.
    if (!doc->db.AddArtworkBoard(gerber.Apertures(), gerber.Param(), gerber.Macros(), file,
                                 mware::tbGerberArtwork, doc->props, doc->board) ||
        !doc->db.LoadArtworkLayers(lists, pairs, doc->board, doc->props,
                                   [](const std::string&, int, bool*) {}) ||
        doc->props.boards.front().layer_props.empty()) {
        std::fprintf(stderr, "%s: no figures\n", file.c_str());
        return;
    }
    // The handle and the count both refer to the first layer of the first board, so the reported
    // item rate fits the layer that is edited.
    doc->layer = doc->props.boards.front().layer_props.front().handle;
    const std::size_t count =
        doc->db.main_model.boards().front().layers().front().patterns().size();
    for (std::size_t i = 0; i < 3; ++i) {
        benchmark::RegisterBenchmark((std::string(edit_names[i]) + "/" + file).c_str(),
                                     [doc, count, i](benchmark::State& state) {
                                         run_edit(state, doc->db, doc->props, doc->board,
                                                  doc->layer, count, edits[i]);
                                     })
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    // The generated cases are registered before the files are handled, so they are available
    // without any file on the command line.
    register_generated();
    register_corner_rounding();
    return bench_support::run_file_benchmarks(argc, argv, register_gerber);
}
