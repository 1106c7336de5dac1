#pragma once

// The main window's manual command (CAMManual, handler ManuOpeClick): the manual-operation
// dialog of the machine type through the manual entry, or, with [Study] DoCameraCoop set, shown
// without a modal loop over a link the command opens itself (the command stays disabled until
// the dialog closes).

class TForm1;

// Makes the window's CAMManual action.
void ManuOpeClick(TForm1& form);
