#include "app/commands/dxf_file_commands.h"

#include <ostream>

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Utils/dxf_basis.h"
#include "Utils/dxf_import.h"
#include "Utils/dxf_layer_info.h"
#include "Utils/inch_factor.h"
#include "app/artwork_format_dialog.h"
#include "app/dxf_layers_dialog.h"
#include "app/export_steps.h"
#include "app/file_command_guards.h"
#include "app/file_command_scope.h"
#include "app/gerber_file_reading.h"
#include "app/load_file_choice.h"
#include "app/loaded_figures.h"
#include "app/progress_window.h"
#include "mware/dxf_export_groups.h"
#include "mware/program_ini.h"
#include "platform/sysutils.h"
#include "platform/vcl/file_dialogs.h"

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

void DxfFileCommands::Load(TAction& action) {
    mware::mware_basis& db = context_.database;
    CommandUser& user = context_.user;
    CommandFiles& files = context_.files;
    TOpenDialog& open = user.OpenFileDialog();
    TRunningGuard running(action);
    if (!running)
        return;
    QCoreApplication::processEvents();
    db.ClearSelectedGeoms();
    db.ClearTargetGeoms();

    open.Filter = kDxfFileFilter;
    open.FileName = LastLoadName;
    open.InitialDir = files.DirectoryOr("DXF", "");
    const std::string path = TakeLoadFileName(user, files);
    if (path.empty())
        return;
    files.StoreDirectory("DXF", path);

    FileCommandScope scope(user);
    scope.ShowProgress(user.CaptionText("Form12Label1", "読み込み中"));
    const auto refuse = [&](cutils::Tdxf_basis& document) {
        scope.End();
        document.clear();
        user.ShowTableMessage(1003);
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
    std::vector<cutils::TAperture> apertures = dxf_apertures(context_.conditions.DXFWidths);
    cutils::TGerber274Param param;
    param.ad_given = true;
    // The aperture sizes and the converted drawing are in millimetres: the board's pens must
    // not be scaled from inch.
    param.inch = false;
    int target_board = -1;

    scope.HideProgress();
    {
        TForm4 dialog(context_.database.Props(), target_board, param, apertures, true);
        dialog.CaptionFile = context_.user.CaptionFile();
        dialog.SourceFolder = FolderOf(path);
        dialog.SourcePath = path;
        dialog.DataFolder = context_.data_folder;
        dialog.OtherCadNames = &context_.aperture_format_names;
        show_dxf_form(dialog, user.CaptionText("FileTypeDXF", "DXF"), path);
        if (dialog.ShowModal() != 1)
            return refuse(document);
    }
    double scale = Scale;
    bool inch = false;
    {
        TForm8 dialog(layers);
        dialog.CaptionFile = context_.user.CaptionFile();
        dialog.LabeledEdit3->setText(QString::fromStdString(FloatToStr(Scale)));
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

    const int board = AddLoadedBoard(db, apertures, param, path, mware::tbDrawingArtwork, groups);
    scope.End();
    if (board == -1) {
        user.ShowTableMessage(1003);
        return;
    }
    // Only the box's entry: the display unit itself stays until the user picks an entry.
    context_.view.ShowDisplayUnit(inch);
    files.AddRecentFile(path);
    LastLoadName = path;
    db.ClearSelectedGeoms();
    db.ClearTargetGeoms();
    context_.view.DocumentLoaded();
    user.ShowTableMessage(1004);
    files.MarkDocumentLoaded();
}

void DxfFileCommands::ShowDefaults() {
    TForm8 dialog;
    dialog.CaptionFile = context_.user.CaptionFile();
    dialog.LabeledEdit3->setText(QString::fromStdString(FloatToStr(Scale)));
    // Nothing is taken back: the scale shown is the one the next load proposes.
    dialog.ShowModal();
}

void DxfFileCommands::Save(TAction& action) {
    TRunningGuard running(action);
    if (!running)
        return;
    // The whole drawing is built before the save dialog opens, so the user waits only once.
    cutils::Tdxf_basis document;
    {
        TWaitCursor wait;
        if (!BuildExportBlocks([&] {
                mware::BuildDXFExport(context_.database, context_.props,
                                      context_.settings.FontNames, document);
            }))
            return;
    }
    // The Gerber save shares the folder, so the next Gerber export proposes the DXF folder.
    WriteExportFile(context_, {"GERBERSAVE", kDxfFileFilter, ".dxf", &LastSaveName},
                    [&](std::ostream& out) { out << document.dxf_text(); });
}
