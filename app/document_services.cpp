// The main window's question before a changed document goes, and its reset to an empty one.

#include "app/commands/document_file_commands.h"
#include "app/main_window.h"

int TForm1::InquireDesing() {
    return Registry->Family<DocumentFileCommands>().InquireDesing(*Action("FileOut"));
}

void TForm1::init_lumora() {
    CadBasis.SelectProcessModel(false);
    // The document going away hands its tools to the conditions and templates first, so the
    // fresh document is built from templates that carry them.
    ApplyBoardApertureTables();
    // The reset numbers the new boards after those the snapshot lists, so it starts from an
    // empty one; it refills the snapshot and tells its listeners once.
    mware::TProp_Cad& props = CadBasis.EditableProps();
    props.boards.clear();
    CadBasis.ResetDocument(props);
    SavedUndoPos = -1;
    SavedRedoPos = -1;
    DocumentPath.clear();
    UpdateCaption();
    RebuildLayerTree();
}
