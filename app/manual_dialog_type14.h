#pragma once

// The manual-operation dialog of machine type 14: the default dialog without the camera
// picture, hole finding, diagonal jog and middle head position, with a shot count for the
// solder feed. While it is open the machine is in panel mode 0 and its position is read
// every 400 ms and shown; the polling stops at the first failed read and when the dialog
// closes, which sets panel mode 1 again.

#include "app/manual_operation_dialog.h"

#include <QTimer>

class TJqHLMManualDlg : public TJqMLManualDlg {
public:
    TJqHLMManualDlg(QWidget* owner, int mode);

    QTimer Timer1;

    void FormShow() override;
    void OKBtnClick() override;
    void CancelBtnClick() override;
    void Timer1Timer();

protected:
    void InitManualDialog() override;
    // The close box leaves the head, the spindle and the camera as they are.
    void FrameClosed() override {}

private:
    void Leave(bool read_boxes);
    void CameraOffWithoutMove();
};
