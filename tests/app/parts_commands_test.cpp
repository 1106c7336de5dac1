// Parts files and layout driven as the user runs them: the file dialogs and the description
// answered from scripts, the base point, the angles and the placements picked in the view. A
// part comes back shifted (and turned) by its base point; the layout copies only the machining
// boards; a failed read or write places or replaces nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/commands/files/file_commands.h"
#include "app/document_header.h"
#include "edit_command_driver.h"
#include "edit_command_fixture.h"
#include "menu_actions.h"
#include "mware/document_file.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ini_file.h"
#include "support/file_chooser.h"
#include "support/file_contents.h"
#include "support/write_faults.h"

namespace {

namespace fs = std::filesystem;
using point2 = Usrvcl::point2;
using testing_support::file_contents;

// The tests share one pattern: file choices, dialog answers and view input are queued first, then
// the action is run and uses them up. The outcome is read from the live chains, the undo steps,
// the messages and the settings file. register_line and place wrap this for the two directions and
// check each time that the action is unchecked and the main model is current again.
class PartsCommands : public EditCommandFixture {
protected:
    void SetUp() override {
        EditCommandFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // rest would run on a half-built window.
        ASSERT_FALSE(HasFatalFailure());
        // The dialog script outlives a single test; it is emptied here and in TearDown so that an
        // unused answer cannot reach another test's dialog.
        dialogs::ResetScript();
        fs::create_directories(folder());
    }
    void TearDown() override { dialogs::ResetScript(); }

    std::string folder() const { return shell.data_file("parts"); }
    std::string path(const std::string& name) const { return folder() + "/" + name; }

    // Registers the line (0, 0)-(10, 0) under the name with the base point.
    void register_line(const std::string& name, const point2& base) {
        AddLine({{0, 0}, {10, 0}});
        SelectAll();
        // The file choice, the description and the click must all be queued before RunAction,
        // which returns only when the command has ended.
        files.choose(path(name));
        dialogs::QueueAnswer({1, false, {"part", "no. 1", "me"}});
        EditCommandDriver user(*form);
        user.Click(base);
        form->RunAction(form->Action("FileRegistSym"));
        EXPECT_TRUE(user.Finished());
        EXPECT_FALSE(form->Action("FileRegistSym")->Checked);
        EXPECT_EQ(db().current_model, 0);
        form->CadView->DrawSelections(3, true);
    }
    // Places the file with the user's input; the main model is current afterwards.
    void place(TAction* action, const std::string& file,
               const std::function<void(EditCommandDriver&)>& input) {
        // The input callback fills the driver before the action runs. Callers end it with Escape
        // or a cancelled entry where the command would go on asking for placements; an empty
        // callback means that the command has to end without asking for anything.
        files.choose(file);
        EditCommandDriver user(*form);
        input(user);
        form->RunAction(action);
        EXPECT_TRUE(user.Finished());
        EXPECT_FALSE(action->Checked);
        EXPECT_EQ(db().current_model, 0);
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& shown : shell.services.messages())
            out.push_back(shown.text);
        return out;
    }
    std::string message(int number) const { return form->Messages->GetMessage(number); }
    std::string setting(const char* key) {
        // The file is opened anew at each call, so a value appears only once the program has
        // written it to disk. An unset key gives an empty text.
        return TMemIniFile(shell.data_file("qxpath.ini")).ReadString("Directories", key, "");
    }
    // The live chains of another board's first layer.
    Corners LiveOn(int board_handle, int layer_handle) {
        // Live() reads the board and layer held in the fixture, so these are swapped for the call
        // and put back. Leaving them changed would send later lines and checks to the wrong board.
        const int b = board, l = layer;
        board = board_handle;
        layer = layer_handle;
        Corners out = Live();
        board = b;
        layer = l;
        return out;
    }

    testing_support::ScriptedFileChooser files;
};

// The copy moves by the click minus the base: (40, 20) - (10, 5) = (30, 15), so the line (0,
// 0)-(10, 0) comes back as (30, 15)-(40, 15). The empty angle entry means no turn.
TEST_F(PartsCommands, APartIsRegisteredWithItsBaseAndPlacedShiftedByIt) {
    register_line("line", {10, 5});
    const std::string file = path("line.vlpt");
    ASSERT_TRUE(fs::exists(file)) << "a name without extension gets .vlpt";
    mware::TCadFileHeader header;
    ASSERT_GE(header.Read(file_contents(file)), 0);
    // The header holds its fields as text, so the base point is compared as "10" and "5", not as
    // numbers.
    EXPECT_EQ(mware::TCadFileHeader::text_of(header.reference_x), "10");
    EXPECT_EQ(mware::TCadFileHeader::text_of(header.reference_y), "5");
    EXPECT_EQ(mware::TCadFileHeader::text_of(header.design_name), "part");
    EXPECT_EQ(mware::TCadFileHeader::text_of(header.cad_name), kDocumentIdentifier);
    EXPECT_EQ(files.requests().at(0).filter, "Parts files *.vlpt|*.vlpt|All files *.*|*.*");
    EXPECT_EQ(files.requests().at(0).initial_dir, form->DataFolder);
    EXPECT_EQ(setting("ORIGINAL_PARTSSAVE"), folder());
    EXPECT_TRUE(db().cross_marks.empty());

    DocumentModified = false;
    const int steps = Steps();
    place(form->Action("FilePlaceSym"), file, [](auto& u) { u.Type("").Click({40, 20}).Escape(); });
    ExpectCorners(Live(), {{{0, 0}, {10, 0}}, {{30, 15}, {40, 15}}});
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_TRUE(DocumentModified) << "ended by Esc during a pick";
    EXPECT_EQ(setting("ORIGINAL_PARTSLOAD"), folder());
    EXPECT_EQ(files.requests().back().filter, "Part files *.vlpt|*.vlpt|All Files *.*|*.*");
}

// Turned by 90 degrees about (10, 5), the end (0, 0) lies at (-10, -5) from the base, goes to (5,
// -10) and ends at (15, -5); (10, 0) ends at (15, 5). The click at the base adds no shift, the one
// at (20, 5) adds 10 to x. Each copy is its own undo step, so one undo removes only the second.
TEST_F(PartsCommands, EachClickIsOneCopyTurnedByTheAngleAboutTheBase) {
    register_line("line", {10, 5});
    DocumentModified = false;
    const int steps = Steps();
    // 90 degrees, at the base itself and 10 mm to the right.
    place(form->Action("FilePlaceSym"), path("line.vlpt"), [](auto& u) {
        u.Type("90").Click({10, 5}).Click({20, 5}).Escape();
    });
    ExpectCorners(Live(), {{{0, 0}, {10, 0}}, {{15, -5}, {15, 5}}, {{25, -5}, {25, 5}}});
    EXPECT_EQ(Steps(), steps + 2);
    form->EditUndoExecute(form.get());
    ExpectCorners(Live(), {{{0, 0}, {10, 0}}, {{15, -5}, {15, 5}}});

    // The angle entry cancelled ends the command without a stop request: nothing is marked.
    DocumentModified = false;
    place(form->Action("FilePlaceSym"), path("line.vlpt"), [](auto& u) { u.Type("", true); });
    EXPECT_FALSE(DocumentModified);
    EXPECT_EQ(Live().size(), 2u);
}

TEST_F(PartsCommands, CancelledStepsWriteNothing) {
    AddLine({{0, 0}, {10, 0}});
    SelectAll();
    // The description cancelled brings the save dialog back; cancelling that ends.
    files.choose(path("a"));
    // The second answer of the file script, used only if the save dialog is shown again after the
    // description is cancelled; the two requests counted below prove that it was.
    files.cancel();
    dialogs::QueueAnswer({2, false, {}});
    form->RunAction(form->Action("FileRegistSym"));
    EXPECT_EQ(files.requests().size(), 2u);
    EXPECT_FALSE(fs::exists(path("a.vlpt")));

    // The base point pick ended by Esc.
    SelectAll();
    files.choose(path("b.part"));
    dialogs::QueueAnswer({1, false, {"", "", ""}});
    EditCommandDriver user(*form);
    user.Escape();
    form->RunAction(form->Action("FileRegistSym"));
    EXPECT_TRUE(user.Finished());
    // Both names are checked, because a file written by mistake could carry the name as given or
    // with the parts extension added.
    EXPECT_FALSE(fs::exists(path("b.part")));
    EXPECT_FALSE(fs::exists(path("b.part.vlpt")));
    // Esc during the pick must not leave the stop request standing once the command is over.
    EXPECT_FALSE(form->Loop->StopRequest);
    EXPECT_FALSE(form->Action("FileRegistSym")->Checked);
}

TEST_F(PartsCommands, AnotherExtensionIsKeptAndAFailedWriteKeepsTheEarlierFile) {
    register_line("keep.prt", {0, 0});
    const std::string file = path("keep.prt");
    ASSERT_TRUE(fs::exists(file));
    const std::string earlier = file_contents(file);
    // A second line and another base point make the new part differ from the first, so equal bytes
    // after a failed write can only be the earlier file.
    AddLine({{0, 3}, {10, 3}});
    SelectAll();
    for (const platform::write_step step : testing_support::kWriteSteps) {
        // The fault lives for one pass of the loop, so each write step fails alone. Whichever step
        // it is, the user gets the same message and the old file stays whole.
        testing_support::WriteFaultAt fault(step);
        files.choose(file);
        dialogs::QueueAnswer({1, false, {"", "", ""}});
        EditCommandDriver user(*form);
        user.Click({5, 5});
        form->RunAction(form->Action("FileRegistSym"));
        EXPECT_EQ(file_contents(file), earlier) << testing_support::write_step_name(step);
        EXPECT_EQ(messages().back(), message(1010));
        EXPECT_EQ(db().current_model, 0);
    }
}

// Three failures with three messages: no such file, a file that is not a parts file, and one that
// breaks off. The folder is remembered as soon as the file exists, even if it cannot be read.
TEST_F(PartsCommands, UnreadableOrMissingFilesPlaceNothing) {
    const Corners before = Live();
    place(form->Action("FilePlaceSym"), path("missing.vlpt"), [](auto&) {});
    EXPECT_EQ(messages().back(), message(1007));
    EXPECT_EQ(setting("ORIGINAL_PARTSLOAD"), "") << "a missing file's folder is not kept";

    testing_support::write_file(path("bad.vlpt"), "no parts file");
    place(form->Action("FilePlaceSym"), path("bad.vlpt"), [](auto&) {});
    EXPECT_EQ(messages().back(), message(1054));
    EXPECT_EQ(setting("ORIGINAL_PARTSLOAD"), folder());

    // A document cut short inside its body.
    AddLine({{0, 0}, {10, 0}});
    const std::string whole = path("whole.vlt");
    ASSERT_EQ(mware::SaveDocumentFile(whole, MakeDocumentHeader(false), db()), mware::save_ok);
    const std::string bytes = file_contents(whole);
    // Dropping the last 7 bytes leaves the beginning intact, so the read fails only after it has
    // started on the contents; nothing of the part read so far may reach the drawing.
    testing_support::write_file(path("short.vlpt"), bytes.substr(0, bytes.size() - 7));
    const Corners drawn = Live();
    place(form->Action("FilePlaceSym"), path("short.vlpt"), [](auto&) {});
    EXPECT_EQ(messages().back(), message(1010));
    ExpectCorners(Live(), drawn);
    // Guards the comparison above: the line added in between is really among the live chains, so
    // two empty lists were not compared.
    EXPECT_NE(before.size(), drawn.size());
}

TEST_F(PartsCommands, TheLayoutCopiesOnlyTheMachiningBoards) {
    int process = 0, process_layer = 0;
    // A machining board without layers is passed over, as the test needs a layer to draw on. The
    // loop does not stop at a match, so the last suitable board is used.
    for (const auto& b : form->CadBasis.Props().boards)
        if (b.board_type == mware::tbProcsCont && !b.layer_props.empty()) {
            process = b.handle;
            process_layer = b.layer_props.front().handle;
        }
    ASSERT_NE(process, 0);
    AddLine({{0, 0}, {10, 0}}); // on the artwork board
    ASSERT_TRUE(db().AddOpenPolyline(process, process_layer, {{0, 0}, {0, 10}}, -1));
    const std::string file = path("panel.vlt");
    ASSERT_EQ(mware::SaveDocumentFile(file, MakeDocumentHeader(false), db()), mware::save_ok);

    const int steps = Steps();
    // The saved document is laid out into itself, which is still open. The click at (0, 0) puts a
    // copy exactly on the original and the one at (100, 0) puts another beside it, so three chains
    // are expected on the machining layer.
    place(form->Action("FileLayout"), file, [](auto& u) { u.Type("").Click({0, 0}).Click({100, 0}).Escape(); });
    ExpectCorners(LiveOn(process, process_layer),
                  {{{0, 0}, {0, 10}}, {{0, 0}, {0, 10}}, {{100, 0}, {100, 10}}});
    ExpectCorners(Live(), {{{0, 0}, {10, 0}}}); // artwork is not laid out
    EXPECT_EQ(Steps(), steps + 2);
    EXPECT_EQ(files.requests().back().filter, "PCB Files *.vlt|*.vlt|All Files *.*|*.*");
    EXPECT_EQ(setting("ORIGINAL_PCB"), folder());
}

TEST_F(PartsCommands, TheFileMenuOffersTheThreeCommands) {
    const std::vector<std::string> actions = MenuActionNames(form->MenuFile);
    for (const char* name : {"FileRegistSym", "FilePlaceSym", "FileLayout"})
        EXPECT_NE(std::find(actions.begin(), actions.end(), name), actions.end()) << name;
    EXPECT_EQ(form->Action("FileRegistSym")->Caption, "Register part");
    EXPECT_EQ(form->Action("FileLayout")->Caption, "Layout");
}

TEST_F(PartsCommands, AGroupCopyIntoManyCopiesBacksTheDocumentUpBeforeItChanges) {
    form->Settings.BackupExe = 0;
    AddLine({{0, 0}, {10, 0}});
    SelectAll();
    // Counted with the line already drawn and before the command, so it is the size the backup has
    // to show later.
    const int before = form->Registry->Family<FileCommands>().Backup.ElementCount();
    EditCommandDriver user(*form);
    user.Click({0, 0}).Click({0, 1}).Type("2000");
    form->RunAction(form->Action("EditGCopy"));
    EXPECT_TRUE(user.Finished());
    ASSERT_TRUE(fs::exists(form->BackupFilePath())) << "one object in 2000 copies weighs 2000";
    EXPECT_GT(form->Registry->Family<FileCommands>().Backup.ElementCount(), before);
    // A second window on the same shell picks up the backup when first shown. Its count equals the
    // one taken before the command, which shows that the backup was written ahead of the copies
    // and not after them.
    auto restored = shell.NewWindow();
    ASSERT_TRUE(restored->FirstShow());
    EXPECT_EQ(restored->Registry->Family<FileCommands>().Backup.ElementCount(), before)
        << "the backup holds the document before";
}

} // namespace
