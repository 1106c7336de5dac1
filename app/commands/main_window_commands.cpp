// The one table of the main window's actions. A row names the action as the menus, tool bars
// and definition files find it, with the design caption (the language files replace it), the
// hint, the category, the tag the command loop interrupts by, the image and what it runs.

#include "app/commands/main_window_commands.h"

#include <string>
#include <utility>

#include "app/commands/artwork_file_commands.h"
#include "app/commands/clearance_check_command.h"
#include "app/commands/command_registry.h"
#include "app/commands/condition_commands.h"
#include "app/commands/contour_preview.h"
#include "app/commands/conversions/conversion_commands.h"
#include "app/commands/datum_commands.h"
#include "app/commands/debug_commands.h"
#include "app/commands/document_file_commands.h"
#include "app/commands/dryrun_tracks.h"
#include "app/commands/dxf_file_commands.h"
#include "app/commands/edit_commands.h"
#include "app/commands/editing/area_delete_command.h"
#include "app/commands/editing/chain_picks.h"
#include "app/commands/editing/corner_commands.h"
#include "app/commands/editing/editing_steps.h"
#include "app/commands/editing/fill_commands.h"
#include "app/commands/editing/mark_points_command.h"
#include "app/commands/editing/property_commands.h"
#include "app/commands/editing/route_change_command.h"
#include "app/commands/editing/selection_drop.h"
#include "app/commands/editing/text_edit_command.h"
#include "app/commands/editing/transform_commands.h"
#include "app/commands/editing/trim_commands.h"
#include "app/commands/figures/figure_commands.h"
#include "app/commands/files/file_commands.h"
#include "app/commands/gcode_save_command.h"
#include "app/commands/height_map_commands.h"
#include "app/commands/height_map_probe_command.h"
#include "app/commands/machine_line_settings_command.h"
#include "app/commands/help_commands.h"
#include "app/commands/information_commands.h"
#include "app/commands/layer_tree_menu.h"
#include "app/commands/legacy_file_commands.h"
#include "app/commands/machine_condition_files.h"
#include "app/commands/machine_mode_marks.h"
#include "app/commands/measuring_commands.h"
#include "app/commands/mode_commands.h"
#include "app/commands/narrow_path_command.h"
#include "app/commands/narrow_result_display.h"
#include "app/commands/narrow_view_command.h"
#include "app/commands/parts_commands.h"
#include "app/commands/print_commands.h"
#include "app/commands/settings/define_commands.h"
#include "app/commands/settings_commands.h"
#include "app/commands/tool_list_command.h"
#include "app/commands/tool_path_source.h"
#include "app/commands/tool_table_commands.h"
#include "app/commands/view_commands.h"
#include "app/commands/view_idle_menu.h"
#include "app/machining_run_command.h"
#include "app/main_window.h"
#include "app/main_window_command_files.h"
#include "app/main_window_conversion_services.h"
#include "app/main_window_editing_view.h"
#include "app/main_window_figure_services.h"
#include "app/main_window_info_services.h"
#include "app/main_window_mode_services.h"
#include "app/main_window_narrow_services.h"
#include "app/main_window_settings_services.h"
#include "app/main_window_tree_services.h"
#include "app/main_window_view_services.h"
#include "app/manual_command.h"
#include "app/mode_table.h"
#include "app/view_interaction.h"

namespace {

using Handler = void (TForm1::*)(TObject*);

// Ties a row to one of the window's own methods and passes the sender on, which run() does not.
// The window is captured by reference and the method pointer by value, so the event may be called
// for as long as the window exists.
TNotifyEvent on(TForm1& form, Handler handler) {
    return [&form, handler](TObject* sender) { (form.*handler)(sender); };
}

// The manual command over the window, with the captions of the machine dialogs.
TNotifyEvent manual_operation(TForm1& form) {
    return [&form](TObject*) {
        // The action and the caption file name are looked up at each click. Looking the action up
        // when the table is built would be too early, because the CAMManual row is added to the
        // registry only at the end of the registration; a caption file name set later counts as
        // well.
        ManuOpeClick(*form.Action("CAMManual"), form.Handle(), form.CamCaptionFileName);
    };
}

// A command object's method without the sender.
template <class C> TNotifyEvent run(C* command, void (C::*method)()) {
    // C is deduced from both arguments, so the pointer must be of the very class that declares the
    // method: &defines->Grid goes with GridSettingsCommand::DefineGridExecute. The event holds a
    // bare pointer and owns nothing; it relies on the registry keeping the object, or the object
    // that the member belongs to.
    return [command, method](TObject*) { (command->*method)(); };
}

// An editing family on the shared steps, kept by the registry.
template <class Family> Family* keep_family(CommandRegistry& registry, EditingSteps& steps) {
    // The registry takes over the unique_ptr and the caller gets a bare pointer for the rows,
    // which must not be deleted. A family that no row names, such as ChainPicks, is kept by the
    // same call with the result dropped.
    return &registry.Keep(std::make_unique<Family>(steps));
}

// A machine-condition command that stays checked while its file dialog or form is open, also
// when it throws; `exclusive` refuses a second start while it is checked.
template <class Run>
TNotifyEvent checked_while_open(TForm1& form, const char* name, bool exclusive, Run run) {
    // The name is kept as a bare pointer, so it has to be a string literal or other text that
    // outlives the action. It must also be the name of the row itself, since the mark is set on
    // the action found by it. The callable run is copied into the event and gets the form, which
    // is why mach and tools_open produce callables that take a TForm1.
    return [&form, name, exclusive, run](TObject*) {
        TAction& action = *form.Action(name);
        // The test comes before the mark is set; the other way round the command would refuse its
        // own start. In the table only CamDefineSoftLimit asks for this, the other rows pass false
        // and start regardless of the mark.
        if (exclusive && action.Checked)
            return;
        action.Checked = true;
        struct Uncheck {
            TAction& action;
            // The destructor clears the mark when the handler is left, by a plain return or by an
            // exception from run. Clearing it in a line after run would leave the action checked
            // after a throw, and an exclusive command could then not be started again.
            ~Uncheck() { action.Checked = false; }
        } uncheck{action};
        run(form);
    };
}

// The mode a mode action sets up: a machine mode by the action's name, a CAD mode by its own.
TNotifyEvent mode(ModeCommands* modes, const char* action, const char* mode_name) {
    // The choice is made once, when the table is built, and not at the click. A machine row passes
    // "" as mode_name, which is not used on this branch, so its action name has to be one for
    // which MachineTypeForMode gives a value other than 0; otherwise the empty name would reach
    // EnterCadMode.
    if (MachineTypeForMode(action) != 0)
        return [modes](TObject*) { modes->EnterMachineMode(); };
    // Copied into a string that the event owns, so the event does not depend on the caller's text.
    // ModeCAD, for example, carries "Simplan" and ModeConverter "Converter"; the action name
    // itself plays no part after the test above.
    const std::string name = mode_name;
    return [modes, name](TObject*) { modes->EnterCadMode(name); };
}

// Category texts that more than one row uses, named once so that the spelling cannot differ
// between rows. In order they say file, switching, conditions, settings, machine conditions, view,
// information, conversion, edit and add. Texts such as "CAM", "Debug" and "変換条件" stand in the rows
// themselves.
constexpr const char* kFile = "ファイル";
constexpr const char* kModes = "切り替え";
constexpr const char* kConditions = "条件";
constexpr const char* kSettings = "設定";
constexpr const char* kMachine = "加工機条件";
constexpr const char* kView = "表示";
constexpr const char* kInfo = "情報";
// A different text from the "変換" of the TransHatchArea row and the "変換条件" of two condition rows,
// so those do not carry this category.
constexpr const char* kConversion = "Conversion";
constexpr const char* kEdit = "編集";
constexpr const char* kAdd = "Add";

} // namespace

// Builds the command objects in the order in which they need each other, then the table whose
// events point at them, and last hands the rows to the registry. An object that a row uses has to
// be held by the registry or by the window: a plain local would be gone when the user clicks. The
// services are built on *f.CadView and f.Interaction(), so the window must have its view before
// this is called.
void RegisterMainWindowCommands(TForm1& f, CommandRegistry& registry) {
    // The command objects the rows run.
    ModeCommands* modes = &registry.Keep(std::make_unique<ModeCommands>(
        f.MakeCommandContext(), registry.Keep(MakeMainWindowModeServices(f))));
    // Made before FileCommands, which takes it as an argument. The four document rows reach the
    // same object through the helpers below, so whatever state it holds is shared between them.
    DocumentFileCommands& documents =
        registry.Keep(std::make_unique<DocumentFileCommands>(f.MakeCommandContext()));
    // Kept without a local name, since no row in the table points at it directly. The registry can
    // also give an object out by its type, as the TreeViewRButton row does with
    // Family<LayerTreeMenu>. The artwork, legacy, DXF and help commands are kept the same way,
    // while the Gerber, TRACE/PAD, DXF and help rows run methods of the window.
    registry.Keep(std::make_unique<FileCommands>(f.MakeCommandContext(), documents, f.RecentFiles,
                                                 MakeMainWindowFileServices(f)));
    // For methods that take the action itself. The text given here has to repeat the name of the
    // row, as in the FileNew row, because the action is searched by it at each run; another name
    // would hand the method another command's action.
    const auto document = [&f, &documents](const char* name,
                                           void (DocumentFileCommands::*run)(TAction&)) {
        // Both documents and f are references, so capturing them by reference binds the objects
        // and not the locals. The parameters name and run of the outer lambda are gone when it
        // returns, so they have to be copied.
        return [&f, &documents, name, run](TObject*) { (documents.*run)(*f.Action(name)); };
    };
    // One Save method serves two rows: FileOut passes false and FileSaveAs passes true for
    // save_as.
    const auto save = [&f, &documents](const char* name, bool save_as) {
        return
            [&f, &documents, name, save_as](TObject*) { documents.Save(*f.Action(name), save_as); };
    };
    registry.Keep(std::make_unique<ArtworkFileCommands>(f.MakeCommandContext()));
    registry.Keep(std::make_unique<LegacyFileCommands>(f.MakeCommandContext()));
    registry.Keep(std::make_unique<DxfFileCommands>(f.MakeCommandContext()));
    // The help file name is worked out once here from the install folder and the interface
    // language, so both have to be set in the window before the registration; a later change would
    // not alter the name passed here.
    registry.Keep(std::make_unique<HelpCommands>(
        f.MakeCommandContext(), HelpFileNameFor(f.InstallFolder, f.JapaneseUi), f.IsRectiform));
    // Has to come before the first object that takes *f.Editing, which is ViewCommands just below.
    // From there on the objects are built on this one editing object, and putting another into
    // f.Editing later would not change what they were given.
    f.Editing = MakeMainWindowEditing(f);
    // Beyond its own view rows this object is needed by NarrowResultDisplay and ContourPreview, so
    // it has to exist before them.
    ViewCommands* views = &registry.Keep(std::make_unique<ViewCommands>(
        f.MakeCommandContext(), registry, f.Interaction(), *f.Editing));
    // The editing object goes in twice because it fills two parameters of the constructor; both
    // arguments name the same object.
    DatumCommands* datums = &registry.Keep(std::make_unique<DatumCommands>(
        f.MakeCommandContext(), registry, f.Interaction(), *f.Editing, *f.Editing));
    EditCommands* edits = &registry.Keep(
        std::make_unique<EditCommands>(f.MakeCommandContext(), registry, *f.Editing));
    // One object with members for the groups of figures. The figure rows point at these members,
    // as in &figures->Lands, so they need the whole object to stay where it is for as long as the
    // actions can run.
    FigureCommands* figures = &registry.Keep(std::make_unique<FigureCommands>(
        f.MakeCommandContext(), registry, *f.Editing, MakeMainWindowFigureServices(*f.CadView),
        f.Interaction()));
    // One window service shared by the narrow result display, the narrow path view, the clearance
    // check, the idle menu, the contour preview and the debug commands, so it is made ahead of
    // them all. It is built on *f.CadView, as the figure services are.
    NarrowWindowServices& window = registry.Keep(MakeMainWindowNarrowServices(*f.CadView));
    NarrowPathConversion* narrow_lines = &registry.Keep(
        std::make_unique<NarrowPathConversion>(f.MakeCommandContext(), registry, *f.Editing));
    // NarrowPathView and ClearanceCheck below both get this one display and not one each, which is
    // why it is made first and bound to a reference here.
    NarrowResultDisplay& narrow_results = registry.Keep(std::make_unique<NarrowResultDisplay>(
        f.MakeCommandContext(), *views, f.Interaction(), *f.Editing, window));
    NarrowPathView* narrow_view = &registry.Keep(std::make_unique<NarrowPathView>(
        f.MakeCommandContext(), registry, narrow_results, *f.Editing, window));
    registry.Keep(std::make_unique<ClearanceCheck>(f.MakeCommandContext(), narrow_results,
                                                   *f.Editing, window));
    registry.Keep(std::make_unique<ViewIdleMenu>(f.MakeCommandContext(), f.Interaction(),
                                                 *f.Editing, window));
    ContourPreview* preview = &registry.Keep(
        std::make_unique<ContourPreview>(f.MakeCommandContext(), *views, *f.Editing, window));
    DebugCommands* debug = &registry.Keep(std::make_unique<DebugCommands>(
        f.MakeCommandContext(), registry, f.Interaction(), *f.Editing, window, *preview));
    ConversionWindow& conversion_window = registry.Keep(MakeMainWindowConversions(f));
    // The context is filled by position, so the arguments have to stay in the order of its fields.
    // The context itself is a temporary that ends with this statement, while the conversion window
    // passed in it was given to the registry just before.
    ConversionCommands* conversions =
        &registry.Keep(std::make_unique<ConversionCommands>(ConversionContext{
            f.MakeCommandContext(), registry, f.Interaction(), *f.Editing, conversion_window}));
    // The shared base of the editing families: each keep_family call below passes this same
    // object. Whatever state it holds is therefore common to moving, trimming, filling and the
    // others, and it has to be made before the first of them.
    EditingSteps& steps = registry.Keep(
        std::make_unique<EditingSteps>(f.MakeCommandContext(), registry, f.Interaction(),
                                       *f.Editing, MakeMainWindowEditingView(*f.CadView)));
    auto* transforms = keep_family<TransformCommands>(registry, steps);
    auto* properties = keep_family<PropertyCommands>(registry, steps);
    auto* texts = keep_family<TextEditCommand>(registry, steps);
    auto* fills = keep_family<FillCommands>(registry, steps);
    auto* routes = keep_family<RouteChangeCommand>(registry, steps);
    auto* area_deletes = keep_family<AreaDeleteCommand>(registry, steps);
    auto* trims = keep_family<TrimCommands>(registry, steps);
    auto* corners = keep_family<CornerCommands>(registry, steps);
    // An editing family like those above, although its command, DefineSP, stands among the
    // settings rows.
    auto* mark_points = keep_family<MarkPointsCommand>(registry, steps);
    // This family and the next have no row in the table, so the returned pointers are dropped. The
    // calls still matter: without them the registry would not hold the two objects.
    keep_family<ChainPicks>(registry, steps);
    keep_family<SelectionDrop>(registry, steps);
    // Shared by the information, measuring and tool list commands and by the machine mode marks,
    // which switch the tray icon through it.
    InformationServices& info = registry.Keep(MakeMainWindowInfoServices(f));
    InformationCommands* informations = &registry.Keep(std::make_unique<InformationCommands>(
        f.MakeCommandContext(), registry, f.Interaction(), *f.Editing, info));
    MeasuringCommands* measuring = &registry.Keep(std::make_unique<MeasuringCommands>(
        f.MakeCommandContext(), registry, f.Interaction(), *f.Editing, info));
    PartsCommands* parts = &registry.Keep(std::make_unique<PartsCommands>(
        f.MakeCommandContext(), registry, f.Interaction(), *f.Editing));
    // One source of tool paths for both the tool list and the dry-run tracks, so the two work from
    // the same object; it has to come before them.
    ToolPathSource& tool_paths =
        registry.Keep(std::make_unique<ToolPathSource>(f.MakeCommandContext()));
    ToolListCommand* tool_list_view = &registry.Keep(std::make_unique<ToolListCommand>(
        f.MakeCommandContext(), registry, f.Interaction(), info, tool_paths));
    DryrunTracks* dryruns = &registry.Keep(
        std::make_unique<DryrunTracks>(f.MakeCommandContext(), registry, *f.Editing, tool_paths));
    // Can be made before the rows are added: its constructor only stores references, and
    // ViewDryrunTracks and ViewDisableDryrun are looked up when a CAM mode is entered or left.
    // Those two rows must keep their names for that.
    registry.Keep(std::make_unique<MachineModeMarks>(registry, info));
    // Used in two places: by the condition rows through the helpers below, and by the layer tree's
    // menu, which is built next and is given the same object.
    ConditionCommands& conditions =
        registry.Keep(std::make_unique<ConditionCommands>(f.MakeCommandContext(), f.InstallFolder));
    // The TreeViewRButton row fetches this menu with registry.Family while the table is being
    // built, so it has to be kept before the table and not merely before the first click.
    registry.Keep(std::make_unique<LayerTreeMenu>(f.MakeCommandContext(), *f.Editing,
                                                  MakeMainWindowTreeMenuWindow(f.CadView->Window()),
                                                  conditions, f.InstallFolder));
    // The name serves both as the row's name and as the only argument by which EditToolList can
    // tell CondContour, CondDrill and CondOutline apart. Renaming one of these rows here therefore
    // also changes what EditToolList is given. It is kept as a bare pointer, so it has to be a
    // literal.
    const auto tool_list = [&conditions](const char* name) {
        return [&conditions, name](TObject*) { conditions.EditToolList(name); };
    };
    SettingsCommands& settings = registry.Keep(
        std::make_unique<SettingsCommands>(f.MakeCommandContext(), f.JapaneseUi, f.IsRectiform));
    // f.Interaction() fills two parameters of the constructor, as the editing object does for
    // DatumCommands. The grid and system rows point at the members Grid and System of this object,
    // so it has to stay alive with them.
    DefineCommands* defines = &registry.Keep(std::make_unique<DefineCommands>(
        f.MakeCommandContext(), registry, f.Interaction(), f.Interaction(), *f.Editing,
        MakeMainWindowSettingsServices(*f.CadView)));
    // For the settings methods without parameters. LayerList takes the action, so the DefineLayer
    // row spells out its own lambda instead.
    const auto setting = [&settings](void (SettingsCommands::*run)()) {
        return [&settings, run](TObject*) { (settings.*run)(); };
    };
    const auto condition = [&conditions](void (ConditionCommands::*run)()) {
        return [&conditions, run](TObject*) { (conditions.*run)(); };
    };
    // One object serves the six load and save rows. They work on the same machine settings, so a
    // file chosen by a load is what the matching save proposes next.
    MachineConditionFiles& machine_files =
        registry.Keep(std::make_unique<MachineConditionFiles>(f.MakeCommandContext()));
    MachineToolTables& tool_tables =
        registry.Keep(std::make_unique<MachineToolTables>(f.MakeCommandContext()));
    PrintCommands& printing =
        registry.Keep(std::make_unique<PrintCommands>(f.MakeCommandContext()));
    // The settings file path is formed once here, from f.DataFolder and f.IsRectiform, so both
    // have to be set before the registration.
    GcodeSaveCommand& gcode_save = registry.Keep(std::make_unique<GcodeSaveCommand>(
        f.MakeCommandContext(), SettingsFilePath(f.DataFolder, f.IsRectiform)));
    // Written out because the document helper and its neighbours are bound to other command
    // objects; the method needs its own action, which is searched at each run.
    const auto save_gcode = [&f, &gcode_save](TObject*) {
        gcode_save.CAMSaveGcodeExecute(*f.Action("CAMSaveGcode"));
    };
    // Takes the mode commands because it asks them for the CAM mode's name and tells them when the
    // line's link has changed.
    MachineLineSettingsCommand& line_settings = registry.Keep(
        std::make_unique<MachineLineSettingsCommand>(f.MakeCommandContext(), *modes));
    HeightMapCommands& height_maps =
        registry.Keep(std::make_unique<HeightMapCommands>(f.MakeCommandContext()));
    HeightMapProbeCommand& height_probe =
        registry.Keep(std::make_unique<HeightMapProbeCommand>(f.MakeCommandContext()));
    // Gives a finished event that ignores the sender, for the contour, rubout, drill and outline
    // rows, which run without checked_while_open.
    const auto tools = [&tool_tables](void (MachineToolTables::*run)()) {
        return [&tool_tables, run](TObject*) { (tool_tables.*run)(); };
    };
    // The same class's methods in the shape checked_while_open wants: called with the form, which
    // is ignored, and not with the sender. The CutLenControl and CamDefineSoftLimit rows use it.
    const auto tools_open = [&tool_tables](void (MachineToolTables::*run)()) {
        return [&tool_tables, run](TForm1&) { (tool_tables.*run)(); };
    };
    // The result of 0 or 1 is dropped. A missing or damaged file has been reported inside
    // MachineConditionFiles by then and a cancel needs no message, so the row has nothing left to
    // do.
    const auto mach = [&machine_files](int (MachineConditionFiles::*run)()) {
        return [&machine_files, run](TForm1&) { (machine_files.*run)(); };
    };
    // Each row gives its fields by position: name, caption, hint, category, tag, image and event,
    // then optionally one more text and a flag. A row that needs the flag but not the text has to
    // pass "" in between, as ViewGrid does for kCommandChecked. The helpers run while the array is
    // built and their events only when the action runs, so what a helper itself reads, such as the
    // mode table or the registry's layer tree menu, must be ready here.
    const CommandRow rows[] = {
        // The shell.
        {"FileExit", "終了(&X)", "終了(&X)", kFile, 2, -1, on(f, &TForm1::FileExitExecute)},
        {"ActionForAuxialDllFunction", "", "", "", 0, -1,
         on(f, &TForm1::ActionForAuxialDllFunctionExecute)},
        // The document files.
        {"FileNew", "新規作成", "新規作成", kFile, 2, -1,
         document("FileNew", &DocumentFileCommands::New)},
        {"FileLoad", "読み込み(&L)", "ファイル読み込み", kFile, 2, -1,
         document("FileLoad", &DocumentFileCommands::Load)},
        {"FileOut", "上書き保存(&X)", "ファイル保存", kFile, 2, -1, save("FileOut", false)},
        {"FileSaveAs", "名前をつけて保存(&A)", "", kFile, 2, -1, save("FileSaveAs", true)},
        // The modes.
        {"ModeCAD", "Simplan", "Simplan", kModes, 2, -1, mode(modes, "ModeCAD", "Simplan")},
        {"ModeConverter", "Converter", "Converter", kModes, 2, -1,
         mode(modes, "ModeConverter", "Converter")},
        {"ModeCAM40RS", "CAM 40RS", "CAM 40RS", kModes, 2, -1, mode(modes, "ModeCAM40RS", "")},
        {"ModeCAMMosaic2", "CAM Mosaic2", "CAM Mosaic2", kModes, 2, -1,
         mode(modes, "ModeCAMMosaic2", "")},
        {"ModeCAMVX", "CAM VX", "CAM VX", kModes, 2, -1, mode(modes, "ModeCAMVX", "")},
        {"ModeCAMWQ", "CAM WQ", "CAM WQ", kModes, 2, -1, mode(modes, "ModeCAMWQ", "")},
        {"ModeCAMQY", "CAM QY", "CAM QY", kModes, 2, -1, mode(modes, "ModeCAMQY", "")},
        {"ModeCAM602", "CAM HLM-600", "CAM HLM-600", kModes, 2, -1, mode(modes, "ModeCAM602", "")},
        {"ModeCAMBENCH", "CAM Bench", "CAM Bench", kModes, 2, -1, mode(modes, "ModeCAMBENCH", "")},
        {"ModeCAMSELFRUN", "CAM SELFRUN", "CAM SELFRUN", kModes, 2, -1,
         mode(modes, "ModeCAMSELFRUN", "")},
        {"ModeCAMGRBL", "CAM GRBL", "CAM GRBL", kModes, 2, -1, mode(modes, "ModeCAMGRBL", "")},
        {"ModeCAMBK", "CAM BK", "CAM BK", kModes, 2, -1, mode(modes, "ModeCAMBK", "")},
        // Help.
        {"HelpHelp", "ヘルプ(&H)", "ヘルプ(&H)", "ヘルプ", 0, -1, on(f, &TForm1::HelpHelpExecute)},
        {"HelpAbout", "バージョン情報(&A)", "バージョン情報(&A)", "ヘルプ", 0, -1,
         on(f, &TForm1::HelpAboutExecute)},
        // The CAM conversions.
        {"TransTransContora", "全内外輪郭", "Contoraを利用して輪郭線を作成します", "", 1, -1,
         run(conversions, &ConversionCommands::TransTransContoraExecute)},
        {"TransTransOutline", "外形加工線作成", "外形用の加工線を作成します", "", 1, -1,
         run(conversions, &ConversionCommands::TransTransOutlineExecute)},
        {"TransTrans1", "変換２", "外側のみの輪郭線を取り出します。", "", 0, -1,
         run(conversions, &ConversionCommands::TransTrans1Execute)},
        {"TransTrans2", "全内外輪郭", "輪郭線を作成します（内・外両方）", "", 0, -1,
         run(conversions, &ConversionCommands::TransTrans2Execute)},
        {"TransTrans3", "一部内外輪郭", "部分輪郭線を抽出します（内・外両方）", "", 0, -1,
         run(conversions, &ConversionCommands::TransTrans3Execute)},
        {"TransHatch", "ハッチング", "輪郭線ﾃﾞｰﾀを元にﾊｯﾁﾝｸﾞを行います", "", 1, -1,
         run(conversions, &ConversionCommands::TransHatchExecute)},
        {"DXFLoopCheck", "閉ループ検査", "閉ループに関する検査をします。", "", 1, -1,
         run(conversions, &ConversionCommands::DXFLoopCheckExecute)},
        {"TransTransAutoDrill", "自動穴", "ATC管理設定の軽減のため自動的に穴加工設定を行います", "",
         1, -1, run(conversions, &ConversionCommands::TransTransAutoDrillExecute)},
        {"ProcePath", "パス変換", "指定文字列を線・円弧に置き換えます", "", 1, -1,
         run(conversions, &ConversionCommands::ProcePathExecute)},
        {"Action3", "塗り抜き変換", "直線による塗りをポリゴンによる塗りに変換する", "", 1, -1,
         on(f, &TForm1::Action3Execute)},
        {"TransHatchArea", "枠内ハッチング", "", "変換", 1, -1,
         run(conversions, &ConversionCommands::TransHatchAreaExecute)},
        {"TransNarrow", "隙間に加工線", "隙間に入るだけの細径で加工線を作成します。", "", 1, -1,
         run(narrow_lines, &NarrowPathConversion::TransNarrowExecute)},
        // The machining conditions.
        {"CondContour", "輪郭条件", "輪郭条件", kConditions, 0, -1, tool_list("CondContour")},
        {"CondDrill", "ドリル条件", "ドリル条件", kConditions, 0, -1, tool_list("CondDrill")},
        {"CondOutline", "外形加工条件", "外形加工条件", kConditions, 0, -1,
         tool_list("CondOutline")},
        {"CondArtwork", "アートワーク条件", "アートワーク条件", kConditions, 0, -1,
         condition(&ConditionCommands::EditArtwork)},
        {"CondRand", "ランド条件", "ランド条件", kConditions, 0, -1,
         condition(&ConditionCommands::EditLands)},
        {"CondLoad", "条件読み込み", "条件読み込み", kConditions, 0, -1,
         condition(&ConditionCommands::Load)},
        {"CondSave", "条件登録", "条件登録", kConditions, 0, -1,
         condition(&ConditionCommands::Save)},
        // The settings.
        {"DefineLayer", "レイヤー一覧設定", "レイヤー情報", kSettings, 0, -1,
         [&f, &settings](TObject*) { settings.LayerList(*f.Action("DefineLayer")); }},
        {"DefineDatum", "原点", "原点の設定を行います", kSettings, 0, -1,
         run(datums, &DatumCommands::DefineDatumExecute)},
        {"DefineDatumCAM", "原点", "原点の設定を行います", kSettings, 0, -1,
         run(datums, &DatumCommands::DefineDatumCAMExecute)},
        {"CAMManual", "手操作", "手操作", "CAM", 1, -1, manual_operation(f)},
        {"DefineGrid", "グリッド設定", "グリッド設定", kSettings, 0, -1,
         run(&defines->Grid, &GridSettingsCommand::DefineGridExecute)},
        {"DefineSystem", "システム設定", "システム情報の設定を行います", kSettings, 0, -1,
         run(&defines->System, &SystemSettingsCommand::DefineSystemExecute)},
        {"DefineTextProperty", "文字属性設定", "文字属性の設定を行います", kSettings, 0, -1,
         setting(&SettingsCommands::TextProperty)},
        {"DefineTextFont", "書体登録", "書体登録", kSettings, 0, -1,
         setting(&SettingsCommands::FontList)},
        {"DefineOptimize", "最適化", "ﾃﾞｰﾀﾃｰﾌﾞﾙの最適化を行います", kSettings, 0, -1,
         run(conversions, &ConversionCommands::DefineOptimizeExecute)},
        {"DefineSystemColor", "レイヤー色", "レイヤー色", kSettings, 0, -1,
         setting(&SettingsCommands::SystemColours)},
        {"DefineSP", "特殊点", "特殊点", kSettings, 0, -1,
         run(mark_points, &MarkPointsCommand::DefineSPExecute)},
        {"DefineApTables", "他ＣＡＤﾘｽﾄ読み込み", "他ＣＡＤﾘｽﾄ読み込み", kConditions, 0, -1,
         [&f, &conditions](TObject*) {
             // The import needs the action itself, so this row cannot use the condition helper.
             // The name repeats the row's own, as with the document rows.
             conditions.ImportApertureList(*f.Action("DefineApTables"));
         }},
        {"DefineGerberDefault", "フォト変換条件(&d)", "パラメータ設定", "変換条件", 0, -1,
         run(conversions, &ConversionCommands::DefineGerberDefaultExecute)},
        {"DefineDrillDefault", "ドリル変換条件", "ドリル変換条件", "変換条件", 0, -1,
         run(conversions, &ConversionCommands::DefineDrillDefaultExecute)},
        // The machine's tool tables, files and limits.
        {"CAMDefineContour", "輪郭加工条件", "輪郭加工条件", kMachine, 1, -1,
         tools(&MachineToolTables::CAMDefineContourExecute)},
        {"CAMDefineRubout", "ハッチング加工条件", "ハッチング加工条件", kMachine, 1, -1,
         tools(&MachineToolTables::CAMDefineRuboutExecute)},
        {"CAMDefineDrill", "穴加工条件", "穴加工条件", kMachine, 1, -1,
         tools(&MachineToolTables::CAMDefineDrillExecute)},
        {"CAMDefineOutline", "外形加工条件", "外形加工条件", kMachine, 1, -1,
         tools(&MachineToolTables::CAMDefineOutlineExecute)},
        {"CAMDefineLoadCond", "加工条件読み込み", "加工条件読み込み", kMachine, 1, -1,
         checked_while_open(f, "CAMDefineLoadCond", false,
                            mach(&MachineConditionFiles::Mach_LoadCondFile))},
        {"CAMDefineSaveCond", "加工条件登録", "加工条件登録", kMachine, 1, -1,
         checked_while_open(f, "CAMDefineSaveCond", false,
                            mach(&MachineConditionFiles::Mach_SaveCondFile))},
        {"CAMP3Read", "P3点読込", "P3点読込", kMachine, 1, -1,
         checked_while_open(f, "CAMP3Read", false, mach(&MachineConditionFiles::Mach_LoadP3File))},
        {"CAMP3Write", "Ｐ３点登録", "Ｐ３点登録", kMachine, 1, -1,
         checked_while_open(f, "CAMP3Write", false, mach(&MachineConditionFiles::Mach_SaveP3File))},
        {"CutLenControl", "距離管理", "距離管理", kMachine, 1, -1,
         checked_while_open(f, "CutLenControl", false,
                            tools_open(&MachineToolTables::CutLenControlExecute))},
        {"CutLenRead", "距離管理読み込み", "距離管理読み込み", kMachine, 1, -1,
         checked_while_open(f, "CutLenRead", false,
                            mach(&MachineConditionFiles::Mach_LoadCutLenFile))},
        {"CutLenWrite", "距離管理登録", "距離管理登録", kMachine, 1, -1,
         checked_while_open(f, "CutLenWrite", false,
                            mach(&MachineConditionFiles::Mach_SaveCutLenFile))},
        {"CamDefineSoftLimit", "ソフトリミット設定", "ソフトリミット設定", kMachine, 0, -1,
         checked_while_open(f, "CamDefineSoftLimit", true,
                            tools_open(&MachineToolTables::CamDefineSoftLimitExecute))},
        // The view.
        {"ViewRedraw", "再表示", "全体を再描画します。", kView, 0, 58,
         run(views, &ViewCommands::ViewRedrawExecute)},
        {"ViewZwhole", "原図", "全体表示", kView, 0, 6,
         run(views, &ViewCommands::ViewZwholeExecute)},
        {"ViewZoomInRect", "窓拡大", "表示領域の拡大", kView, 0, 7,
         run(views, &ViewCommands::ViewZoomInRectExecute)},
        {"ViewZin", "ズームイン(&I)", "ズームイン", kView, 0, 4,
         run(views, &ViewCommands::ViewZinExecute)},
        {"ViewZout", "ズームアウト(&O)", "ズームアウト", kView, 0, 5,
         run(views, &ViewCommands::ViewZoutExecute)},
        // Centring on a typed point is a development command, hidden until the settings ask.
        {"ViewPoint", "座標で移動", "", kView, 0, -1, run(views, &ViewCommands::ViewPointExecute),
         "", kCommandHidden},
        {"ViewToggle", "表示切替", "", kView, 0, 9, run(views, &ViewCommands::ViewToggleExecute)},
        {"ViewGrid", "Grid表示", "", kView, 0, 13, run(views, &ViewCommands::ToolButton26Click), "",
         kCommandChecked},
        {"ViewRotate", "回転表示", "表示を任意の角度で行う", kView, 0, -1,
         run(views, &ViewCommands::ViewRotateExecute), "表示-回転"},
        {"ViewResetRotate", "通常表示（回転リセット）", "任意の角度での表示をやめる", kView, 0, -1,
         run(views, &ViewCommands::ViewResetRotateExecute), "表示-通常"},
        {"ViewHeightRelief", "高さマップの起伏", "基板の高さマップを色の起伏で模様の下に表示します",
         kView, 0, -1, run(views, &ViewCommands::ViewHeightReliefExecute)},
        {"ViewPrevious", "ViewPreviousView", "以前保存したViewに", kView, 0, 126,
         run(views, &ViewCommands::ViewPreviousExecute), "", kCommandDisabled},
        {"ViewNext", "ViewNextView", "次のViewに", kView, 0, 128,
         run(views, &ViewCommands::ViewNextExecute)},
        // Information.
        {"ViewSystemInformations", "システム情報", "", kInfo, 3, -1,
         run(informations, &InformationCommands::ViewSystemInformationsExecute)},
        {"ViewElements", "詳細情報", "", kInfo, 3, 87,
         run(informations, &InformationCommands::ViewElementsExecute)},
        {"ViewElement", "詳細情報", "", kInfo, 3, 70,
         run(measuring, &MeasuringCommands::ViewElementExecute)},
        {"Dist2Points", "２点間の距離", "", kInfo, 3, 71,
         run(measuring, &MeasuringCommands::Dist2PointsExecute)},
        {"InfoDistance", "距離", "", kInfo, 3, 69,
         run(measuring, &MeasuringCommands::InfoDistanceExecute)},
        {"ViewLayerSummaryInfo", "オブジェクト情報", "レイヤーごとのデータ一覧", kInfo, 3, -1,
         run(informations, &InformationCommands::ViewLayerSummaryInfoExecute)},
        {"ViewHeaderInfo", "Header Info", "", kInfo, 0, -1,
         run(informations, &InformationCommands::ViewHeaderInfoExecute)},
        {"ViewNarrowPath", "隘路探索", "銅箔の間の狭い隙間を探します", kInfo, 3, -1,
         run(narrow_view, &NarrowPathView::ViewNarrowPathExecute)},
        {"ViewToolDisplay", "工具一覧表作成", "", kInfo, 3, -1,
         run(tool_list_view, &ToolListCommand::ViewToolDisplayExecute)},
        {"ViewDryrunTracks", "軌跡表示", "加工レイヤーの空送ラインの表示", kView, 1, -1,
         run(dryruns, &DryrunTracks::ViewDryrunTracksExecute), "軌跡-表示"},
        {"ViewDisableDryrun", "軌跡非表示", "空送ラインの消去", kView, 1, -1,
         run(dryruns, &DryrunTracks::ViewDisableDryrunExecute), "軌跡-消去", kCommandDisabled},
        // The machining run, the layer tree's menu and the print.
        {"CAMProcessing", "加工開始", "加工を開始します", "CAM", 1, -1,
         [&f](TObject*) { f.MachiningRun->ProcStartClick(); }},
        {"CAMLineSettings", "加工機ラインの設定...",
         "加工機ラインの接続 (ポートと通信速度) を設定します", "CAM", 1, -1,
         [&line_settings](TObject*) { line_settings.CAMLineSettingsExecute(); }},
        {"CAMSaveGcode", "G コード保存...", "加工レイヤーを G コードのプログラムとして保存します",
         "CAM", 1, -1, save_gcode},
        {"FileLoadHeightMap", "高さマップ読み込み...", "基板の高さマップを読み込みます", "CAM", 1,
         -1, [&height_maps](TObject*) { height_maps.Load(); }},
        {"FileSaveHeightMap", "高さマップ保存...", "基板の高さマップをファイルに保存します", "CAM",
         1, -1, [&height_maps](TObject*) { height_maps.Save(); }},
        {"CAMProbeHeightMap", "高さマップ測定...", "基板面検出で基板の高さマップを測ります", "CAM",
         1, -1, [&height_probe](TObject*) { height_probe.Probe(); }},
        {"FileCheckHeightMap", "ヘッド位置で高さマップを確認",
         "ヘッドの下の面を測り、高さマップの値と比べます", "CAM", 1, -1,
         [&height_maps](TObject*) { height_maps.CheckPoint(); }},
        {"TreeViewRButton", "RightButton", "", "TreeView", 1, -1,
         run(&registry.Family<LayerTreeMenu>(), &LayerTreeMenu::Open)},
        {"FilePrint", "印刷", "図面の出力を行います", kFile, 0, -1,
         [&printing](TObject*) { printing.Print(); }},
        // Import and export.
        {"FileLoadGerber", "ガーバー読み込み", "ガーバーファイル読み込み", kConversion, 2, -1,
         on(f, &TForm1::FileLoadGerberExecute)},
        {"FileSaveGerber", "ガーバー出力", "ガーバーファイル出力", kConversion, 2, -1,
         on(f, &TForm1::FileSaveGerberExecute)},
        {"FileLoadDrill", "ドリルデータ読み込み", "ドリルファイル読み込み", kConversion, 2, -1,
         on(f, &TForm1::FileLoadDrillExecute)},
        {"FileSaveDrill", "ドリルデータ出力", "ドリル出力", kConversion, 2, -1,
         on(f, &TForm1::FileSaveDrillExecute)},
        {"FileLoadDXF", "ＤＸＦ読み込み", "ＤＸＦファイル読み込み", kConversion, 2, -1,
         on(f, &TForm1::FileLoadDXFExecute)},
        {"FileSaveDXF", "ＤＸＦ出力", "ＤＸＦファイル出力", kConversion, 2, -1,
         on(f, &TForm1::FileSaveDXFExecute)},
        {"FileLoadTracePad", "TRACE/PAD読み込み", "TRACE/PADファイル読み込み", kConversion, 2, -1,
         on(f, &TForm1::FileLoadTracePadExecute)},
        {"FileSaveTracePad", "TRACE/PAD出力", "TRACE/PADファイル出力", kConversion, 2, -1,
         on(f, &TForm1::FileSaveTracePadExecute)},
        {"FileLoadDos", "Dos版読み込み", "Dos版の条件テーブルと基板データ読み込み", kConversion, 2,
         -1, on(f, &TForm1::FileLoadDosExecute)},
        {"FileRegistSym", "部品登録", "ｼﾝﾎﾞﾙの登録を行います", kConversion, 2, -1,
         run(parts, &PartsCommands::FileRegistSymExecute)},
        {"FilePlaceSym", "部品配置", "ｼﾝﾎﾞﾙの配置を行います", kConversion, 2, -1,
         run(parts, &PartsCommands::FilePlaceSymExecute)},
        {"FileLayout", "レイアウト", "別ファイルを配置します", kConversion, 2, -1,
         run(parts, &PartsCommands::FileLayoutExecute)},
        {"DefineDXFDefault", "ＤＸＦ変換条件", "ＤＸＦ変換条件", kConversion, 2, -1,
         on(f, &TForm1::DefineDXFDefaultExecute)},
        // Editing; move and delete need a selection, undo and redo a step to take.
        {"EditDelete", "削除", "オブジェクトの削除", kEdit, 1, -1,
         run(edits, &EditCommands::EditDeleteExecute), "", kCommandDisabled},
        {"EditPaste", "貼り付け", "ペーストオブジェクト", kEdit, 1, -1,
         run(edits, &EditCommands::EditPasteExecute)},
        {"EditCut", "切り取り", "オブジェクトの切り取り", kEdit, 1, -1,
         run(edits, &EditCommands::EditCutExecute)},
        {"EditCopy", "コピー", "オブジェクトのコピー", kEdit, 1, -1,
         run(edits, &EditCommands::EditCopyExecute)},
        {"EditUndo", "Undo", "元に戻す（Undo)", kEdit, 0, -1,
         run(edits, &EditCommands::EditUndoExecute), "", kCommandDisabled},
        {"EditRedo", "Redo", "やり直し（Redo)", kEdit, 0, -1,
         run(edits, &EditCommands::EditRedoExecute), "", kCommandDisabled},
        {"EditMove", "移動", "オブジェクトの移動", kEdit, 1, -1,
         run(transforms, &TransformCommands::EditMoveExecute), "", kCommandDisabled},
        {"EditGMove", "グループ移動", "グループ指定によりデータの平行移動をおこないます", kEdit, 1,
         -1, run(transforms, &TransformCommands::EditGMoveExecute)},
        {"EditGRotateMove", "グループ回転移動", "グループ指定によりデータの回転移動を行います",
         kEdit, 1, -1, run(transforms, &TransformCommands::EditGRotateMoveExecute)},
        {"EditGMirrorMove", "グループ対象移動", "グループ指定によりデータの対象移動を行います",
         kEdit, 1, -1, run(transforms, &TransformCommands::EditGMirrorMoveExecute)},
        {"EditGCopy", "グループ複写", "グループ指定によりデータの平行複写を行います", kEdit, 1, -1,
         run(transforms, &TransformCommands::EditGCopyExecute)},
        {"EditGRotateCopy", "グループ回転複写", "グループ指定によりデータの回転複写を行います",
         kEdit, 1, -1, run(transforms, &TransformCommands::EditGRotateCopyExecute)},
        {"EditGMirrorCopy", "グループ対象複写", "グループ指定によりデータの対象複写を行います",
         kEdit, 1, -1, run(transforms, &TransformCommands::EditGMirrorCopyExecute)},
        {"EditSmallBig", "拡大縮小", "グループ指定によりデータの拡大縮小を行います", kEdit, 1, -1,
         run(transforms, &TransformCommands::EditSmallBigExecute)},
        {"EditCutSegment", "カット", "線・円・円弧を座標指定により切断します。", kEdit, 1, -1,
         run(trims, &TrimCommands::EditCutSegmentExecute)},
        {"EditTrimCut", "切延", "線・円・円弧を他の要素との交点で切断・延長します。", kEdit, 1, -1,
         run(trims, &TrimCommands::EditTrimCutExecute)},
        {"TrimExtendPoint", "切延", "線・円・円弧を任意の点で切断・延長します。", kEdit, 1, -1,
         run(trims, &TrimCommands::TrimExtendPointExecute)},
        {"EditGrpTrimCut", "グループ切延", "グループ指定により線、円弧を切延します。", kEdit, 1, -1,
         run(trims, &TrimCommands::EditGrpTrimCutExecute)},
        {"EditCornerBend", "CornerBend", "コーナーの面取りを行います", kEdit, 1, -1,
         run(corners, &CornerCommands::EditCornerBendExecute)},
        {"EditConerR", "CornerR", "2要素のコーナーＲを作成します。", kEdit, 1, -1,
         run(corners, &CornerCommands::EditConerRExecute)},
        {"EditProp", "属性変更", "要素指定による属性の変更を行います", kEdit, 1, -1,
         run(properties, &PropertyCommands::EditPropExecute)},
        {"EditProps", "複数属性変更", "ｸﾞﾙｰﾌﾟ指定による属性の変更を行います", kEdit, 1, -1,
         run(properties, &PropertyCommands::EditPropsExecute)},
        {"EditString", "文字編集", "文字列を再入力します", kEdit, 1, -1,
         run(texts, &TextEditCommand::EditStringExecute)},
        {"EditFillSub", "ベタ作成", "閉じた連続線をベタに変更します", kEdit, 1, -1,
         run(fills, &FillCommands::EditFillSubExecute)},
        {"EditFillsSub", "塗りつぶし", "複数の閉じた連続線をベタに変更します。", kEdit, 1, -1,
         run(fills, &FillCommands::EditFillsSubExecute)},
        {"EditChangeRoute", "経路変更", "作成されたﾗｲﾝの経路を変更します", kEdit, 1, -1,
         run(routes, &RouteChangeCommand::EditChangeRouteExecute)},
        {"EditAreaDelete", "エリア削除", "エリア内のオブジェクトを削除します", kEdit, 1, -1,
         run(area_deletes, &AreaDeleteCommand::EditAreaDeleteExecute)},
        // Figures.
        {"AddFlash", "フラッシュ作成", "フラッシュを作成します", kAdd, 1, -1,
         run(&figures->Flashes, &FlashCommands::AddFlashExecute)},
        {"AddPoint", "ポイント作成", "点ﾃﾞｰﾀを作成します", kAdd, 1, -1,
         run(&figures->Flashes, &FlashCommands::AddPointExecute)},
        {"AddHole", "穴作成", "穴データを作成します。", kAdd, 1, -1,
         run(&figures->Lands, &LandCommands::AddHoleExecute)},
        {"AddRand", "ランド作成", "ランドを作成します。", kAdd, 1, -1,
         run(&figures->Lands, &LandCommands::AddRandExecute)},
        {"AddSegOffset", "セグメントオフセット", "線・円・円弧の平行線を作成します", kAdd, 1, -1,
         run(&figures->SegmentOffsets, &SegmentOffsetCommand::AddSegOffsetExecute)},
        {"AddOffset", "オフセット", "オフセットを作成します。", kAdd, 1, -1,
         run(&figures->Offsets, &OffsetCommand::AddOffsetExecute)},
        {"AddCrossPoint", "交点ポイント", "2要素の交点を作成します", kAdd, 1, -1,
         run(&figures->Points, &FigurePointCommands::AddCrossPointExecute)},
        {"AddEndPoint", "端点ポイント", "要素の端点を作成します", kAdd, 1, -1,
         run(&figures->Points, &FigurePointCommands::AddEndPointExecute)},
        {"AddFillet", "ティアドロップ", "", kAdd, 1, -1,
         run(&figures->Teardrops, &TeardropCommand::AddFilletExecute)},
        {"AddPattern", "パターン", "ﾗｲﾝﾃﾞｰﾀを作成します", kAdd, 1, -1,
         run(&figures->Patterns, &PatternCommand::AddPatternExecute)},
        {"AddSLines", "ライン作成", "２点を指定して線分を作成します。", kAdd, 1, -1,
         run(&figures->Lines, &LineCommands::AddSLinesExecute)},
        {"AddRectangle", "四角形の作成", "２点（対角点）を指定して矩形を作成します。", kAdd, 1, -1,
         run(&figures->Lines, &LineCommands::AddRectangleExecute)},
        {"AddArc3ptMid", "３点円弧", "始点・終点・中間点の順に指定して円弧を作成します。", kAdd, 1,
         -1, run(&figures->Arcs, &ArcCommands::AddArc3ptMidExecute)},
        {"AddArc3ptEnd", "３点円弧", "始点・通過点・終点指定の順番で円弧を作成します。", kAdd, 1,
         -1, run(&figures->Arcs, &ArcCommands::AddArc3ptEndExecute)},
        {"AddArc2ptR", "半径で円弧", "", kAdd, 1, -1,
         run(&figures->Arcs, &ArcCommands::AddArc2ptRExecute)},
        {"AddRadiusCircle", "半径で円", "中心と半径を指定して円を作成します。", kAdd, 1, -1,
         run(&figures->Circles, &CircleCommands::AddRadiusCircleExecute)},
        {"AddCenterCircle", "円作成", "円周上の一点を指定して円を作成します。", kAdd, 1, -1,
         run(&figures->Circles, &CircleCommands::AddCenterCircleExecute)},
        {"Add3ptCircle", "３点指定の円", "円周上の３点を指定して円を作成します。", kAdd, 1, -1,
         run(&figures->Circles, &CircleCommands::Add3ptCircleExecute)},
        {"AddString", "文字入力", "", kAdd, 1, -1,
         run(&figures->Texts, &TextCommand::AddStringExecute)},
        // The developer commands; the preview can be ended only while one runs.
        {"Action1", "塗り抜き解除", "塗り抜き解除テスト(20100914)", "Debug", 1, -1,
         run(debug, &DebugCommands::Action1Execute)},
        {"DebugTest1", "ポストプロセステスト開始", "加工後の確認作業(20100914)", "Debug", 1, -1,
         run(debug, &DebugCommands::DebugTest1Execute)},
        {"DebugTest2", "ポストプロセス終了", "加工後の確認作業終了(20100914)", "Debug", 0, -1,
         run(debug, &DebugCommands::DebugTest2Execute), "", kCommandDisabled},
    };
    // Last, since the events of the rows use the objects built above. These actions are added to
    // the registry only here, which is why the handlers that need one ask for it at run time
    // instead of holding it from the start.
    for (const CommandRow& row : rows)
        registry.Add(row);
}
