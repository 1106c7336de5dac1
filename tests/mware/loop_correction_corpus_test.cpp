// Real board outlines: the Edge_Cuts layer of every KiCad board of the corpus, loaded from its
// RS-274X export as loose drawn lines, repairs into the one closed outline the file draws, with
// the area of that outline.

#include "Utils/inch_factor.h"
#include "database_fixture.h"

#include "contour_figures.h"

#include "mware/loop_correction_driver.h"

#include "Utils/gerber274x.h"
#include "platform/user_services.h"

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace db_test;

// Areas (mm^2) of the outlines the files draw, from their corner coordinates: rectangles, the
// slanted top edge of complex_hierarchy (a trapezoid) and the tab below interf_u's rectangle.
const std::map<std::string, double> outline_areas = {
    {"carte_test", 101.6 * 99.695},
    {"complex_hierarchy", 100.695 * (80.026 + 80.01) / 2},
    {"ecc83-pp", 52.07 * 46.355},
    {"flat_hierarchy", 160.02 * 99.06},
    {"interf_u", 115.57 * 99.06 + 81.28 * 9.144},
    {"kit-dev-coldfire-xilinx_5213", 157.48 * 91.44},
    {"microwave", 292.1 * 120.65},
    {"pic_programmer", 160.02 * 99.06},
    {"sonde_xilinx", 80.4 * 43.18},
};

std::vector<fs::path> edge_cuts_files() {
    std::vector<fs::path> out;
    const fs::path root = fs::path(QX_CORPUS_DIR) / "kicad";
    if (!fs::is_directory(root))
        return out;
    for (const auto& board : fs::directory_iterator(root)) {
        const fs::path folder = board.path() / "rs274x";
        if (!fs::is_directory(folder))
            continue;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (name.size() > 13 && name.compare(name.size() - 13, 13, "Edge_Cuts.gbr") == 0)
                out.push_back(e.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

class EdgeCutsCorrection : public database_fixture {
public:
    // The file's figures as a new board's layer, marked for the correction; its board handle.
    int load(const fs::path& file) {
        cutils::TGerber274x gerber;
        EXPECT_TRUE(gerber.LoadFromFile(file.string())) << file;
        gerber.ConvertGData();
        const double factor = cutils::MillimetreFactor(gerber.Param().inch);
        std::vector<cutils::TGeometricDatasComposite> lists;
        std::vector<std::pair<int, int>> pairs;
        gerber.BuildGeometry(factor, lists, pairs, true);
        int board = 0;
        EXPECT_TRUE(db.AddArtworkBoard(gerber.Apertures(), gerber.Param(), gerber.Macros(),
                                       file.string(), mware::tbGerberArtwork, props, board));
        EXPECT_TRUE(db.LoadArtworkLayers(lists, pairs, board, props, {}));
        for (auto& l : db.main_model.boards().front().layers())
            l.prop().SetLayerType(mware::tcLoopCorrection);
        return board;
    }
};

TEST_F(EdgeCutsCorrection, EveryBoardOutlineBecomesOneClosedLoopOfItsArea) {
    const std::vector<fs::path> files = edge_cuts_files();
    if (files.empty())
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    for (const fs::path& file : files) {
        const std::string board_name = file.parent_path().parent_path().filename().string();
        const auto expected = outline_areas.find(board_name);
        ASSERT_NE(expected, outline_areas.end()) << board_name;
        db.ResetDocument(props);
        load(file);
        ASSERT_TRUE(db.CorrectLoopErrors(mware::correction_switches(), props)) << file;

        const mware::db_cad2::board_type& board = db.main_model.boards().front();
        ASSERT_FALSE(board.layers().empty());
        std::vector<contour_test::chain> loops;
        std::size_t others = 0;
        for (const pattern& p : board.layers()[0].patterns()) {
            if (!mware::is_live(p.prop()))
                continue;
            const auto* c = contour_test::chain_of(p.figure());
            if (c != nullptr && c->closed)
                loops.push_back(*c);
            else
                ++others;
        }
        ASSERT_EQ(loops.size(), 1u) << board_name;
        EXPECT_EQ(others, 0u) << board_name;
        EXPECT_TRUE(loops[0].filled) << board_name;
        EXPECT_NEAR(contour_test::abs_area(loops[0]), expected->second, 1e-6 * expected->second)
            << board_name;
        // A closed outline leaves nothing to report.
        EXPECT_EQ(board.layers().size(), 1u) << board_name;
    }
}

} // namespace
