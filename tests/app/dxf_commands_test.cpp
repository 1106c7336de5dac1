// The DXF load command through the main window, offscreen: the file comes from the scripted
// open dialog or the pending name, the artwork dialog and the DXF layers dialog are answered by
// their buttons and grid clicks, and the document is checked against a direct conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "Utils/dxf_import.h"
#include "Utils/dxf_layer_info.h"
#include "app/artwork_format_dialog.h"
#include "app/commands/dxf_file_commands.h"
#include "app/dxf_layers_dialog.h"
#include "file_command_fixture.h"
#include "menu_actions.h"
#include "modal_driver.h"
#include "platform/ini_file.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::write_file;

// Every DXF drawing of the corpus: the drawings folder and the boards' exports.
std::vector<std::string> corpus_drawings() {
    std::vector<std::string> out;
    const fs::path root(QX_CORPUS_DIR);
    if (fs::is_directory(root / "dxf"))
        for (const auto& e : fs::directory_iterator(root / "dxf"))
            out.push_back(e.path().string());
    if (fs::is_directory(root / "kicad"))
        for (const auto& board : fs::directory_iterator(root / "kicad"))
            if (fs::is_directory(board.path() / "dxf"))
                for (const auto& e : fs::directory_iterator(board.path() / "dxf"))
                    out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The figures a drawing gives, converted the way the command converts it, per layer name.
std::map<std::string, std::size_t> expected_figures(const std::string& file,
                                                    const std::vector<bool>& areas, double factor,
                                                    std::vector<cutils::TAperture> apertures) {
    cutils::Tdxf_basis document;
    document.options = cutils::kDxfSquareApertures;
    std::string trace;
    EXPECT_TRUE(document.dxf_in(file, trace, nullptr)) << file;
    std::vector<cutils::TDXFLayerInfo> layers;
    cutils::GetDXFLayerInfos(document, layers);
    for (std::size_t i = 0; i < layers.size() && i < areas.size(); ++i)
        layers[i].area_conversion = areas[i];
    cutils::SetDXFLayerInfos(document, layers);
    std::vector<cutils::TGeometricDatasComposite> groups;
    cutils::ConvertDXFDocument(document, groups, factor, apertures);
    std::map<std::string, std::size_t> out;
    for (const auto& group : groups)
        if (!group.figures.empty())
            out[group.name] += group.figures.size();
    return out;
}

// The user's answers: the artwork dialog confirmed or cancelled, then in the layers dialog
// the check boxes of some rows clicked, a scale and a unit typed, and OK or Cancel.
struct DxfUser {
    bool confirm_apertures = true;
    std::vector<int> rows_to_click;
    std::string scale;
    int unit = 0;
    bool confirm_layers = true;
    std::vector<bool> flags_seen;

    ModalDriver<TForm4> artwork{
        [this](TForm4& dialog) { (confirm_apertures ? dialog.Button3 : dialog.Button1)->click(); }};
    ModalDriver<TForm8> layers{[this](TForm8& dialog) {
        for (int row : rows_to_click) {
            const TRect r = dialog.StringGrid1->CellRect(5, row);
            QWidget* grid = dialog.StringGrid1->Handle();
            const QPoint centre((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
            QWidget* target = grid->childAt(centre);
            ClickAt(target, target->mapFrom(grid, centre));
        }
        flags_seen = dialog.CheckFlags;
        if (!scale.empty())
            dialog.LabeledEdit3->setText(QString::fromStdString(scale));
        dialog.ComboBox1->setCurrentIndex(unit);
        (confirm_layers ? dialog.Button1 : dialog.Button2)->click();
    }};
};

class DxfCommands : public FileCommandFixture {
protected:
    std::vector<const mware::Prop_Board*> drawing_boards() const {
        std::vector<const mware::Prop_Board*> out;
        for (const mware::Prop_Board& board : form->CadBasis.Props().boards)
            if (board.board_type == mware::tbDrawingArtwork)
                out.push_back(&board);
        return out;
    }
    std::map<std::string, std::size_t> loaded_figures(const mware::Prop_Board& board) const {
        std::map<std::string, std::size_t> out;
        for (const mware::Prop_Layer& layer : board.layer_props)
            out[layer.name] += static_cast<std::size_t>(layer.live_pattern_count);
        return out;
    }
    void load(const std::string& file) {
        form->PendingOpenFileName = file;
        form->RunAction(form->Action("FileLoadDXF"));
    }
    std::array<double, 4> extents(const mware::Prop_Board& board, int layer) {
        std::array<double, 4> e{};
        EXPECT_TRUE(form->CadBasis.GetLayerExtents(e[0], e[1], e[2], e[3], board.handle,
                                                   board.layer_props[layer].handle, false));
        return e;
    }
};

TEST_F(DxfCommands, EveryCorpusDrawingBecomesABoardWithItsLayersInOneUndoStep) {
    const std::vector<std::string> files = corpus_drawings();
    if (files.empty())
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    form->Conditions.DXFWidths = {0.2, 0.5};
    for (const std::string& file : files) {
        const std::size_t boards_before = form->CadBasis.Props().boards.size();
        DxfUser user;
        load(file);
        ASSERT_EQ(user.artwork.handled(), 1) << file;
        ASSERT_EQ(user.layers.handled(), 1) << file;
        const auto boards = drawing_boards();
        ASSERT_EQ(form->CadBasis.Props().boards.size(), boards_before + 1) << file;
        const mware::Prop_Board& board = *boards.front();
        EXPECT_EQ(board.name, file);
        EXPECT_EQ(loaded_figures(board), expected_figures(file, {}, 1.0, {}))
            << file << ": one layer per converted DXF layer with its figures";
        // The conditions' widths are the first apertures, circles numbered from 10.
        ASSERT_GE(board.apertures.size(), 2u) << file;
        EXPECT_EQ(board.apertures[0].number, 10);
        EXPECT_EQ(board.apertures[1].number, 11);
        EXPECT_EQ(board.apertures[1].kind, cutils::apCircle);
        EXPECT_DOUBLE_EQ(board.apertures[1].size1, 0.5);
        EXPECT_EQ(message_texts().back(), message(1004));
        EXPECT_EQ(form->RecentFiles.Entries().front(), file);
        EXPECT_FALSE(form->Action("FileLoadDXF")->Checked);
        EXPECT_TRUE(form->PendingOpenFileName.empty());
    }
    EXPECT_TRUE(DocumentModified);
    EXPECT_EQ(form->Registry->Family<DxfFileCommands>().LastLoadName, files.back());
    const TMemIniFile ini(shell.data_file("qxpath.ini"));
    EXPECT_EQ(ini.ReadString("Directories", "DXF", ""), fs::path(files.back()).parent_path());
    // Each drawing is one undo step.
    ASSERT_TRUE(form->CadBasis.DoUndo());
    EXPECT_EQ(drawing_boards().size(), files.size() - 1);
}

TEST_F(DxfCommands, LayerChoicesScaleAndUnitReachTheDocument) {
    const fs::path file = fs::path(QX_CORPUS_DIR) / "dxf" / "board_AC1015.dxf";
    if (!fs::exists(file))
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    DxfUser plain;
    load(file.string());
    const std::array<double, 4> at_one = extents(*drawing_boards().front(), 0);
    const std::size_t layer_count = plain.flags_seen.size();
    ASSERT_GE(layer_count, 1u);

    // The first layer's check box cleared, scale 2 in inch: factor 50.79997256.
    DxfUser user;
    user.rows_to_click = {1};
    user.scale = "2";
    user.unit = 1;
    load(file.string());
    std::vector<bool> areas(layer_count, true);
    areas[0] = false;
    EXPECT_EQ(user.flags_seen, areas);
    const mware::Prop_Board& board = *drawing_boards().front();
    EXPECT_EQ(loaded_figures(board), expected_figures(file.string(), areas, 50.79997256, {}));
    const std::array<double, 4> scaled = extents(board, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(scaled[k], at_one[k] * 50.79997256, 1e-6 * std::max(1.0, std::abs(scaled[k])));
    EXPECT_DOUBLE_EQ(form->Registry->Family<DxfFileCommands>().Scale, 1.0)
        << "the load never changes the proposed scale";
}

TEST_F(DxfCommands, CancelInEitherDialogLeavesTheDocument) {
    const fs::path file = fs::path(QX_CORPUS_DIR) / "dxf" / "board_AC1009.dxf";
    if (!fs::exists(file))
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    const std::size_t boards = form->CadBasis.Props().boards.size();
    const auto recent = form->RecentFiles.Entries();
    for (const bool cancel_artwork : {true, false}) {
        DxfUser user;
        user.confirm_apertures = !cancel_artwork;
        user.confirm_layers = false;
        load(file.string());
        EXPECT_EQ(user.layers.handled(), cancel_artwork ? 0 : 1);
        EXPECT_EQ(form->CadBasis.Props().boards.size(), boards);
        EXPECT_EQ(message_texts().back(), message(1003));
        EXPECT_FALSE(form->Action("FileLoadDXF")->Checked);
        EXPECT_EQ(form->RecentFiles.Entries(), recent);
    }
    EXPECT_FALSE(form->CadBasis.DoUndo()) << "no undo step was made";
    EXPECT_FALSE(DocumentModified);
}

TEST_F(DxfCommands, BadOrMissingFilesGiveTheirMessagesAndChangeNothing) {
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"code.dxf", "  0\nSECTION\n  2\nENTITIES\nXX\nLINE\n  0\nENDSEC\n  0\nEOF\n"},
        {"number.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\nabc\n 20\n0\n"
                       " 11\n1\n 21\n1\n  0\nENDSEC\n  0\nEOF\n"},
        {"binary.dxf", "AutoCAD Binary DXF\r\n\x1a"},
        {"empty.dxf", ""},
    };
    const std::size_t boards = form->CadBasis.Props().boards.size();
    const auto recent = form->RecentFiles.Entries();
    for (const Case& c : cases) {
        ASSERT_TRUE(write_file(dir.file(c.name), c.text));
        DxfUser user;
        load(dir.file(c.name));
        EXPECT_EQ(user.artwork.handled(), 0) << c.name;
        EXPECT_EQ(form->CadBasis.Props().boards.size(), boards) << c.name;
        EXPECT_EQ(message_texts().back(), message(1003)) << c.name;
    }
    // Read failures remember the folder all the same.
    const TMemIniFile ini(shell.data_file("qxpath.ini"));
    EXPECT_EQ(ini.ReadString("Directories", "DXF", ""), dir.path());

    // A file chosen in the dialog that does not exist.
    chooser.choose(dir.file("missing.dxf"));
    DxfUser user;
    form->RunAction(form->Action("FileLoadDXF"));
    EXPECT_EQ(message_texts().back(), message(1007));
    ASSERT_EQ(chooser.requests().size(), 1u);
    EXPECT_NE(chooser.requests()[0].filter.find("*.dxf"), std::string::npos);
    EXPECT_EQ(form->CadBasis.Props().boards.size(), boards);
    EXPECT_EQ(form->RecentFiles.Entries(), recent);
}

// A 0.4 wide lightweight polyline from (0, 0) to (10, 0).
constexpr const char* kWidePolyline =
    "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n  8\nTRACKS\n 90\n2\n 70\n0\n 43\n0.4\n"
    " 10\n0\n 20\n0\n 10\n10\n 20\n0\n  0\nENDSEC\n  0\nEOF\n";

// Square pens make the track an outline with butt ends; a round pen draws past the ends. Either
// way the width is 0.4 mm: the board's pens are not scaled from inch.
TEST_F(DxfCommands, WidePolylinesTakeTheirPenInMillimetresAndTheSettingsShape) {
    testing_support::TempDir dir;
    ASSERT_TRUE(write_file(dir.file("wide.dxf"), kWidePolyline));
    struct Case {
        const char* setting; // nullptr: key absent
        int kind;
        double min_x, max_x;
    } cases[] = {{nullptr, cutils::apRectangle, 0.0, 10.0},
                 {"0", cutils::apCircle, -0.2, 10.2},
                 {"1", cutils::apRectangle, 0.0, 10.0},
                 {"yes", cutils::apRectangle, 0.0, 10.0}};
    form->Conditions.DXFWidths.clear();
    for (const Case& c : cases) {
        const char* what = c.setting ? c.setting : "absent";
        {
            TMemIniFile ini(shell.data_file("qxpath.ini"));
            if (c.setting)
                ini.WriteString("Study", "DXF_LWPOLYLINE_USE_SQUAREAP", c.setting);
            else
                ini.DeleteKey("Study", "DXF_LWPOLYLINE_USE_SQUAREAP");
            ini.UpdateFile();
        }
        DxfUser user;
        load(dir.file("wide.dxf"));
        const auto boards = drawing_boards();
        ASSERT_FALSE(boards.empty());
        const mware::Prop_Board& board = *boards.front();
        ASSERT_EQ(board.apertures.size(), 1u) << "an empty width list: the pen is appended";
        EXPECT_EQ(board.apertures[0].kind, c.kind) << what;
        EXPECT_NEAR(board.apertures[0].size1, 0.4, 1e-6) << what;
        ASSERT_EQ(board.layer_props.size(), 1u);
        const std::array<double, 4> e = extents(board, 0);
        EXPECT_NEAR(e[0], c.min_x, 1e-6) << what;
        EXPECT_NEAR(e[2], c.max_x, 1e-6) << what;
        EXPECT_NEAR(e[1], -0.2, 1e-6) << what;
        EXPECT_NEAR(e[3], 0.2, 1e-6) << what;
    }
}

TEST_F(DxfCommands, DxfDefaultsShowTheScaleAndKeepIt) {
    form->Registry->Family<DxfFileCommands>().Scale = 1.5;
    std::string shown;
    ModalDriver<TForm8> user([&](TForm8& dialog) {
        shown = dialog.LabeledEdit3->text().toStdString();
        EXPECT_EQ(dialog.StringGrid1->RowCount, 2) << "no layer rows";
        dialog.LabeledEdit3->setText("3");
        dialog.Button1->click();
    });
    form->RunAction(form->Action("DefineDXFDefault"));
    EXPECT_EQ(user.handled(), 1);
    EXPECT_EQ(shown, "1.5");
    EXPECT_DOUBLE_EQ(form->Registry->Family<DxfFileCommands>().Scale, 1.5);
}

// The save command writes what the document holds: loaded, saved and loaded again, a drawing's
// layers keep their figures and extents; the name typed without extension gets ".dxf" but is
// proposed as typed, and the folder is the one the Gerber save proposes next.
TEST_F(DxfCommands, SavedDrawingLoadsBackWithTheSameLayers) {
    const fs::path file = fs::path(QX_CORPUS_DIR) / "dxf" / "board_AC1015.dxf";
    if (!fs::exists(file))
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    { DxfUser user; load(file.string()); }
    ASSERT_EQ(drawing_boards().size(), 1u);
    const int drawing = drawing_boards().front()->handle;
    // Only the drawing's layers are shown, as copper-side layers (user layers are never saved).
    form->CadBasis.EditProps([&](mware::TProp_Cad& props) {
        for (mware::Prop_Board& board : props.boards)
            for (mware::Prop_Layer& layer : board.layer_props) {
                layer.visible = board.handle == drawing;
                layer.layer_type = 0;
            }
    });
    const mware::Prop_Board first = *drawing_boards().front();

    testing_support::TempDir dir;
    chooser.choose(dir.file("board"));
    form->RunAction(form->Action("FileSaveDXF"));
    ASSERT_EQ(chooser.requests().size(), 1u);
    EXPECT_EQ(chooser.requests()[0].kind, TFileRequest::Save);
    EXPECT_EQ(chooser.requests()[0].filter, "DXF Files *.dxf|*.dxf|All Files *.*|*.*");
    ASSERT_TRUE(fs::exists(dir.file("board.dxf")));
    EXPECT_EQ(form->Registry->Family<DxfFileCommands>().LastSaveName, dir.file("board"));
    EXPECT_FALSE(form->Action("FileSaveDXF")->Checked);
    EXPECT_EQ(TMemIniFile(shell.data_file("qxpath.ini")).ReadString("Directories", "GERBERSAVE", ""),
              dir.path());

    { DxfUser user; load(dir.file("board.dxf")); }
    ASSERT_EQ(drawing_boards().size(), 2u);
    const mware::Prop_Board& again = *drawing_boards().back();
    ASSERT_EQ(again.layer_props.size(), first.layer_props.size());
    for (std::size_t i = 0; i < first.layer_props.size(); ++i) {
        EXPECT_EQ(again.layer_props[i].name, first.layer_props[i].name);
        EXPECT_EQ(again.layer_props[i].live_pattern_count, first.layer_props[i].live_pattern_count)
            << first.layer_props[i].name;
        const auto a = extents(first, static_cast<int>(i));
        const auto b = extents(again, static_cast<int>(i));
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(a[k], b[k], 1e-6) << first.layer_props[i].name;
    }
    // The next proposal is the name as typed.
    chooser.cancel();
    form->RunAction(form->Action("FileSaveDXF"));
    // The loads took their pending names: the second request is the second save's.
    ASSERT_EQ(chooser.requests().size(), 2u);
    EXPECT_EQ(chooser.requests()[1].file_name, dir.file("board"));
    EXPECT_EQ(chooser.requests()[1].initial_dir, dir.path());
}

TEST_F(DxfCommands, ACancelledOrFailedSaveWritesNothingAndKeepsTheFolder) {
    testing_support::TempDir dir;
    const std::string before =
        TMemIniFile(shell.data_file("qxpath.ini")).ReadString("Directories", "GERBERSAVE", "");
    chooser.cancel();
    form->RunAction(form->Action("FileSaveDXF"));
    ASSERT_EQ(chooser.requests().size(), 1u);
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_EQ(TMemIniFile(shell.data_file("qxpath.ini")).ReadString("Directories", "GERBERSAVE", ""),
              before);
    // A folder that cannot take the file: the message, and the command ends cleanly.
    chooser.choose(dir.file("missing/board.dxf"));
    form->RunAction(form->Action("FileSaveDXF"));
    EXPECT_EQ(message_texts().back(), message(1010));
    EXPECT_FALSE(form->Action("FileSaveDXF")->Checked);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(DxfCommands, TheExportMenuOffersTheSave) {
    const std::vector<std::string> actions = MenuActionNames(form->MenuFile);
    EXPECT_NE(std::find(actions.begin(), actions.end(), "FileSaveDXF"), actions.end());
}

} // namespace
