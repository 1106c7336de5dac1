// The main window's side of the commands' context: the document, the view, the user's side
// and the files as the command classes reach them (app/commands/command_context.h).

#include "app/main_window.h"

#include <filesystem>

#include <QDesktopServices>
#include <QUrl>

#include "app/commands/artwork_file_commands.h"
#include "app/commands/dxf_file_commands.h"
#include "app/commands/help_commands.h"
#include "app/commands/legacy_file_commands.h"

CommandContext TForm1::MakeCommandContext() {
    return {CadBasis, PropCad,    *this,          *this,      *this,
            Settings, Conditions, TransCondition, DataFolder, ApertureFormatNames};
}

void TForm1::RedrawView() {
    ForceRedraw();
}

void TForm1::DocumentLoaded() {
    if (OnDocumentLoaded)
        OnDocumentLoaded(this);
}

void TForm1::ShowDisplayUnit(bool inch) {
    ComboBox1->SetItemIndex(inch ? 0 : 1);
}

std::string TForm1::MessageOf(int number) const {
    return Messages ? Messages->GetMessage(number) : std::string();
}

const std::string& TForm1::CaptionFile() const {
    return CaptionFileName;
}

TOpenDialog& TForm1::OpenFileDialog() {
    return *OpenDialog1;
}

TSaveDialog& TForm1::SaveFileDialog() {
    return *SaveDialog1;
}

TForm& TForm1::Window() {
    return *this;
}

bool TForm1::OpenUrl(const std::string& url) {
    return OnOpenUrl ? OnOpenUrl(url)
                     : QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

const std::string& TForm1::PendingFile() const {
    return PendingOpenFileName;
}

void TForm1::ClearPendingFile() {
    PendingOpenFileName.clear();
}

void TForm1::AddRecentFile(const std::string& path) {
    RecentFiles.Add(path);
    RebuildRecentFileMenu();
}

void TForm1::MarkDocumentLoaded() {
    DocumentModified = true;
}

void TForm1::ResetDocument() {
    init_lumora();
}

void TForm1::FinishImport(const std::string& path) {
    CadBasis.CollectProps(PropCad);
    ApplyLoadedConditions();
    ApplyBoardApertureTables();
    DocumentPath.clear();
    UpdateCaption();
    if (!path.empty())
        SetCaption(std::filesystem::path(path).filename().string());
    DocumentModified = true;
    ZoomWhole();
    ClearViewHistory();
    RebuildLayerTree();
}

int TForm1::CurrentBoardHandle() const {
    return TreePanel->currentBoardHandle;
}

int TForm1::CurrentLayerHandle() const {
    return TreePanel->currentLayerHandle;
}

Usrvcl::TAPCadBox& TForm1::Box() {
    return *PlotBox1;
}

// The published handlers that run the command objects ----------------------------------------

void TForm1::FileLoadTracePadExecute(TObject*) {
    LegacyFiles->LoadTracePad(*Action("FileLoadTracePad"));
}

void TForm1::FileSaveTracePadExecute(TObject*) {
    LegacyFiles->SaveTracePad(*Action("FileSaveTracePad"));
}

void TForm1::FileLoadDosExecute(TObject*) {
    LegacyFiles->LoadDos(*Action("FileLoadDos"));
}

void TForm1::FileLoadGerberExecute(TObject*) {
    ArtworkFiles->LoadGerber(*Action("FileLoadGerber"));
}

void TForm1::FileSaveGerberExecute(TObject*) {
    ArtworkFiles->SaveGerber(*Action("FileSaveGerber"));
}

void TForm1::FileLoadDrillExecute(TObject*) {
    ArtworkFiles->LoadDrill(*Action("FileLoadDrill"));
}

void TForm1::FileSaveDrillExecute(TObject*) {
    ArtworkFiles->SaveDrill(*Action("FileSaveDrill"));
}

void TForm1::FileLoadDXFExecute(TObject*) {
    DxfFiles->Load(*Action("FileLoadDXF"));
}

void TForm1::FileSaveDXFExecute(TObject*) {
    DxfFiles->Save(*Action("FileSaveDXF"));
}

void TForm1::DefineDXFDefaultExecute(TObject*) {
    DxfFiles->ShowDefaults();
}

void TForm1::HelpHelpExecute(TObject*) {
    Help->ShowHelp();
}

void TForm1::HelpAboutExecute(TObject*) {
    Help->ShowAbout();
}
