// The aperture-list import command: without "APL.ini" it says so with the path; a list read
// with the chosen CAD system is shown in the editor and changes no board and no condition;
// cancelling the kind chooser or the file dialog reads nothing; the action ends unchecked.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include "app/aperture_editor.h"
#include "app/cad_list_kind_dialog.h"
#include "app/commands/condition_commands.h"
#include "dialog_test_support.h"
#include "shell_fixture.h"
#include "support/file_chooser.h"
#include "support/temp_dir.h"

#include <fstream>
#include <functional>
#include <string>

namespace {

class ApertureListCommand : public StartedWindowTest {
protected:
    void WriteSettings() {
        std::ofstream(shell_.install() + "/APL.ini") << "[PROTEL]\nCONVUNIT=0.0254\n";
    }
    // Runs the command; the chooser picks CAD system `cad` (or cancels with -1) and the editor
    // records its rows and closes with done.
    void Run(int cad) {
        ScopedUser user([&](QDialog& shown) {
            if (auto* kind = dynamic_cast<TForm33*>(&shown)) {
                if (cad < 0) {
                    kind->Button2->click();
                } else {
                    kind->ComboBox1->setCurrentIndex(cad);
                    kind->Button1->click();
                }
            } else if (auto* editor = dynamic_cast<TForm6*>(&shown)) {
                editor_shown_ = true;
                other_cad_button_ = editor->Button2->isVisible();
                for (int row = 1; row < editor->StringGrid1->rowCount() - 1; ++row)
                    rows_.push_back(editor->Cell(1, row) + " " + editor->Cell(3, row));
                editor->Button3->click();
            } else {
                shown.done(2);
            }
            return shown.isVisible() ? 0 : shown.result();
        });
        form_->Registry->Family<ConditionCommands>().ImportApertureList(
            *form_->Action("DefineApTables"));
        EXPECT_FALSE(dynamic_cast<TAction*>(form_->FindComponent("DefineApTables"))->Checked);
    }
    bool editor_shown_ = false;
    bool other_cad_button_ = true;
    std::vector<std::string> rows_;
    testing_support::TempDir dir_;
};

TEST_F(ApertureListCommand, AMissingSettingsFileIsReportedWithItsPath) {
    std::remove((shell_.install() + "/APL.ini").c_str());
    Run(4);
    ASSERT_FALSE(shell_.services.messages().empty());
    const std::string& text = shell_.services.messages().back().text;
    EXPECT_NE(text.find(form_->Messages->GetMessage(1007)), std::string::npos);
    EXPECT_NE(text.find("\n" + shell_.install() + "/APL.ini"), std::string::npos) << text;
    EXPECT_FALSE(editor_shown_);
}

TEST_F(ApertureListCommand, TheKindChooserNamesTheSystemsWithoutCaptionKeys) {
    WriteSettings();
    std::vector<std::string> names;
    ScopedUser user([&](QDialog& shown) {
        if (auto* kind = dynamic_cast<TForm33*>(&shown))
            for (int i = 0; i < kind->ComboBox1->count(); ++i)
                names.push_back(kind->ComboBox1->itemText(i).toStdString());
        shown.done(2);
        return 2;
    });
    form_->Registry->Family<ConditionCommands>().ImportApertureList(
        *form_->Action("DefineApTables"));
    ASSERT_EQ(names.size(), 15u);
    EXPECT_EQ(names[0], "OrCAD Layout");
    EXPECT_EQ(names[4], "Protel Advanced PCB");
    EXPECT_EQ(names[13], "CADLUS");
    EXPECT_EQ(names[14], "");
}

TEST_F(ApertureListCommand, AReadListIsOnlyShown) {
    WriteSettings();
    const std::string list = dir_.file("list.rep");
    std::ofstream(list) << "D10 ROUNDED 60 60\nD20 RECTANGULAR 50 30\n";
    const auto conditions = form_->Conditions.ArtWorkApertures;
    std::vector<std::vector<cutils::TAperture>> boards;
    for (const mware::Prop_Board& b : form_->CadBasis.Props().boards)
        boards.push_back(b.apertures);
    testing_support::ScriptedFileChooser files;
    files.choose(list);
    Run(4); // Protel
    EXPECT_TRUE(editor_shown_);
    EXPECT_FALSE(other_cad_button_);
    EXPECT_EQ(rows_, (std::vector<std::string>{"10 1.524", "20 1.270"}));
    EXPECT_EQ(form_->Conditions.ArtWorkApertures.size(), conditions.size());
    ASSERT_EQ(form_->CadBasis.Props().boards.size(), boards.size());
    for (std::size_t i = 0; i < boards.size(); ++i)
        EXPECT_EQ(form_->CadBasis.Props().boards[i].apertures.size(), boards[i].size());
}

TEST_F(ApertureListCommand, CancelsAndFailuresReadNothing) {
    WriteSettings();
    const std::string list = dir_.file("list.rep");
    std::ofstream(list) << "D10 ROUNDED 60 60\n";
    struct Case {
        const char* what;
        int cad;
        std::string file; // empty: the file dialog is cancelled
        int message;      // 0: none
    };
    const Case cases[] = {
        {"kind chooser cancelled", -1, list, 0},
        {"file dialog cancelled", 4, "", 0},
        {"file missing", 4, dir_.file("gone.rep"), 1007},
        {"no unit for the system", 0, list, 1064},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor_shown_ = false;
        testing_support::ScriptedFileChooser files;
        if (c.file.empty())
            files.cancel();
        else
            files.choose(c.file);
        const std::size_t before = shell_.services.messages().size();
        Run(c.cad);
        EXPECT_FALSE(editor_shown_);
        if (c.message) {
            ASSERT_GT(shell_.services.messages().size(), before);
            EXPECT_EQ(shell_.services.messages().back().text,
                      form_->Messages->GetMessage(c.message));
        }
    }
}

} // namespace
