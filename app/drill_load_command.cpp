// The NC drill load command: the chosen drill file, read with the number format it declares
// (or the one the document's drill board gives), confirmed by the user, becomes a new board
// of drill artwork with its tool table, as one undo step.

#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "Utils/nc_drill.h"
#include "app/artwork_format_dialog.h"
#include "app/file_command_guards.h"
#include "app/file_command_scope.h"
#include "app/flash_layers.h"
#include "app/gerber_file_reading.h"
#include "app/load_file_choice.h"
#include "app/loaded_figures.h"
#include "app/main_window.h"
#include "app/progress_window.h"
#include "platform/sysutils.h"

#include "mware/undo_transaction.h"

namespace {

void drill_progress(std::string& text, int percent, bool& cancel) {
    ProgressDialogCallback(text, percent, cancel);
}

// The layer (board handle, layer handle) alone gets the drawing priority.
void give_drawing_priority(mware::TProp_Cad& props, int board_handle, int layer_handle) {
    for (mware::Prop_Board& board : props.boards)
        for (mware::Prop_Layer& layer : board.layer_props)
            layer.on_top = board.handle == board_handle && layer.handle == layer_handle;
}

} // namespace

void TForm1::FileLoadDrillExecute(TObject*) {
    if (FileLoadDrill->Checked)
        return;
    FileLoadDrill->Checked = true;
    QCoreApplication::processEvents();
    CadBasis.ClearSelectedGeoms();
    CadBasis.ClearTargetGeoms();
    struct Uncheck {
        TAction* action;
        ~Uncheck() { action->Checked = false; }
    } uncheck{FileLoadDrill};

    OpenDialog1->Filter = "All Files *.*|*.*";
    OpenDialog1->FileName = std::filesystem::path(LastDrillLoadName).filename().string();
    const std::string folder = DirectoryOr("GERBER", "");
    OpenDialog1->InitialDir = folder;
    const std::string path = TakeLoadFileName(*this);
    if (path.empty())
        return;

    FileCommandScope scope(*this);
    scope.ShowProgress(CaptionText("Form12Label1", "読み込み中"));
    cutils::TNCDrill data;
    cutils::TDrillParam format;
    std::vector<cutils::TAperture> tools;
    scope.HideProgress();
    std::string ignored;
    if (!data.LoadFromFile(path, ignored, drill_progress))
        return;
    // A file without a single hole is refused before its lines are put to the user one by one.
    if (data.HitCount() == 0) {
        ShowNoFigureMessage(*this, path);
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

    bool no_drill_board = true;
    bool tools_from_file = true;
    int target_board = -1;
    for (const mware::Prop_Board& board : PropCad.boards) {
        if (board.board_type != mware::tbDrill)
            continue;
        const cutils::TGerber274Param& board_format = board.gerber_param;
        if (format.fs_given) {
            format.x_int_digits = board_format.x_int_digits;
            format.x_dec_digits = board_format.x_dec_digits;
            format.y_int_digits = board_format.y_int_digits;
            format.y_dec_digits = board_format.y_dec_digits;
            if (format.zero_omission == 0)
                format.zero_omission = board_format.zero_omission;
        } else {
            CopyNumberFormat(board_format, format);
        }
        if (no_drill_board) {
            if (!format.mo_given) {
                format.inch = format.ad_given && GetCurrentUnit() != "mm";
                format.mo_given = true;
            }
            if (format.inch)
                ScaleApertureSizes(tools, cutils::kMillimetresPerInch);
        }
        no_drill_board = false;
        target_board = -1;
        if (tools.empty()) {
            tools = board.apertures;
            tools_from_file = false;
        }
    }
    // Without a drill board the file's own unit decides; board tables are in millimetres.
    if (no_drill_board && format.inch)
        ScaleApertureSizes(tools, cutils::kMillimetresPerInch);
    // A file that states its unit but not its digits starts from the format that puts its
    // holes on the document's pads, rather than from digits of another file that would put
    // them ten or a hundred times too far out.
    {
        TWaitCursor wait;
        FindStatedUnitFormat(CadBasis, data, stated, format);
    }

    {
        TForm4 dialog(PropCad, target_board, format, tools, false);
        dialog.CaptionFile = CaptionFileName;
        dialog.SourceFolder = folder;
        dialog.SourcePath = path;
        dialog.DataFolder = DataFolder;
        dialog.OtherCadNames = &ApertureFormatNames;
        dialog.DrillData = &data;
        dialog.ExtentsSource = 3;
        dialog.Database = &CadBasis;
        dialog.ShowFormatSearchButton();
        dialog.CheckBox3->setVisible(false);
        dialog.Label10->setText(QString::fromStdString(
            CaptionText(tools_from_file ? "FileTypeDrillT" : "FileTypeDrill")));
        dialog.Label11->setText(QString::fromStdString(path));
        if (dialog.ShowModal() != 1) {
            scope.End();
            ShowTableMessage(1003);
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
        ShowTableMessage(1003);
        return;
    }
    data.Clear();

    mware::UndoTransaction undo_step(CadBasis);
    int board = -1;
    CadBasis.AddArtworkBoard(tools, format, {}, path, mware::tbDrillArtwork, PropCad, board);
    const bool added =
        CadBasis.LoadArtworkLayers(lists, {}, board, PropCad, ProgressDialogCallbackPtr);
    if (!added)
        CadBasis.DeleteBoard(board, PropCad);
    undo_step.Commit();
    scope.End();
    if (!added) {
        ShowTableMessage(1003);
        return;
    }
    give_drawing_priority(PropCad, board, 1);
    CadBasis.ApplyProps(PropCad);
    ComboBox1->SetItemIndex(format.inch ? 0 : 1);
    LastDrillLoadName = path;
    CadBasis.ClearSelectedGeoms();
    CadBasis.ClearTargetGeoms();
    ShowTableMessage(1004);
    DocumentModified = true;
    if (OnDocumentLoaded)
        OnDocumentLoaded(this);
}
