// The machine-condition commands: the mode picks the grid form, the command fills it from the
// record's list and the machine's table and writes back only after OK (marking the table);
// the hatching command does nothing; the machining-condition and P3 point files load and save
// through the file dialogs, a missing or damaged file changing nothing; the commands stand in
// the Machine conditions menu of the CAM modes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "app/commands/machine_condition_files.h"
#include "app/commands/tool_table_commands.h"
#include "app/machine_link_binding.h"
#include "app/main_window_command_user.h"
#include "app/mode_table.h"
#include "app/soft_limit_dialog.h"
#include "app/tool_condition_forms.h"
#include "app/trip_condition_dialog.h"
#include "dialog_test_support.h"
#include "menu_actions.h"
#include "mware/display_units.h"
#include "mware/exact_number_text.h"
#include "mware/machine_tool_file.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "shell_fixture.h"
#include "support/file_chooser.h"
#include "support/file_contents.h"

#include <cstdio>
#include <fstream>
#include <functional>

namespace {

using Usrvcl::TToolTableKind;

class ToolTableCommands : public StartedWindowTest {
protected:
    void SetUp() override {
        StartedWindowTest::SetUp();
        // As the program's shell does: the machine link works on the window's settings.
        binding_ = std::make_unique<TMachineLinkBinding>(form_->Machine, *form_->Loop);
        form_->Conditions.SetOutlines({0.2, 0.8});
        form_->Conditions.SetOutwardForms({2.0});
        form_->Conditions.SetHoles({0.6, 1.0, 1.2});
        mware::TMachineToolTables& t = form_->Machine.Tools;
        t.RinkTool[0] = {100, 30000, 0.5, 2, 0, 0, 1, "rink"};
        t.GaiTool[0] = {250, 20000, 1.6, 4, 1, 0, 0, "gai"};
        t.HoleTool[2] = {25000, 1.7, 3, 0, 0, 1, "hole"};
        t.Limits.SpeedLower = 10;
        t.Limits.SpeedUpper = 10000; // 150 typed passes in inches too
    }

    struct Seen {
        std::string form;
        std::string title;
        int columns = 0;
        int rows = 0;
        std::string first_diameter;
    };
    // Runs the command with the user's action on the form, and what it showed.
    Seen Run(void (MachineToolTables::*command)(), std::function<void(TToolConditionForm&)> act) {
        Seen seen;
        ScopedUser user(ScopedUser::For<TToolConditionForm>([&](TToolConditionForm& form) {
            seen = {form.objectName().toStdString(), form.windowTitle().toStdString(),
                    form.Grid1->ColCount, form.Grid1->RowCount,
                    form.Grid1->Cells(form.Columns().diameter, 1)};
            act(form);
        }));
        (form_->Registry->Family<MachineToolTables>().*command)();
        return seen;
    }
    // A length as the grids show it in the window's display unit.
    std::string Shown(double millimetres) const {
        char text[32];
        std::snprintf(text, sizeof text, "%1.4f",
                      millimetres / mware::display_unit_factor(form_->DisplayUnitIndex()));
        return text;
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : shell_.services.messages())
            texts.push_back(m.text);
        return texts;
    }
    std::unique_ptr<TMachineLinkBinding> binding_;
};

TEST_F(ToolTableCommands, TheModePicksTheForm) {
    struct Case {
        const char* mode;
        const char* milling;
        int milling_columns;
        const char* drill;
        int drill_columns;
    };
    const Case cases[] = {
        {"ModeCAMQY", "MillingCondForm2", 10, "DrillCondForm2", 9},
        {"ModeCAMSELFRUN", "MillingCondForm2", 10, "DrillCondForm2", 9},
        {"ModeCAM602", "MillingCondForm2", 10, "DrillCondForm2", 9},
        {"ModeCAM40RS", "MillingCondForm1", 5, "DrillCondForm1", 4},
        {"ModeCAMMosaic2", "MillingCondForm1", 5, "DrillCondForm1", 4},
        {"ModeCAMVX", "MillingCondForm3", 9, "DrillCondForm3", 8},
        {"Simplan", "MillingCondForm3", 9, "DrillCondForm3", 8},
    };
    const auto cancel = [](TToolConditionForm& form) { form.Cancel1->click(); };
    for (const Case& c : cases) {
        form_->Mode->CurrentModeName = c.mode;
        const Seen contour = Run(&MachineToolTables::CAMDefineContourExecute, cancel);
        EXPECT_EQ(contour.form, c.milling) << c.mode;
        EXPECT_EQ(contour.columns, c.milling_columns) << c.mode;
        EXPECT_EQ(contour.rows, 3) << c.mode;
        const Seen outline = Run(&MachineToolTables::CAMDefineOutlineExecute, cancel);
        EXPECT_EQ(outline.form, c.milling) << c.mode;
        EXPECT_EQ(outline.rows, 2) << c.mode;
        EXPECT_EQ(outline.first_diameter, Shown(2.0)) << c.mode;
        const Seen drill = Run(&MachineToolTables::CAMDefineDrillExecute, cancel);
        EXPECT_EQ(drill.form, c.drill) << c.mode;
        EXPECT_EQ(drill.columns, c.drill_columns) << c.mode;
        EXPECT_EQ(drill.rows, 4) << c.mode;
    }
}

TEST_F(ToolTableCommands, TheCaptionComesFromTheKeyOfTheCommand) {
    form_->Mode->CurrentModeName = "ModeCAMQY";
    const auto cancel = [](TToolConditionForm& form) { form.Cancel1->click(); };
    // The test installation runs in English: the caption file's texts.
    EXPECT_EQ(Run(&MachineToolTables::CAMDefineContourExecute, cancel).title,
              "Contour milling conditions");
    EXPECT_EQ(Run(&MachineToolTables::CAMDefineOutlineExecute, cancel).title,
              "Outline milling conditions");
    EXPECT_EQ(Run(&MachineToolTables::CAMDefineDrillExecute, cancel).title, "Drill conditions");
}

TEST_F(ToolTableCommands, OkWritesTheGridBackAndCancelLeavesTheTable) {
    form_->Mode->CurrentModeName = "ModeCAMQY";
    mware::TMachineToolTables& t = form_->Machine.Tools;
    const double factor = mware::display_unit_factor(form_->DisplayUnitIndex());
    const auto edit = [](TToolConditionForm& form) {
        form.Grid1->SetCells(3, 1, "150.0000");
        form.Grid1->SetCells(9, 1, "edited");
        form.FChanged = true;
    };
    shell_.services.answer_next(platform::IDYES); // discard the changes
    Run(&MachineToolTables::CAMDefineContourExecute, [&](TToolConditionForm& form) {
        edit(form);
        form.Cancel1->click();
    });
    EXPECT_EQ(t.RinkTool[0].FeedSpeed, 100);
    EXPECT_EQ(t.RinkTool[0].Comment, "rink");
    EXPECT_EQ(t.ChangedMarks, 0u);
    Run(&MachineToolTables::CAMDefineContourExecute, [&](TToolConditionForm& form) {
        edit(form);
        form.OK1->click();
    });
    EXPECT_DOUBLE_EQ(t.RinkTool[0].FeedSpeed, 150 * factor);
    EXPECT_EQ(t.RinkTool[0].Comment, "edited");
    EXPECT_EQ(t.RinkTool[0].Depth, 0.5);
    EXPECT_EQ(t.GaiTool[0].Comment, "gai");
    EXPECT_EQ(t.ChangedMarks, unsigned(mware::kRinkToolChanged));
    Run(&MachineToolTables::CAMDefineDrillExecute,
        [](TToolConditionForm& form) { form.OK1->click(); });
    EXPECT_EQ(t.HoleTool[2].Comment, "hole");
    EXPECT_EQ(t.HoleTool[2].Depth, 1.7);
    EXPECT_EQ(t.ChangedMarks, unsigned(mware::kRinkToolChanged | mware::kHoleToolChanged));
}

TEST_F(ToolTableCommands, TheHatchingCommandShowsAndChangesNothing) {
    bool shown = false;
    ScopedUser user(ScopedUser::For<QDialog>([&](QDialog&) { shown = true; }));
    form_->RunAction(dynamic_cast<TAction*>(form_->FindComponent("CAMDefineRubout")));
    EXPECT_FALSE(shown);
    EXPECT_EQ(form_->Machine.Tools.ChangedMarks, 0u);
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(ToolTableCommands, MachiningConditionFilesLoadAndSave) {
    testing_support::TempDir dir;
    testing_support::ScriptedFileChooser chooser;
    auto* save = dynamic_cast<TAction*>(form_->FindComponent("CAMDefineSaveCond"));
    auto* load = dynamic_cast<TAction*>(form_->FindComponent("CAMDefineLoadCond"));
    ASSERT_TRUE(save && load);
    EXPECT_EQ(save->Tag(), 1);
    form_->Machine.Folder = dir.path();
    chooser.choose(dir.file("mine"));
    form_->RunAction(save);
    EXPECT_FALSE(save->Checked);
    ASSERT_EQ(chooser.requests().size(), 1u);
    EXPECT_EQ(chooser.requests()[0].initial_dir, dir.path());
    const std::string saved = dir.file("mine.PRC");
    EXPECT_EQ(form_->Machine.CondFileName, saved);
    EXPECT_NE(testing_support::file_contents(saved).find("RINKNO000=100,30000,0.5,2,0,0,1,rink"),
              std::string::npos);

    form_->Machine.Tools = {};
    chooser.choose(saved);
    form_->RunAction(load);
    EXPECT_FALSE(load->Checked);
    EXPECT_EQ(chooser.requests().back().file_name, saved); // the file used last is proposed
    EXPECT_EQ(form_->Machine.Tools.RinkTool[0].Comment, "rink");
    EXPECT_EQ(form_->Machine.Tools.HoleTool[2].Depth, 1.7);
    EXPECT_EQ(form_->Machine.Tools.Limits.SpeedUpper, 10000);
    EXPECT_EQ(form_->Machine.Tools.ChangedMarks, mware::kToolFileParts);

    // A damaged file and a missing one change nothing and say why.
    std::ofstream(dir.file("bad.PRC")) << "[GaiTool]\nGAINO000=fast\n";
    chooser.choose(dir.file("bad.PRC"));
    form_->RunAction(load);
    EXPECT_NE(MessageTexts().back().find("[GaiTool] GAINO000"), std::string::npos);
    chooser.choose(dir.file("gone.PRC"));
    form_->RunAction(load);
    EXPECT_NE(MessageTexts().back().find(dir.file("gone.PRC")), std::string::npos);
    EXPECT_EQ(form_->Machine.Tools.GaiTool[0].Comment, "gai");
    EXPECT_EQ(form_->Machine.CondFileName, saved);
}

TEST_F(ToolTableCommands, TheP3PointSavesAndLoads) {
    testing_support::TempDir dir;
    testing_support::ScriptedFileChooser chooser;
    mware::TMachineSettings& machine = form_->Machine;
    machine.Run.P3.x = 12.5;
    machine.Run.P3.y = -3.25;
    chooser.choose(dir.file("p3"));
    EXPECT_EQ(form_->Registry->Family<MachineConditionFiles>().Mach_SaveP3File(), 1);
    const std::string path = dir.file("p3.P3F");
    EXPECT_EQ(TMemIniFile(path).ReadString("ProcSection", "P3ABS", ""), "12.500000;-3.250000");
    machine.Run.P3.x = machine.Run.P3.y = 0;
    chooser.choose(path);
    EXPECT_EQ(form_->Registry->Family<MachineConditionFiles>().Mach_LoadP3File(), 1);
    EXPECT_EQ(machine.Run.P3.x, 12.5);
    EXPECT_EQ(machine.Run.P3.y, -3.25);
    EXPECT_TRUE(machine.Run.P3Read);
    std::ofstream(dir.file("bad.P3F")) << "[ProcSection]\nP3ABS=12.5\n";
    chooser.choose(dir.file("bad.P3F"));
    EXPECT_EQ(form_->Registry->Family<MachineConditionFiles>().Mach_LoadP3File(), 0);
    EXPECT_EQ(machine.Run.P3.x, 12.5);
    chooser.cancel();
    EXPECT_EQ(form_->Registry->Family<MachineConditionFiles>().Mach_LoadP3File(), 0);
}

TEST_F(ToolTableCommands, TheToolTablesComeFromTheLinesProcessFileAndGoBackWhenTheModeIsLeft) {
    const std::string line = shell_.data_file("qy");
    std::filesystem::create_directories(line);
    std::ofstream(line + "/PROC.SYS")
        << "[ProcSection]\nType=2\n[RinkTool]\nRINKNO001=80,1,2,3,0,0,0,kept\n";
    form_->Loop->CurrentActionName = "ModeCAMQY";
    form_->ModeCAMExecute(nullptr);
    EXPECT_EQ(form_->Machine.Folder, line);
    EXPECT_EQ(form_->Machine.Tools.RinkTool[1].Comment, "kept");
    form_->Machine.Tools.GaiTool[3].Comment = "new";
    form_->Machine.Tools.ChangedMarks = mware::kGaiToolChanged;
    form_->ModeCADExecute("Simplan");
    const std::string text = testing_support::file_contents(line + "/PROC.SYS");
    EXPECT_NE(text.find("Type=2"), std::string::npos);
    EXPECT_NE(text.find("RINKNO001=80,1,2,3,0,0,0,kept"), std::string::npos);
    EXPECT_NE(text.find("GAINO003=0,0,0,0,0,0,0,new"), std::string::npos);
    EXPECT_EQ(form_->Machine.Tools.ChangedMarks, 0u);
}

TEST_F(ToolTableCommands, TheSoftLimitsNeedTheMachineSettingsAndAreSavedAfterOk) {
    auto* action = dynamic_cast<TAction*>(form_->FindComponent("CamDefineSoftLimit"));
    ASSERT_TRUE(action);
    EXPECT_EQ(action->Tag(), 0);
    int shown = 0;
    bool checked_while_shown = false;
    const auto user = [&](bool ok) {
        return ScopedUser::For<TSoftLimitDlg1>([&, ok](TSoftLimitDlg1& dialog) {
            ++shown;
            checked_while_shown = action->Checked;
            dialog.CheckBox1->setChecked(false);
            dialog.SLimit1X->setText("123.5");
            (ok ? dialog.OKBtn : dialog.CancelBtn)->click();
        });
    };
    {
        ScopedUser scripted(user(true));
        form_->RunAction(action); // no machine settings read yet
    }
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_EQ(MessageTexts()[0], form_->UserServices->MessageOf(29000));
    EXPECT_FALSE(action->Checked);

    // Choosing the machine's mode reads its line's settings, whose soft limits are on.
    form_->RunAction(dynamic_cast<TAction*>(form_->FindComponent("ModeCAMQY")));
    const std::string proc_file = platform::join_path(MachineLineFolder("ModeCAMQY"), "PROC.SYS");
    const std::string as_read = testing_support::file_contents(proc_file);
    ASSERT_TRUE(form_->Machine.Run.SoftLimits.SLimitFlag);
    {
        ScopedUser scripted(user(false));
        form_->RunAction(action);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(checked_while_shown);
    EXPECT_TRUE(form_->Machine.Run.SoftLimits.SLimitFlag);
    EXPECT_EQ(testing_support::file_contents(proc_file), as_read) << "Cancel saves nothing";
    {
        ScopedUser scripted(user(true));
        form_->RunAction(action);
    }
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(action->Checked);
    EXPECT_FALSE(form_->Machine.Run.SoftLimits.SLimitFlag);
    const TMemIniFile proc(proc_file);
    EXPECT_EQ(proc.ReadString("ProcSection", "SLimitFlag", ""), "0");
    const double x = 123.5 * mware::display_unit_factor(form_->DisplayUnitIndex());
    EXPECT_EQ(proc.ReadString("ProcSection", "SLimit1", ""), mware::exact_number_text(x) + ";0");
    // While it runs (checked) it does not start again.
    action->Checked = true;
    {
        ScopedUser scripted(user(true));
        form_->RunAction(action);
    }
    EXPECT_EQ(shown, 2);
    action->Checked = false;
}

TEST_F(ToolTableCommands, TheDistanceManagementEditsThePostTable) {
    auto* action = dynamic_cast<TAction*>(form_->FindComponent("CutLenControl"));
    ASSERT_TRUE(action);
    EXPECT_EQ(action->Tag(), 1);
    form_->Machine.Tools.Limits.AtcUpper = 6;
    form_->Machine.PostInfo[1].Name = "T2";
    int rows = 0;
    bool checked = false;
    const auto run = [&](bool ok) {
        ScopedUser user(ScopedUser::For<TIDD_TRIP_CND>([&, ok](TIDD_TRIP_CND& dialog) {
            rows = dialog.StringGrid1->rowCount();
            checked = action->Checked;
            dialog.SetCellText(1, TIDD_TRIP_CND::kName, "T2 new");
            (ok ? dialog.Button1 : dialog.Button2)->click();
        }));
        form_->RunAction(action);
    };
    run(false);
    EXPECT_EQ(rows, 6); // the machine line's posts
    EXPECT_TRUE(checked);
    EXPECT_FALSE(action->Checked);
    EXPECT_EQ(form_->Machine.PostInfo[1].Name, "T2");
    run(true);
    EXPECT_EQ(form_->Machine.PostInfo[1].Name, "T2 new");
}

TEST_F(ToolTableCommands, PostInformationFilesLoadAndSave) {
    testing_support::TempDir dir;
    testing_support::ScriptedFileChooser chooser;
    mware::TMachineSettings& machine = form_->Machine;
    machine.Folder = dir.path();
    machine.PostInfo[0] = {1, "T1", 1000, 12.5, 2};
    auto* read = dynamic_cast<TAction*>(form_->FindComponent("CutLenRead"));
    auto* write = dynamic_cast<TAction*>(form_->FindComponent("CutLenWrite"));
    ASSERT_TRUE(read && write);

    // Before any load the save offers the settings' post file.
    const std::string settings_file = dir.file("PostSTD.CDM");
    const std::string other = dir.file("sub/other");
    std::filesystem::create_directories(dir.file("sub"));
    chooser.choose(other);
    form_->RunAction(write);
    EXPECT_FALSE(write->Checked);
    ASSERT_EQ(chooser.requests().size(), 1u);
    EXPECT_EQ(chooser.requests()[0].kind, TFileRequest::Save);
    EXPECT_EQ(chooser.requests()[0].initial_dir, dir.path());
    EXPECT_EQ(chooser.requests()[0].file_name, settings_file);
    EXPECT_NE(testing_support::file_contents(other + ".CDM").find("POSTNO01=1,T1,1000,12.5,2"),
              std::string::npos);
    chooser.cancel();
    form_->RunAction(write);
    EXPECT_EQ(chooser.requests().back().file_name, settings_file); // still nothing loaded

    // The load offers the settings' post file and reads the chosen one.
    machine.PostInfo = mware::EmptyPostInfoTable();
    chooser.choose(other + ".CDM");
    EXPECT_EQ(form_->Registry->Family<MachineConditionFiles>().Mach_LoadCutLenFile(), 1);
    EXPECT_EQ(chooser.requests().back().file_name, settings_file);
    EXPECT_EQ(chooser.requests().back().initial_dir, dir.path());
    EXPECT_EQ(machine.PostInfo[0].Name, "T1");
    EXPECT_EQ(machine.PostInfo[0].CutDistance, 12.5);
    EXPECT_EQ(machine.CutLenFolder, dir.file("sub")); // a folder shorter than before
    EXPECT_EQ(machine.CutLenName, "/other.CDM");

    // After a load the save offers the loaded file.
    chooser.cancel();
    EXPECT_EQ(form_->Registry->Family<MachineConditionFiles>().Mach_SaveCutLenFile(), 0);
    EXPECT_EQ(chooser.requests().back().file_name, other + ".CDM");
    EXPECT_EQ(chooser.requests().back().initial_dir, dir.file("sub"));

    // A missing and a damaged file change nothing and say why; a cancel says nothing.
    const std::size_t said = MessageTexts().size();
    chooser.choose(dir.file("gone.CDM"));
    EXPECT_EQ(form_->Registry->Family<MachineConditionFiles>().Mach_LoadCutLenFile(), 0);
    EXPECT_NE(MessageTexts().back().find(dir.file("gone.CDM")), std::string::npos);
    std::ofstream(dir.file("bad.CDM")) << "[PostInfo]\nPOSTNO01=1,x,far,0,0\n";
    chooser.choose(dir.file("bad.CDM"));
    EXPECT_EQ(form_->Registry->Family<MachineConditionFiles>().Mach_LoadCutLenFile(), 0);
    EXPECT_NE(MessageTexts().back().find("[PostInfo] POSTNO01"), std::string::npos);
    chooser.cancel();
    EXPECT_EQ(form_->Registry->Family<MachineConditionFiles>().Mach_LoadCutLenFile(), 0);
    EXPECT_EQ(MessageTexts().size(), said + 2);
    EXPECT_EQ(machine.PostInfo[0].Name, "T1");
    EXPECT_EQ(machine.CutLenName, "/other.CDM");
}

TEST_F(ToolTableCommands, TheCommandsStandInTheMachineConditionsMenu) {
    form_->Loop->CurrentActionName = "ModeCAMQY";
    form_->ModeCAMExecute(nullptr);
    const std::vector<std::string> actions = MenuActionNames(form_->MenuDefineMachine);
    const std::vector<std::string> expected = {
        "CAMDefineContour", "CAMDefineRubout",   "CAMDefineDrill",
        "CAMDefineOutline", "CAMDefineLoadCond", "CAMDefineSaveCond",
        "CAMP3Read",        "CAMP3Write",        "CamDefineSoftLimit"};
    for (const std::string& name : expected)
        EXPECT_NE(std::find(actions.begin(), actions.end(), name), actions.end()) << name;
    EXPECT_EQ(MenuActionNames(form_->MenuCutLen),
              (std::vector<std::string>{"CutLenControl", "CutLenRead", "CutLenWrite"}));
}

} // namespace
