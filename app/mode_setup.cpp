#include "app/mode_setup.h"

#include "Utils/public_messages.h"
#include "Utils/stringutils.h"
#include "app/mode_table.h"
#include "app/program_policy.h"
#include "app/program_settings.h"
#include "mware/mware_basis.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/control.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/tool_bar.h"
#include "usrcl/io/utils_geom.h"

namespace {

using Triple = cutils::TutilsTriple<std::string, std::string, std::string>;

// The fixed menu items of the window, each with its level (0 heading, 1 item, 2 sub-item).
const std::pair<const char*, int> kMenuInventory[] = {
    {"MenuFile", 0},
    {"MenuFileNew", 1},
    {"MenuFileLoad", 1},
    {"MenuFileImport", 1},
    {"MenuFileImportLoadGerber1", 2},
    {"MenuFileImportLoadDXF1", 2},
    {"MenuFileImportLoadDrill1", 2},
    {"MenuFileImportLoadCont", 2},
    {"MenuFileRecentFileFolder", 2},
    {"MenuFileSep1", 1},
    {"MenuFileSave", 1},
    {"MenuFileSaveAs", 1},
    {"MenuFileExport", 1},
    {"MenuSaveExportSaveGerber1", 2},
    {"MenuSaveExportSaveDXF1", 2},
    {"MenuSaveExportSaveDrill1", 2},
    {"MenuFileSep2", 1},
    {"MenuFileLayout", 1},
    {"MenuFilePlaceSym", 1},
    {"MenuFileRegistSym", 1},
    {"MenuFileSep3", 1},
    {"MenuFilePrint", 1},
    {"MenuFileSep4", 1},
    {"MenuFileExit", 1},
    {"MenuEdit", 0},
    {"MenuEditUndo1", 1},
    {"MenuEditRedo1", 1},
    {"MenuEditSep1", 1},
    {"MenuEditDelete", 1},
    {"MenuEditMove", 1},
    {"MenuEditSep2", 1},
    {"MenuEditAllSelect", 1},
    {"MenuView", 0},
    {"MenuViewRedraw", 1},
    {"MenuViewZWhole", 1},
    {"MenuViewSep1", 1},
    {"MenuViewZoomRect", 1},
    {"MenuViewZoomIn", 1},
    {"MenuViewZoomOut", 1},
    {"MenuViewSep2", 1},
    {"MenuViewToggle", 1},
    {"MenuViewSep3", 1},
    {"MenuViewGrid1", 1},
    {"MenuInfo", 0},
    {"MenuInfoDist2P", 1},
    {"MenuInfoDist2O", 1},
    {"MenuInfoViewElement", 1},
    {"MenuInfoViewTool", 1},
    {"MenuDefine", 0},
    {"MenuDefineLayerColor", 1},
    {"MenuDefineLayers", 1},
    {"MenuDefineGrid", 1},
    {"MenuDefineHatching", 1},
    {"MenuDefineSep1", 1},
    {"MenuDefineDatum", 1},
    {"MenuDefineDatumCAM", 1},
    {"MenuDefineOptimize", 1},
    {"MenuDefineSep2", 1},
    {"MenuDefineSystem", 1},
    {"MenuDefineTextProps", 1},
    {"MenuDefineFontList", 1},
    {"MenuDefineSep3", 1},
    {"MenuDefineCustmizeMenu", 1},
    {"MenuToolCondition", 0},
    {"MenuToolConditionArtwork", 1},
    {"MenuToolConditionContour", 1},
    {"MenuToolConditionDrill", 1},
    {"MenuToolConditionRand", 1},
    {"MenuToolConditionOutline", 1},
    {"MenuToolConditionSep1", 1},
    {"MenuToolConditionLoad", 1},
    {"MenuToolConditionSave", 1},
    {"MenuToolConditionLoadAp", 1},
    {"MenuDefineLoadParam", 0},
    {"MenuDefineLoadParamPhoto", 1},
    {"MenuDefineLoadParamDrill", 1},
    {"MenuDefineLoadParamDXF", 1},
    {"MenuDefineMachine", 0},
    {"MenuDefineMachineProcess", 1},
    {"MenuDefineMachineContour", 1},
    {"MenuDefineMachineDrill", 1},
    {"MenuDefineMachineOutline", 1},
    {"MenuDefineMachineSep0", 1},
    {"MenuDefineSoftLimit", 1},
    {"MenuDefineMachineSep1", 1},
    {"MenuDefineMachineLoadCondition", 1},
    {"MenuDefineMachineSaveCondition", 1},
    {"MenuDefineMachineP3Load", 1},
    {"MenuDefineMachineP3Save", 1},
    {"MenuCutLen", 0},
    {"MenuCutLenControl", 1},
    {"MenuCutLenSep1", 1},
    {"MenuCutLenRead", 1},
    {"MenuCutLenWrite", 1},
    {"MenuHelp", 0},
    {"MenuHelpHelp", 1},
    {"MenuHelpAbout", 1},
    {"MenuHelpSep1", 1},
};

std::vector<std::string> split_commas(const std::string& value) {
    std::vector<std::string> pieces;
    cutils::SplitText(value, ",", pieces);
    return pieces;
}

} // namespace

ModeSetup::ModeSetup(std::unique_ptr<ModeSetupWindow> window) : window_(std::move(window)) {
    // The program's own name: Lumora's shell also runs the calibration program.
    ProductName = window_->IsRectiform() ? "Rectiform" : ProgramPolicy().Program;
    // The dividing of boards has no command in every build; its tool-bar entries are dropped
    // unless the study switch asks for them.
    try {
        const TMemIniFile ini(SettingsFilePath(window_->DataFolder(), window_->IsRectiform()));
        if (ini.ReadString("Study", "AUTODEVIDE_BOARD_COMM", "") != "1")
            SuppressedCommandNames.push_back("AutoDivideBoard");
    } catch (const Exception&) {
        SuppressedCommandNames.push_back("AutoDivideBoard");
    }
}

ModeSetup::~ModeSetup() = default;

void ModeSetup::BuildMenuInventory() {
    MenuInventory.clear();
    for (const auto& [name, level] : kMenuInventory) {
        mware::TToolBarInfos info;
        info.name = name;
        info.level = level;
        MenuInventory.push_back(info);
    }
}

void ModeSetup::LeaveMode(const std::string& mode_name) {
    const ModeInfo* mode = FindMode(mode_name);
    if (!mode || !mode->cam)
        return;
    window_->SaveMachineSettings();
    if (OnLeaveMachineMode)
        OnLeaveMachineMode(&window_->Window());
    window_->ShowMachineModeMarks(false);
}

void ModeSetup::SaveToolBarLayout(const std::string& mode_name) {
    const std::string path = ModeFilePath(mode_name);
    if (path.empty())
        return;
    std::vector<Triple> triples;
    for (const TToolBarList& record : ToolBarLists) {
        const TToolBar* bar = record.Created;
        if (!bar)
            continue;
        triples.push_back({"ToolBars", bar->Name(),
                           std::to_string(bar->Top()) + "," + std::to_string(bar->Left()) + ",0," +
                               (bar->Visible() ? "1" : "0") + "," + (bar->Enabled() ? "1" : "0")});
    }
    try {
        cutils::WriteIniTriples(path, triples);
    } catch (const Exception&) {
        // A mode file that cannot be written keeps its old arrangement.
    }
}

int ModeSetup::SetupMode(const std::string& mode_name) {
    if (mode_name == "APP_END") {
        LeaveMode(CurrentModeName);
        SaveToolBarLayout(CurrentModeName);
        return 1;
    }
    if (!CurrentModeName.empty()) {
        LeaveMode(CurrentModeName);
        SaveToolBarLayout(CurrentModeName);
    }

    const ModeInfo* mode = FindMode(mode_name);
    MachineMode = mode && !mode->cam ? 0 : 1;
    if (mode_name == "Rectiform")
        DxfRepair = true;
    window_->FitLayerTree(MachineMode == 1);

    const std::string path = ModeFilePath(mode_name);
    if (!platform::file_readable(path)) {
        if (mware::TPublicMessages* messages = window_->Messages())
            messages->ShowMessage(1037, platform::MB_OK);
        else
            platform::user_services().show_message("The mode file cannot be read: " + path,
                                                   ProductName, platform::MessageStyle::Error);
        return 0;
    }
    std::unique_ptr<TMemIniFile> ini;
    try {
        ini = std::make_unique<TMemIniFile>(path);
    } catch (const Exception&) {
        return 0;
    }
    CurrentModeName = mode_name;
    BuildMenuInventory();
    ModeDisplayName = ini->ReadString("APPLICATION_INFO", "NAME", "");
    // The program's own name: Lumora's shell also runs the calibration program.
    ProductName = window_->IsRectiform() ? "Rectiform" : ProgramPolicy().Program;
    UpdateCaption();
    // The view shows the background colour of the palette.
    const mware::mware_basis& database = window_->Database();
    const auto& palette = database.system_palette;
    const int background = database.system_color_index.background;
    if (background >= 0 && background < static_cast<int>(palette.size()))
        window_->ViewPanel().SetColor(palette[static_cast<std::size_t>(background)]);

    UnloadAuxialCommands();
    LoadAuxialSections(*ini);
    const int created = BuildAuxialCommandUI();
    ArrangeToolBars(*ini);
    ShowFixedMenuItems(*ini, created);
    if (mode_name == "Rectiform") {
        window_->ModeMenu().SetVisible(false);
    } else {
        ++RightJustifyPosition;
        RightJustifyMenu();
    }
    if (!window_->IsRectiform())
        window_->Settings().PreviousApplication = mode_name;
    if (mode && mode->cam)
        window_->ShowMachineModeMarks(true);
    window_->MainMenu().Changed();
    return 1;
}

void ModeSetup::LoadAuxialSections(const TMemIniFile& ini) {
    int items = 0;
    if (!TryStrToInt(ini.ReadString("AuxialCommands", "Items", ""), items))
        return;
    std::vector<std::string> sections;
    for (int i = 1; i <= items && i <= 1000; ++i) {
        const std::string section =
            ini.ReadString("AuxialCommands", "COMMANDS_" + std::to_string(i) + "_SECTION", "");
        if (!section.empty())
            sections.push_back(section);
    }
    AuxialCommandSections.clear();
    for (const std::string& section : sections)
        AuxialCommandSections.push_back({ini.ReadString(section, "ACLFILE", ""),
                                         ini.ReadString(section, "ATBFILE", ""),
                                         ini.ReadString(section, "AMIFILE", "")});
    for (const TAuxialCommands& record : AuxialCommandSections)
        LoadAuxialDefinitions(record.CommandFile, record.ToolBarFile, record.MenuFile);
}

void ModeSetup::ArrangeToolBars(const TMemIniFile& ini) {
    // Tool bars where the user left them.
    const bool debug_bar = window_->Settings().UseDebugToolbar != 0;
    for (TToolBarList& record : ToolBarLists) {
        TToolBar* bar = record.Created;
        if (!bar)
            continue;
        const auto pieces = split_commas(ini.ReadString("ToolBars", bar->Name(), ""));
        if (pieces.size() < 4)
            continue;
        bar->SetTop(StrToIntDef(pieces[0], 0));
        bar->SetLeft(StrToIntDef(pieces[1], 0));
        const bool shown = (debug_bar && bar->Name() == "DebugBar") || pieces[3] != "0";
        bar->SetVisible(shown);
        bar->SetEnabled(shown);
    }
    // The bars shown, with the widths of the captions of the user's language, cover no other.
    window_->ControlBar().LineUpBars();
    window_->ControlBar().AdjustSize();
}

void ModeSetup::ShowFixedMenuItems(const TMemIniFile& ini, int created) {
    // Fixed menu items as the mode shows them; the shown headings move the right-justified
    // position on.
    RightJustifyPosition = created - 1;
    for (const mware::TToolBarInfos& info : MenuInventory) {
        const auto pieces = split_commas(ini.ReadString("MenuItems", info.name, ""));
        if (pieces.size() < 4)
            continue;
        const int level = pieces.size() == 6 ? StrToIntDef(pieces[5], 0) : info.level;
        const bool shown = pieces[3] != "0";
        if (auto* item = dynamic_cast<TMenuItem*>(window_->Window().FindComponent(info.name))) {
            item->SetVisible(shown);
            item->SetEnabled(shown);
        }
        if (shown && level == 0)
            ++RightJustifyPosition;
    }
}

void ModeSetup::UpdateCaption() {
    std::string document;
    const std::string& path = window_->DocumentPath();
    if (!path.empty()) {
        const std::size_t slash = path.find_last_of('/');
        document = slash == std::string::npos ? path : path.substr(slash + 1);
    } else {
        document = window_->JapaneseUi() ? "無題" : "Untitled";
    }
    window_->Window().SetCaption(ProductName + "(" + ModeDisplayName + ") - " + document);
}

std::string ModeSetup::ModeFilePath(const std::string& mode_name) const {
    const ModeInfo* mode = FindMode(mode_name);
    if (!mode)
        return {};
    return platform::join_path(window_->DataFolder(), std::string(mode->stem) + ".ini");
}
