#pragma once

// The one way the main window's manual command reaches the manual-operation dialogs: connect,
// bring the head to the work origin of the origin method, open the dialog of the machine type
// modally in manual operation (mode 1), then raise the head, go to the retreat position and
// close the link, on every path.

#include <memory>
#include <string>

class QWidget;
class TJqMLManualDlg;

// Where a manual dialog runs: modally, or shown beside the main window while the camera
// viewer co-operates.
enum class TManualDialogUse { Modal, BesideMainWindow };

// The manual dialog of the current machine type in the mode, as its row of the machine type
// table says (TJqMLManualDlg2 for the compact dialog, TJqHLMManualDlg for the high-level one,
// else TJqMLManualDlg).
std::unique_ptr<TJqMLManualDlg> CreateManualDialog(QWidget* owner, int mode,
                                                   TManualDialogUse use = TManualDialogUse::Modal);

// The dialog's texts come from the caption file of the machine dialogs, when one is given.
// Returns 1.
int OpenManualDialog(QWidget* owner, const std::string& caption_file = {});
// With the command layer's manual-operation flag set (a pending stop request refuses no
// command meanwhile): the dialog unless n is 1. Returns 1.
int ManualOperation(int n, QWidget* owner, const std::string& caption_file = {});
