// Start-up, mode switches and the end of the main window, offscreen.
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <filesystem>

#include "app/mode_table.h"
#include "platform/ini_file.h"
#include "shell_fixture.h"
#include "support/file_contents.h"

namespace {

using testing_support::file_contents;
using testing_support::write_file;

TToolBar* tool_bar(TForm1& form, const std::string& name) {
    return dynamic_cast<TToolBar*>(form.FindComponent(name));
}

TEST(MainWindow, StartsInSimplanWithItsToolBarAndEndsWritingTheSettings) {
    ShellFixture shell;
    auto form = shell.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    EXPECT_TRUE(shell.services.messages().empty());
    EXPECT_EQ(form->Mode->CurrentModeName, "Simplan");
    EXPECT_EQ(form->Mode->MachineMode, 0);
    EXPECT_EQ(form->Caption(), "Lumora(Simplan) - Untitled");
    // English captions from the caption file.
    EXPECT_EQ(form->MenuFile->Caption(), "&File");
    EXPECT_EQ(form->FileExit->Caption, "E&xit");
    // The CAD mode hides the machine menus.
    EXPECT_FALSE(form->MenuDefineMachine->Visible());
    EXPECT_FALSE(form->MenuCutLen->Visible());
    EXPECT_TRUE(form->MenuFile->Visible());
    // Only the mode menu is drawn at the right end.
    EXPECT_TRUE(form->MenuAppChange->RightJustify());
    EXPECT_FALSE(form->MenuHelp->RightJustify());
    // The Help menu's entries show its two commands.
    for (const char* action : {"HelpHelp", "HelpAbout"}) {
        auto* entry = dynamic_cast<TMenuItem*>(form->FindComponent(std::string("Menu") + action));
        ASSERT_NE(entry, nullptr) << action;
        EXPECT_EQ(entry->Action(), form->Action(action)) << action;
        EXPECT_GE(form->MenuHelp->IndexOf(entry), 0) << action;
    }
    // The mode's tool bar, with the main window's actions on its buttons.
    TToolBar* bar = tool_bar(*form, "ModeBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Parent(), form->ControlBar1);
    ASSERT_EQ(bar->ButtonCount(), 4);
    EXPECT_EQ(bar->Buttons(0)->Action()->Name(), "ModeCAD");
    EXPECT_EQ(bar->Buttons(2)->Style(), tbsDivider);
    EXPECT_EQ(bar->Buttons(3)->Action(), form->FileExit);
    // Five board templates from the English system file.
    ASSERT_EQ(form->CadFolders.size(), 5u);
    EXPECT_EQ(form->CadFolders[1].name, "Process");
    ASSERT_EQ(form->CadFolders[1].layers.size(), 4u);
    EXPECT_EQ(form->CadFolders[1].layers[0].name, "Mill_Top");

    form->Settings.DecimalPlaces = 5;
    form->EndProcess();
    const TMemIniFile ini(shell.data_file("qxpath.ini"));
    EXPECT_EQ(ini.ReadString("SystemDefine", "DECIMAL_PLACE", ""), "5");
    EXPECT_EQ(ini.ReadString("SystemDefine", "PREVIOUS_APPLICATION", ""), "Simplan");
    EXPECT_EQ(ini.ReadString("qxpath", "WIDTH", ""), std::to_string(form->Width()));
    // The closing also stored the tool bar's place in the mode file.
    const TMemIniFile mode(shell.data_file("spln_com.ini"));
    EXPECT_EQ(mode.ReadString("ToolBars", "ModeBar", ""), "0,0,0,1,1");
}

TEST(MainWindow, ModeSwitchRebuildsActionsToolBarsAndMenus) {
    ShellFixture shell;
    auto form = shell.NewWindow();
    int leaves = 0;
    form->Mode->OnLeaveMachineMode = [&leaves](TObject*) { ++leaves; };
    ASSERT_TRUE(form->FirstShow());
    TToolBar* cad_bar = tool_bar(*form, "ModeBar");
    ASSERT_NE(cad_bar, nullptr);
    const int panel_width = form->Panel4->Width();

    form->RunAction(dynamic_cast<TAction*>(form->FindComponent("ModeCAM40RS")));
    EXPECT_EQ(form->Mode->CurrentModeName, "ModeCAM40RS");
    EXPECT_EQ(form->Mode->MachineMode, 1);
    EXPECT_EQ(form->Caption(), "Lumora(CAM 40RS) - Untitled");
    EXPECT_TRUE(form->MenuDefineMachine->Visible());
    EXPECT_EQ(form->Panel4->Width(), 0);
    TToolBar* cam_bar = tool_bar(*form, "ModeBar");
    ASSERT_NE(cam_bar, nullptr);
    EXPECT_EQ(cam_bar->ButtonCount(), 15);
    EXPECT_EQ(form->Mode->ToolBarLists.size(), 1u);
    EXPECT_EQ(leaves, 0);

    // The user moves the bar; leaving the CAM mode runs its leave step once and keeps the
    // place in the mode's file.
    cam_bar->SetTop(27);
    ASSERT_EQ(form->SetupMode("Simplan"), 1);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(form->Panel4->Width(), panel_width);
    EXPECT_EQ(
        TMemIniFile(shell.data_file("xcam_40rs_com.ini")).ReadString("ToolBars", "ModeBar", ""),
        "27,0,0,1,1");
    EXPECT_EQ(tool_bar(*form, "ModeBar")->ButtonCount(), 4);

    // Coming back puts the bar where the user left it.
    ASSERT_EQ(form->SetupMode("ModeCAM40RS"), 1);
    EXPECT_EQ(tool_bar(*form, "ModeBar")->Top(), 27);
    form->EndProcess();
    EXPECT_EQ(leaves, 2) << "the end leaves the CAM mode too";
}

TEST(MainWindow, MissingModeFileKeepsTheModeAndSaysSo) {
    ShellFixture shell;
    auto form = shell.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    std::filesystem::remove(shell.data_file("xcam_vx_com.ini"));
    EXPECT_EQ(form->SetupMode("ModeCAMVX"), 0);
    EXPECT_EQ(form->SetupMode("NoSuchMode"), 0);
    EXPECT_EQ(form->Mode->CurrentModeName, "Simplan");
    ASSERT_EQ(shell.services.messages().size(), 2u);
    EXPECT_NE(shell.services.messages()[0].text.find("mode file"), std::string::npos);
    EXPECT_NE(tool_bar(*form, "ModeBar"), nullptr);
}

TEST(MainWindow, MenuItemsOfTheModeFile) {
    ShellFixture shell;
    // A six-field value hides; a level-0 value that shows counts for the right end.
    write_file(shell.data_file("cconv_com.ini"),
               "[APPLICATION_INFO]\nNAME=Conv\n[MenuItems]\nMenuEdit=1,1,1,0,1,0\n"
               "MenuView=1,1,1,1,1,0\nMenuFileExit=1,,1,0\n");
    auto form = shell.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    ASSERT_EQ(form->SetupMode("Converter"), 1);
    EXPECT_FALSE(form->MenuEdit->Visible());
    EXPECT_TRUE(form->MenuView->Visible());
    // "1,,1,0" has three pieces only and changes nothing.
    EXPECT_TRUE(form->MenuFileExit->Visible());
    // No AuxialCommands section: no definition user interface at all.
    EXPECT_TRUE(form->Mode->ToolBarLists.empty());
    EXPECT_EQ(tool_bar(*form, "ModeBar"), nullptr);
    // MenuView counts, then the mode menu: position 1 among the shown menus, which is where
    // MenuView stands once MenuEdit is hidden; the created count starts it at -1.
    EXPECT_EQ(form->Mode->RightJustifyPosition, 1);
}

TEST(MainWindow, StartsInTheLastModeWhenItIsOffered) {
    ShellFixture shell;
    write_file(shell.data_file("qxpath.ini"), "[SystemDefine]\nPREVIOUS_APPLICATION=ModeCAMQY\n");
    auto form = shell.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    EXPECT_EQ(form->Mode->CurrentModeName, "ModeCAMQY");
}

TEST(MainWindow, JapaneseUserGetsTheJapaneseFiles) {
    ShellFixture shell("ja_JP.UTF-8");
    auto form = shell.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    EXPECT_TRUE(form->JapaneseUi);
    EXPECT_EQ(form->MenuFile->Caption(), "ファイル(&F)");
    EXPECT_EQ(form->Caption(), "Lumora(Simplan) - 無題");
    EXPECT_EQ(form->CadFolders[0].name, "アートワーク");
}

TEST(MainWindow, GermanUserFallsBackToEnglishCaptions) {
    ShellFixture shell("de_DE.UTF-8");
    auto form = shell.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    EXPECT_EQ(form->CaptionFileName, shell.install() + "/qxpath_en.ini");
    EXPECT_EQ(form->SystemFileName, shell.install() + "/GER/Lumora.sys");
    EXPECT_EQ(form->CadFolders[0].name, "Vorlage");
}

TEST(MainWindow, MissingLanguageFilesEndTheStartWithoutTouchingTheSettings) {
    struct Case {
        const char* language;
        const char* removed;
        const char* message; // part of the message shown, or empty for none
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", "qxpath_jp.ini", "Cannot load an ini file for caption strings."},
        {"C", "ENG/Lumora.sys", ""},
        {"C", "mw_messages_e.def", "Cannot load message definition file"},
    };
    for (const Case& c : cases) {
        ShellFixture shell(c.language);
        std::filesystem::remove(shell.install() + "/" + c.removed);
        write_file(shell.data_file("qxpath.ini"), "[SystemDefine]\nDECIMAL_PLACE=7\n");
        auto form = shell.NewWindow();
        EXPECT_FALSE(form->FirstShow()) << c.removed;
        EXPECT_TRUE(form->Ending && form->AbnormalEnd) << c.removed;
        if (*c.message) {
            ASSERT_FALSE(shell.services.messages().empty()) << c.removed;
            EXPECT_NE(shell.services.messages()[0].text.find(c.message), std::string::npos)
                << shell.services.messages()[0].text;
        }
        EXPECT_EQ(file_contents(shell.data_file("qxpath.ini")),
                  "[SystemDefine]\nDECIMAL_PLACE=7\n");
        EXPECT_NE(file_contents(shell.data_file("qxpath_process.log"))
                      .find("Abnormal exiting...ini files won't update."),
                  std::string::npos);
    }
}

TEST(MainWindow, UnparsableCaptionFileGoesOnButKeepsTheSettings) {
    ShellFixture shell;
    write_file(shell.install() + "/qxpath_en.ini", "[Form1\nCaption=x\n");
    write_file(shell.data_file("qxpath.ini"), "[SystemDefine]\nDECIMAL_PLACE=7\n");
    auto form = shell.NewWindow();
    EXPECT_TRUE(form->FirstShow());
    EXPECT_TRUE(form->AbnormalEnd);
    ASSERT_EQ(shell.services.messages().size(), 1u);
    EXPECT_NE(shell.services.messages()[0].text.find("caption file"), std::string::npos);
    form->EndProcess();
    EXPECT_EQ(file_contents(shell.data_file("qxpath.ini")), "[SystemDefine]\nDECIMAL_PLACE=7\n");
}

TEST(MainWindow, EmptyInstallFolderEndsTheStart) {
    ShellFixture shell;
    testing_support::ScopedEnv no_install("QXPATH_INSTALL_DIR", std::string());
    auto form = shell.NewWindow();
    form->InstallFolder.clear();
    EXPECT_FALSE(form->FirstShow());
    ASSERT_FALSE(shell.services.messages().empty());
    EXPECT_EQ(shell.services.messages()[0].text,
              "Cannot load message definition files.\nAbort Application.");
}

TEST(MainWindow, ShownWindowHasItsMenuBar) {
    ShellFixture shell;
    auto form = shell.NewWindow();
    form->Show();
    ASSERT_TRUE(form->FirstShow());
    EXPECT_GT(form->ClientTop(), 0);
    // The aligned controls fill the client area under the menu bar.
    EXPECT_EQ(form->ControlBar1->Top(), 0);
    EXPECT_EQ(form->StatusBar1->Top() + form->StatusBar1->Height(), form->ClientHeight());
    EXPECT_EQ(form->Panel3->Left(), form->Panel4->Width() + form->Splitter1->Width());
    form->EndProcess();
}

} // namespace

namespace {

TEST(MainWindow, AMaximizedWindowComesBackMaximizedWithItsNormalBounds) {
    ShellFixture shell;
    write_file(shell.data_file("qxpath.ini"),
               "[qxpath]\nWINDOWSTATE=MAXIMIZE\nTOP=20\nLEFT=30\nWIDTH=500\nHEIGHT=400\n");
    auto form = shell.NewWindow();
    form->Show();
    ASSERT_TRUE(form->FirstShow());
    EXPECT_TRUE(form->Handle()->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(DialogLeftPosition, 40);
    EXPECT_EQ(DialogTopPosition, 70);
    form->EndProcess();
    const TMemIniFile ini(shell.data_file("qxpath.ini"));
    EXPECT_EQ(ini.ReadString("qxpath", "WINDOWSTATE", ""), "MAXIMIZE");
    EXPECT_EQ(ini.ReadString("qxpath", "WIDTH", ""), "500");
    EXPECT_EQ(ini.ReadString("qxpath", "LEFT", ""), "30");
}

} // namespace

namespace {

TEST(MainWindow, SavedToolBarPlacesAndTheDebugBar) {
    for (const bool debug : {false, true}) {
        ShellFixture shell;
        write_file(shell.install() + "/ENG/debug.atb",
                   "[DebugBar]0,0,0\r\nFileExit,0\r\n[ModeBar]0,0,0\r\nModeCAD,0\r\n");
        write_file(shell.data_file("spln_com.ini"),
                   "[APPLICATION_INFO]\nNAME=Simplan\n[AuxialCommands]\nItems=1\n"
                   "COMMANDS_1_SECTION=S\n[S]\nATBFILE=debug.atb\n"
                   "[ToolBars]\nDebugBar=0,0,0,0,0\nModeBar=10,,0,1,1\n");
        write_file(shell.data_file("qxpath.ini"),
                   std::string("[SystemDefine]\nUSE_DEBUGTOOLBAR=") + (debug ? "1" : "0") + "\n");
        auto form = shell.NewWindow();
        ASSERT_TRUE(form->FirstShow());
        TToolBar* debug_bar = tool_bar(*form, "DebugBar");
        ASSERT_NE(debug_bar, nullptr);
        EXPECT_EQ(debug_bar->Visible(), debug);
        EXPECT_EQ(debug_bar->Enabled(), debug);
        // "10,,0,1,1" has four pieces: top 10, left 0, shown; the shown debug bar at 0,0 would
        // cover it, and it goes below that.
        TToolBar* mode_bar = tool_bar(*form, "ModeBar");
        EXPECT_EQ(mode_bar->Top(), debug ? 26 : 10);
        EXPECT_EQ(mode_bar->Left(), 0);
        EXPECT_TRUE(mode_bar->Visible());
    }
}

} // namespace

namespace {

TEST(MainWindow, TheDatabaseStartsFromTheTemplatesAndTheViewSettingsGoThroughIt) {
    ShellFixture shell;
    write_file(shell.data_file("qxpath.ini"),
               "[SystemDefine]\nSYSTEM_GROUPING=7\nGRID_MAJORX=1.27\nMAX_CANDIDATE_NUM=12\n"
               "ALPHABLEND_DENSITY=64\nGRID_VIEW=0\n");
    auto form = shell.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    EXPECT_EQ(form->CadBasis.templates.size(), 5u);
    EXPECT_EQ(form->CadBasis.system_color_index.selection, 7);
    EXPECT_DOUBLE_EQ(form->CadBasis.grid.pitch_x, 1.27);
    EXPECT_EQ(form->CadBasis.candidate_limit, 12);
    EXPECT_EQ(form->CadBasis.fill_alpha, 64);
    EXPECT_FALSE(form->CadBasis.grid_shown);
    // What the user changes in the view is what the end writes back.
    form->CadBasis.grid.pitch_x = 5.0;
    form->CadBasis.system_color_index.background = 3;
    form->EndProcess();
    const TMemIniFile ini(shell.data_file("qxpath.ini"));
    EXPECT_EQ(ini.ReadString("SystemDefine", "GRID_MAJORX", ""), "5");
    EXPECT_EQ(ini.ReadString("SystemDefine", "SYSTEM_BACKGROUND", ""), "3");
    EXPECT_EQ(ini.ReadString("SystemDefine", "ALPHABLEND_DENSITY", ""), "64");
}

// The first document's drill, contour and routing boards carry the tools of the shipped
// conditions from the start, as the condition dialogs would set them, so that a conversion
// In a window 800 pixels wide every tool bar of the CAD and a CAM mode, in either language,
// ends inside the control bar, so that each button can be reached.
TEST(MainWindow, EveryToolBarFitsAnEightHundredPixelWindow) {
    for (const char* language : {"en_US.UTF-8", "ja_JP.UTF-8"}) {
        ShellFixture shell(language);
        write_file(shell.data_file("qxpath.ini"), "[qxpath]\nWIDTH=800\nHEIGHT=600\n");
        auto form = shell.NewWindow();
        ASSERT_TRUE(form->FirstShow());
        form->SetBounds(0, 0, 800, 600);
        for (const char* mode : {"Simplan", "ModeCAM40RS"}) {
            ASSERT_EQ(form->SetupMode(mode), 1) << mode;
            TControlBar& holder = *form->ControlBar1;
            ASSERT_LE(holder.Width(), 800) << mode;
            int shown = 0;
            for (int i = 0; i < holder.ControlCount(); ++i) {
                auto* bar = dynamic_cast<TToolBar*>(holder.Controls(i));
                if (!bar || !bar->Visible() || !bar->ShowsButtons())
                    continue;
                ++shown;
                EXPECT_LE(bar->Left() + bar->Width(), holder.Width())
                    << language << " " << mode << " " << bar->Name();
                EXPECT_GE(bar->Left(), 0) << language << " " << mode << " " << bar->Name();
            }
            EXPECT_GT(shown, 0) << language << " " << mode;
        }
    }
}

// run before any condition dialog (the automatic drill first of all) finds its tools.
TEST(MainWindow, TheFirstDocumentsToolBoardsCarryTheConditionsTools) {
    ShellFixture shell;
    auto form = shell.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    const mware::TMWConditions& conditions = form->Conditions;
    const std::pair<mware::TCadBoardType, const std::vector<cutils::TAperture>*> boards[] = {
        {mware::tbDrill, &conditions.HoleApertures},
        {mware::tbProcsCont, &conditions.OutlineApertures},
        {3, &conditions.OutwardFormApertures},
    };
    for (const auto& [kind, tools] : boards) {
        ASSERT_FALSE(tools->empty()) << "board kind " << kind;
        const auto board = std::find_if(
            form->CadBasis.Props().boards.begin(), form->CadBasis.Props().boards.end(),
            [kind = kind](const mware::Prop_Board& b) { return b.board_type == kind; });
        ASSERT_NE(board, form->CadBasis.Props().boards.end()) << "board kind " << kind;
        ASSERT_EQ(board->apertures.size(), tools->size()) << "board kind " << kind;
        for (std::size_t i = 0; i < tools->size(); ++i)
            EXPECT_DOUBLE_EQ(board->apertures[i].size1, (*tools)[i].size1)
                << "board kind " << kind << ", tool " << i;
    }
}

} // namespace
