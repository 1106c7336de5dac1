// Every RS-274X layer of the KiCad boards loads into a board layer: one pattern per figure of
// the reader, one pen per aperture, and the extents of the file.

#include "Utils/inch_factor.h"
#include "database_fixture.h"
#include "support/gerber_document.h"

#include "Utils/gerber274x.h"
#include "platform/user_services.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> rs274x_files() {
    std::vector<fs::path> out;
    const fs::path root = fs::path(QX_CORPUS_DIR) / "kicad";
    if (!fs::is_directory(root))
        return out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().parent_path().filename() == "rs274x")
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// How far a pen reaches from the point it is placed at.
double reach_of(const cutils::TAperture& aperture, double factor) {
    double reach = std::hypot(aperture.size1, aperture.size2) / 2;
    for (const auto& polygon : aperture.polygons)
        for (const auto& p : polygon.points)
            reach = std::max(reach, (std::hypot(p.x, p.y) + p.radius) * factor);
    return reach;
}

// The layer's box holds the file's coordinate box; it reaches beyond it by no more than the
// pens drawn at its edges and the circles of arcs that bulge past their end points.
void expect_file_extents(mware::mware_basis& db, cutils::TGerber274x& gerber,
                         const std::vector<cutils::TGeometricDatasComposite>& lists, int board,
                         int layer, const fs::path& file) {
    const double factor = cutils::MillimetreFactor(gerber.Param().inch);
    double fx0, fy0, fx1, fy1, lx0, ly0, lx1, ly1;
    ASSERT_TRUE(gerber.GetExtents(fx0, fy0, fx1, fy1)) << file;
    ASSERT_TRUE(db.GetLayerExtents(lx0, ly0, lx1, ly1, board, layer, false)) << file;
    EXPECT_LE(lx0, fx0 * factor + 1e-6) << file;
    EXPECT_LE(ly0, fy0 * factor + 1e-6) << file;
    EXPECT_GE(lx1, fx1 * factor - 1e-6) << file;
    EXPECT_GE(ly1, fy1 * factor - 1e-6) << file;
    double reach = 0;
    for (const auto& aperture : gerber.Apertures())
        reach = std::max(reach, reach_of(aperture, factor));
    double bx0 = fx0 * factor, by0 = fy0 * factor, bx1 = fx1 * factor, by1 = fy1 * factor;
    for (const auto& list : lists)
        for (const auto& item : list.figures)
            for (const auto& arc : item.third.chain().arcs) {
                bx0 = std::min(bx0, arc.center.x() - arc.radius);
                by0 = std::min(by0, arc.center.y() - arc.radius);
                bx1 = std::max(bx1, arc.center.x() + arc.radius);
                by1 = std::max(by1, arc.center.y() + arc.radius);
            }
    const double eps = 1e-6 + reach;
    EXPECT_GE(lx0, bx0 - eps) << file;
    EXPECT_GE(ly0, by0 - eps) << file;
    EXPECT_LE(lx1, bx1 + eps) << file;
    EXPECT_LE(ly1, by1 + eps) << file;
}

class ArtworkCorpus : public db_test::database_fixture {};

TEST_F(ArtworkCorpus, EveryGerberLayerLoadsWithItsFiguresPensAndExtents) {
    const std::vector<fs::path> files = rs274x_files();
    if (files.empty())
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    int loaded = 0;
    for (const fs::path& file : files) {
        testing_support::decoded_gerber decoded;
        ASSERT_TRUE(testing_support::decode_gerber_file(file.string(), decoded)) << file;
        cutils::TGerber274x& gerber = decoded.gerber;
        const auto& lists = decoded.lists;
        const auto& pairs = decoded.pairs;
        std::size_t figures = 0;
        for (const auto& list : lists)
            figures += list.figures.size();

        db.UndoStart();
        int board = 0;
        ASSERT_TRUE(db.AddArtworkBoard(gerber.Apertures(), gerber.Param(), gerber.Macros(),
                                       file.string(), mware::tbGerberArtwork, props, board));
        int last_percent = -1;
        ASSERT_TRUE(db.LoadArtworkLayers(lists, pairs, board, props,
                                         [&](const std::string&, int percent, bool*) {
                                             EXPECT_GE(percent,
                                                       last_percent == 100 ? 0 : last_percent);
                                             last_percent = percent;
                                         }))
            << file;
        db.UndoStop();
        EXPECT_EQ(last_percent, 100) << file;

        const mware::Prop_Board& entry = props.boards.front();
        ASSERT_EQ(entry.handle, board);
        // A file without figures (an empty paste layer) makes no layer.
        ASSERT_EQ(entry.layer_props.size(), figures == 0 ? 0u : 1u) << file;
        if (figures == 0) {
            db.ResetDocument(props);
            continue;
        }
        const mware::Prop_Layer& layer = entry.layer_props.front();
        EXPECT_EQ(static_cast<std::size_t>(layer.live_pattern_count), figures) << file;
        EXPECT_EQ(db.main_model.boards()[0].pens().size(), gerber.Apertures().size()) << file;

        expect_file_extents(db, gerber, lists, board, layer.handle, file);

        // Undoing the load step leaves the document as it was.
        const std::size_t boards = props.boards.size();
        ASSERT_TRUE(db.DoUndo(props));
        EXPECT_EQ(props.boards.size(), boards - 1) << file;
        db.ResetDocument(props);
        ++loaded;
    }
    EXPECT_GT(loaded, 40);
}

// The same files loaded into an existing layer of an artwork board, as a plug-in's load of a
// Gerber file does: one pattern per figure, the pens of the apertures, the file's extents, and
// one undo step.
TEST_F(ArtworkCorpus, EveryGerberLayerLoadsIntoAnExistingLayer) {
    const std::vector<fs::path> files = rs274x_files();
    if (files.empty())
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    int loaded = 0;
    for (const fs::path& file : files) {
        testing_support::decoded_gerber decoded;
        ASSERT_TRUE(testing_support::decode_gerber_file(file.string(), decoded)) << file;
        cutils::TGerber274x& gerber = decoded.gerber;
        const std::vector<cutils::TGeometricDatasComposite>& lists = decoded.lists;
        ASSERT_LE(lists.size(), 1u) << file;
        if (lists.empty() || lists.front().figures.empty())
            continue;

        int board = 0, layer = 0;
        ASSERT_TRUE(db.AddArtworkBoard(gerber.Apertures(), gerber.Param(), gerber.Macros(),
                                       file.string(), mware::tbGerberArtwork, props, board));
        db.AddLayerToBoard(board, "copper", layer, props);
        db.UndoStart();
        ASSERT_TRUE(
            db.LoadFiguresIntoLayer(lists.front(), decoded.pairs, board, layer, props, nullptr))
            << file;
        db.UndoStop();

        const mware::Prop_Layer& entry = props.boards.front().layer_props.front();
        EXPECT_EQ(static_cast<std::size_t>(entry.live_pattern_count), lists.front().figures.size())
            << file;
        EXPECT_EQ(db.main_model.boards()[0].pens().size(), gerber.Apertures().size()) << file;
        expect_file_extents(db, gerber, lists, board, layer, file);

        ASSERT_TRUE(db.DoUndo(props));
        EXPECT_EQ(props.boards.front().layer_props.front().live_pattern_count, 0) << file;
        db.ResetDocument(props);
        ++loaded;
    }
    EXPECT_GT(loaded, 40);
}

// The artwork of every KiCad layer as one document: saved, it loads back into a new database
// to the very model that was stored, and saved again it gives the same file.
TEST_F(ArtworkCorpus, ADocumentOfEveryLayerLoadsBackAsSaved) {
    const std::vector<fs::path> files = rs274x_files();
    if (files.empty())
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    std::size_t figures = 0;
    for (const fs::path& file : files) {
        testing_support::decoded_gerber decoded;
        ASSERT_TRUE(testing_support::decode_gerber_file(file.string(), decoded)) << file;
        testing_support::add_gerber_board(db, props, decoded, file.filename().string());
        figures += decoded.figures();
    }
    const std::string saved = dir.file("corpus.vlt"), again = dir.file("again.vlt");
    ASSERT_EQ(mware::SaveDocumentFile(saved, mware::TCadFileHeader(), db), mware::save_ok);

    mware::mware_basis loaded;
    mware::TCadFileHeader header;
    ASSERT_EQ(mware::LoadDocumentFile(saved, header, loaded), mware::load_ok);
    std::size_t patterns = 0;
    for (const auto& board : loaded.main_model.boards())
        for (const auto& layer : board.layers())
            patterns += layer.patterns().size();
    EXPECT_EQ(patterns, figures);
    EXPECT_EQ(loaded.main_model.boards().size(), db.main_model.boards().size());

    ASSERT_EQ(mware::SaveDocumentFile(again, header, loaded), mware::save_ok);
    EXPECT_TRUE(testing_support::file_contents(again) == testing_support::file_contents(saved));
}

} // namespace
