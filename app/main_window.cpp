#include "app/main_window.h"
#include "Usrvcl/artwork_picker.h"
#include "app/artwork_picker_editor.h"
#include "app/commands/command_registry.h"
#include "app/commands/debug_commands.h"
#include "app/commands/dryrun_tracks.h"
#include "app/commands/files/file_commands.h"
#include "app/commands/main_window_commands.h"
#include "app/commands/tool_table_commands.h"
#include "app/commands/view_commands.h"
#include "app/layer_tree_panel.h"
#include "app/main_window_command_files.h"
#include "app/main_window_command_user.h"
#include "app/main_window_command_view.h"
#include "app/main_window_host_services.h"
#include "app/main_window_hover_services.h"
#include "app/main_window_interaction_host.h"
#include "app/main_window_lifecycle_services.h"
#include "app/main_window_loop_services.h"
#include "app/main_window_machining_services.h"
#include "app/main_window_mode_services.h"
#include "app/main_window_popup_services.h"
#include "app/main_window_toolbar_services.h"
#include "app/main_window_tree_services.h"
#include "app/main_window_view_services.h"
#include "app/print_command.h"
#include "app/view_height_relief.h"

#include <unistd.h>

#include "Utils/public_messages.h"
#include "app/application_name.h"
#include "app/document_watch.h"
#include "app/host_api/host_api.h"
#include "app/machining_run_command.h"
#include "app/marquee.h"
#include "app/mode_table.h"
#include "app/numeric_bar.h"
#include "app/process_log.h"
#include "app/status_panel.h"
#include "app/text_outline_service.h"
#include "app/toolbar_boxes.h"
#include "app/tray_notifications.h"
#include "app/view_interaction.h"
#include "app/window_activation.h"
#include "mware/tool_paths.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/system_info.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"

namespace {

// A fixed top-level menu of the window, with its design caption.
TMenuItem* make_heading(TForm1& form, TMainMenu& menu, const char* name, const char* caption) {
    auto* item = new TMenuItem(&form);
    item->SetName(name);
    item->SetCaption(caption);
    menu.Items()->Add(item);
    return item;
}

} // namespace

int DialogLeftPosition = 10;
int DialogTopPosition = 50;

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    SetName("Form1");
    SetHostMainWindow(MakeMainWindowHostWindow(*this));
    InstallFolder = platform::install_folder();
    DataFolder = platform::shared_data_folder();
    JapaneseUi = platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE;
    std::string application_name;
    ReadApplicationName(InstallFolder, application_name);
    IsRectiform = application_name == "Rectiform";
    Mode = std::make_unique<ModeSetup>(MakeMainWindowModeSetupWindow(*this));
    Lifecycle = std::make_unique<ProgramLifecycle>(MakeMainWindowLifecycleWindow(*this), *Mode);
    // A new window starts with a new, unchanged document.
    DocumentModified = false;
    InstallTextOutlineService(CadBasis);
    CadView = std::make_unique<CadViewPanel>(CadBasis, MakeMainWindowViewHost(*this),
                                             MakeMainWindowInteractionHost);
    Loop = std::make_unique<CommandLoop>(*this, MakeMainWindowLoopServices(*this), Settings);
    ViewServices = std::make_unique<MainWindowCommandView>(*CadView);
    UserServices = std::make_unique<MainWindowCommandUser>(*this);
    DocumentServices = std::make_unique<MainWindowCommandFiles>(*this);
    CreateDesign();
    ::WriteProcessLog(std::to_string(::getpid()));
    Application->OnIdle = [this](TObject* sender, bool& done) {
        ApplicationEvents1Idle(sender, done);
    };
    OnCloseQuery = [this](TObject*, bool& can_close) { can_close = FormCloseQuery(); };
    OnMouseWheelDown = [this](TObject* sender, TShiftState shift, const TPoint& pos,
                              bool& handled) {
        CadView->FormMouseWheelDown(sender, shift, pos, handled);
    };
    OnMouseWheelUp = [this](TObject* sender, TShiftState shift, const TPoint& pos, bool& handled) {
        CadView->FormMouseWheelUp(sender, shift, pos, handled);
    };
    Registry->Family<FileCommands>().WatchDrops(*Handle());
    TakeOsVersion();
    Events = std::make_unique<WindowEvents>(*this, Settings, HoldActivation);
    SetMarqueePanel(Status.get());
}

TForm1::~TForm1() {
    // The host API lets go of this window, unless another has taken its place since.
    if (HostWindow* host = HostMainWindow(); host != nullptr && host->MainWidget() == Handle())
        SetHostMainWindow(nullptr);
    Application->OnIdle = nullptr;
    SetMarqueePanel(nullptr);
    if (Messages && mware::public_messages() == Messages.get())
        mware::publish_messages(nullptr);
    Mode->UnloadAuxialCommands();
    SetMenu(nullptr);
}

void TForm1::CreateView() {
    PlotBox1 = CadView->CreateView(this, Panel3);
    // From here on the view follows the database's change notices (the layer tree does so
    // from its making).
    new DocumentWatch(*this, *CadView);
}

void TForm1::CreateLayerTree() {
    TreePanel = std::make_unique<LayerTreePanel>(this, Panel4, *ImageList1, CadBasis,
                                                 MakeMainWindowTreeHost(*CadView));
    TreeView1 = &TreePanel->TreeView1();
}

namespace {

// The label of the numeric bar's arrow steps marked in the view.
constexpr const char* kNumericArrowLabel = "numeric_arrow";

} // namespace

void TForm1::CreateNumericBar() {
    Form14 = std::make_unique<TForm14>();
    Form14->FOnArrowStep = [this](double* x, double* y) {
        CadView->AddCrossPoint(kNumericArrowLabel, *x, *y);
    };
}

void TForm1::PlotBox1MouseDown(TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    CadView->PlotBox1MouseDown(s, b, sh, x, y);
}

void TForm1::PlotBox1MouseMove(TObject* s, TShiftState sh, int x, int y) {
    CadView->PlotBox1MouseMove(s, sh, x, y);
}

void TForm1::PlotBox1MouseUp(TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    CadView->PlotBox1MouseUp(s, b, sh, x, y);
}

void TForm1::FormMouseWheelDown(TObject* s, TShiftState sh, const TPoint& pos, bool& handled) {
    CadView->FormMouseWheelDown(s, sh, pos, handled);
}

void TForm1::FormMouseWheelUp(TObject* s, TShiftState sh, const TPoint& pos, bool& handled) {
    CadView->FormMouseWheelUp(s, sh, pos, handled);
}

void TForm1::TakeViewSettings() {
    CadView->TakeViewSettings(Settings);
    CadBasis.grid_shown = Settings.GridView;
    Action("ViewGrid")->Checked = CadBasis.grid_shown;
    view::SetHeightReliefShown(Settings.HeightMapRelief);
    Action("ViewHeightRelief")->Checked = Settings.HeightMapRelief;
}

void TForm1::CreateDesign() {
    SetBounds(0, 0, 900, 550);
    SetCaption(Mode->ProductName);

    ActionManager1 = new TActionManager(this);
    ActionManager1->SetName("ActionManager1");
    ImageList1 = new TImageList(this);
    ImageList1->SetName("ImageList1");
    ActionManager1->Images = ImageList1;
    // No action runs its handler directly: the command loop queues it and runs it when idle.
    ActionManager1->OnExecute = [this](TAction* action, bool& handled) {
        ActionManager1Execute(action, handled);
    };

    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName("MainMenu1");
    MenuFile = make_heading(*this, *MainMenu1, "MenuFile", "ファイル(&F)");
    MenuEdit = make_heading(*this, *MainMenu1, "MenuEdit", "編集(&E)");
    MenuView = make_heading(*this, *MainMenu1, "MenuView", "表示(&V)");
    MenuInfo = make_heading(*this, *MainMenu1, "MenuInfo", "情報(&M)");
    MenuDefine = make_heading(*this, *MainMenu1, "MenuDefine", "設定(&D)");
    MenuToolCondition = make_heading(*this, *MainMenu1, "MenuToolCondition", "条件(&C)");
    MenuDefineLoadParam = make_heading(*this, *MainMenu1, "MenuDefineLoadParam", "変換条件(&Z)");
    MenuDefineMachine = make_heading(*this, *MainMenu1, "MenuDefineMachine", "加工機条件(&M)");
    MenuCutLen = make_heading(*this, *MainMenu1, "MenuCutLen", "距離管理(&T)");
    MenuHelp = make_heading(*this, *MainMenu1, "MenuHelp", "ヘルプ(&H)");
    MenuAppChange = make_heading(*this, *MainMenu1, "MenuAppChange", "切り替え(&P)");

    // Every action of the window comes from the one command table.
    Registry = std::make_unique<CommandRegistry>(*this, *ActionManager1);
    RegisterMainWindowCommands(*this, *Registry);
    FileExit = Action("FileExit");
    ActionForAuxialDllFunction = Action("ActionForAuxialDllFunction");
    Usrvcl::SetArtworkPicker(PickArtworkInEditor);
    MachiningRun = std::make_unique<MachiningRunCommand>(MakeCommandContext(),
                                                         MakeMainWindowMachiningRun(*this));

    MenuFileExit = new TMenuItem(this);
    MenuFileExit->SetName("MenuFileExit");
    MenuFileExit->SetAction(FileExit);
    MenuFile->Add(MenuFileExit);
    CreateDocumentFileMenu();
    Mode->CreateModeMenu();
    Mode->CreateHelpMenu();
    PopupMenu2 = &Registry->Family<ViewCommands>().BuildMenus(*this, *MenuView);
    Registry->Family<DryrunTracks>().BuildMenu(*this, *MenuView);
    Popup = std::make_unique<WindowPopupMenu>(this, MakeMainWindowPopupActions(*CadView));
    PopupMenu1 = &Popup->Root();
    CreateNumericBar();
    Registry->Family<DebugCommands>().CreateDebugMenu(*this, *MenuEdit, *MenuView);
    SetMenu(MainMenu1);

    ControlBar1 = new TControlBar(this);
    ControlBar1->SetName("ControlBar1");
    ControlBar1->SetAlign(alTop);
    ControlBar1->SetParent(this);
    Boxes = std::make_unique<ToolBarBoxes>(this, this, CadBasis, Settings,
                                           MakeMainWindowToolBarHost(CadView->Window()));
    ToolBar1 = Boxes->ToolBar1;
    ComboBox1 = Boxes->ComboBox1;
    ComboBox2 = Boxes->ComboBox2;
    ComboBox3 = Boxes->ComboBox3;
    ComboBox4 = Boxes->ComboBox4;
    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetName("StatusBar1");
    StatusBar1->SetBounds(0, 0, 900, 19);
    StatusBar1->SetAlign(alBottom);
    StatusBar1->SetParent(this);
    Panel4 = new TPanel(this);
    Panel4->SetName("Panel4");
    Panel4->SetBounds(0, 0, 180, 400);
    Panel4->SetColor(clWindow);
    Panel4->SetAlign(alLeft);
    Panel4->SetParent(this);
    CreateLayerTree();
    Splitter1 = new TSplitter(this);
    Splitter1->SetName("Splitter1");
    Splitter1->SetParent(this);
    Panel3 = new TPanel(this);
    Panel3->SetName("Panel3");
    Panel3->SetColor(clBlack);
    Panel3->SetAlign(alClient);
    Panel3->SetParent(this);
    CreateView();
    Hover = std::make_unique<HoverTip>(CadBasis, Handle(), MakeMainWindowHoverHost(*CadView));
    Timer1 = &Hover->Timer();
    Tray = std::make_unique<TrayNotices>(this);
    TrayIcon1 = &Tray->Icon();
    OnDocumentLoaded = [this](TObject* sender) { ShowLoadedDocument(sender); };

    // The prompt of the running command, at the bottom left above the status bar.
    StaticText1 = new TCustomLabel(this);
    StaticText1->SetName("StaticText1");
    StaticText1->SetBounds(0, 0, 119, 17);
    StaticText1->Font().SetColor(clBlue);
    StaticText1->SetCaption("");
    StaticText1->SetAlign(alBottom);
    StaticText1->SetParent(this);

    Status = std::make_unique<StatusBarPanel>(this, *StatusBar1, this, Settings);
    ScrollBox1 = &Status->AnimationBox();

    VariableLoader1 = new Usrvcl::TVariableLoader(this);
    VariableLoader1->SetName("VariableLoader1");
    VariableList1 = new Usrvcl::TVariableList(this);
    VariableList1->SetName("VariableList1");
    Keys = std::make_unique<WindowKeys>(
        *this, *Loop, *Registry, Interaction(), *MachiningRun,
        std::vector<TControl*>{TreeView1, ComboBox1, ComboBox2, ComboBox3, ComboBox4});
}

TAction* TForm1::Action(const std::string& name) const {
    return Registry ? Registry->Find(name) : nullptr;
}

// What the commands work with: the document, the settings and conditions, and the adapters
// that give them the window's view, user's side and files.
CommandContext TForm1::MakeCommandContext() {
    return {CadBasis, PropCad,    *ViewServices,  *UserServices, *DocumentServices,
            Settings, Conditions, TransCondition, DataFolder,    ApertureFormatNames};
}

int TForm1::InquireDesing() {
    return DocumentServices->InquireDesing();
}

void TForm1::init_lumora() {
    DocumentServices->ResetDocument();
}

std::string TForm1::CaptionText(const std::string& key, const std::string& fallback) const {
    const std::string text = VariableList1->GetValue(key);
    return text.empty() ? fallback : text;
}

void TForm1::ShowTableMessage(int number) {
    if (Messages)
        Messages->ShowMessage(number, platform::MB_OK);
}

int TForm1::DisplayUnitIndex() const {
    return ComboBox1->Items().Count() > 0 ? ComboBox1->ItemIndex() : Settings.DisplayUnit;
}
