// The condition commands of the main window: tool lists edited in the tool diameter list and
// carried into the boards that use them, the lands, and the record loaded from and saved as
// another condition file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "Usrvcl/modal_runner.h"
#include "app/contour_param_dialog.h"
#include "app/land_condition_dialog.h"
#include "app/tool_diameter_dialog.h"
#include "mware/condition_file.h"
#include "mware/snapshot_refill.h"
#include "platform/ini_file.h"
#include "platform/vcl/file_dialogs.h"
#include "shell_fixture.h"

namespace {

// While alive, each modal dialog is driven by answer.
class ScopedRunner {
public:
    // The value SetModalRunner hands back is kept and put back by the destructor, so a test that
    // fails halfway still leaves the earlier runner in place. Nested scopes must end in reverse
    // order, which local variables do by themselves.
    explicit ScopedRunner(Usrvcl::TModalRunner answer)
        : previous_(Usrvcl::SetModalRunner(std::move(answer))) {}
    ~ScopedRunner() { Usrvcl::SetModalRunner(previous_); }

private:
    Usrvcl::TModalRunner previous_;
};

// While alive, file dialogs answer through choose.
class ScopedFileChooser {
public:
    explicit ScopedFileChooser(TFileChooser choose)
        : previous_(SetFileChooser(std::move(choose))) {}
    ~ScopedFileChooser() { SetFileChooser(previous_); }

private:
    TFileChooser previous_;
};

// Each test starts from a window that has gone through FirstShow, so the condition record and the
// boards are filled before the test body runs. TearDown calls EndProcess while the window and its
// data folder still exist.
class ConditionCommands : public testing::Test {
protected:
    void SetUp() override {
        form_ = shell_.NewWindow();
        ASSERT_TRUE(form_->FirstShow());
    }
    void TearDown() override { form_->EndProcess(); }
    // Finds the action by component name, executes it and then makes one idle pass by hand,
    // because no event loop runs here to do it. The cast makes a component of another type fail
    // like a missing one. The ASSERT leaves only this helper, so after an unknown name the test
    // body itself goes on.
    void run(const char* action) {
        TAction* found = dynamic_cast<TAction*>(form_->FindComponent(action));
        ASSERT_NE(found, nullptr) << action;
        found->Execute();
        bool done = true;
        form_->ApplicationEvents1Idle(form_.get(), done);
    }
    // Gives the first board of that type, or null when there is none. The pointer leads into the
    // snapshot's own board list, so it is looked up again after each command and not held across
    // one that may refill the boards.
    const mware::Prop_Board* board_of_type(int type) const {
        for (const mware::Prop_Board& board : form_->CadBasis.Props().boards)
            if (board.board_type == type)
                return &board;
        return nullptr;
    }

    // Declared before form_, so the window is destroyed first and the fixture that made it
    // outlives it.
    ShellFixture shell_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(ConditionCommands, AToolListGoesIntoTheRecordAndItsBoards) {
    struct Case {
        const char* action;
        int board_type;
        // A pointer to member lets one loop check three different lists: applied to the form's
        // record with .* it picks Holes, Outlines or OutwardForms.
        std::vector<double> mware::TMWConditions::*values;
    };
    const Case cases[] = {{"CondDrill", 9, &mware::TMWConditions::Holes},
                          {"CondContour", 1, &mware::TMWConditions::Outlines},
                          {"CondOutline", 3, &mware::TMWConditions::OutwardForms}};
    for (const Case& c : cases) {
        // The runner stands in for the modal loop: it receives the dialog the command opened and
        // returns the result the click left in it. The cast to a reference throws if the command
        // opened a dialog of another class.
        ScopedRunner edit([](QDialog& dialog) {
            auto& list = dynamic_cast<TForm5&>(dialog);
            // Row 0, column 1 holds the first value of the list, so this text must come back as
            // element 0 of the record and as size1 of the board's first aperture.
            list.StringGrid1->item(0, 1)->setText("0.5");
            list.Button2->click();
            return list.result();
        });
        // Cleared on each round, since the flag left by the previous command would satisfy the
        // check below even if this command never set it.
        form_->ConditionsChanged = false;
        run(c.action);
        EXPECT_EQ((form_->Conditions.*c.values).at(0), 0.5) << c.action;
        EXPECT_TRUE(form_->Conditions.Modified);
        EXPECT_TRUE(form_->ConditionsChanged) << c.action;
        const mware::Prop_Board* board = board_of_type(c.board_type);
        ASSERT_NE(board, nullptr) << c.action;
        ASSERT_FALSE(board->apertures.empty()) << c.action;
        EXPECT_EQ(board->apertures[0].size1, 0.5) << c.action;
    }
}

TEST_F(ConditionCommands, CancellingAToolListChangesNothing) {
    // A copy, not a reference, so the comparison at the end sees the values from before the
    // dialog.
    const std::vector<double> holes = form_->Conditions.Holes;
    ScopedRunner cancel([](QDialog& dialog) {
        auto& list = dynamic_cast<TForm5&>(dialog);
        // The cell is edited before Button1 is clicked, so the test shows that a typed value is
        // dropped, not merely that an untouched dialog changes nothing.
        list.StringGrid1->item(0, 1)->setText("9");
        list.Button1->click();
        return list.result();
    });
    run("CondDrill");
    EXPECT_EQ(form_->Conditions.Holes, holes);
    EXPECT_FALSE(form_->ConditionsChanged);
    EXPECT_FALSE(form_->Conditions.Modified);
}

// Nothing is edited here, yet both flags must be set, unlike a cancelled tool list, which leaves
// ConditionsChanged alone.
TEST_F(ConditionCommands, TheLandsCountAsChangedHoweverTheDialogCloses) {
    ScopedRunner cancel([](QDialog& dialog) {
        dynamic_cast<TForm25&>(dialog).Button3->click();
        return dialog.result();
    });
    run("CondRand");
    EXPECT_TRUE(form_->Conditions.RandsChanged);
    EXPECT_TRUE(form_->ConditionsChanged);
}

TEST_F(ConditionCommands, SaveAppendsTheExtensionAndLoadKeepsTheRunsFile) {
    form_->Conditions.SetHoles({0.7, 0.9});
    {
        // The chooser fills path and returns true, as a user pressing OK would. The name has no
        // extension, so the record must turn up in copy.cnd. The block ends before the load so
        // that each command meets its own chooser.
        ScopedFileChooser save([&](const TFileRequest& request, std::string& path) {
            EXPECT_EQ(request.kind, TFileRequest::Save);
            EXPECT_EQ(request.initial_dir, form_->DataFolder);
            path = shell_.data_file("copy");
            return true;
        });
        run("CondSave");
    }
    mware::TMWConditions read;
    int code = 0;
    ASSERT_TRUE(mware::ReadConditionFile(shell_.data_file("copy.cnd"), read, code));
    EXPECT_EQ(read.Holes.at(1), 0.9);
    // Taken before the load, to show afterwards that opening copy.cnd does not redirect the record
    // away from Standard.cnd.
    const std::string own_file = form_->Conditions.FileName;
    EXPECT_EQ(own_file, shell_.data_file("Standard.cnd"));

    // A loaded file replaces the values and every board's table, not the run's file.
    form_->Conditions.SetHoles({1.2});
    form_->ConditionsChanged = false;
    {
        ScopedFileChooser load([&](const TFileRequest& request, std::string& path) {
            EXPECT_EQ(request.kind, TFileRequest::Open);
            path = shell_.data_file("copy.cnd");
            return true;
        });
        run("CondLoad");
    }
    // The list was set to the single value 1.2 after the save, so 0.9 in second place can come
    // only from the file.
    EXPECT_EQ(form_->Conditions.Holes.at(1), 0.9);
    EXPECT_EQ(form_->Conditions.FileName, own_file);
    EXPECT_TRUE(form_->ConditionsChanged);
    EXPECT_EQ(board_of_type(9)->apertures.at(1).size1, 0.9);
    // The refill reaches beyond the tool list boards: the board of type 4 must hold exactly one
    // circle.
    ASSERT_EQ(board_of_type(4)->apertures.size(), 1u);
    EXPECT_EQ(board_of_type(4)->apertures[0].kind, cutils::apCircle);

    // A cancelled choice does nothing; a name with an extension is used as it is.
    form_->ConditionsChanged = false;
    {
        ScopedFileChooser cancel([](const TFileRequest&, std::string&) { return false; });
        run("CondLoad");
    }
    EXPECT_FALSE(form_->ConditionsChanged);
    ScopedFileChooser other([&](const TFileRequest&, std::string& path) {
        path = shell_.data_file("other.txt");
        return true;
    });
    run("CondSave");
    EXPECT_TRUE(std::filesystem::exists(shell_.data_file("other.txt")));
}

TEST_F(ConditionCommands, AFileThatCannotBeWrittenIsReported) {
    ScopedFileChooser unwritable([&](const TFileRequest&, std::string& path) {
        path = shell_.data_file("no/such/folder/x.cnd");
        return true;
    });
    // Counted first because the start of the window may already have left messages; only the one
    // added by the failed save matters.
    const std::size_t before = shell_.services.messages().size();
    run("CondSave");
    EXPECT_EQ(shell_.services.messages().size(), before + 1);
}

} // namespace

namespace {

TEST_F(ConditionCommands, TheLayerListWritesTheChosenTypesIntoTheDocument) {
    {
        // Written after the window has started, so the 2 expected in Edit(3) shows that the dialog
        // takes the setting from the file when it opens. UpdateFile has to come before the
        // command, as it puts the value on disk.
        TMemIniFile ini(shell_.data_file("qxpath.ini"));
        ini.WriteString("ContourInfo", "tool_index_00", "2");
        ini.UpdateFile();
    }
    ASSERT_FALSE(form_->CadBasis.Props().boards.empty());
    ASSERT_EQ(form_->CadBasis.Props().boards[0].board_type, mware::tbSystem);
    const int before = form_->CadBasis.Props().boards[0].layer_props.at(1).layer_type;
    // The cancelled round comes first, while the document still holds the value in before. The
    // other way round, it would find the 5 written by the confirmed round.
    for (const bool confirm : {false, true}) {
        ScopedRunner answer([confirm, this](QDialog& dialog) {
            auto& layers = dynamic_cast<TForm9&>(dialog);
            // The action is checked only while its dialog is open; the check after run expects it
            // cleared again, whichever button closed it.
            EXPECT_TRUE(form_->Action("DefineLayer")->Checked);
            EXPECT_EQ(layers.Edit(3)->text(), "2");
            EXPECT_FALSE(layers.PageControl1->isVisible());
            QComboBox* type = layers.BoardRows().at(0).layers.at(1).type;
            // Each name stands at the position of its type code.
            EXPECT_EQ(type->itemText(3).toStdString(),
                      form_->CaptionText("user_defined", "user_defined"));
            // Entries stand in type code order, so index 5 must arrive in the document as
            // layer_type 5. Board row 0, layer 1 is the same layer that before was read from.
            type->setCurrentIndex(5);
            (confirm ? layers.Button(1) : layers.Button(2))->click();
            return dialog.result();
        });
        run("DefineLayer");
        EXPECT_FALSE(form_->Action("DefineLayer")->Checked);
        // Only a confirmed change reaches the document, and a cancelled one leaves nothing in
        // the snapshot either: it reads the same before and after a refill from the model.
        EXPECT_EQ(form_->CadBasis.Props().boards[0].layer_props[1].layer_type,
                  confirm ? 5 : before);
        // The refill rebuilds the snapshot from the model, so an edit that had reached only the
        // snapshot would vanish here and the confirmed round would fail.
        mware::RefillSnapshot(form_->CadBasis);
        EXPECT_EQ(form_->CadBasis.Props().boards[0].layer_props[1].layer_type,
                  confirm ? 5 : before);
    }
}

} // namespace
