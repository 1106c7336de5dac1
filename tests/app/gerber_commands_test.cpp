// The Gerber load and save commands through the main window, offscreen: the user's file
// choices are scripted, the format dialog and the layer choice are driven by their buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <QPushButton>
#include <QTableWidget>

#include "Utils/gerber274x.h"
#include "app/aperture_pass.h"
#include "app/artwork_format_dialog.h"
#include "app/layer_choice_dialog.h"
#include "app/progress_window.h"
#include "file_command_fixture.h"
#include "modal_driver.h"
#include "mware/board_outline_run.h"
#include "mware/contour_sources.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "shell_fixture.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::write_file;

// Gives an empty list when the board's folder is not there, which the corpus tests take as the
// sign to skip themselves rather than fail.
std::vector<std::string> corpus_board_files(const std::string& board) {
    std::vector<std::string> files;
    const fs::path folder = fs::path(QX_CORPUS_DIR) / "kicad" / board / "rs274x";
    if (!fs::is_directory(folder))
        return files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().string());
    // A directory is read in no particular order. Sorting makes files[0], front() and back() name
    // the same file on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// Builds on the started window and scripted file dialogs of the fixture, and adds the count of
// boards by kind, since the window's document may already hold boards of its own.
class GerberCommands : public FileCommandFixture {
protected:
    // The pointers lead into the document's own board list, so they are only good until a load or
    // an undo changes it. Ask again after such a step, as the tests do for their counts.
    std::vector<const mware::Prop_Board*> boards_of_type(int type) const {
        std::vector<const mware::Prop_Board*> out;
        for (const mware::Prop_Board& board : form->CadBasis.Props().boards)
            if (board.board_type == type)
                out.push_back(&board);
        return out;
    }
};

// Confirms the format of every file loaded.
struct ConfirmFormat {
    // Works for as long as the object lives, so it has to be created before the command runs. Its
    // handled() count also tells whether, and how often, the format dialog was reached.
    ModalDriver<TForm4> driver{[](TForm4& dialog) { dialog.Button3->click(); }};
};

TEST_F(GerberCommands, EveryLayerOfACorpusBoardBecomesABoardWithItsFigures) {
    const std::vector<std::string> files = corpus_board_files("carte_test");
    if (files.empty())
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    // The open dialog offers the Gerber filter and takes several files.
    choose_files(files);
    ConfirmFormat user;
    // The boards already present are counted first, so that the check after the load measures only
    // what the command added.
    const std::size_t boards_before = form->CadBasis.Props().boards.size();
    form->RunAction(form->Action("FileLoadGerber"));

    // One confirmation per file, although the files were picked together in the single open dialog
    // checked next.
    EXPECT_EQ(user.driver.handled(), static_cast<int>(files.size()));
    ASSERT_EQ(chooser.requests().size(), 1u);
    EXPECT_TRUE(chooser.requests()[0].multiple);
    EXPECT_NE(chooser.requests()[0].filter.find("*.gbr"), std::string::npos);
    const auto loaded = boards_of_type(mware::tbGerberArtwork);
    ASSERT_EQ(loaded.size(), files.size());
    EXPECT_EQ(form->CadBasis.Props().boards.size(), boards_before + files.size());
    for (const std::string& file : files) {
        // The reader's figures, counted the same way the command converts them.
        cutils::TGerber274x gerber;
        ASSERT_TRUE(gerber.LoadFromFile(file));
        gerber.ConvertGData();
        std::vector<cutils::TGeometricDatasComposite> lists;
        std::vector<std::pair<int, int>> pairs;
        // Inch artwork is scaled to millimetres here. The factor has to agree with the command's
        // own, or the figures would be built at another size than those they are compared with.
        gerber.BuildGeometry(gerber.Param().inch ? 25.39998628 : 1.0, lists, pairs, true);
        // Boards are looked up by name, which is the full path of their file, so the test does not
        // depend on the order in which the files became boards.
        const auto board =
            std::find_if(loaded.begin(), loaded.end(),
                         [&](const mware::Prop_Board* b) { return b->name == file; });
        ASSERT_NE(board, loaded.end()) << file;
        ASSERT_EQ((*board)->layer_props.size(), lists.size()) << file;
        // The live pattern count of the first layer is set against the figures the reader built
        // for its first list.
        EXPECT_EQ((*board)->layer_props[0].live_pattern_count,
                  static_cast<int>(lists[0].figures.size()))
            << file;
        EXPECT_EQ((*board)->apertures.size(), gerber.Apertures().size()) << file;
        // The file states its format: the board keeps it.
        EXPECT_TRUE((*board)->gerber_param.fs_given);
        EXPECT_FALSE((*board)->gerber_param.inch);
    }
    // One success message for all files; drawing resumed; the folder remembered.
    const auto texts = message_texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), message(1004)), 1);
    EXPECT_FALSE(form->CadBasis.drawing_suppressed);
    EXPECT_TRUE(DocumentModified);
    EXPECT_FALSE(form->Action("FileLoadGerber")->Checked);
    const TMemIniFile ini(shell.data_file("qxpath.ini"));
    EXPECT_EQ(ini.ReadString("Directories", "GERBER", ""), fs::path(files[0]).parent_path());
    // Each file is one undo step.
    ASSERT_TRUE(form->CadBasis.DoUndo());
    EXPECT_EQ(boards_of_type(mware::tbGerberArtwork).size(), files.size() - 1);
}

// An inch file and the same artwork in millimetres.
constexpr const char* kInchFile = "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.010*%\nD10*\n"
                                  "X10000Y10000D02*\nX20000Y10000D01*\nM02*\n";
// Both texts draw one line. With two whole and four decimal digits X10000 is 1.0000 inch, with
// three and four X254000 is 25.4000 mm, the same place. D02 moves there with the pen up and D01
// draws to 2 inches, or 50.8 mm. The pen of 0.010 inch is 0.254 mm wide.
constexpr const char* kMillimetreFile = "%FSLAX34Y34*%\n%MOMM*%\n%ADD10C,0.254*%\nD10*\n"
                                        "X254000Y254000D02*\nX508000Y254000D01*\nM02*\n";

TEST_F(GerberCommands, InchAndMillimetreFilesGiveTheSameTrackAlsoAfterTheAperturePass) {
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        const char* text;
        bool inch;
    };
    // Both files go into the same window, so at the second turn the inch board is still in the
    // document when the aperture pass runs.
    for (const Case& c :
         {Case{"inch.gbr", kInchFile, true}, Case{"mm.gbr", kMillimetreFile, false}}) {
        ASSERT_TRUE(write_file(dir.file(c.name), c.text));
        // A name left here is loaded without the open dialog, so the chooser needs no answer. The
        // command has to clear it, or the next start would take the same file again.
        form->PendingOpenFileName = dir.file(c.name);
        ConfirmFormat user;
        form->RunAction(form->Action("FileLoadGerber"));
        EXPECT_TRUE(form->PendingOpenFileName.empty());
        // The newest board stands at the front of the list. The name check below it makes sure
        // that it is this file's board and not the one from the turn before.
        const mware::Prop_Board& board = form->CadBasis.Props().boards.front();
        ASSERT_EQ(board.name, dir.file(c.name));
        EXPECT_EQ(board.gerber_param.inch, c.inch) << c.name;
        ASSERT_EQ(board.layer_props.size(), 1u);
        // Fills left, bottom, right and top, in that order. The layer is found by its handles at
        // each call, so the same lambda can measure it again after the pass.
        const auto extents = [&] {
            std::array<double, 4> e{};
            // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and this
            // lambda returns the array. The array starts at zero, so a failed call still gives
            // defined numbers.
            EXPECT_TRUE(form->CadBasis.GetLayerExtents(e[0], e[1], e[2], e[3], board.handle,
                                                       board.layer_props[0].handle, false));
            return e;
        };
        // A 0.254 mm track from (25.4, 25.4) to (50.8, 25.4): the pen reaches 0.127 mm out.
        const std::array<double, 4> loaded = extents();
        // The edges are expected at 25.273 and 50.927 mm. The tolerance leaves room for the inch
        // factor: at 25.39998628, 2 inches come to 50.79997 mm and not 50.8.
        EXPECT_NEAR(loaded[0], 25.4 - 0.127, 1e-3) << c.name;
        EXPECT_NEAR(loaded[2], 50.8 + 0.127, 1e-3) << c.name;
        EXPECT_NEAR(loaded[3] - loaded[1], 0.254, 1e-3) << c.name;
        // The pass rebuilds every board's pens from its table: the track stays as it was.
        ApplyBoardApertureTables(form->MakeCommandContext());
        // Much tighter than the first comparison, as the track is now held against itself. An inch
        // pen of 0.010 taken for millimetres would move the left edge from 25.273 to about 25.395
        // and fail here.
        const std::array<double, 4> rebuilt = extents();
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(rebuilt[k], loaded[k], 1e-9) << c.name;
    }
}

// A loaded file's layers take the type its X2 file function, else its CAD system's name, says;
// the file is still a board of its own, named by its path.
TEST_F(GerberCommands, TheLoadedLayersTakeTheTypeTheFileDeclares) {
    testing_support::TempDir dir;
    const std::string plain = kMillimetreFile;
    struct Case {
        const char* name;
        std::string text;
        mware::TCadLayerType type;
    };
    // The plotN names say nothing about a layer, so there the type can only come from the
    // attribute, given once as a parameter block and once inside a G04 comment. AMP.GBL covers
    // names in capitals. A type of 0 stands for a layer left without one, also when a declared
    // function, such as Legend, has no type here.
    const Case cases[] = {
        {"amp-F_Cu.gbr", plain, mware::tcEtchTop},
        {"amp-B.Cu.gbr", plain, mware::tcEtchBottom},
        {"amp-Edge_Cuts.gbr", plain, mware::tcOutlineSource},
        {"AMP.GBL", plain, mware::tcEtchBottom},
        {"amp.cmp", plain, mware::tcEtchTop},
        {"amp.gko", plain, mware::tcOutlineSource},
        {"plot1.gbr", "%TF.FileFunction,Copper,L2,Bot*%\n" + plain, mware::tcEtchBottom},
        {"plot2.gbr", "G04 #@! TF.FileFunction,Profile,NP*\n" + plain, mware::tcOutlineSource},
        // The attribute goes before a name that says otherwise.
        {"wrong-F_Cu.gbr", "%TF.FileFunction,Copper,L2,Bot*%\n" + plain, mware::tcEtchBottom},
        // Layers without a type of their own, and a file that says nothing about itself.
        {"amp-F_Mask.gbr", plain, 0},
        {"amp.gto", plain, 0},
        {"plot3.gbr", "%TF.FileFunction,Legend,Top*%\n" + plain, 0},
        {"plain.gbr", plain, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(write_file(dir.file(c.name), c.text));
        form->PendingOpenFileName = dir.file(c.name);
        ConfirmFormat user;
        form->RunAction(form->Action("FileLoadGerber"));
        // Loads pile up in one document, so each turn looks at the front, where the latest board
        // is.
        const mware::Prop_Board& board = form->CadBasis.Props().boards.front();
        ASSERT_EQ(board.name, dir.file(c.name));
        ASSERT_EQ(board.layer_props.size(), 1u) << c.name;
        EXPECT_EQ(board.layer_props[0].layer_type, c.type) << c.name;
    }
    // All 13 files are still separate boards, also those sharing the "amp" stem: layers of one
    // design are not gathered into one board.
    EXPECT_EQ(boards_of_type(mware::tbGerberArtwork).size(), std::size(cases));
    // Undoing a load takes its typed board away with it.
    ASSERT_TRUE(form->CadBasis.DoUndo());
    EXPECT_EQ(boards_of_type(mware::tbGerberArtwork).size(), std::size(cases) - 1);
}

TEST_F(GerberCommands, CancelledFormatOrProgressAddsNothing) {
    const std::vector<std::string> files = corpus_board_files("carte_test");
    if (files.empty())
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    const std::string file = files.back();
    // The count that both cancelled loads, and the undo and redo after them, must leave as it is.
    const std::size_t boards = form->CadBasis.Props().boards.size();
    {
        // The format dialog cancelled.
        ModalDriver<TForm4> user([](TForm4& dialog) { dialog.Button1->click(); });
        form->PendingOpenFileName = file;
        form->RunAction(form->Action("FileLoadGerber"));
    }
    EXPECT_EQ(form->CadBasis.Props().boards.size(), boards);
    EXPECT_EQ(message_texts().back(), message(1003));
    {
        // Abort pressed while the layers are built, confirmed with Yes.
        QTimer abort;
        // The timer is started from inside the format dialog's handler, because the progress
        // window only comes up once that dialog is confirmed and the command no longer returns to
        // the test until it ends. The timer lives outside the handler so that it goes on after the
        // dialog has closed.
        ModalDriver<TForm4> user([&](TForm4& dialog) {
            dialog.Button3->click();
            // With an interval of 0 the timer fires on each pass of the event loop, and so catches
            // the progress window as soon as it is visible. Until then Form12 may be null, which
            // the handler tests first.
            abort.setInterval(0);
            QObject::connect(&abort, &QTimer::timeout, [&] {
                if (Form12 && Form12->isVisible()) {
                    // Stopped before the click, so that a later pass of the event loop cannot
                    // press the button a second time.
                    abort.stop();
                    // The Yes has to be waiting before the click, which brings up the question it
                    // answers.
                    shell.services.answer_next(platform::IDYES);
                    Form12->Button1->click();
                }
            });
            abort.start();
        });
        form->PendingOpenFileName = file;
        form->RunAction(form->Action("FileLoadGerber"));
    }
    EXPECT_EQ(form->CadBasis.Props().boards.size(), boards);
    const auto texts = message_texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), message(1017)), texts.end());
    EXPECT_EQ(texts.back(), message(1003));
    // An aborted load has to undo its own preparations too: drawing goes on, the action is free
    // for the next start and the progress window's pointer is null again.
    EXPECT_FALSE(form->CadBasis.drawing_suppressed);
    EXPECT_FALSE(form->Action("FileLoadGerber")->Checked);
    EXPECT_EQ(Form12, nullptr);
    // Undo and redo of the cancelled step bring no board back.
    form->CadBasis.DoUndo();
    EXPECT_EQ(form->CadBasis.Props().boards.size(), boards);
    // What undo and redo return is left unchecked, since the rule here is only that the number of
    // boards stays the same.
    form->CadBasis.DoRedo();
    EXPECT_EQ(form->CadBasis.Props().boards.size(), boards);
}

TEST_F(GerberCommands, BadOrMissingFilesGiveTheirMessagesAndChangeNothing) {
    testing_support::TempDir dir;
    ASSERT_TRUE(write_file(dir.file("bad.gbr"), "%FSLAX24Y24*%\nX10Y10D02*\nG01X#Y2D01*\nM02*\n"));
    ASSERT_TRUE(write_file(dir.file("empty.gbr"), ""));
    const std::size_t boards = form->CadBasis.Props().boards.size();
    // The missing file stands between the two bad ones, so the messages counted below also show
    // that one failure does not keep the next file from being tried.
    choose_files({dir.file("bad.gbr"), dir.file("missing.gbr"), dir.file("empty.gbr")});
    ConfirmFormat user;
    form->RunAction(form->Action("FileLoadGerber"));
    // All three are turned down before the format dialog, so there was nothing to confirm.
    EXPECT_EQ(user.driver.handled(), 0);
    EXPECT_EQ(form->CadBasis.Props().boards.size(), boards);
    const auto texts = message_texts();
    // The reader's message, then 1003, for each bad file; 1007 for the missing one.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), message(1003)), 2);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), message(1007)), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), message(1004)), 0);
    // Two messages for each of the two bad files and one for the missing file make 5.
    EXPECT_GE(texts.size(), 5u);
    // Nothing was loaded: the folder is not remembered.
    const TMemIniFile ini(shell.data_file("qxpath.ini"));
    EXPECT_EQ(ini.ReadString("Directories", "GERBER", ""), "");
}

// A file cut short inside a block, a binary file with a Gerber name and a file that draws
// nothing are refused with a message naming the file and the place; nothing is added.
TEST_F(GerberCommands, CutShortBinaryOrEmptyArtworkIsRefusedByName) {
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;   // in the message naming the file
        bool format_dialog; // reached the format dialog
    };
    // The first text stops in its sixth line without the closing asterisk, the second in its third
    // line inside a parameter block. The binary text is given its length of 8, since a plain
    // literal would end at the first zero byte; counted from 0, its byte 2 is the \x03 after "PK".
    // The last text is well formed but never draws, which is noticed only after the format dialog.
    const Case cases[] = {
        {"cut.gbr", "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.010*%\nD10*\nX100Y100D02*\nX200Y1",
         "ends in the middle of a block\nLine number : 6", false},
        {"cut_parameter.gbr", "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.0", "Line number : 3", false},
        {"binary.gbr", std::string("PK\x03\x04\x14\0\0\0", 8) + "X100Y100D01*", "byte 2", false},
        {"nothing.gbr", "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.010*%\nM02*\n", "draws no figure", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(write_file(dir.file(c.name), c.bytes));
        const std::size_t boards = form->CadBasis.Props().boards.size();
        // Messages add up over the cases, so the search below starts behind those already shown.
        // Otherwise an earlier file's message could be searched as well.
        const std::size_t shown = shell.services.messages().size();
        form->PendingOpenFileName = dir.file(c.name);
        ConfirmFormat user;
        form->RunAction(form->Action("FileLoadGerber"));
        EXPECT_EQ(user.driver.handled(), c.format_dialog ? 1 : 0);
        EXPECT_EQ(form->CadBasis.Props().boards.size(), boards);
        const auto texts = message_texts();
        ASSERT_GT(texts.size(), shown);
        const auto named = std::find_if(texts.begin() + static_cast<long>(shown), texts.end(),
                                        [&](const std::string& text) {
                                            // Both parts have to stand in the same message, so
                                            // that the user who loads several files can tell which
                                            // one is meant.
                                            return text.find(c.says) != std::string::npos &&
                                                   text.find(dir.file(c.name)) != std::string::npos;
                                        });
        EXPECT_NE(named, texts.end()) << texts.back();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), message(1004)), 0);
        EXPECT_FALSE(form->Action("FileLoadGerber")->Checked);
    }
    // The undo finds nothing to take back, not even from the file that got past the format dialog.
    EXPECT_FALSE(form->CadBasis.DoUndo()) << "no step was kept";
}

TEST_F(GerberCommands, ASavedLayerReadsBackEqual) {
    const std::vector<std::string> files = corpus_board_files("carte_test");
    if (files.empty())
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    const std::string source = *std::find_if(files.begin(), files.end(), [](const std::string& f) {
        return f.find("F_Cu") != std::string::npos;
    });
    {
        ConfirmFormat user;
        form->PendingOpenFileName = source;
        form->RunAction(form->Action("FileLoadGerber"));
    }
    // A copy and not a reference, because the second load puts another board at the front. The
    // handles in the copy still find the first board in the document.
    const mware::Prop_Board loaded = form->CadBasis.Props().boards.front();
    ASSERT_EQ(loaded.name, source);
    // Write with the file's own number format.
    form->TransCondition.Params[0] = loaded.gerber_param;

    testing_support::TempDir dir;
    // The name is given without an extension to see what the command adds to it.
    chooser.choose(dir.file("out"));
    ModalDriver<TForm23> user([](TForm23& dialog) {
        // Row 1 is the loaded board, row 2 its layer.
        QTableWidget* grid = dialog.StringGrid1;
        // A real click on the grid's viewport, in the viewport's own coordinates, so the choice
        // goes through the same handling as the user's. Clicking the board's row is enough to
        // choose its layer.
        ClickAt(grid->viewport(), grid->visualRect(grid->model()->index(1, 0)).center());
        dialog.Button4->click();
    });
    form->RunAction(form->Action("FileSaveGerber"));
    ASSERT_EQ(user.handled(), 1);
    // No extension typed: ".gbr" appended.
    ASSERT_TRUE(fs::exists(dir.file("out.gbr")));
    EXPECT_TRUE(form->CadBasis.Props().boards.front().layer_props[0].gerber_out);
    const TMemIniFile ini(shell.data_file("qxpath.ini"));
    // Saving remembers its folder under a key of its own, apart from the GERBER key used for
    // loading.
    EXPECT_EQ(ini.ReadString("Directories", "GERBERSAVE", ""), dir.path());

    // Loaded again, the written layer matches the first: figures, pens and extents.
    {
        ConfirmFormat again;
        form->PendingOpenFileName = dir.file("out.gbr");
        form->RunAction(form->Action("FileLoadGerber"));
    }
    const mware::Prop_Board& reread = form->CadBasis.Props().boards.front();
    ASSERT_EQ(reread.name, dir.file("out.gbr"));
    ASSERT_EQ(reread.layer_props.size(), 1u);
    EXPECT_EQ(reread.layer_props[0].live_pattern_count, loaded.layer_props[0].live_pattern_count);
    std::array<double, 4> a{}, b{};
    ASSERT_TRUE(form->CadBasis.GetLayerExtents(a[0], a[1], a[2], a[3], loaded.handle,
                                               loaded.layer_props[0].handle, false));
    ASSERT_TRUE(form->CadBasis.GetLayerExtents(b[0], b[1], b[2], b[3], reread.handle,
                                               reread.layer_props[0].handle, false));
    // Coordinates are rounded to the digits of the file's number format when written, so the edges
    // are compared to a thousandth and not exactly.
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(a[k], b[k], 1e-3);
}

TEST_F(GerberCommands, AFailedExportWriteKeepsTheOldFileAndSaysSo) {
    const std::vector<std::string> files = corpus_board_files("carte_test");
    if (files.empty())
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    {
        ConfirmFormat user;
        form->PendingOpenFileName = files.front();
        form->RunAction(form->Action("FileLoadGerber"));
    }
    testing_support::TempDir dir;
    const std::string target = dir.file("out.gbr");
    ASSERT_TRUE(write_file(target, "the user's earlier export"));
    chooser.choose(target);
    // The hook returns the error a step should fail with, or 0 to let it pass. Only the write step
    // reports a full disk here. It is set after the earlier export is in place.
    platform::set_write_fault_hook(
        [](platform::write_step step) { return step == platform::write_step::write ? ENOSPC : 0; });
    ModalDriver<TForm23> user([](TForm23& dialog) {
        QTableWidget* grid = dialog.StringGrid1;
        ClickAt(grid->viewport(), grid->visualRect(grid->model()->index(1, 0)).center());
        dialog.Button4->click();
    });
    form->RunAction(form->Action("FileSaveGerber"));
    // The hook belongs to the whole process, so it is taken off at once, before a check can end
    // the test and leave later writes failing.
    platform::set_write_fault_hook(nullptr);
    ASSERT_EQ(user.handled(), 1);
    EXPECT_EQ(testing_support::file_contents(target), "the user's earlier export");
    const auto texts = message_texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), message(1010)), 1);
    // The old export is the only entry in the folder: the failed write left no partial or
    // temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(GerberCommands, RunningCommandsIgnoreASecondStart) {
    for (TAction* action : {form->Action("FileLoadGerber"), form->Action("FileSaveGerber"),
                            form->Action("FileLoadDrill"), form->Action("FileSaveDrill")}) {
        // Checked marks a command as running. Setting it by hand stands in for a start while the
        // first run is still under way.
        action->Checked = true;
        form->RunAction(action);
        EXPECT_TRUE(chooser.requests().empty()) << action->Name();
        // The ignored start must not clear the mark, or it would open the way for another one
        // while the first run goes on.
        EXPECT_TRUE(action->Checked);
        action->Checked = false;
    }
}

TEST_F(GerberCommands, TheFileMenuOffersTheCommands) {
    std::vector<std::string> actions;
    // A std::function, because the lambda has to call itself to go down into submenus. Entries
    // without an action are not listed, but their children are still visited.
    std::function<void(TMenuItem*)> walk = [&](TMenuItem* item) {
        for (int i = 0; i < item->Count(); ++i) {
            TMenuItem* child = item->Items(i);
            if (child->Action())
                actions.push_back(child->Action()->Name());
            walk(child);
        }
    };
    walk(form->MenuFile);
    for (const char* name : {"FileLoadGerber", "FileLoadDrill", "FileSaveGerber", "FileSaveDrill"})
        EXPECT_NE(std::find(actions.begin(), actions.end(), name), actions.end()) << name;
}

} // namespace
