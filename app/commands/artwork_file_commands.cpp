// The Gerber and NC drill loads and saves. A load reads the file, lets the user confirm the
// number format and aperture or tool table it found, and adds a board of its own in one undo
// step (the Gerber load one board a file, its layers typed as the copper of a side or the board
// outline when the file's attribute or name says it is one); a file that stops short or draws
// nothing adds nothing. A save writes the layer the user picks with its board's apertures (or the
// drill board's tools) in the number format of the conversion conditions.

#include "app/commands/artwork_file_commands.h"

#include <filesystem>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "Utils/gerber274x.h"
#include "Utils/nc_drill.h"
#include "app/artwork_format_dialog.h"
#include "app/export_steps.h"
#include "app/file_command_guards.h"
#include "app/file_command_scope.h"
#include "app/gerber_file_reading.h"
#include "app/load_file_choice.h"
#include "app/loaded_figures.h"
#include "app/progress_window.h"
#include "mware/drill_load_format.h"
#include "mware/flash_layers.h"
#include "mware/gerber_layer_reading.h"
#include "mware/layer_paths.h"
#include "mware/loaded_layer_type.h"
#include "mware/undo_transaction.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/file_dialogs.h"
#include "usrcl/io/utils_geom.h"

namespace {

bool any_layer(const mware::Prop_Layer&) {
    return true;
}

void drill_progress(std::string& text, int percent, bool& cancel) {
    ProgressDialogCallback(text, percent, cancel);
}

// The layer (board handle, layer handle) alone gets the drawing priority.
void give_drawing_priority(mware::TProp_Cad& props, int board_handle, int layer_handle) {
    for (mware::Prop_Board& board : props.boards)
        for (mware::Prop_Layer& layer : board.layer_props)
            layer.on_top = board.handle == board_handle && layer.handle == layer_handle;
}

bool drill_layer(const mware::Prop_Layer& layer) {
    return layer.layer_type == mware::tcDrill;
}

// The handle of the document's (last) drill board, 0 when it has none: the drill layers live
// there, and its tool table is the one written.
int drill_board(const mware::TProp_Cad& props) {
    int handle = 0;
    for (const mware::Prop_Board& board : props.boards)
        if (board.board_type == mware::tbDrill)
            handle = board.handle;
    return handle;
}

} // namespace

bool ArtworkFileCommands::BeginLoad(TAction& action) {
    if (action.Checked)
        return false;
    action.Checked = true;
    QCoreApplication::processEvents();
    context_.database.ClearSelectedGeoms();
    context_.database.ClearTargetGeoms();
    return true;
}

void ArtworkFileCommands::LoadGerber(TAction& action) {
    if (!BeginLoad(action))
        return;
    mware::mware_basis& db = context_.database;
    CommandUser& user = context_.user;
    CommandFiles& files = context_.files;
    TOpenDialog& open = user.OpenFileDialog();

    open.Filter = kGerberFileFilter;
    open.FileName = last_gerber_load_;
    const std::string folder = files.DirectoryOr("GERBER", "");
    // A file of the folder to remember; none while nothing was loaded.
    std::string folder_file;
    bool loaded = false;
    if (files.PendingFile().empty()) {
        open.InitialDir = folder;
        open.Options |= ofAllowMultiSelect;
        if (!open.Execute()) {
            open.Options &= ~ofAllowMultiSelect;
            action.Checked = false;
            return;
        }
        for (const std::string& file : open.Files) {
            if (!std::filesystem::exists(file)) {
                user.ShowTableMessage(1007);
                continue;
            }
            if (LoadGerberFile(action, file)) {
                files.AddRecentFile(file);
                loaded = true;
            }
        }
        if (loaded)
            folder_file = open.FileName;
    } else {
        const std::string path = files.PendingFile();
        if (LoadGerberFile(action, path)) {
            files.AddRecentFile(path);
            folder_file = path;
            loaded = true;
        }
        files.ClearPendingFile();
    }
    if (!folder_file.empty())
        files.StoreDirectory("GERBER", folder_file);
    if (loaded) {
        db.ResumeDrawing();
        db.ClearSelectedGeoms();
        db.ClearTargetGeoms();
        last_gerber_load_ = open.FileName;
        user.ShowTableMessage(1004);
        files.MarkDocumentLoaded();
        context_.view.DocumentLoaded();
    }
    open.Options &= ~ofAllowMultiSelect;
    action.Checked = false;
}

bool ArtworkFileCommands::LoadGerberFile(TAction& action, const std::string& path) {
    mware::mware_basis& db = context_.database;
    CommandUser& user = context_.user;
    cutils::TGerber274x data;
    FileCommandScope scope(user);
    scope.ShowProgress(user.CaptionText("Form12Label1", "読み込み中"));

    cutils::TGerber274Param format;
    std::vector<cutils::TAperture> apertures;
    for (const mware::Prop_Board& board : context_.database.Props().boards) {
        if (board.board_type != mware::tbSystem)
            continue;
        format = board.gerber_param;
        format.fs_given = false;
        format.digits_given = false;
    }
    data.SetParam(format);
    const auto refuse = [&] {
        scope.End();
        data.Reset();
        action.Checked = false;
        user.ShowTableMessage(1003);
        return false;
    };
    if (!ReadGerberFile(user, path, data, format, apertures))
        return refuse();
    const cutils::TGerber274Param read_format = format;

    bool carries_format = false;
    mware::CompleteNumberFormat(format, data, context_.trans_condition.Params[0], carries_format);
    const bool apertures_in_file = format.ad_given;
    if (!apertures_in_file && !apertures.empty())
        apertures = mware::MergeApertureTables(context_.conditions.ArtWorkApertures, apertures);

    scope.HideProgress();
    {
        TForm4 dialog(context_.database.Props(), -1, format, apertures, true);
        dialog.CaptionFile = user.CaptionFile();
        dialog.SourceFolder = FolderOf(path);
        dialog.SourcePath = path;
        dialog.DataFolder = context_.data_folder;
        dialog.OtherCadNames = &context_.aperture_format_names;
        dialog.GerberData = &data;
        dialog.ExtentsSource = 1;
        if (carries_format) {
            const std::initializer_list<QWidget*> format_controls = {
                dialog.RadioGroup1, dialog.RadioGroup2, dialog.RadioGroup3,
                dialog.ComboBox5,   dialog.ComboBox6,   dialog.Label3};
            for (QWidget* control : format_controls)
                control->setEnabled(false);
            dialog.Label10->setText(QString::fromStdString(
                user.CaptionText(apertures_in_file ? "FileTypeGerberXT" : "FileTypeGerberX")));
        } else {
            dialog.Label10->setText(QString::fromStdString(user.CaptionText("FileTypeGerberD")));
        }
        dialog.Label11->setText(QString::fromStdString(path));
        dialog.Button5->setVisible(false);
        if (dialog.ShowModal() != 1)
            return refuse();
        if (dialog.CheckBox3->isChecked())
            data.SetMultiQuadrantDefault(false);
    }

    scope.ShowProgress("");
    // The unit is decided now: a file that states none has its tables in that unit.
    cutils::macro_table macros = data.Macros();
    if (!cutils::TakeDecidedUnit(read_format, format.inch, apertures, macros))
        return refuse();
    // The figures are built before the board is made, so a file that stops short or draws
    // nothing adds nothing to the document.
    scope.SetStepText(user.CaptionText("Form12Label3", "データ変換中１"));
    std::vector<cutils::TGeometricDatasComposite> lists;
    std::vector<std::pair<int, int>> pairs;
    try {
        cutils::BuildArtworkFigures(data, format, apertures, lists, pairs, [&] {
            scope.SetStepText(user.CaptionText("Form12Label4", "データ変換中２"));
        });
    } catch (const std::exception& error) {
        // Digits that do not fit the data: the reader's text names the line.
        platform::user_services().message_box(error.what(), "Error",
                                              platform::MB_OK | platform::MB_ICONERROR);
        return refuse();
    }
    data.Reset();
    if (!mware::HoldsFigures(lists)) {
        scope.End();
        action.Checked = false;
        ShowNoFigureMessage(user, path);
        return false;
    }

    mware::UndoTransaction undo_step(db);
    db.SuppressDrawing();
    int board = -1;
    db.AddArtworkBoard(apertures, format, macros, path, mware::tbGerberArtwork, board);
    if (db.LoadArtworkLayers(lists, pairs, board, ProgressDialogCallbackPtr)) {
        // A file that says it is copper of a side or the board outline is typed so at once.
        if (const mware::TCadLayerType type = mware::DeclaredLayerType(path))
            mware::TypeBoardLayers(db, board, type);
        undo_step.Commit();
        context_.view.ShowDisplayUnit(format.inch);
        return true;
    }
    scope.End();
    user.ShowTableMessage(1003);
    db.DeleteBoard(board);
    undo_step.Commit();
    db.ResumeDrawing();
    action.Checked = false;
    return false;
}

void ArtworkFileCommands::SaveGerber(TAction& action) {
    mware::mware_basis& db = context_.database;
    TRunningGuard running(action);
    if (!running)
        return;
    const ExportLayer picked = PickExportLayer(context_, any_layer, "");
    if (!picked.layer)
        return;
    cutils::TGerber274x data;
    data.SetApertures(picked.board->apertures);
    data.SetMacros(picked.board->macro_apertures);
    data.SetParam(context_.trans_condition.Params[0]);
    const std::vector<cutils::TGeomStructure1> triples =
        mware::LayerPathTriples(db, picked.board->handle, picked.layer->handle);
    if (triples.empty())
        return;
    if (!BuildExportBlocks([&] { data.SetLineData(triples, ""); }))
        return;
    WriteExportFile(context_, {"GERBERSAVE", kGerberFileFilter, ".gbr", &last_gerber_save_},
                    [&](std::ostream& out) { data.WriteLines(0.0, 0.0, out); });
}

void ArtworkFileCommands::LoadDrill(TAction& action) {
    if (!BeginLoad(action))
        return;
    mware::mware_basis& db = context_.database;
    CommandUser& user = context_.user;
    CommandFiles& files = context_.files;
    TOpenDialog& open = user.OpenFileDialog();
    struct Uncheck {
        TAction* action;
        ~Uncheck() { action->Checked = false; }
    } uncheck{&action};

    open.Filter = "All Files *.*|*.*";
    open.FileName = std::filesystem::path(last_drill_load_).filename().string();
    const std::string folder = files.DirectoryOr("GERBER", "");
    open.InitialDir = folder;
    const std::string path = TakeLoadFileName(user, files);
    if (path.empty())
        return;

    FileCommandScope scope(user);
    scope.ShowProgress(user.CaptionText("Form12Label1", "読み込み中"));
    cutils::TNCDrill data;
    cutils::TDrillParam format;
    std::vector<cutils::TAperture> tools;
    scope.HideProgress();
    std::string ignored;
    if (!data.LoadFromFile(path, ignored, drill_progress))
        return;
    // A file without a single hole is refused before its lines are put to the user one by one.
    if (data.HitCount() == 0) {
        ShowNoFigureMessage(user, path);
        return;
    }
    std::vector<cutils::TGeometricDatasComposite> lists;
    try {
        if (!data.MakeDrillLayer(1.0, lists, true, true, tools))
            return;
    } catch (const std::exception& error) {
        platform::user_services().message_box(error.what(), "Error", platform::MB_OK);
        return;
    }
    data.GetParam(format);
    const cutils::TDrillParam stated = format;
    if (!format.ad_given)
        tools.clear();

    const mware::TDrillLoadStart start = mware::StartDrillFormat(
        context_.database.Props(), context_.view.GetCurrentUnit() != "mm", format, tools);
    const bool no_drill_board = start.no_drill_board;
    const bool tools_from_file = start.tools_from_file;
    const int target_board = -1;
    // A file whose numbers need digits starts from the format that puts its holes on the
    // document's pads, rather than from digits of another file that would put them ten or a
    // hundred times too far out; when no pad confirms one, the dialog says so and lists the
    // readings with the extents they give.
    mware::TDrillFormatProposal proposal;
    {
        TWaitCursor wait;
        proposal = mware::ProposeDrillLoadFormat(db, data, stated, start, format, tools);
    }

    {
        TForm4 dialog(context_.database.Props(), target_board, format, tools, false);
        dialog.CaptionFile = user.CaptionFile();
        dialog.SourceFolder = folder;
        dialog.SourcePath = path;
        dialog.DataFolder = context_.data_folder;
        dialog.OtherCadNames = &context_.aperture_format_names;
        dialog.DrillData = &data;
        dialog.ExtentsSource = 3;
        dialog.Database = &db;
        dialog.ShowFormatSearchButton();
        if (!proposal.confirmed)
            dialog.ShowFormatReadings(proposal.candidates, proposal.proposed);
        dialog.CheckBox3->setVisible(false);
        dialog.Label10->setText(QString::fromStdString(
            user.CaptionText(tools_from_file ? "FileTypeDrillT" : "FileTypeDrill")));
        dialog.Label11->setText(QString::fromStdString(path));
        if (dialog.ShowModal() != 1) {
            scope.End();
            user.ShowTableMessage(1003);
            return;
        }
    }

    scope.ShowProgress("");
    const double scale = format.inch ? cutils::kMillimetresPerInch : 1.0;
    lists.clear();
    try {
        data.SetParam(format);
        data.SetTools(tools);
        data.ConvertCoordinates();
        data.MakeDrillLayer(scale, lists, false, no_drill_board, tools);
    } catch (const std::exception& error) {
        // Digits the user chose that do not fit the file's numbers.
        scope.End();
        platform::user_services().message_box(error.what(), "Error", platform::MB_OK);
        user.ShowTableMessage(1003);
        return;
    }
    data.Clear();

    const int board = AddLoadedBoard(db, tools, format, path, mware::tbDrillArtwork, lists);
    scope.End();
    if (board == -1) {
        user.ShowTableMessage(1003);
        return;
    }
    db.EditProps([&](mware::TProp_Cad& props) { give_drawing_priority(props, board, 1); });
    context_.view.ShowDisplayUnit(format.inch);
    last_drill_load_ = path;
    db.ClearSelectedGeoms();
    db.ClearTargetGeoms();
    user.ShowTableMessage(1004);
    files.MarkDocumentLoaded();
    context_.view.DocumentLoaded();
}

void ArtworkFileCommands::SaveDrill(TAction& action) {
    mware::mware_basis& db = context_.database;
    TRunningGuard running(action);
    if (!running)
        return;
    const ExportLayer picked = PickExportLayer(context_, drill_layer, "Form23CaptionForDOut");
    const int board_handle = drill_board(db.Props());
    if (!picked.layer || board_handle == 0)
        return;
    cutils::TNCDrill data;
    data.SetTools(picked.board->apertures);
    cutils::TDrillParam format = data.Param();
    static_cast<cutils::TGerber274Param&>(format) = context_.trans_condition.Params[1];
    data.SetParam(format);
    const std::vector<cutils::TGeomStructure1> triples =
        mware::LayerPathTriples(db, board_handle, picked.layer->handle);
    if (triples.empty())
        return;
    if (!BuildExportBlocks([&] { data.SetLineData(triples); }))
        return;
    WriteExportFile(context_, {"DRILLSAVE", "All Files *.*|*.*", ".dat", &last_drill_save_},
                    [&](std::ostream& out) { data.WriteLines(out); });
}
