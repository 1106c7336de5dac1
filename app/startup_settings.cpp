#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/program_lifecycle.h"

#include "Usrvcl/Usrvars.h"
#include "Utils/public_messages.h"
#include "Utils/recent_file.h"
#include "app/dialog_position.h"
#include "app/language_files.h"
#include "app/marquee.h"
#include "app/mode_setup.h"
#include "app/mode_table.h"
#include "app/process_log.h"
#include "app/program_settings.h"
#include "app/window_placement.h"
#include "mware/board_templates.h"
#include "mware/loop_correction.h"
#include "mware/mware_basis.h"
#include "mware/program_ini.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/system_info.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"
#include "platform/vcl/combo_box.h"
#include "platform/vcl/control.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/status_bar.h"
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

ProgramLifecycle::ProgramLifecycle(std::unique_ptr<ProgramLifecycleWindow> window, ModeSetup& modes)
    : window_(std::move(window)), modes_(modes) {}

ProgramLifecycle::~ProgramLifecycle() = default;

void ProgramLifecycle::get_preserved_values() {
    ProgramSettings& settings = window_->Settings();
    const std::string settings_file =
        SettingsFilePath(window_->DataFolder(), window_->IsRectiform());
    ReadProgramSettings(settings_file, window_->JapaneseUi(), window_->IsRectiform(), settings);
    // The computations read their switches from the same file while they run.
    mware::SetProgramIniFile(settings_file);
    mware::set_rectiform_diagnosis_level(settings.RectiformDebugLayerDiagnosis);
    usrcl::geometric::set_contour_diagnosis_level(settings.ContourDebugLayerDiagnosis);

    const std::string& install_folder = window_->InstallFolder();
    if (install_folder.empty()) {
        platform::user_services().message_box(
            "Cannot load message definition files.\nAbort Application.", "", platform::MB_OK);
        AbortStartup();
        return;
    }
    PlaceWindow();

    // Both condition files of the data folder (defaults, with a message, for a missing or
    // damaged one), saved at the end through OnSaveConditionFiles.
    window_->LoadConditionFiles();
    OnSaveConditionFiles = [this](TObject*) { window_->SaveConditionFiles(); };

    window_->TakeLanguageFiles(
        ChooseLanguageFiles(install_folder, platform::GetUserPrimaryLangID()));

    // The templates start with the tool tables and format blocks of the conditions, so that the
    // first document's drill, contour and outline boards know the tools before any condition
    // dialog has been opened.
    mware::mware_basis& database = window_->Database();
    const mware::TMWConditions& conditions = window_->Conditions();
    if (!mware::ReadLayerSections(window_->SystemFileName(), conditions.ArtWorkApertures,
                                  database.system_palette, settings.DefaultLayerColors,
                                  window_->CadFolders())) {
        AbortStartup();
        return;
    }
    mware::GiveTemplatesConditionTables(window_->CadFolders(), conditions.ArtWorkApertures,
                                        conditions, window_->TransCondition());
    int result = 0;
    database.InitDatabase(window_->CadFolders(), install_folder, result);
    if (result != 0) {
        AbortStartup();
        return;
    }
    database_started_ = true;
    window_->RebuildLayerTree();

    std::unique_ptr<mware::TPublicMessages>& messages = window_->Messages();
    messages = std::make_unique<mware::TPublicMessages>();
    if (!messages->LoadForLanguage(install_folder)) {
        AbortStartup();
        return;
    }
    status_output_ = std::make_unique<StatusBarOutput>(window_->StatusBar());
    messages->status_bar = status_output_.get();
    mware::publish_messages(messages.get());
    HandSettingsToDatabase();

    const std::string& caption_file = window_->CaptionFileName();
    if (!platform::file_readable(caption_file)) {
        platform::user_services().message_box(
            caption_file + "Cannot load an ini file for caption strings.\nAbort Application.", "",
            platform::MB_OK);
        AbortStartup();
        return;
    }
    try {
        window_->CaptionLoader().LoadFromFile(caption_file);
    } catch (const std::exception&) {
        messages->ShowMessage(1067, platform::MB_OK);
        window_->AbnormalEnd() = true;
    }
    // The tree's root caption comes from the caption file just loaded.
    window_->RebuildLayerTree();
    TakeFormatNames();
    window_->ApplyAnimationStyle();
    window_->RecentFiles().SetEntries(settings.RecentFiles);
    window_->RebuildRecentFileMenu();
    window_->MainMenu().Changed();
}

void ProgramLifecycle::PlaceWindow() {
    const ProgramSettings& settings = window_->Settings();
    TForm& window = window_->Window();
    // Window placement on the monitors there are now.
    ScreenRect primary{0, 0, 1920, 1080};
    const std::vector<ScreenRect> areas = monitor_work_areas(primary);
    const ScreenRect placed =
        ::PlaceWindow({settings.Left, settings.Top, settings.Width, settings.Height},
                      areas.empty() ? std::vector<ScreenRect>{primary} : areas, primary);
    window.SetBounds(placed.left != 0 ? placed.left : window.Left(),
                     placed.top != 0 ? placed.top : window.Top(),
                     placed.width != 0 ? placed.width : window.Width(),
                     placed.height != 0 ? placed.height : window.Height());
    DialogLeftPosition = window.Left() + 10;
    DialogTopPosition = window.Top() + 50;
    if (settings.Maximized && window.HandleAllocated())
        window.Handle()->showMaximized();
}

void ProgramLifecycle::TakeFormatNames() {
    // The other CAD systems' list formats: the caption file may rename each; the last entry
    // (a second name of the second system) has no built-in name.
    static const char* const kFormatNames[15] = {"OrCAD Layout",
                                                 "OrCAD PCB Editor",
                                                 "図研 PWS",
                                                 "図研 BD",
                                                 "Protel Advanced PCB",
                                                 "PADS",
                                                 "ACCEL(Tango)",
                                                 "CircuitMaker2000(TraxMarker)",
                                                 "EWB combo",
                                                 "Eagle",
                                                 "PCB_E",
                                                 "Opuser",
                                                 "WinPCB",
                                                 "CADLUS",
                                                 ""};
    std::vector<std::string>& names = window_->ApertureFormatNames();
    names.clear();
    for (int i = 0; i < 15; ++i) {
        const std::string named =
            window_->CaptionList().GetValue((i < 10 ? "format0" : "format") + std::to_string(i));
        names.push_back(named.empty() ? kFormatNames[i] : named);
    }
}

void ProgramLifecycle::HandSettingsToDatabase() {
    const auto& s = window_->Settings();
    mware::mware_basis& database = window_->Database();
    database.grid = {0.0, 0.0, s.GridMajorX, s.GridMajorY, s.GridMinorX, s.GridMinorY};
    database.grid_shown = s.GridView;
    database.system_color_index = {s.SystemColorIndices[0], s.SystemColorIndices[1],
                                   s.SystemColorIndices[2], s.SystemColorIndices[3],
                                   s.SystemColorIndices[4]};
    database.candidate_limit = s.MaxCandidateNum;
    database.fill_alpha = s.AlphaBlendDensity;
    database.show_mark_points = s.DisplaySpecialMarkPoints;
    database.text_fonts = s.FontNames;
    window_->TakeViewSettings();
}

void ProgramLifecycle::TakeSettingsFromDatabase() {
    auto& s = window_->Settings();
    const mware::mware_basis& database = window_->Database();
    s.GridStartX = database.grid.origin_x;
    s.GridStartY = database.grid.origin_y;
    s.GridMajorX = database.grid.pitch_x;
    s.GridMajorY = database.grid.pitch_y;
    s.GridMinorX = database.grid.major_x;
    s.GridMinorY = database.grid.major_y;
    const auto& index = database.system_color_index;
    s.SystemColorIndices = {index.grid, index.selection, index.rubber_band, index.background,
                            index.marks};
    s.MaxCandidateNum = database.candidate_limit;
}

void ProgramLifecycle::AbortStartup() {
    window_->Database().SuppressDrawing();
    window_->Ending() = true;
    window_->AbnormalEnd() = true;
    EndProcess();
    if (QGuiApplication::instance())
        Application->Terminate();
}

std::string ProgramLifecycle::StartModeName() const {
    if (window_->IsRectiform())
        return "Rectiform";
    const auto offered = [this](const std::string& name) {
        return FindMode(name) && platform::file_readable(modes_.ModeFilePath(name));
    };
    const std::string& previous = window_->Settings().PreviousApplication;
    if (offered(previous))
        return previous;
    int count = 0;
    const ModeInfo* modes = Modes(count);
    if (offered("Simplan"))
        return "Simplan";
    for (int i = 0; i < count; ++i)
        if (std::string(modes[i].name) != "Rectiform" && offered(modes[i].name))
            return modes[i].name;
    return "Simplan";
}

void ProgramLifecycle::put_preserved_values() {
    if (!SettingsFolderWritable(window_->DataFolder()))
        return;
    modes_.SetupMode("APP_END");
    CollectWindowSettings();
    if (database_started_)
        TakeSettingsFromDatabase();
    ProgramSettings& settings = window_->Settings();
    settings.RecentFiles = window_->RecentFiles().Entries();
    WriteProgramSettings(SettingsFilePath(window_->DataFolder(), window_->IsRectiform()), settings,
                         window_->IsRectiform());
}

void ProgramLifecycle::CollectWindowSettings() {
    ProgramSettings& settings = window_->Settings();
    TForm& form = window_->Window();
    if (form.HandleAllocated()) {
        QWidget* window = form.Handle();
        settings.Maximized = window->isMaximized();
        const QRect normal = settings.Maximized ? window->normalGeometry() : window->geometry();
        settings.Left = normal.left();
        settings.Top = normal.top();
        settings.Width = normal.width();
        settings.Height = normal.height();
    } else {
        settings.Left = form.Left();
        settings.Top = form.Top();
        settings.Width = form.Width();
        settings.Height = form.Height();
    }
    // The snap and unit boxes hold their lists once the view's tool bar fills them.
    if (window_->SnapBox().Items().Count() > 0)
        settings.SnapType = window_->SnapBox().ItemIndex();
    if (window_->UnitBox().Items().Count() > 0)
        settings.DisplayUnit = window_->UnitBox().ItemIndex();
}

void ProgramLifecycle::EndProcess() {
    if (ended_)
        return;
    ended_ = true;
    window_->WriteProcessLog(kTraceLogLevel, "EndProcess() Start");
    // Without condition files loaded there is nothing to keep and nothing to ask.
    const bool save_conditions = OnSaveConditionFiles && AskSaveConditionFiles();
    if (!window_->AbnormalEnd()) {
        window_->WriteProcessLog(kTraceLogLevel, "put_preserved_values() Start");
        put_preserved_values();
        window_->WriteProcessLog(kTraceLogLevel, "put_preserved_values() End");
    } else {
        AppendProcessLog("Abnormal exiting...ini files won't update.");
    }
    if (save_conditions && OnSaveConditionFiles) {
        // A failed condition file is not reported at the end: the run is over.
        try {
            OnSaveConditionFiles(&window_->Window());
        } catch (const std::exception&) {
        }
    }
    if (database_started_) {
        mware::mware_basis& database = window_->Database();
        database.ResetDocument();
    }
    DeleteEngineTemporaryFiles();
    modes_.UnloadAuxialCommands();
    window_->WriteProcessLog(kTraceLogLevel, "EndProcess() End");
}

bool ProgramLifecycle::FirstShow(const std::vector<std::string>& arguments) {
    get_preserved_values();
    if (window_->Ending() && window_->AbnormalEnd())
        return false;
    SetMarqueeSwitch(!window_->Settings().NoWaitDisplay);
    window_->FillToolBarBoxes();
    const std::string start_mode = StartModeName();
    window_->SetCurrentActionName(start_mode == "Simplan"     ? "ModeCAD"
                                  : start_mode == "Converter" ? "ModeConverter"
                                                              : start_mode);
    window_->EnterStartMode(start_mode);
    window_->MarkStarted();
    window_->OpenFiles(arguments);
    // A backup left by a failed run comes back as the document.
    window_->LoadBackup();
    return true;
}
