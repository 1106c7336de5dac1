// The plug-ins' Gerber load: a corpus Gerber file's first layer into a board and layer the
// caller names, as figures or as chains with a pen, moved by an offset; failures say 1003 and
// add nothing, a file without figures answers 1 silently, and a conversion hides its messages
// but still keeps the backup.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Utils/gerber274x.h"
#include "app/main_window_host_services.h"
#include "file_command_fixture.h"
#include "mware/snapshot_refill.h"
#include "support/file_contents.h"

namespace {

namespace fs = std::filesystem;

std::string corpus_file(const std::string& name) {
    return (fs::path(QX_CORPUS_DIR) / "kicad" / "carte_test" / "rs274x" / name).string();
}

// Each test gets one board with two layers, so that a load into one layer can be measured against
// the other, or against a second load of the same file.
class GerberLayerLoad : public FileCommandFixture {
protected:
    // The base set-up comes first because everything below works on the form it prepares.
    // GTEST_SKIP returns from here, so without the corpus no board is made and the test body does
    // not run.
    void SetUp() override {
        FileCommandFixture::SetUp();
        if (!fs::exists(corpus_file("carte_test-Edge_Cuts.gbr")))
            GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
        // Thirty equal circles numbered 10 to 39. Numbering starts at 10 because Gerber keeps the
        // lower D codes for operations such as draw, move and flash.
        std::vector<cutils::TAperture> apertures(30);
        for (std::size_t i = 0; i < apertures.size(); ++i) {
            apertures[i].number = static_cast<int>(i) + 10;
            apertures[i].kind = cutils::apCircle;
            apertures[i].size1 = 0.2;
        }
        ASSERT_TRUE(form->CadBasis.AddArtworkBoard(apertures, cutils::TGerber274Param(), {},
                                                   "target", mware::tbGerberArtwork, board));
        ASSERT_TRUE(form->CadBasis.AddLayerToBoard(board, "first", layer));
        ASSERT_TRUE(form->CadBasis.AddLayerToBoard(board, "second", other));
    }

    // A target_board of 0 stands for the fixture's own board; another value, such as 9999, is
    // passed on as it is. Chains are loaded with pen 0, figures with -1 in the pen's place.
    int load(const std::string& file, int target_layer, bool chains, double dx = 0,
             double dy = 0, int target_board = 0) {
        int handle = target_layer;
        return LoadGerberIntoLayer(*MakeMainWindowGerberLoad(*form), file, chains ? 0 : -1, dx, dy,
                                   target_board ? target_board : board, handle, chains);
    }
    // The snapshot is refilled before Props() is read, so that the count includes the load just
    // made. An unknown board or layer gives -1, which keeps it apart from an existing layer with 0
    // elements.
    int elements(int layer_handle) {
        mware::RefillSnapshot(form->CadBasis);
        for (const auto& b : form->CadBasis.Props().boards)
            if (b.handle == board)
                for (const auto& l : b.layer_props)
                    if (l.handle == layer_handle)
                        return l.element_count;
        return -1;
    }
    // The figures the reader gives for the file's first layer.
    static std::size_t figures_of(const std::string& file) {
        cutils::TGerber274x gerber;
        EXPECT_TRUE(gerber.LoadFromFile(file));
        gerber.ConvertGData();
        std::vector<cutils::TGeometricDatasComposite> lists;
        std::vector<std::pair<int, int>> pairs;
        // Inch files are scaled to millimetres by 25.39998628, not 25.4. The offset test expects
        // the same factor, so the two have to change together.
        gerber.BuildGeometry(gerber.Param().inch ? 25.39998628 : 1.0, lists, pairs, true);
        return lists.empty() ? 0 : lists.front().figures.size();
    }
    double min_x(int layer_handle) {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        EXPECT_TRUE(form->CadBasis.GetLayerExtents(x0, y0, x1, y1, board, layer_handle, false));
        return x0;
    }

    int board = 0;
    int layer = 0;
    int other = 0;
};

TEST_F(GerberLayerLoad, TheFirstLayersFiguresJoinTheNamedLayer) {
    const std::string file = corpus_file("carte_test-Edge_Cuts.gbr");
    const std::size_t figures = figures_of(file);
    // Makes sure the corpus file has something to load; otherwise the checks below would blame the
    // loader for an empty file.
    ASSERT_GT(figures, 0u);
    // The low count makes this file large enough for the backup that is looked for below.
    form->Settings.BackupCheckCount = 10;
    EXPECT_EQ(load(file, layer, false), kGerberLayerAdded);
    EXPECT_GT(elements(layer), 0);
    EXPECT_EQ(form->CadBasis.CountPatterns(0) > 0, true);
    EXPECT_EQ(message_texts().back(), message(1004));
    EXPECT_TRUE(fs::exists(form->BackupFilePath())) << "a large load is backed up";
    EXPECT_TRUE(form->Enabled());
}

TEST_F(GerberLayerLoad, FlashesKeepTheShapesOfTheFilesApertures) {
    // Looks the board up anew on every call, so the result follows the table as loads extend it.
    // It throws when the board is missing because there is nothing a reference could be bound to.
    const auto table = [this]() -> const std::vector<cutils::TAperture>& {
        for (const auto& b : form->CadBasis.Props().boards)
            if (b.handle == board)
                return b.apertures;
        throw std::runtime_error("no such board");
    };
    // The board's table holds 0.2 mm circles only; the file's pads are other shapes.
    const std::size_t before = table().size();
    ASSERT_EQ(load(corpus_file("carte_test-F_Cu.gbr"), layer, false), kGerberLayerAdded);
    std::vector<cutils::TGeomStructure1> paths;
    int count = 0;
    ASSERT_TRUE(form->CadBasis.GetLayerPatternsEx(board, layer, 2, paths, count));
    // A copy, not a reference: the last check compares the table after the second load with this
    // state, and a reference could end up comparing the table with itself.
    const std::vector<cutils::TAperture> apertures = table();
    EXPECT_GT(apertures.size(), before) << "the shapes the board lacked were added";
    // The file's first flash is a 1.6 mm square (D12), its second a 1.6 mm oblong (D13).
    ASSERT_GE(paths.size(), 2u);
    // The number stored with a path is used as a position in the table, not as a D number. at()
    // throws if a path points past the end.
    const cutils::TAperture& first = apertures.at(paths[0].first);
    const cutils::TAperture& second = apertures.at(paths[1].first);
    EXPECT_EQ(first.kind, cutils::apRectangle);
    EXPECT_DOUBLE_EQ(first.size1, 1.6);
    EXPECT_EQ(second.kind, cutils::apOblong);
    std::set<int> numbers;
    // insert() reports false for a number that is already in the set, so two apertures sharing a D
    // number fail here.
    for (const cutils::TAperture& a : apertures)
        EXPECT_TRUE(numbers.insert(a.number).second) << "D" << a.number << " twice";
    // A second load finds every shape in the table already.
    ASSERT_EQ(load(corpus_file("carte_test-F_Cu.gbr"), other, false), kGerberLayerAdded);
    EXPECT_EQ(table().size(), apertures.size());
}

TEST_F(GerberLayerLoad, AnOffsetMovesTheFiguresByMinusItself) {
    const std::string file = corpus_file("carte_test-Edge_Cuts.gbr");
    ASSERT_EQ(load(file, layer, false), kGerberLayerAdded);
    ASSERT_EQ(load(file, other, false, 5, 0), kGerberLayerAdded);
    // The left edges of the unmoved and the moved copy are compared. In a millimetre file an edge
    // at 100 goes to 95 with an offset of 5, so the difference is +5; a move the other way would
    // give -5.
    const double shift = min_x(layer) - min_x(other);
    // The file is in millimetres or inches: the offset is in its units.
    cutils::TGerber274x gerber;
    ASSERT_TRUE(gerber.LoadFromFile(file));
    EXPECT_NEAR(shift, gerber.Param().inch ? 5 * 25.39998628 : 5.0, 1e-6);
}

TEST_F(GerberLayerLoad, ChainsTakeThePenAndFlashesAreRefused) {
    EXPECT_EQ(load(corpus_file("carte_test-Edge_Cuts.gbr"), layer, true), kGerberLayerAdded);
    EXPECT_GT(elements(layer), 0);

    // The refused load goes into the second layer, so the chains just added to the first one
    // cannot hide a partial result.
    const int before = elements(other);
    EXPECT_EQ(load(corpus_file("carte_test-F_Cu.gbr"), other, true), kGerberLayerFailed)
        << "pads are flashes, no chains";
    EXPECT_EQ(message_texts().back(), message(1003));
    EXPECT_EQ(elements(other), before);
}

TEST_F(GerberLayerLoad, FailuresAddNothingAndSaySo) {
    // Counted once before both failing loads and compared after them, so a pattern left behind by
    // either one shows up.
    const int patterns = form->CadBasis.CountPatterns(0);
    EXPECT_EQ(load(corpus_file("carte_test-Edge_Cuts.gbr"), layer, false, 0, 0, 9999),
              kGerberLayerFailed)
        << "no such board";
    EXPECT_EQ(message_texts().back(), message(1003));

    // Here board and layer are valid and only the file is missing, so the failure comes from
    // reading, not from the target.
    EXPECT_EQ(load(shell.data_file("missing.gbr"), layer, false), kGerberLayerFailed);
    EXPECT_EQ(message_texts().back(), message(1003));
    EXPECT_EQ(form->CadBasis.CountPatterns(0), patterns);
    EXPECT_TRUE(form->Enabled());
}

TEST_F(GerberLayerLoad, AFileWithoutFiguresAnswersOneAndSaysNothing) {
    const std::string empty = shell.data_file("empty.gbr");
    // A valid header with format, unit and one aperture, then the end of the file. Nothing is
    // drawn or flashed, so the file can be read but yields no figures.
    testing_support::write_file(empty, "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.1*%\nM02*\n");
    // The number of messages is compared rather than the last text, since the claim is that none
    // was added.
    const std::size_t shown = message_texts().size();
    EXPECT_EQ(load(empty, layer, false), kGerberLayerEmpty);
    EXPECT_EQ(message_texts().size(), shown);
    EXPECT_EQ(elements(layer), 0);
}

TEST_F(GerberLayerLoad, DuringAConversionNothingIsShownButTheBackupIsKept) {
    form->ConversionRunning = true;
    form->Settings.BackupCheckCount = 10;
    const std::size_t shown = message_texts().size();
    EXPECT_EQ(load(corpus_file("carte_test-Edge_Cuts.gbr"), layer, false), kGerberLayerAdded);
    EXPECT_EQ(message_texts().size(), shown);
    EXPECT_TRUE(fs::exists(form->BackupFilePath()));
    // Cleared again so that the fixture is taken down in the normal state.
    form->ConversionRunning = false;
}

} // namespace
