// The main window's published handlers of the CAM conversions: each runs the command of the
// conversion family (app/commands/conversions/).

#include "app/commands/conversions/conversion_commands.h"
#include "app/main_window.h"

// The sender is ignored: the call goes to the method of the same name in the ConversionCommands
// family, looked up through Registry at each click, so the form keeps no pointer to it. Registry
// must be set before an action can fire. The other forwarding handlers follow the same pattern.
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

// The check belongs to the same family as the conversions and is reached by the same lookup.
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

// Board and layer are read from the tree panel at the moment of the call.
void TForm1::Action3Execute(TObject*) {
    ConvertLineFillToPolygons(TreePanel->currentBoardHandle, TreePanel->currentLayerHandle);
}

void TForm1::AddOutlineDotExecute(TObject*) {}
