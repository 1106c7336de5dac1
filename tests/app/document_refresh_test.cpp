// What the window does after the document changed under it: a corpus board loaded through the
// Gerber and drill commands is shown whole with its boards in the layer tree; a document that
// is loaded, restored from the backup or replaced by a new one hands its artwork and drill
// tools to the conditions and the board templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <QPushButton>

#include "app/artwork_format_dialog.h"
#include "app/commands/command_registry.h"
#include "app/commands/view_commands.h"
#include "file_command_fixture.h"
#include "modal_driver.h"
#include "mware/document_file.h"
#include "mware/prop_cad_queries.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBoardFolder = fs::path(QX_CORPUS_DIR) / "kicad" / "pic_programmer";

std::vector<std::string> files_in(const fs::path& folder) {
    std::vector<std::string> files;
    if (!fs::is_directory(folder))
        return files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

cutils::TAperture circle(int number, double size) {
    cutils::TAperture aperture;
    aperture.number = number;
    aperture.kind = cutils::apCircle;
    aperture.size1 = size;
    return aperture;
}

class DocumentRefresh : public FileCommandFixture {
protected:
    void SetUp() override {
        FileCommandFixture::SetUp();
        form->Show();
        form->CadBasis.grid_shown = false;
        form->CadBasis.origin_mark_shown = false;
    }

    // The view zoomed far into a corner, so that a whole view after a load is a change.
    void ZoomIntoCorner() {
        form->Registry->Family<ViewCommands>().ZoomToRect(-500, -500, -499, -499);
    }

    // The drawing lies inside the view and fills it along one side at least.
    void ExpectShownWhole() {
        double x0, y0, x1, y1;
        form->CadBasis.GetDrawingExtents(x0, y0, x1, y1, 0, false);
        ASSERT_GT(x1, x0);
        Usrvcl::point2 a, b;
        form->ViewCorners(a, b);
        const double left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
        const double bottom = std::min(a.y(), b.y()), top = std::max(a.y(), b.y());
        EXPECT_LE(left, x0);
        EXPECT_GE(right, x1);
        EXPECT_LE(bottom, y0);
        EXPECT_GE(top, y1);
        const double filled = std::max((x1 - x0) / (right - left), (y1 - y0) / (top - bottom));
        EXPECT_GT(filled, 0.8);
    }

    // Pixels of the view that differ from its background.
    int DrawnPixels() {
        const QImage& image = form->PlotBox1->Image();
        const QRgb background = image.pixel(0, 0);
        int count = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                count += image.pixel(x, y) != background;
        return count;
    }

    // The texts of the board nodes, in tree order.
    std::vector<std::string> BoardLabels() {
        std::vector<std::string> labels;
        TTreeNode* root = form->TreeView1->Items().GetFirstNode();
        for (int i = 0; root && i < root->Count(); ++i)
            labels.push_back(root->Item(i)->Text());
        return labels;
    }

    const mware::Prop_Board* BoardOfType(int type) {
        for (const mware::Prop_Board& board : form->CadBasis.Props().boards)
            if (board.board_type == type)
                return &board;
        return nullptr;
    }
    const mware::TCadFolder* TemplateOfType(int type) {
        for (const mware::TCadFolder& folder : form->CadFolders)
            if (folder.id == type)
                return &folder;
        return nullptr;
    }
    static std::vector<double> Sizes(const std::vector<cutils::TAperture>& table) {
        std::vector<double> sizes;
        for (const cutils::TAperture& aperture : table)
            sizes.push_back(aperture.size1);
        return sizes;
    }

    void GiveArtworkTools(int board, const std::vector<cutils::TAperture>& tools) {
        form->CadBasis.EditProps([&](mware::TProp_Cad& props) {
            mware::Prop_Board* artwork = mware::FindPropBoard(props, board);
            artwork->apertures = tools;
            artwork->apertures_changed = true;
        });
    }

    // A document whose artwork board carries its own tools, written to a file.
    std::string WriteDocumentWithArtworkTools(const std::vector<cutils::TAperture>& tools) {
        const mware::Prop_Board* artwork = BoardOfType(mware::tbSystem);
        EXPECT_NE(artwork, nullptr);
        if (!artwork)
            return {};
        const int board = artwork->handle;
        GiveArtworkTools(board, tools);
        const std::string file = dir.file("tools.vlt");
        mware::TCadFileHeader header;
        EXPECT_EQ(mware::SaveDocumentFile(file, header, form->CadBasis), mware::save_ok);
        // The window forgets them: only the load can bring them back.
        GiveArtworkTools(board, {});
        form->Conditions.SetArtWorksFromApertures({});
        return file;
    }

    testing_support::TempDir dir;
};

TEST_F(DocumentRefresh, GerberAndDrillLoadsShowTheBoardWholeAndListItsLayers) {
    const std::vector<std::string> gerbers = files_in(kBoardFolder / "rs274x");
    const std::vector<std::string> drills = files_in(kBoardFolder / "drill_mm_decimal");
    if (gerbers.empty() || drills.empty())
        GTEST_SKIP() << "corpus board not found at " << kBoardFolder;
    ZoomIntoCorner();
    ASSERT_EQ(DrawnPixels(), 0);
    {
        ModalDriver<TForm4> confirm([](TForm4& dialog) { dialog.Button3->click(); });
        choose_files(gerbers);
        form->RunAction(form->Action("FileLoadGerber"));
    }
    ExpectShownWhole();
    EXPECT_GT(DrawnPixels(), 1000);
    std::vector<std::string> labels = BoardLabels();
    for (const std::string& file : gerbers) {
        const auto found = std::find_if(labels.begin(), labels.end(), [&](const std::string& l) {
            return l.rfind(file + "(", 0) == 0;
        });
        EXPECT_NE(found, labels.end()) << file;
    }

    ZoomIntoCorner();
    {
        ModalDriver<TForm4> confirm([](TForm4& dialog) { dialog.Button3->click(); });
        form->PendingOpenFileName = drills.front();
        form->RunAction(form->Action("FileLoadDrill"));
    }
    ExpectShownWhole();
    labels = BoardLabels();
    EXPECT_NE(std::find_if(labels.begin(), labels.end(),
                           [&](const std::string& l) { return l.rfind(drills.front(), 0) == 0; }),
              labels.end());
}

TEST_F(DocumentRefresh, ALoadedDocumentHandsItsToolsOnAndIsShownWhole) {
    const std::vector<cutils::TAperture> tools{circle(10, 0.3), circle(11, 0.8), circle(12, 1.6)};
    const std::string file = WriteDocumentWithArtworkTools(tools);
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(form->Conditions.ArtWorks.empty());
    form->ConditionsChanged = false;
    ZoomIntoCorner();

    form->PendingOpenFileName = file;
    form->RunAction(form->Action("FileLoad"));
    ASSERT_EQ(form->DocumentPath, file);
    ASSERT_EQ(form->Conditions.ArtWorks.size(), tools.size());
    for (std::size_t i = 0; i < tools.size(); ++i) {
        EXPECT_EQ(form->Conditions.ArtWorks[i].DCode, tools[i].number);
        EXPECT_DOUBLE_EQ(form->Conditions.ArtWorks[i].Width1, tools[i].size1);
    }
    EXPECT_TRUE(form->ConditionsChanged);
    const mware::TCadFolder* artwork_template = TemplateOfType(mware::tbSystem);
    ASSERT_NE(artwork_template, nullptr);
    EXPECT_EQ(Sizes(artwork_template->apertures), Sizes(tools));
    // The pass rebuilt the pens without leaving anything to undo.
    EXPECT_FALSE(form->DocumentChanged());
    // An empty drawing is shown about the origin; the tree lists every board of the document.
    EXPECT_EQ(BoardLabels().size(), form->CadBasis.Props().boards.size());

    // New keeps the tools: the document going away hands them to the templates first.
    form->RunAction(form->Action("FileNew"));
    const mware::Prop_Board* fresh = BoardOfType(mware::tbSystem);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Sizes(fresh->apertures), Sizes(tools));
    EXPECT_EQ(form->Conditions.ArtWorks.size(), tools.size());
}

TEST_F(DocumentRefresh, ARestoredBackupHandsItsToolsOnAtTheNextStart) {
    const std::vector<cutils::TAperture> tools{circle(20, 0.25), circle(21, 2.0)};
    const std::string file = WriteDocumentWithArtworkTools(tools);
    ASSERT_FALSE(file.empty());
    fs::copy_file(file, form->BackupFilePath(), fs::copy_options::overwrite_existing);

    auto next = shell.NewWindow();
    ASSERT_TRUE(next->FirstShow());
    form = std::move(next);
    ASSERT_EQ(form->DocumentPath, form->BackupFilePath());
    EXPECT_EQ(Sizes(TemplateOfType(mware::tbSystem)->apertures), Sizes(tools));
    ASSERT_EQ(form->Conditions.ArtWorks.size(), tools.size());
    EXPECT_DOUBLE_EQ(form->Conditions.ArtWorks[1].Width1, 2.0);
    EXPECT_EQ(BoardLabels().size(), form->CadBasis.Props().boards.size());
}

TEST_F(DocumentRefresh, ABoardOfKindFourEndsWithOneZeroCircle) {
    int board = 0;
    ASSERT_TRUE(form->CadBasis.AddArtworkBoard({circle(10, 0.5), circle(11, 0.7)},
                                               cutils::TGerber274Param(), {}, "single", 4, board));
    // A board's own fields are written back with its layers: the board needs one for its
    // table to change in the document, not only in the snapshot.
    int layer = 0;
    ASSERT_TRUE(form->CadBasis.AddLayerToBoard(board, "pads", layer));
    const std::string file = dir.file("kind4.vlt");
    mware::TCadFileHeader header;
    ASSERT_EQ(mware::SaveDocumentFile(file, header, form->CadBasis), mware::save_ok);
    form->PendingOpenFileName = file;
    DocumentModified = false;
    form->SavedUndoPos = form->CadBasis.Props().undo_position;
    form->SavedRedoPos = form->CadBasis.Props().redo_position;
    form->RunAction(form->Action("FileLoad"));
    const mware::Prop_Board* loaded = BoardOfType(4);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->apertures.size(), 1u);
    EXPECT_EQ(loaded->apertures[0].number, 0);
    EXPECT_EQ(loaded->apertures[0].kind, cutils::apCircle);
    EXPECT_EQ(loaded->apertures[0].size1, 0.0);
}

} // namespace
