#pragma once

// The boxes of a manual dialog that the jog machinery reads and fills. A dialog leaves out
// (null) the boxes it does not have.

class QLineEdit;

namespace manual {

struct TManualBoxes {
    QLineEdit* JogStep = nullptr;        // IDC_EDIT1
    QLineEdit* RapidSpeed = nullptr;     // IDC_EDIT2
    QLineEdit* ProcSpeed = nullptr;      // IDC_EDIT3
    QLineEdit* DrillWait = nullptr;      // IDC_EDIT4
    QLineEdit* SpindleSpeed = nullptr;   // IDC_EDIT11
    QLineEdit* BoardThickness = nullptr; // IDC_EDIT6
    QLineEdit* Underlay = nullptr;       // IDC_EDIT12
    QLineEdit* CutDepth = nullptr;       // IDC_EDIT7
    QLineEdit* ZSpeed1 = nullptr;        // IDC_EDIT8
    QLineEdit* ZSpeed2 = nullptr;        // IDC_EDIT9
    QLineEdit* ShotCount = nullptr;
    QLineEdit* CameraHeight = nullptr; // the camera's focus height, CMRHEIGHT
    QLineEdit* Atc = nullptr;          // IDC_EDIT10
    QLineEdit* PositionX = nullptr;    // IDC_ED_X
    QLineEdit* PositionY = nullptr;    // IDC_ED_Y
    QLineEdit* PositionZ = nullptr;    // IDC_ED_Z: the head's height against the cut level
};

} // namespace manual
