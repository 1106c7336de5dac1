#pragma once

// The manual-operation dialog of machine type 6: the default dialog without the board,
// underlay, depth and Z-speed boxes, the tool change, the middle head position and the height
// adjustment. The machine has no intermediate Z level, so the camera view works with the head
// up: Up always raises the head fully and the camera has no Z level of its own.

#include "app/manual_operation_dialog.h"

class TJqMLManualDlg2 : public TJqMLManualDlg {
public:
    TJqMLManualDlg2(QWidget* owner, int mode);

    void FormShow() override;
    void OKBtnClick() override;
    void CancelBtnClick() override;

protected:
    void InitManualDialog() override;
};
