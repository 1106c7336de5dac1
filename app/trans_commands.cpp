// The main window's published handlers of the CAM conversions: each runs the command of the
// conversion family (app/commands/conversions/).

#include "app/commands/conversions/conversion_commands.h"
#include "app/main_window.h"

void TForm1::TransTransContoraExecute(TObject*) {
    Conversions->TransTransContoraExecute();
}

void TForm1::TransTransOutlineExecute(TObject*) {
    Conversions->TransTransOutlineExecute();
}

void TForm1::TransTrans1Execute(TObject*) {
    Conversions->TransTrans1Execute();
}

void TForm1::TransTrans2Execute(TObject*) {
    Conversions->TransTrans2Execute();
}

void TForm1::TransTrans3Execute(TObject*) {
    Conversions->TransTrans3Execute();
}

void TForm1::TransHatchAreaExecute(TObject*) {
    Conversions->TransHatchAreaExecute();
}

void TForm1::TransHatchExecute(TObject*) {
    Conversions->TransHatchExecute();
}

void TForm1::DXFLoopCheckExecute(TObject*) {
    Conversions->DXFLoopCheckExecute();
}

void TForm1::TransTransAutoDrillExecute(TObject*) {
    Conversions->TransTransAutoDrillExecute();
}

void TForm1::ProcePathExecute(TObject*) {
    Conversions->ProcePathExecute();
}

bool TForm1::ConvertLineFillToPolygons(int, int) {
    return false;
}

void TForm1::Action3Execute(TObject*) {
    ConvertLineFillToPolygons(currentBoardHandle, currentLayerHandle);
}

void TForm1::AddOutlineDotExecute(TObject*) {}
