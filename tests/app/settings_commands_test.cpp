// The settings commands of the dialog library and the system settings form: values typed reach
// the database, the window and the settings file; a cancel changes nothing; a refused number
// shows its message and the dialog comes back with what was typed.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "Usrvcl/radio_group_box.h"
#include "Utils/message_format.h"
#include "app/commands/conversions/conversion_commands.h"
#include "app/commands/settings_commands.h"
#include "app/number_text.h"
#include "app/system_settings_dialog.h"
#include "app/view_interaction.h"
#include "dialog_test_support.h"
#include "mware/display_units.h"
#include "platform/dialogs/dialogs.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"
#include "tests/support/gerber_document.h"

#include <fstream>
#include <functional>
#include <string>

namespace {

using dialogs::ScriptedAnswer;

// Runs each settings command on a started window and then reads back what it left in the database,
// the window and the program ini file. Dialogs of the dialog library take their answers from a
// queue that must be filled before the command runs, since the command does not return until its
// dialogs are answered. The system settings form and the picking of a point are served during the
// command instead, by a scripted user and by a timer. The dialogs shown and the messages are
// collected along the way, and the helpers here search them by family, text or number.
class SettingsCommands : public StartedWindowTest {
protected:
    mware::mware_basis& db() { return form_->CadBasis; }

    // The origin is fixed at two different values, one of them negative, so a swapped axis or an
    // origin taken by mistake shows up. Pitch and divisions are the same on both axes.
    void SetGrid(double pitch, int divisions) {
        db().SetGridInfo(1.5, -2.5, pitch, pitch, divisions, divisions);
    }
    // GetGridInfo fills the record through its arguments, so a test compares what the database
    // holds and not what the dialog reported.
    mware::TGridRecord Grid() {
        mware::TGridRecord g;
        db().GetGridInfo(g.origin_x, g.origin_y, g.pitch_x, g.pitch_y, g.major_x, g.major_y);
        return g;
    }
    // The texts the dialog of the family showed the n-th time (0 first).
    std::vector<std::string> Shown(const std::string& family, std::size_t n = 0) {
        // The count goes down only on a dialog of the right family, because && stops before n-- on
        // the others. With n = 1 the first match compares 1 and leaves 0, and the second match is
        // returned.
        for (const dialogs::ShownDialog& d : dialogs::ShownDialogs())
            if (d.family == family && n-- == 0)
                return d.texts;
        // This marks the test as failed but does not end it. The empty list lets the caller go on
        // without reading a dialog that does not exist.
        ADD_FAILURE() << family << " not shown";
        return {};
    }
    // Counts one family only, so other dialogs shown in the same run do not disturb a test that
    // expects a refusal to bring its dialog back.
    std::size_t ShownCount(const std::string& family) {
        std::size_t n = 0;
        for (const dialogs::ShownDialog& d : dialogs::ShownDialogs())
            n += d.family == family ? 1 : 0;
        return n;
    }
    bool Contains(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Messages shown of that number, filled with the text typed.
    std::size_t MessagesWith(int number, const std::string& typed = "") {
        // The expected text is built from the window's own message table, so the comparison holds
        // in whichever language the window started. A message without a placeholder is looked up
        // with the empty default.
        const std::string text =
            mware::FormatMessageText(form_->Messages->GetMessage(number), {typed});
        // Counts everything the shell has collected so far, so a test interested in one command
        // takes the number before it and compares the difference.
        std::size_t n = 0;
        for (const auto& m : shell_.services.messages())
            n += m.text == text ? 1 : 0;
        return n;
    }
    // The command of the table's row, run at once as its action's handler.
    void RunCommand(const char* name) { form_->Action(name)->OnExecute(nullptr); }
    // The unit box decides when it has items; otherwise the stored setting does. In both places 0
    // is inch and 1 is millimetres.
    void UseInch(bool inch) {
        if (form_->ComboBox1->Items().Count() > 0)
            form_->ComboBox1->SetItemIndex(inch ? 0 : 1);
        else
            form_->Settings.DisplayUnit = inch ? 0 : 1;
    }
};

TEST_F(SettingsCommands, GridTakesPitchDivisionsAndVisibilityButNotTheShownOrigin) {
    constexpr double kInch = mware::inch_display_factor;
    struct Case {
        const char* what;
        bool inch;
        ScriptedAnswer answer;
        double pitch;
        int divisions;
        bool visible;
    };
    // Has more digits than a dialog with a few decimals shows. If OK read an untouched field back,
    // 1.2345678 would become something like 1.235 and miss the 1e-12 tolerance below.
    const double exact = 1.2345678;
    // An answer holds the result, a flag, the texts, the check boxes and the chosen item; texts
    // left out stay as the dialog shows them. Item 1 hides the grid. The cancel row carries new
    // texts and item 1 as well, so all of them must be ignored.
    const Case cases[] = {
        {"OK unchanged keeps the exact pitch", false, {1, false, {}}, exact, 4, true},
        {"cancel changes nothing", false, {0, false, {"9", "9"}, {}, 1}, exact, 4, true},
        {"pitch and divisions typed", false, {1, false, {"2", "10"}}, 2.0, 10, true},
        {"empty divisions keep", false, {1, false, {"2", ""}}, 2.0, 4, true},
        {"inch pitch", true, {1, false, {"1.27"}}, 1.27 * kInch, 4, true},
        {"origin texts are not taken", false, {1, false, {"=", "4", "50", "60"}}, exact, 4, true},
        {"hidden", false, {1, false, {}, {}, 1}, exact, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts again from the exact pitch, four divisions and a visible grid, since the
        // rows before it changed them.
        SetGrid(exact, 4);
        db().ShowGrid();
        UseInch(c.inch);
        // A copy, because the cases are const and the "=" can be replaced only now that the unit
        // and the decimals of the view are known.
        ScriptedAnswer answer = c.answer;
        // "=" stands for the pitch text the dialog shows.
        if (!answer.texts.empty() && answer.texts[0] == "=")
            answer.texts[0] = FixedText(exact, form_->CadView->decimalPlaces);
        // Drops answers and shown dialogs of the row before, so that this row's answer is the
        // first one taken.
        dialogs::ResetScript();
        dialogs::QueueAnswer(answer);
        RunCommand("DefineGrid");
        const mware::TGridRecord g = Grid();
        EXPECT_NEAR(g.pitch_x, c.pitch, 1e-12);
        // Compared exactly: the dialog has one pitch, and both axes must receive the very same
        // value.
        EXPECT_EQ(g.pitch_y, g.pitch_x);
        EXPECT_EQ(g.major_x, c.divisions);
        EXPECT_EQ(g.major_y, c.divisions);
        EXPECT_EQ(g.origin_x, 1.5);
        EXPECT_EQ(g.origin_y, -2.5);
        EXPECT_EQ(db().grid_shown, c.visible);
        // The menu action has to follow the database, or its check mark would show the opposite of
        // what is drawn.
        EXPECT_EQ(form_->Action("ViewGrid")->Checked, c.visible);
        EXPECT_EQ(form_->Interaction().inputState, 0) << "no point was asked for";
    }
}

TEST_F(SettingsCommands, ARefusedGridNumberShowsItsMessageAndTheDialogAgainWithTheTypedTexts) {
    struct Case {
        const char* pitch;
        const char* divisions;
        int message;
    };
    // A pitch must be a number above zero, else message 1095 comes; divisions must be a whole
    // number, so "2.5" is refused with 1083 just like "x". Only one field is wrong in each row,
    // which tells which check spoke.
    const Case cases[] = {{"abc", "5", 1095}, {"0", "5", 1095}, {"-1", "5", 1095},
                          {"2", "x", 1083}, {"2", "2.5", 1083}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pitch) + " / " + c.divisions);
        SetGrid(2.54, 5);
        dialogs::ResetScript();
        // The message is filled with the refused text, so the pitch is looked up for 1095 and the
        // divisions for 1083.
        const std::size_t before = MessagesWith(c.message, c.message == 1095 ? c.pitch : c.divisions);
        dialogs::QueueAnswer({1, false, {c.pitch, c.divisions}});
        // Taken by the same command when it asks again; without a second answer the repeated
        // dialog would have nothing to reply with.
        dialogs::QueueAnswer({1, false, {"3", "6"}});
        RunCommand("DefineGrid");
        EXPECT_EQ(MessagesWith(c.message, c.message == 1095 ? c.pitch : c.divisions), before + 1);
        // Stops the row here if the dialog did not come back, as the next line reads the second
        // showing.
        ASSERT_EQ(ShownCount("DefineGridInfoDialog"), 2u);
        const std::vector<std::string> again = Shown("DefineGridInfoDialog", 1);
        EXPECT_TRUE(Contains(again, c.pitch)) << "the typed pitch is offered again";
        EXPECT_TRUE(Contains(again, c.divisions));
        EXPECT_EQ(Grid().pitch_x, 3.0);
        EXPECT_EQ(Grid().major_x, 6);
    }
    // Given up after the refusal: nothing changes.
    SetGrid(2.54, 5);
    dialogs::ResetScript();
    // The refused pitch comes first, then the cancel of the repeated dialog. The grid must still
    // be 2.54 with 5 divisions, so nothing may be stored before all fields are accepted.
    dialogs::QueueAnswer({1, false, {"abc"}});
    dialogs::QueueAnswer({0, false, {}});
    RunCommand("DefineGrid");
    EXPECT_EQ(Grid().pitch_x, 2.54);
    EXPECT_EQ(Grid().major_x, 5);
}

TEST_F(SettingsCommands, AClearedKeepBoxPicksTheOriginAndNoPicksAgain) {
    SetGrid(2.54, 5);
    // RunCommand does not return while it waits for a point, so the clicks have to come from a
    // timer that fires inside that wait.
    QTimer picking;
    int picks = 0;
    const TPoint pixels[] = {{30, 40}, {80, 60}};
    QObject::connect(&picking, &QTimer::timeout, [&] {
        // State 1 means a point is being waited for. Ticks in any other state must not click, or
        // the view would take the press for something else.
        if (form_->Interaction().inputState != 1)
            return;
        // The first click goes to (30, 40) and the second to (80, 60). Two different pixels show
        // which pick was kept.
        const TPoint p = pixels[picks++ % 2];
        form_->PlotBox1MouseDown(form_->PlotBox1, mbLeft, {}, p.X, p.Y);
        form_->PlotBox1MouseUp(form_->PlotBox1, mbLeft, {}, p.X, p.Y);
    });
    picking.start(2);
    // Replies to the question after each pick, in order: No rejects the first point and asks for
    // another, Yes accepts the second.
    shell_.services.answer_next(platform::IDNO);
    shell_.services.answer_next(platform::IDYES);
    // The single 0 clears the keep box, which is what starts the picking. The texts are left as
    // shown.
    dialogs::QueueAnswer({1, false, {}, {0}});
    RunCommand("DefineGrid");
    picking.stop();
    EXPECT_EQ(picks, 2);
    // The expected origin is the second pixel converted by the view itself, so the test needs no
    // knowledge of the scale.
    const Usrvcl::point2 second = form_->PlotBox1->ViewportToWindow(80, 60);
    EXPECT_NEAR(Grid().origin_x, second.x(), 1e-9);
    EXPECT_NEAR(Grid().origin_y, second.y(), 1e-9);
    // One question for each pick, the rejected one included.
    EXPECT_EQ(MessagesWith(1030), 2u);

    // A cancelled pick keeps the origin and clears the stop request.
    QObject::disconnect(&picking, nullptr, nullptr, nullptr);
    // The old handler had to be disconnected first, or its left click would give the point before
    // the right click could cancel.
    QObject::connect(&picking, &QTimer::timeout, [&] {
        if (form_->Interaction().inputState != 1)
            return;
        form_->PlotBox1MouseDown(form_->PlotBox1, mbRight, {}, 10, 10);
        form_->PlotBox1MouseUp(form_->PlotBox1, mbRight, {}, 10, 10);
    });
    picking.start(2);
    // The origin to keep is now the one picked above, no longer the 1.5 and -2.5 of SetGrid.
    const mware::TGridRecord before = Grid();
    dialogs::QueueAnswer({1, false, {}, {0}});
    RunCommand("DefineGrid");
    picking.stop();
    EXPECT_EQ(Grid().origin_x, before.origin_x);
    EXPECT_EQ(Grid().origin_y, before.origin_y);
    EXPECT_FALSE(form_->Loop->StopRequest);
}

// The system settings form filled from the window and taken back on OK.
TEST_F(SettingsCommands, SystemSettingsReachTheWindowTheDatabaseAndTheSettingsFile) {
    struct Case {
        const char* decimals;
        int decimals_taken;
        bool ok;
    };
    // "5" is taken as typed, while "0", "20" and "-2" are out of range and end at 3. The last row
    // types a valid 7 but cancels, so it must end at 3 too.
    const Case cases[] = {{"5", 5, true}, {"0", 3, true}, {"20", 3, true}, {"-2", 3, true},
                          {"7", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decimals);
        // A new file for each row, so that a key written by an earlier OK cannot satisfy a later
        // row.
        ScopedProgramIni ini("[SystemDefine]\nSAVE_CONDITION_FILES=0\n");
        // Known starting values, different from the ones typed below, let the cancel row prove
        // that each stays as it was.
        form_->CadView->decimalPlaces = 3;
        form_->CadView->coordinateFormat = "%1.3f";
        form_->Interaction().maxCandidates = 40;
        db().candidate_limit = 40;
        std::string shown_decimals, shown_save;
        // Must exist before the command runs, because the form waits for its button. The two
        // strings are declared earlier since the script writes into them by reference.
        ScopedUser user(ScopedUser::For<TForm22>([&](TForm22& f) {
            // Read before anything is typed, so these hold what the window and the file put into
            // the form.
            shown_decimals = f.LabeledEdit2->text().toStdString();
            shown_save = std::to_string(f.RadioGroup4->ItemIndex());
            f.LabeledEdit2->setText(c.decimals);
            f.LabeledEdit3->setText("25");
            f.LabeledEdit1->setText("9");
            f.LabeledEdit4->setText("70");
            // The item and the stored value run opposite ways: item 0 is written as
            // SAVE_CONDITION_FILES=1, and a stored 0 was shown as item 1.
            f.RadioGroup4->SetItemIndex(0);
            f.RadioGroup3->SetItemIndex(1);
            f.RadioGroup6->SetItemIndex(1);
            f.RadioGroup1->SetItemIndex(1);
            (c.ok ? f.Button4 : f.Button5)->click();
        }));
        // Hints are switched on first, so that hiding them on OK is a visible change and a cancel
        // leaves them on.
        form_->TreeView1->SetShowHint(true);
        RunCommand("DefineSystem");
        EXPECT_EQ(form_->TreeView1->ShowHint(), !c.ok) << "the second hint choice hides them";
        EXPECT_EQ(shown_decimals, "3");
        EXPECT_EQ(shown_save, "1") << "SAVE_CONDITION_FILES=0 shows item 1";
        EXPECT_EQ(form_->CadView->decimalPlaces, c.decimals_taken);
        // The format is rebuilt from the accepted decimals and not from the typed text: "5" gives
        // "%1.5f", "20" gives "%1.3f".
        EXPECT_EQ(form_->CadView->coordinateFormat, "%1." + std::to_string(c.decimals_taken) + "f");
        EXPECT_EQ(form_->Interaction().maxCandidates, c.ok ? 25 : 40);
        // The limit is held by the window and by the database, and both must change together.
        EXPECT_EQ(db().candidate_limit, c.ok ? 25 : 40);
        EXPECT_EQ(form_->Interaction().searchAreaPixels,
                  c.ok ? 9 : form_->Interaction().searchAreaPixels);
        const bool written = ini.contents().find("SAVE_CONDITION_FILES=1") != std::string::npos;
        EXPECT_EQ(written, c.ok);
        if (c.ok) {
            EXPECT_EQ(form_->Settings.BackupCheckCount, 70);
            EXPECT_EQ(form_->Settings.BackupExe, 0);
            EXPECT_NE(ini.contents().find("ASK_SAVE_CONDITION_FILES=0"), std::string::npos);
        }
    }
}

TEST_F(SettingsCommands, TextPropertyStartsFromTheStoredSizesAndWritesTheTypedOnes) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // An empty, zero, negative or unreadable height is offered as 3; only a number above zero,
    // such as 2.5, is shown as stored.
    const Case cases[] = {{"", "3"}, {"0", "3"}, {"abc", "3"}, {"-1", "3"}, {"2.5", "2.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The width stays a valid 2 in each row, so a bad height must not replace it as well.
        ScopedProgramIni ini(std::string("[SystemDefine]\nCURRENT_FONT_HEIGHT=") + c.stored +
                             "\nCURRENT_FONT_WIDTH=2\n");
        // Taken before the command, to compare the whole file after the cancel. A bad height has
        // to stay in it even though the dialog offered 3.
        const std::string written = ini.contents();
        // With millimetres the stored and the shown numbers are the same, so the texts can be
        // compared directly.
        UseInch(false);
        dialogs::ResetScript();
        dialogs::QueueAnswer({0, false, {}});
        form_->Registry->Family<::SettingsCommands>().TextProperty();
        const std::vector<std::string> texts = Shown("DefineTextProperty");
        EXPECT_TRUE(Contains(texts, c.shown));
        EXPECT_TRUE(Contains(texts, "2"));
        EXPECT_EQ(ini.contents(), written) << "a cancel writes nothing";
    }
}

TEST_F(SettingsCommands, TextPropertyTakesTypedSizesInTheDisplayUnitAndTheChosenFont) {
    ScopedProgramIni ini("[SystemDefine]\nCURRENT_FONT_HEIGHT=2.5\nCURRENT_FONT_WIDTH=2\n");
    // The empty name takes no place in the dialog's list: "(stroke_font)" is item 0, "Sans" 1 and
    // "Serif" 2, although "Serif" is entry 3 here. Item 2 below therefore has to give "Serif".
    form_->Settings.FontNames = {"(stroke_font)", "", "Sans", "Serif"};
    form_->Settings.CurrentFontName = "Sans";
    UseInch(true);
    // A valid height beside a bad width must not be stored alone; the whole dialog comes back
    // until both are numbers above zero.
    dialogs::QueueAnswer({1, false, {"0.1", "x"}});         // width refused
    dialogs::QueueAnswer({1, false, {"0.1", "0"}});         // width refused again
    dialogs::QueueAnswer({1, false, {"0.1", "0.05"}, {}, 2}); // "Serif"
    form_->Registry->Family<::SettingsCommands>().TextProperty();
    EXPECT_EQ(MessagesWith(1095, "x") + MessagesWith(1095, "0"), 2u);
    ASSERT_EQ(ShownCount("DefineTextProperty"), 3u);
    // The second showing offers the refused "x" again, so the user can correct it in place.
    EXPECT_TRUE(Contains(Shown("DefineTextProperty", 1), "x"));
    EXPECT_EQ(form_->Settings.CurrentFontName, "Serif");
    // The database gets the number counted without the empty name, 2 and not 3.
    EXPECT_EQ(db().text_font_number, 2);
    // Makes the key reader look at this test's file, so the values compared are those the command
    // wrote.
    mware::SetProgramIniFile(ini.path());
    std::string height, width;
    ASSERT_TRUE(mware::GetIniValue("SystemDefine", "CURRENT_FONT_HEIGHT", height));
    ASSERT_TRUE(mware::GetIniValue("SystemDefine", "CURRENT_FONT_WIDTH", width));
    // Sizes are typed in the display unit but stored in millimetres, hence the factor on both.
    EXPECT_NEAR(std::stod(height), 0.1 * mware::inch_display_factor, 1e-9);
    EXPECT_NEAR(std::stod(width), 0.05 * mware::inch_display_factor, 1e-9);

    // OK with the texts shown keeps the stored millimetres exactly.
    dialogs::ResetScript();
    ini.contents();
    // Compared as text, not as a number: turning the stored value into inches and back would
    // change its last digits, so untouched fields must not be converted.
    const std::string before_height = height;
    dialogs::QueueAnswer({1, false, {}});
    form_->Registry->Family<::SettingsCommands>().TextProperty();
    ASSERT_TRUE(mware::GetIniValue("SystemDefine", "CURRENT_FONT_HEIGHT", height));
    EXPECT_EQ(height, before_height);
}

TEST_F(SettingsCommands, TheFontListReachesTheSettingsAndTheDatabase) {
    form_->Settings.FontNames = {"(stroke_font)", "Sans"};
    const auto before = form_->Settings.FontNames;
    // The last list is the edited font list. It comes with a cancel here and must not be taken.
    dialogs::QueueAnswer({0, false, {}, {}, -1, {"Mono"}});
    form_->Registry->Family<::SettingsCommands>().FontList();
    EXPECT_EQ(form_->Settings.FontNames, before) << "a cancel keeps the list";

    dialogs::QueueAnswer({1, false, {}, {}, -1, {"Sans", "Mono", "Mono", ""}});
    form_->Registry->Family<::SettingsCommands>().FontList();
    // The stroke font stays first though the answer does not contain it, the second "Mono" is
    // dropped and so is the empty name: four entries in, two of them kept behind the stroke font.
    const std::vector<std::string> expected{"(stroke_font)", "Sans", "Mono"};
    EXPECT_EQ(form_->Settings.FontNames, expected);
    // Database and settings must hold the same list in the same order, since a font is also
    // referred to by its number.
    EXPECT_EQ(db().text_fonts, expected);
}

// A drill board whose drill layer's flashes repeat or cover each other.
class OptimiseCommand : public SettingsCommands {
protected:
    // Builds the board from a small Gerber file and returns its handle, or 0 when the file cannot
    // be decoded or added. Callers assert on the handle first.
    int AddDrillBoard() {
        const std::string path = dir_.file("holes.gbr");
        // The format has four decimals, so X100000 is 10 mm. A 0.8 hole lies twice at (10, 10),
        // another 0.8 at (20, 10) under a 1.2 hole, and a lone 1.2 at (30, 10). The temporary
        // stream closes at the end of the statement, so the decoder finds a complete file.
        std::ofstream(path) << "%FSLAX34Y34*%\n%MOMM*%\n%ADD10C,0.8*%\n%ADD11C,1.2*%\n"
                               "D10*\nX100000Y100000D03*\nX100000Y100000D03*\nX200000Y100000D03*\n"
                               "D11*\nX200000Y100000D03*\nX300000Y100000D03*\nM02*\n";
        testing_support::decoded_gerber decoded;
        if (!testing_support::decode_gerber_file(path, decoded))
            return 0;
        const int board = testing_support::add_gerber_board(db(), decoded, "holes", mware::tbDrill);
        if (board != 0)
            testing_support::set_board_layer_kinds(db(), board, mware::tcDrill);
        return board;
    }
    // Adds up the flashes over all layers of the board; an unknown handle gives 0.
    int Flashes(int board) {
        int count = 0;
        for (const mware::Prop_Board& b : form_->CadBasis.Props().boards)
            if (b.handle == board)
                for (const mware::Prop_Layer& layer : b.layer_props) {
                    // Declared inside the loop so each layer starts with an empty list and no
                    // flash is counted twice.
                    std::vector<cutils::TGeomStructure1> flashes;
                    int elements = 0;
                    db().GetLayerPatternsEx(board, layer.handle, 2, flashes, elements);
                    count += static_cast<int>(flashes.size());
                }
        return count;
    }
    testing_support::TempDir dir_;
};

TEST_F(OptimiseCommand, MergingDeletesRepeatedAndCoveredHolesInOneUndoStep) {
    const int board = AddDrillBoard();
    ASSERT_NE(board, 0);
    ASSERT_EQ(Flashes(board), 5);
    // Both boxes are set, compacting first and merging second, so the cancel alone must hold the
    // work back.
    dialogs::QueueAnswer({0, false, {}, {1, 1}});
    form_->Registry->Family<ConversionCommands>().DefineOptimizeExecute();
    EXPECT_EQ(Flashes(board), 5) << "a cancel merges nothing";

    // Merging only. Compacting as well would drop the undo step that is checked next.
    dialogs::QueueAnswer({1, false, {}, {0, 1}});
    form_->Registry->Family<ConversionCommands>().DefineOptimizeExecute();
    EXPECT_EQ(Flashes(board), 3) << "the repeated 0.8 hole and the 0.8 inside the 1.2 go";
    ASSERT_TRUE(form_->Action("EditUndo")->Enabled);
    // One undo must bring back both deleted holes, 3 to 5, so the merge may not record a step for
    // each hole.
    form_->EditUndoExecute(nullptr);
    EXPECT_EQ(Flashes(board), 5);
}

TEST_F(OptimiseCommand, CompactingDropsTheHistoryAndWhatOnlyUndoKept) {
    const int board = AddDrillBoard();
    ASSERT_NE(board, 0);
    // Merges first, to leave two deleted holes that only the undo history still needs.
    dialogs::QueueAnswer({1, false, {}, {0, 1}});
    form_->Registry->Family<ConversionCommands>().DefineOptimizeExecute();
    // This count still includes the deleted holes, which is why it can fall by 2 later while the
    // live flashes stay at 3.
    const int records = db().CountPatterns(0);
    ASSERT_TRUE(form_->Action("EditUndo")->Enabled);

    // The boxes the other way round: compacting without another merge.
    dialogs::QueueAnswer({1, false, {}, {1, 0}});
    form_->Registry->Family<ConversionCommands>().DefineOptimizeExecute();
    // Compacting may remove only deleted records, never a live hole.
    EXPECT_EQ(Flashes(board), 3);
    EXPECT_EQ(db().CountPatterns(0), records - 2) << "the deleted holes are gone for good";
    // An undo would need the records just removed, so the action must be off.
    EXPECT_FALSE(form_->Action("EditUndo")->Enabled);
}

} // namespace
