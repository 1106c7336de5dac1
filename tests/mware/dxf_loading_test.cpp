// DXF drawings entering the document: every corpus drawing becomes a board with one layer per
// converted layer and every figure as a pattern; the Edge_Cuts drawings repair into the two
// edges of the outline their Gerber twins plot.

#include "database_fixture.h"

#include "contour_figures.h"

#include "mware/loop_correction_driver.h"

#include "Utils/dxf_import.h"
#include "Utils/dxf_layer_info.h"
#include "Utils/gerber274x.h"
#include "platform/user_services.h"

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace db_test;

// Collects every entry of dxf/ and of each kicad/<board>/dxf/ without looking at the file
// extension, so a stray file there would be read as a drawing too. A missing folder adds nothing,
// and with no corpus at all the list is empty, which the caller turns into a skip.
std::vector<fs::path> drawings() {
    std::vector<fs::path> out;
    const fs::path root(QX_CORPUS_DIR);
    if (fs::is_directory(root / "dxf")) {
        for (const auto& e : fs::directory_iterator(root / "dxf"))
            out.push_back(e.path());
    }
    if (fs::is_directory(root / "kicad")) {
        for (const auto& board : fs::directory_iterator(root / "kicad")) {
            if (fs::is_directory(board.path() / "dxf")) {
                for (const auto& e : fs::directory_iterator(board.path() / "dxf"))
                    out.push_back(e.path());
            }
        }
    }
    // directory_iterator gives entries in no set order; sorting makes each run take the drawings
    // in the same sequence.
    std::sort(out.begin(), out.end());
    return out;
}

// Tests reach the loaded board by the handle that load returns. The loop correction, however, is
// set up on the first board of the model, so the loaded board has to be that first one.
class DxfLoading : public database_fixture {
public:
    // Reads and converts the drawing into `groups`, `factor` millimetres per drawing unit.
    void convert(const fs::path& file, std::vector<cutils::TGeometricDatasComposite>& groups,
                 std::vector<cutils::TAperture>& apertures, double factor) {
        cutils::Tdxf_basis document;
        std::string trace;
        // A fatal ASSERT needs a function returning void, so the results leave through the
        // reference parameters. It ends only this helper: after a failed read load still carries
        // on, with whatever the groups held before.
        ASSERT_TRUE(document.dxf_in(file.string(), trace, nullptr)) << file;
        std::vector<cutils::TDXFLayerInfo> layers;
        // The layer choices are read and written straight back unedited, before the conversion
        // runs on the document.
        cutils::GetDXFLayerInfos(document, layers);
        cutils::SetDXFLayerInfos(document, layers);
        // The table starts with a single round aperture, number 10 and size 0.2. load passes the
        // same table on to AddArtworkBoard, so the board and the converted figures share one set
        // of apertures.
        apertures.assign(1, cutils::TAperture());
        apertures[0].number = 10;
        apertures[0].kind = cutils::apCircle;
        apertures[0].size1 = 0.2;
        cutils::ConvertDXFDocument(document, groups, factor, apertures);
        document.clear();
    }

    // The drawing as a new board of the document; its handle.
    int load(const fs::path& file, std::vector<cutils::TGeometricDatasComposite>& groups,
             double factor = 1.0) {
        std::vector<cutils::TAperture> apertures;
        convert(file, groups, apertures, factor);
        int board = 0;
        // Board and layers are added between one UndoStart and one UndoStop, so a single DoUndo
        // takes back both. The checks inside are EXPECT because a function that returns a value
        // cannot use ASSERT.
        db.UndoStart();
        EXPECT_TRUE(db.AddArtworkBoard(apertures, cutils::TGerber274Param(), {}, file.string(),
                                       mware::tbDrawingArtwork, props, board));
        EXPECT_TRUE(db.LoadArtworkLayers(groups, {}, board, props, {}));
        db.UndoStop();
        return board;
    }

    // Matches on the handle alone, so a board that is no longer live can be returned as well. An
    // unknown handle throws, which the test framework reports as a failure.
    const mware::db_cad2::board_type& board(int handle) {
        for (const auto& b : db.main_model.boards()) {
            if (b.prop().handle == handle)
                return b;
        }
        throw std::runtime_error("no board");
    }

    // The areas of the closed loops the correction leaves on the first layer of the board,
    // smallest first.
    std::vector<double> corrected_loop_areas(int handle) {
        // Every layer of the first board is marked for the correction, although only the first
        // layer is read back below.
        for (auto& l : db.main_model.boards().front().layers())
            l.prop().SetLayerType(mware::tcLoopCorrection);
        EXPECT_EQ(mware::core_get_correct_dxf_errors(db, mware::correction_switches(), props), 0);
        std::vector<double> areas;
        for (const pattern& p : board(handle).layers()[0].patterns()) {
            // Patterns that are not live, figures without a chain (null here) and open chains are
            // passed over, so the result has one area per closed live loop.
            const auto* c = contour_test::chain_of(p.figure());
            if (mware::is_live(p.prop()) && c != nullptr && c->closed)
                areas.push_back(contour_test::abs_area(*c));
        }
        std::sort(areas.begin(), areas.end());
        return areas;
    }
};

TEST_F(DxfLoading, EveryCorpusDrawingBecomesABoardWithAllItsFigures) {
    const auto files = drawings();
    if (files.empty())
        GTEST_SKIP() << "no DXF drawings under " << QX_CORPUS_DIR;
    // The services object is declared before the scope that refers to it, so it is destroyed after
    // it.
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    for (const fs::path& file : files) {
        db.ResetDocument(props);
        std::vector<cutils::TGeometricDatasComposite> groups;
        const int handle = load(file, groups);
        // This reference points into the model and is used only before the undo further down.
        const auto& layers = board(handle).layers();
        std::size_t figures = 0;
        for (const auto& group : groups)
            figures += group.figures.size();
        std::size_t patterns = 0;
        std::size_t live_layers = 0;
        for (const auto& layer : layers) {
            if (!mware::is_live(layer.prop()))
                continue;
            ++live_layers;
            // is_live counts as 0 or 1 here, so the sum is the number of live patterns.
            for (const pattern& p : layer.patterns())
                patterns += mware::is_live(p.prop());
        }
        EXPECT_EQ(live_layers, groups.size()) << file;
        EXPECT_EQ(patterns, figures) << file;
        // Without this check a drawing that converted to nothing would pass the two comparisons
        // above as 0 equals 0.
        EXPECT_GT(figures, 0u) << file;
        EXPECT_EQ(board(handle).prop().board_type, mware::tbDrawingArtwork);

        // The load is one undo step: undoing it leaves no live board of that handle.
        ASSERT_TRUE(db.DoUndo(props));
        // The search is written out because board() throws on an unknown handle, while here both a
        // board that is gone and one that is merely not live are right.
        bool live = false;
        for (const auto& b : db.main_model.boards())
            live = live || (b.prop().handle == handle && mware::is_live(b.prop()));
        EXPECT_FALSE(live) << file;
    }
}

TEST_F(DxfLoading, EdgeCutsDrawingsRepairIntoTheOutlineOfTheirGerberTwins) {
    const fs::path root = fs::path(QX_CORPUS_DIR) / "kicad";
    if (!fs::is_directory(root))
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    // Counts the folders that had both files; the check after the loop keeps the test from passing
    // when no pair was found.
    std::size_t compared = 0;
    for (const auto& folder : fs::directory_iterator(root)) {
        // Both paths stay empty until a matching name turns up, and a folder lacking either one is
        // skipped.
        fs::path dxf, gerber;
        if (fs::is_directory(folder.path() / "dxf")) {
            for (const auto& e : fs::directory_iterator(folder.path() / "dxf"))
                if (e.path().filename().string().find("Edge_Cuts") != std::string::npos)
                    dxf = e.path();
        }
        if (fs::is_directory(folder.path() / "rs274x")) {
            for (const auto& e : fs::directory_iterator(folder.path() / "rs274x"))
                if (e.path().filename().string().find("Edge_Cuts.gbr") != std::string::npos)
                    gerber = e.path();
        }
        if (dxf.empty() || gerber.empty())
            continue;

        db.ResetDocument(props);
        std::vector<cutils::TGeometricDatasComposite> groups;
        // The drawings are in inches ($MEASUREMENT 0), the unit the user picks on loading.
        const std::vector<double> drawn = corrected_loop_areas(load(dxf, groups, 25.39998628));

        // The drawing's areas are already copied into a vector of numbers, so the document can be
        // reset for the Gerber twin.
        db.ResetDocument(props);
        cutils::TGerber274x data;
        ASSERT_TRUE(data.LoadFromFile(gerber.string()));
        data.ConvertGData();
        std::vector<cutils::TGeometricDatasComposite> lists;
        std::vector<std::pair<int, int>> pairs;
        // Inch data is scaled by the same factor as the drawing and metric data by 1, so both sets
        // of areas are in square millimetres.
        data.BuildGeometry(data.Param().inch ? 25.39998628 : 1.0, lists, pairs, true);
        int handle = 0;
        ASSERT_TRUE(db.AddArtworkBoard(data.Apertures(), data.Param(), data.Macros(),
                                       gerber.string(), mware::tbGerberArtwork, props, handle));
        ASSERT_TRUE(db.LoadArtworkLayers(lists, pairs, handle, props, {}));
        const std::vector<double> plotted = corrected_loop_areas(handle);

        // The drawing holds the two edges of the plotted stroke: the Gerber centre line's
        // outline lies between them.
        ASSERT_EQ(plotted.size(), 1u) << gerber;
        ASSERT_EQ(drawn.size(), 2u) << dxf;
        EXPECT_LT(drawn[0], plotted[0]) << dxf;
        EXPECT_GT(drawn[1], plotted[0]) << dxf;
        // For a 100 by 50 rectangle drawn with a 0.1 stroke the edges enclose 99.9 * 49.9 =
        // 4985.01 and 100.1 * 50.1 = 5015.01. Their mean, 5000.01, exceeds the centre line's 5000
        // only by the stroke squared, far inside the tolerance of 5.
        EXPECT_NEAR((drawn[0] + drawn[1]) / 2, plotted[0], 1e-3 * plotted[0]) << dxf;
        ++compared;
    }
    EXPECT_GT(compared, 0u);
}

// The large grid drawing (dashes and three-quarter circles that touch and cross but never
// enclose an area) runs through the closed-loop correction: the run completes, makes no loop
// up, and reports the loose ends it could not close.
TEST_F(DxfLoading, GridDrawingRunsThroughTheLoopCorrection) {
    const fs::path file = fs::path(QX_CORPUS_DIR) / "dxf" / "grid_large_AC1015.dxf";
    if (!fs::exists(file))
        GTEST_SKIP() << "no grid drawing at " << file;
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    std::vector<cutils::TGeometricDatasComposite> groups;
    const int handle = load(file, groups);
    // Checked fatally, since the next line indexes the first group.
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].figures.size(), 22000u);
    for (auto& l : db.main_model.boards().front().layers())
        l.prop().SetLayerType(mware::tcLoopCorrection);
    // The result is 0 even though loose ends remain, so 0 does not mean that every loop was
    // closed.
    ASSERT_EQ(mware::core_get_correct_dxf_errors(db, mware::correction_switches(), props), 0);

    std::size_t loops = 0;
    std::size_t kept = 0;
    std::size_t loose_ends = 0;
    for (const auto& layer : board(handle).layers()) {
        for (const pattern& p : layer.patterns()) {
            if (!mware::is_live(p.prop()))
                continue;
            const auto* c = contour_test::chain_of(p.figure());
            // The layers are told apart by name: "0" holds the drawing's figures and "end
            // vertices" the loose ends.
            if (layer.prop().name == "0") {
                ++kept;
                loops += c != nullptr && c->closed;
            } else if (layer.prop().name == "end vertices") {
                ++loose_ends;
            }
        }
    }
    // Shows that figures survived on layer "0"; otherwise finding no loops would prove nothing.
    EXPECT_GT(kept, 0u);
    EXPECT_EQ(loops, 0u);
    EXPECT_GT(loose_ends, 0u);
}

} // namespace
