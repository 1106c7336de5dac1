// The Gerber load command: each chosen RS-274X or RS-274D file becomes a new board of the
// document with its aperture table, format block and macros and one layer per Gerber layer,
// after the user confirmed the file's format. Each file is one undo step.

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
#include "app/artwork_format_dialog.h"
#include "app/file_command_scope.h"
#include "app/gerber_file_reading.h"
#include "app/loaded_figures.h"
#include "app/main_window.h"
#include "app/progress_window.h"
#include "usrcl/io/utils_geom.h"

#include "mware/undo_transaction.h"

namespace {

// The D codes of a file without aperture definitions take the apertures of the machining
// conditions; the circles made up for codes those lack follow them.
std::vector<cutils::TAperture> merge_aperture_tables(const std::vector<cutils::TAperture>& base,
                                                     std::vector<cutils::TAperture> second) {
    std::vector<cutils::TAperture> out;
    out.reserve(base.size() + second.size());
    for (const cutils::TAperture& aperture : base) {
        out.push_back(aperture);
        for (auto it = second.begin(); it != second.end(); ++it) {
            if (it->number == aperture.number && it->kind != cutils::apNone) {
                second.erase(it);
                break;
            }
        }
    }
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

// The number format of a file that states none comes from the conversion conditions; the unit
// of a file that states none is guessed from its coordinate steps.
void complete_number_format(cutils::TGerber274Param& format, const cutils::TGerber274x& data,
                            const cutils::TGerber274Param& default_format, bool& carries_format) {
    carries_format = false;
    if (!format.fs_given)
        CopyNumberFormat(default_format, format);
    else if (format.digits_given) {
        carries_format = true;
        return;
    }
    const double ratio = data.SmallStepRatio(50.0);
    if (ratio != 0.0 && !format.mo_given)
        format.inch = ratio < 0.4;
}

} // namespace

void TForm1::FileLoadGerberExecute(TObject*) {
    if (FileLoadGerber->Checked)
        return;
    FileLoadGerber->Checked = true;
    QCoreApplication::processEvents();
    CadBasis.ClearSelectedGeoms();
    CadBasis.ClearTargetGeoms();

    OpenDialog1->Filter = kGerberFileFilter;
    OpenDialog1->FileName = LastGerberLoadName;
    const std::string folder = DirectoryOr("GERBER", "");
    // A file of the folder to remember; none while nothing was loaded.
    std::string folder_file;
    bool loaded = false;
    if (PendingOpenFileName.empty()) {
        OpenDialog1->InitialDir = folder;
        OpenDialog1->Options |= ofAllowMultiSelect;
        if (!OpenDialog1->Execute()) {
            OpenDialog1->Options &= ~ofAllowMultiSelect;
            FileLoadGerber->Checked = false;
            return;
        }
        for (const std::string& file : OpenDialog1->Files) {
            if (!std::filesystem::exists(file)) {
                ShowTableMessage(1007);
                continue;
            }
            if (LoadGerberFile(file)) {
                RecentFiles.Add(file);
                loaded = true;
            }
        }
        if (loaded)
            folder_file = OpenDialog1->FileName;
    } else {
        const std::string path = PendingOpenFileName;
        if (LoadGerberFile(path)) {
            RecentFiles.Add(path);
            folder_file = path;
            loaded = true;
        }
        PendingOpenFileName.clear();
    }
    if (!folder_file.empty())
        StoreDirectory("GERBER", folder_file);
    if (loaded) {
        RebuildRecentFileMenu();
        CadBasis.ResumeDrawing();
        CadBasis.ClearSelectedGeoms();
        CadBasis.ClearTargetGeoms();
        LastGerberLoadName = OpenDialog1->FileName;
        ShowTableMessage(1004);
        DocumentModified = true;
        if (OnDocumentLoaded)
            OnDocumentLoaded(this);
    }
    OpenDialog1->Options &= ~ofAllowMultiSelect;
    FileLoadGerber->Checked = false;
}

bool TForm1::LoadGerberFile(const std::string& path) {
    cutils::TGerber274x data;
    FileCommandScope scope(*this);
    scope.ShowProgress(CaptionText("Form12Label1", "読み込み中"));

    cutils::TGerber274Param format;
    std::vector<cutils::TAperture> apertures;
    for (const mware::Prop_Board& board : PropCad.boards) {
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
        FileLoadGerber->Checked = false;
        ShowTableMessage(1003);
        return false;
    };
    if (!ReadGerberFile(*this, path, data, format, apertures))
        return refuse();

    bool carries_format = false;
    complete_number_format(format, data, TransCondition.Params[0], carries_format);
    const bool apertures_in_file = format.ad_given;
    if (!apertures_in_file && !apertures.empty())
        apertures = merge_aperture_tables(Conditions.ArtWorkApertures, apertures);

    scope.HideProgress();
    {
        TForm4 dialog(PropCad, -1, format, apertures, true);
        dialog.CaptionFile = CaptionFileName;
        dialog.SourceFolder = FolderOf(path);
        dialog.SourcePath = path;
        dialog.DataFolder = DataFolder;
        dialog.OtherCadNames = &ApertureFormatNames;
        dialog.GerberData = &data;
        dialog.ExtentsSource = 1;
        if (carries_format) {
            const std::initializer_list<QWidget*> format_controls = {
                dialog.RadioGroup1, dialog.RadioGroup2, dialog.RadioGroup3,
                dialog.ComboBox5,   dialog.ComboBox6,   dialog.Label3};
            for (QWidget* control : format_controls)
                control->setEnabled(false);
            dialog.Label10->setText(QString::fromStdString(
                CaptionText(apertures_in_file ? "FileTypeGerberXT" : "FileTypeGerberX")));
        } else {
            dialog.Label10->setText(QString::fromStdString(CaptionText("FileTypeGerberD")));
        }
        dialog.Label11->setText(QString::fromStdString(path));
        dialog.Button5->setVisible(false);
        if (dialog.ShowModal() != 1)
            return refuse();
        if (dialog.CheckBox3->isChecked())
            data.SetMultiQuadrantDefault(false);
    }

    scope.ShowProgress("");
    const cutils::macro_table macros = data.Macros();
    // The figures are built before the board is made, so a file that stops short or draws
    // nothing adds nothing to the document.
    scope.SetStepText(CaptionText("Form12Label3", "データ変換中１"));
    data.SetParam(format);
    data.SetApertures(apertures);
    std::vector<cutils::TGeometricDatasComposite> lists;
    std::vector<std::pair<int, int>> pairs;
    try {
        data.ConvertGData();
        scope.SetStepText(CaptionText("Form12Label4", "データ変換中２"));
        data.BuildGeometry(format.inch ? cutils::kMillimetresPerInch : 1.0, lists, pairs, true);
    } catch (const std::exception& error) {
        // Digits that do not fit the data: the reader's text names the line.
        platform::user_services().message_box(error.what(), "Error",
                                              platform::MB_OK | platform::MB_ICONERROR);
        return refuse();
    }
    data.Reset();
    if (!HoldsFigures(lists)) {
        scope.End();
        FileLoadGerber->Checked = false;
        ShowNoFigureMessage(*this, path);
        return false;
    }

    mware::UndoTransaction undo_step(CadBasis);
    CadBasis.SuppressDrawing();
    int board = -1;
    CadBasis.AddArtworkBoard(apertures, format, macros, path, mware::tbGerberArtwork, PropCad,
                             board);
    if (CadBasis.LoadArtworkLayers(lists, pairs, board, PropCad, ProgressDialogCallbackPtr)) {
        undo_step.Commit();
        CadBasis.CollectProps(PropCad);
        ComboBox1->SetItemIndex(format.inch ? 0 : 1);
        return true;
    }
    scope.End();
    ShowTableMessage(1003);
    CadBasis.DeleteBoard(board, PropCad);
    undo_step.Commit();
    CadBasis.ResumeDrawing();
    FileLoadGerber->Checked = false;
    return false;
}
