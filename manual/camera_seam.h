#pragma once

// What the manual dialogs ask of the camera client: pictures, hole finding, the camera
// adjustment, the drill check, the main view following the camera and the move to a point
// picked in the main view. Until a client is installed the seam answers that no camera viewer
// is there, and the dialogs say so instead of acting.

#include <string>

class QWidget;

namespace manual {

class TJogContext;
class TJogMachinery;

// Who asks: the dialog (owner of what opens modally, its caption), its texts (S0 the prompt of
// the pick in the main view, S1 the question before the move with "%f" for x and y in the
// display unit, S2 the text shown when no viewer runs), the caption file of the program's
// language, its jog machinery (display offset, range test, position display, key guard) and
// its display unit.
struct TCameraCall {
    QWidget* Dialog = nullptr;
    std::string PickPrompt;
    std::string MoveQuestion;
    std::string ViewerMissingText;
    std::string CaptionFile;
    TJogMachinery* Jog = nullptr;
    // The display unit (millimetres when null).
    const TJogContext* Units = nullptr;
    // The camera button is down and the overlay ticked: the main view follows the camera and
    // takes pictures after moves.
    bool Overlay = false;
};

class TCameraSeam {
public:
    virtual ~TCameraSeam() = default;
    // Whether a camera viewer answers at all.
    virtual bool Available() const { return false; }
    // The picture update under the main view; the hole centring (0 when centred, -1 otherwise).
    virtual void SnapShot(const TCameraCall& call) { ViewerMissing(call); }
    virtual int CentreOnHole(const TCameraCall& call) { return ViewerMissing(call), -1; }
    // The camera adjustment dialog (offset and height), modally; refused while the head is
    // down. Afterwards the dialog's display offset is the camera offset.
    virtual void AdjustCamera(const TCameraCall& call) { ViewerMissing(call); }
    // The drill check dialog (test hole or slot, its width in the snapshot), modally.
    virtual void CheckDrill(const TCameraCall& call) { ViewerMissing(call); }
    // After a move of distance mm with the overlay on: a picture when the move was longer than
    // 0.1 mm; the main view centred where the camera looks.
    virtual void AutoSnapShot(const TCameraCall&, double /*distance*/) {}
    virtual void TraceMainView(const TCameraCall&) {}
    // A point picked in the main view, asked about, and the camera moved over it.
    virtual void MoveToPickedPoint(const TCameraCall& call) { ViewerMissing(call); }
    // The camera view is over: the main view loses the picture under its drawing and shows the
    // whole drawing again.
    virtual void ClearMainView(const TCameraCall&) {}

protected:
    // The dialog's text for a missing viewer, in a warning box with the dialog's caption.
    static void ViewerMissing(const TCameraCall& call);
};

// The seam the dialogs use: the installed client, else the one that has none.
TCameraSeam& CameraSeam();
// Installs a client (nullptr: none again).
void SetCameraSeam(TCameraSeam* seam);

} // namespace manual
