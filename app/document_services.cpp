// The main window's question before a changed document goes, and its reset to an empty one.

#include "app/commands/document_file_commands.h"
#include "app/main_window.h"

int TForm1::InquireDesing() {
    return DocumentFiles->InquireDesing(*Action("FileOut"));
}

void TForm1::init_lumora() {
    CadBasis.SelectProcessModel(false);
    // The document going away hands its tools to the conditions and templates first, so the
    // fresh document is built from templates that carry them.
    ApplyBoardApertureTables();
    PropCad.boards.clear();
    CadBasis.ResetDocument(PropCad);
    CadBasis.CollectProps(PropCad);
    SavedUndoPos = -1;
    SavedRedoPos = -1;
    DocumentPath.clear();
    UpdateCaption();
    RebuildLayerTree();
}
