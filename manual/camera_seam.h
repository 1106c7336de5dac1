#pragma once

// What the manual dialogs ask of the camera client: pictures, hole finding and the camera
// adjustment. Until a client is installed the seam answers that no camera viewer is there,
// and the dialogs say so instead of acting.

namespace manual {

class TCameraSeam {
public:
    virtual ~TCameraSeam() = default;
    // Whether a camera viewer answers at all.
    virtual bool Available() const { return false; }
    // The picture update under the main view; the hole centring (0 when centred).
    virtual void SnapShot() {}
    virtual int CentreOnHole() { return -1; }
    // The camera adjustment dialog (offset and height), modally.
    virtual void AdjustCamera() {}
};

// The seam the dialogs use: the installed client, else the one that has none.
TCameraSeam& CameraSeam();
// Installs a client (nullptr: none again).
void SetCameraSeam(TCameraSeam* seam);

} // namespace manual
