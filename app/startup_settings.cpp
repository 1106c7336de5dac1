#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "Utils/public_messages.h"
#include "app/commands/files/file_commands.h"
#include "app/commands/mode_commands.h"
#include "app/main_window.h"
#include "app/marquee.h"
#include "app/mode_table.h"
#include "app/status_panel.h"
#include "app/toolbar_boxes.h"
#include "app/view_hover.h"
#include "app/process_log.h"
#include "app/window_placement.h"
#include "mware/loop_correction.h"
#include "mware/program_ini.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/system_info.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"
#include "usrcl/geometric2/contour_diagnosis.h"

namespace {

// The message table writes its status texts into the main window's status bar.
class StatusBarOutput : public mware::TPublicMessages::StatusBar {
public:
    explicit StatusBarOutput(TStatusBar& bar) : bar_(bar) {}
    void SetPanelText(int panel, const std::string& text) override {
        if (TStatusPanel* p = panel < bar_.Panels().Count() ? bar_.Panels().Items(panel) : nullptr)
            p->Text = text;
        else
            bar_.SetSimpleText(text);
        bar_.Invalidate();
    }

private:
    TStatusBar& bar_;
};

std::vector<ScreenRect> monitor_work_areas(ScreenRect& primary) {
    std::vector<ScreenRect> areas;
    if (!QGuiApplication::instance())
        return areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->availableGeometry();
        areas.push_back({r.left(), r.top(), r.width(), r.height()});
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        primary = {r.left(), r.top(), r.width(), r.height()};
    }
    return areas;
}

} // namespace

LanguageFiles ChooseLanguageFiles(const std::string& install_folder, int primary_language) {
    const auto in_install = [&](const std::string& name) {
        return platform::join_path(install_folder, name);
    };
    LanguageFiles files;
    std::string caption = "qxpath_en.ini", cam = "qxpath_cam_en.ini", system = "ENG/Lumora.sys";
    if (primary_language == platform::LANG_JAPANESE) {
        files.japanese = true;
        files.caption_file = in_install("qxpath_jp.ini");
        files.cam_caption_file = in_install("qxpath_cam_jp.ini");
        files.system_file = in_install("JPN/Lumora.sys");
        return files; // no English stand-ins for Japanese
    }
    if (primary_language == platform::LANG_GERMAN) {
        caption = "qxpath_gr.ini", cam = "qxpath_cam_gr.ini", system = "GER/Lumora.sys";
    } else if (primary_language == platform::LANG_KOREAN) {
        caption = "qxpath_kr.ini", cam = "qxpath_cam_kr.ini", system = "KOR/Lumora.sys";
    }
    const auto or_english = [&](const std::string& name, const std::string& english) {
        return platform::file_readable(in_install(name)) ? in_install(name) : in_install(english);
    };
    files.caption_file = or_english(caption, "qxpath_en.ini");
    files.cam_caption_file = or_english(cam, "qxpath_cam_en.ini");
    files.system_file = or_english(system, "ENG/Lumora.sys");
    return files;
}

void TForm1::get_preserved_values() {
    const std::string settings_file = SettingsFilePath(DataFolder, IsRectiform);
    ReadProgramSettings(settings_file, JapaneseUi, IsRectiform, Settings);
    // The computations read their switches from the same file while they run.
    mware::SetProgramIniFile(settings_file);
    mware::set_rectiform_diagnosis_level(Settings.RectiformDebugLayerDiagnosis);
    usrcl::geometric::set_contour_diagnosis_level(Settings.ContourDebugLayerDiagnosis);

    if (InstallFolder.empty()) {
        platform::user_services().message_box(
            "Cannot load message definition files.\nAbort Application.", "", platform::MB_OK);
        AbortStartup();
        return;
    }

    // Window placement on the monitors there are now.
    ScreenRect primary{0, 0, 1920, 1080};
    const std::vector<ScreenRect> areas = monitor_work_areas(primary);
    const ScreenRect placed =
        PlaceWindow({Settings.Left, Settings.Top, Settings.Width, Settings.Height},
                    areas.empty() ? std::vector<ScreenRect>{primary} : areas, primary);
    SetBounds(placed.left != 0 ? placed.left : Left(), placed.top != 0 ? placed.top : Top(),
              placed.width != 0 ? placed.width : Width(),
              placed.height != 0 ? placed.height : Height());
    DialogLeftPosition = Left() + 10;
    DialogTopPosition = Top() + 50;
    if (Settings.Maximized && HandleAllocated())
        Handle()->showMaximized();

    // Both condition files of the data folder (defaults, with a message, for a missing or
    // damaged one), saved at the end through OnSaveConditionFiles.
    Registry->Family<FileCommands>().Conditions.Load();
    OnSaveConditionFiles = [this](TObject*) {
        Registry->Family<FileCommands>().Conditions.Save(ConditionsChanged);
    };

    const LanguageFiles files =
        ChooseLanguageFiles(InstallFolder, platform::GetUserPrimaryLangID());
    CaptionFileName = files.caption_file;
    CamCaptionFileName = files.cam_caption_file;
    SystemFileName = files.system_file;
    JapaneseUi = files.japanese;

    // The artwork board of the templates starts with the apertures of the conditions.
    if (!ReadLayerSections(SystemFileName, Conditions.ArtWorkApertures, CadBasis.system_palette)) {
        AbortStartup();
        return;
    }
    int result = 0;
    CadBasis.InitDatabase(CadBasis.EditableProps(), CadFolders, InstallFolder, result);
    if (result != 0) {
        AbortStartup();
        return;
    }
    database_started_ = true;
    RebuildLayerTree();

    Messages = std::make_unique<mware::TPublicMessages>();
    if (!Messages->LoadForLanguage(InstallFolder)) {
        AbortStartup();
        return;
    }
    MessageStatusOutput = std::make_unique<StatusBarOutput>(*StatusBar1);
    Messages->status_bar = MessageStatusOutput.get();
    mware::publish_messages(Messages.get());
    HandSettingsToDatabase();

    if (!platform::file_readable(CaptionFileName)) {
        platform::user_services().message_box(
            CaptionFileName + "Cannot load an ini file for caption strings.\nAbort Application.",
            "", platform::MB_OK);
        AbortStartup();
        return;
    }
    try {
        VariableLoader1->LoadFromFile(CaptionFileName);
    } catch (const std::exception&) {
        Messages->ShowMessage(1067, platform::MB_OK);
        AbnormalEnd = true;
    }
    // The tree's root caption comes from the caption file just loaded.
    RebuildLayerTree();
    // The other CAD systems' list formats: the caption file may rename each; the last entry
    // (a second name of the second system) has no built-in name.
    static const char* const kFormatNames[15] = {
        "OrCAD Layout", "OrCAD PCB Editor", "図研 PWS", "図研 BD", "Protel Advanced PCB",
        "PADS", "ACCEL(Tango)", "CircuitMaker2000(TraxMarker)", "EWB combo", "Eagle", "PCB_E",
        "Opuser", "WinPCB", "CADLUS", ""};
    ApertureFormatNames.clear();
    for (int i = 0; i < 15; ++i) {
        const std::string named =
            VariableList1->GetValue((i < 10 ? "format0" : "format") + std::to_string(i));
        ApertureFormatNames.push_back(named.empty() ? kFormatNames[i] : named);
    }
    Status->ApplyAnimationStyle();
    RecentFiles.SetEntries(Settings.RecentFiles);
    RebuildRecentFileMenu();
    MainMenu1->Changed();
}

void TForm1::HandSettingsToDatabase() {
    const auto& s = Settings;
    CadBasis.grid = {0.0, 0.0, s.GridMajorX, s.GridMajorY, s.GridMinorX, s.GridMinorY};
    CadBasis.grid_shown = s.GridView;
    CadBasis.system_color_index = {s.SystemColorIndices[0], s.SystemColorIndices[1],
                                   s.SystemColorIndices[2], s.SystemColorIndices[3],
                                   s.SystemColorIndices[4]};
    CadBasis.candidate_limit = s.MaxCandidateNum;
    CadBasis.fill_alpha = s.AlphaBlendDensity;
    CadBasis.show_mark_points = s.DisplaySpecialMarkPoints;
    CadBasis.text_fonts = s.FontNames;
    TakeViewSettings();
}

void TForm1::TakeSettingsFromDatabase() {
    auto& s = Settings;
    s.GridStartX = CadBasis.grid.origin_x;
    s.GridStartY = CadBasis.grid.origin_y;
    s.GridMajorX = CadBasis.grid.pitch_x;
    s.GridMajorY = CadBasis.grid.pitch_y;
    s.GridMinorX = CadBasis.grid.major_x;
    s.GridMinorY = CadBasis.grid.major_y;
    const auto& index = CadBasis.system_color_index;
    s.SystemColorIndices = {index.grid, index.selection, index.rubber_band, index.background,
                            index.marks};
    s.MaxCandidateNum = CadBasis.candidate_limit;
}

void TForm1::AbortStartup() {
    CadBasis.SuppressDrawing();
    Ending = true;
    AbnormalEnd = true;
    EndProcess();
    if (QGuiApplication::instance())
        Application->Terminate();
}

std::string TForm1::StartModeName() const {
    if (IsRectiform)
        return "Rectiform";
    const auto offered = [this](const std::string& name) {
        return FindMode(name) && platform::file_readable(ModeFilePath(name));
    };
    if (offered(Settings.PreviousApplication))
        return Settings.PreviousApplication;
    int count = 0;
    const ModeInfo* modes = Modes(count);
    if (offered("Simplan"))
        return "Simplan";
    for (int i = 0; i < count; ++i)
        if (std::string(modes[i].name) != "Rectiform" && offered(modes[i].name))
            return modes[i].name;
    return "Simplan";
}

void TForm1::put_preserved_values() {
    if (!SettingsFolderWritable(DataFolder))
        return;
    SetupMode("APP_END");
    if (HandleAllocated()) {
        QWidget* window = Handle();
        Settings.Maximized = window->isMaximized();
        const QRect normal = Settings.Maximized ? window->normalGeometry() : window->geometry();
        Settings.Left = normal.left();
        Settings.Top = normal.top();
        Settings.Width = normal.width();
        Settings.Height = normal.height();
    } else {
        Settings.Left = Left();
        Settings.Top = Top();
        Settings.Width = Width();
        Settings.Height = Height();
    }
    // The snap and unit boxes hold their lists once the view's tool bar fills them.
    if (ComboBox2->Items().Count() > 0)
        Settings.SnapType = ComboBox2->ItemIndex();
    if (ComboBox1->Items().Count() > 0)
        Settings.DisplayUnit = ComboBox1->ItemIndex();
    if (database_started_)
        TakeSettingsFromDatabase();
    Settings.RecentFiles = RecentFiles.Entries();
    WriteProgramSettings(SettingsFilePath(DataFolder, IsRectiform), Settings, IsRectiform);
}

void TForm1::EndProcess() {
    if (ended_)
        return;
    ended_ = true;
    WriteProcessLog(kTraceLogLevel, "EndProcess() Start");
    // Without condition files loaded there is nothing to keep and nothing to ask.
    const bool save_conditions = OnSaveConditionFiles && AskSaveConditionFiles();
    if (!AbnormalEnd) {
        WriteProcessLog(kTraceLogLevel, "put_preserved_values() Start");
        put_preserved_values();
        WriteProcessLog(kTraceLogLevel, "put_preserved_values() End");
    } else {
        AppendProcessLog("Abnormal exiting...ini files won't update.");
    }
    if (save_conditions && OnSaveConditionFiles) {
        // A failed condition file is not reported at the end: the run is over.
        try {
            OnSaveConditionFiles(this);
        } catch (const std::exception&) {
        }
    }
    if (database_started_)
        CadBasis.ResetDocument(CadBasis.EditableProps());
    DeleteEngineTemporaryFiles();
    UnloadAuxialCommands();
    WriteProcessLog(kTraceLogLevel, "EndProcess() End");
}

bool TForm1::FirstShow(const std::vector<std::string>& arguments) {
    get_preserved_values();
    if (Ending && AbnormalEnd)
        return false;
    SetMarqueeSwitch(!Settings.NoWaitDisplay);
    Boxes->FillSnapBox();
    Boxes->FillUnitBox();
    const std::string start_mode = StartModeName();
    Loop->CurrentActionName = start_mode == "Simplan"     ? "ModeCAD"
                              : start_mode == "Converter" ? "ModeConverter"
                                                          : start_mode;
    Registry->Family<ModeCommands>().EnterStartMode(start_mode);
    HoldActivation = false;
    SavedUndoPos = -1;
    SavedRedoPos = -1;
    Started = true;
    Hover->WatchEdges(Panel3->Handle());
    Registry->Family<FileCommands>().Opening.OpenCommandLineFiles(arguments);
    // A backup left by a failed run comes back as the document.
    DataLoadFromBackUp();
    return true;
}
