// The DXF load command: the chosen drawing, read into a DXF document, becomes a new board of
// drawing artwork with one layer per DXF layer, after the user checked the aperture table and
// chose the layers' area conversion, the scale and the unit. The whole change is one undo
// step; a failed or cancelled load leaves the document as it was.

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Utils/dxf_import.h"
#include "Utils/dxf_layer_info.h"
#include "Utils/inch_factor.h"
#include "app/artwork_format_dialog.h"
#include "app/dxf_layers_dialog.h"
#include "app/file_command_scope.h"
#include "app/gerber_file_reading.h"
#include "app/load_file_choice.h"
#include "app/main_window.h"
#include "app/progress_window.h"
#include "mware/program_ini.h"
#include "mware/undo_transaction.h"
#include "platform/sysutils.h"

namespace {

constexpr const char* kDxfFileFilter = "DXF Files *.dxf|*.dxf|All Files *.*|*.*";

// The option word of the import from the program settings, read afresh on every load: MTEXT
// only when asked for with "1"; square pens for wide polylines unless switched off with "0".
std::int32_t dxf_options() {
    std::int32_t options = 0;
    bool mtext = false;
    if (mware::GetIniValueBool("Study", "DXF_STORE_MTEXT_TO_DB", mtext) && mtext)
        options |= cutils::kDxfKeepMText;
    bool square = true;
    if (!mware::GetIniValueBool("Study", "DXF_LWPOLYLINE_USE_SQUAREAP", square) || square)
        options |= cutils::kDxfSquareApertures;
    return options;
}

// One circle aperture per width of the conditions' DXF list, numbered from 10.
std::vector<cutils::TAperture> dxf_apertures(const std::vector<double>& widths) {
    std::vector<cutils::TAperture> apertures;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        cutils::TAperture aperture;
        aperture.number = 10 + static_cast<int>(i);
        aperture.kind = cutils::apCircle;
        aperture.size1 = widths[i];
        apertures.push_back(aperture);
    }
    return apertures;
}

bool read_progress(const std::string& text, int percent, bool& cancel) {
    ProgressDialogCallback(text, percent, cancel);
    return cancel;
}

// The artwork dialog in its DXF form: only the aperture table is the user's to check, with no
// number format and no extents.
void show_dxf_form(TForm4& dialog, const std::string& file_type, const std::string& path) {
    dialog.CallerKind = 3;
    dialog.ExtentsSource = 2;
    dialog.GroupBox9->setVisible(false);
    for (QLabel* label : dialog.ExtentLabels)
        label->setVisible(false);
    dialog.Button5->setVisible(false);
    dialog.Label10->setText(QString::fromStdString(file_type));
    dialog.Label11->setText(QString::fromStdString(path));
    dialog.ShowTablePageOnly();
}

} // namespace

void TForm1::FileLoadDXFExecute(TObject*) {
    TRunningGuard running(*Action("FileLoadDXF"));
    if (!running)
        return;
    QCoreApplication::processEvents();
    CadBasis.ClearSelectedGeoms();
    CadBasis.ClearTargetGeoms();

    OpenDialog1->Filter = kDxfFileFilter;
    OpenDialog1->FileName = LastDxfFileName;
    OpenDialog1->InitialDir = DirectoryOr("DXF", "");
    const std::string path = TakeLoadFileName(*this, *this);
    if (path.empty())
        return;
    StoreDirectory("DXF", path);

    FileCommandScope scope(*this);
    scope.ShowProgress(CaptionText("Form12Label1", "読み込み中"));
    const auto refuse = [&](cutils::Tdxf_basis& document) {
        scope.End();
        document.clear();
        ShowTableMessage(1003);
    };

    cutils::Tdxf_basis document;
    document.options = dxf_options();
    std::string trace;
    bool read = false;
    try {
        read = document.dxf_in(path, trace, read_progress);
    } catch (const std::exception&) {
        // A value that does not convert: the file is refused like any unreadable one.
        read = false;
    }
    if (!read)
        return refuse(document);

    std::vector<cutils::TDXFLayerInfo> layers;
    cutils::GetDXFLayerInfos(document, layers);
    std::vector<cutils::TAperture> apertures = dxf_apertures(Conditions.DXFWidths);
    cutils::TGerber274Param param;
    param.ad_given = true;
    // The aperture sizes and the converted drawing are in millimetres: the board's pens must
    // not be scaled from inch.
    param.inch = false;
    int target_board = -1;

    scope.HideProgress();
    {
        TForm4 dialog(PropCad, target_board, param, apertures, true);
        dialog.CaptionFile = CaptionFileName;
        dialog.SourceFolder = FolderOf(path);
        dialog.SourcePath = path;
        dialog.DataFolder = DataFolder;
        dialog.OtherCadNames = &ApertureFormatNames;
        show_dxf_form(dialog, CaptionText("FileTypeDXF", "DXF"), path);
        if (dialog.ShowModal() != 1)
            return refuse(document);
    }
    double scale = DxfScale;
    bool inch = false;
    {
        TForm8 dialog(layers);
        dialog.CaptionFile = CaptionFileName;
        dialog.LabeledEdit3->setText(QString::fromStdString(FloatToStr(DxfScale)));
        if (dialog.ShowModal() != 1)
            return refuse(document);
        scale = StrToFloat(dialog.LabeledEdit3->text().toStdString());
        inch = dialog.ComboBox1->currentIndex() != 0;
    }
    scope.ShowProgress("");
    cutils::SetDXFLayerInfos(document, layers);

    std::vector<cutils::TGeometricDatasComposite> groups;
    try {
        cutils::ConvertDXFDocument(document, groups,
                                   scale * (inch ? cutils::kMillimetresPerInch : 1.0), apertures);
    } catch (const std::exception&) {
        return refuse(document);
    }
    document.clear();

    mware::UndoTransaction undo_step(CadBasis);
    int board = target_board;
    if (board == -1)
        CadBasis.AddArtworkBoard(apertures, param, {}, path, mware::tbDrawingArtwork, PropCad,
                                 board);
    const bool added =
        CadBasis.LoadArtworkLayers(groups, {}, board, PropCad, ProgressDialogCallbackPtr);
    if (!added)
        CadBasis.DeleteBoard(board, PropCad);
    undo_step.Commit();
    scope.End();
    if (!added) {
        ShowTableMessage(1003);
        return;
    }
    CadBasis.CollectProps(PropCad);
    // Only the box's entry: the display unit itself stays until the user picks an entry.
    ComboBox1->SetItemIndex(inch ? 0 : 1);
    RecentFiles.Add(path);
    RebuildRecentFileMenu();
    LastDxfFileName = path;
    CadBasis.ClearSelectedGeoms();
    CadBasis.ClearTargetGeoms();
    if (OnDocumentLoaded)
        OnDocumentLoaded(this);
    ShowTableMessage(1004);
    DocumentModified = true;
}

void TForm1::DefineDXFDefaultExecute(TObject*) {
    TForm8 dialog;
    dialog.CaptionFile = CaptionFileName;
    dialog.LabeledEdit3->setText(QString::fromStdString(FloatToStr(DxfScale)));
    // Nothing is taken back: the scale shown is the one the next load proposes.
    dialog.ShowModal();
}
