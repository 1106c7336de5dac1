#pragma once

// The main window's manual command (CAMManual, handler ManuOpeClick): the manual-operation
// dialog of the machine type through the manual entry, or, with [Study] DoCameraCoop set, shown
// without a modal loop over a link the command opens itself (the command stays disabled until
// the dialog closes).

#include <string>

class QWidget;
class TAction;

// Runs the window's CAMManual action: `manual` is that action, the dialogs open over `owner`
// with the captions of `caption_file`.
void ManuOpeClick(TAction& manual, QWidget* owner, const std::string& caption_file);
