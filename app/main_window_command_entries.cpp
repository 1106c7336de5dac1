// The main window's published handlers and named entries: each runs a command object the
// registry keeps, or a part of the window (the view's edges and the hover timer, the waiting
// pick's choice menu, the pen of new figures, the tool-bar boxes, the layer tree and its menu,
// the editing commands' side of the window), by the name the host API, the keys, the tests and
// the other commands call it.

#include "app/commands/artwork_file_commands.h"
#include "app/commands/command_registry.h"
#include "app/commands/conversions/conversion_commands.h"
#include "app/commands/dxf_file_commands.h"
#include "app/commands/edit_commands.h"
#include "app/commands/help_commands.h"
#include "app/commands/layer_tree_menu.h"
#include "app/commands/legacy_file_commands.h"
#include "app/commands/mode_commands.h"
#include "app/commands/narrow_path_command.h"
#include "app/commands/narrow_view_command.h"
#include "app/commands/view_commands.h"
#include "app/layer_tree_panel.h"
#include "app/main_window.h"
#include "app/popup_menu.h"
#include "app/toolbar_boxes.h"
#include "app/view_hover.h"
#include "app/view_interaction.h"
#include "mware/snapshot_refill.h"

void TForm1::ViewCorners(point2& a, point2& b) {
    Registry->Family<ViewCommands>().ViewCorners(a, b);
}

int TForm1::ZoomWhole() {
    return Registry->Family<ViewCommands>().ZoomWhole();
}

void TForm1::EditUndoExecute(TObject*) {
    Registry->Family<EditCommands>().EditUndoExecute();
}

void TForm1::EditRedoExecute(TObject*) {
    Registry->Family<EditCommands>().EditRedoExecute();
}

// Files, help and modes.

void TForm1::FileLoadTracePadExecute(TObject*) {
    Registry->Family<LegacyFileCommands>().LoadTracePad(*Action("FileLoadTracePad"));
}

void TForm1::FileSaveTracePadExecute(TObject*) {
    Registry->Family<LegacyFileCommands>().SaveTracePad(*Action("FileSaveTracePad"));
}

void TForm1::FileLoadDosExecute(TObject*) {
    Registry->Family<LegacyFileCommands>().LoadDos(*Action("FileLoadDos"));
}

void TForm1::FileLoadGerberExecute(TObject*) {
    Registry->Family<ArtworkFileCommands>().LoadGerber(*Action("FileLoadGerber"));
}

void TForm1::FileSaveGerberExecute(TObject*) {
    Registry->Family<ArtworkFileCommands>().SaveGerber(*Action("FileSaveGerber"));
}

void TForm1::FileLoadDrillExecute(TObject*) {
    Registry->Family<ArtworkFileCommands>().LoadDrill(*Action("FileLoadDrill"));
}

void TForm1::FileSaveDrillExecute(TObject*) {
    Registry->Family<ArtworkFileCommands>().SaveDrill(*Action("FileSaveDrill"));
}

void TForm1::FileLoadDXFExecute(TObject*) {
    Registry->Family<DxfFileCommands>().Load(*Action("FileLoadDXF"));
}

void TForm1::FileSaveDXFExecute(TObject*) {
    Registry->Family<DxfFileCommands>().Save(*Action("FileSaveDXF"));
}

void TForm1::DefineDXFDefaultExecute(TObject*) {
    Registry->Family<DxfFileCommands>().ShowDefaults();
}

void TForm1::HelpHelpExecute(TObject*) {
    Registry->Family<HelpCommands>().ShowHelp();
}

void TForm1::HelpAboutExecute(TObject*) {
    Registry->Family<HelpCommands>().ShowAbout();
}

void TForm1::ModeCADExecute(const std::string& mode_name) {
    Registry->Family<ModeCommands>().EnterCadMode(mode_name);
}

void TForm1::ModeCAMExecute(TObject*) {
    Registry->Family<ModeCommands>().EnterMachineMode();
}

// Narrow paths and the view menu's selections.

void TForm1::TransNarrowExecute(TObject*) {
    Registry->Family<NarrowPathConversion>().TransNarrowExecute();
}

void TForm1::ViewNarrowPathExecute(TObject*) {
    Registry->Family<NarrowPathView>().ViewNarrowPathExecute();
}

// CAM conversions (app/commands/conversions/).

void TForm1::TransTransContoraExecute(TObject*) {
    Registry->Family<ConversionCommands>().TransTransContoraExecute();
}

void TForm1::TransTransOutlineExecute(TObject*) {
    Registry->Family<ConversionCommands>().TransTransOutlineExecute();
}

void TForm1::TransTrans1Execute(TObject*) {
    Registry->Family<ConversionCommands>().TransTrans1Execute();
}

void TForm1::TransTrans2Execute(TObject*) {
    Registry->Family<ConversionCommands>().TransTrans2Execute();
}

void TForm1::TransTrans3Execute(TObject*) {
    Registry->Family<ConversionCommands>().TransTrans3Execute();
}

void TForm1::TransHatchAreaExecute(TObject*) {
    Registry->Family<ConversionCommands>().TransHatchAreaExecute();
}

void TForm1::TransHatchExecute(TObject*) {
    Registry->Family<ConversionCommands>().TransHatchExecute();
}

void TForm1::DXFLoopCheckExecute(TObject*) {
    Registry->Family<ConversionCommands>().DXFLoopCheckExecute();
}

void TForm1::TransTransAutoDrillExecute(TObject*) {
    Registry->Family<ConversionCommands>().TransTransAutoDrillExecute();
}

void TForm1::ProcePathExecute(TObject*) {
    Registry->Family<ConversionCommands>().ProcePathExecute();
}

bool TForm1::ConvertLineFillToPolygons(int, int) {
    return false;
}

void TForm1::Action3Execute(TObject*) {
    ConvertLineFillToPolygons(TreePanel->currentBoardHandle, TreePanel->currentLayerHandle);
}

void TForm1::AddOutlineDotExecute(TObject*) {}

// The window's entries of its parts ------------------------------------------------------------

void TForm1::PlotBox1MouseEnter(TObject*) {
    Hover->Enter();
}

void TForm1::PlotBox1MouseLeave(TObject*) {
    Hover->Leave();
}

void TForm1::Timer1Timer(TObject*) {
    Hover->Tick();
}

void TForm1::ShowChoiceMenu() {
    Popup->ShowChoices(Interaction().ChoiceMenuItems, Interaction().DisabledChoices);
}

int TForm1::FigurePenIndex() const {
    return ComboBox3 ? ComboBox3->ItemIndex() : -1;
}

// The window's entries of the boxes.

void TForm1::ComboBox1Select(TObject*) {
    Boxes->UnitSelected();
}

void TForm1::ComboBox2Change(TObject*) {
    Boxes->SnapChanged();
}

// The window's entries of the tree and its menu ------------------------------------------------

void TForm1::ShowLoadedDocument(TObject*) {
    ZoomWhole();
    RebuildLayerTree();
}

void TForm1::RebuildLayerTree() {
    TreePanel->RebuildLayerTree();
}

void TForm1::TreeViewRButtonExecute(TObject*) {
    Registry->Family<LayerTreeMenu>().Open();
}

// Editing commands ----------------------------------------------------------------------------
// The numeric bar is made with the window (main_window.cpp); the Undo and Redo states, the
// layer tree's repaint after a change and the stop request taken.

void TForm1::UpdateUndoRedoActions() {
    int undo = -1, redo = -1;
    CadBasis.GetUndoRedoPositions(undo, redo);
    if (TAction* undo_action = Action("EditUndo"))
        undo_action->Enabled = undo >= 0;
    if (TAction* redo_action = Action("EditRedo"))
        redo_action->Enabled = redo >= 0;
}

void TForm1::TreeViewRedraw() {
    mware::RefillSnapshot(CadBasis);
    if (TreeView1)
        TreeView1->Invalidate();
}

bool TForm1::TakeStopRequest() {
    const bool stop = Loop->StopRequest;
    Loop->StopRequest = false;
    return stop;
}
