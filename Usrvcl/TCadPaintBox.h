#pragma once

// The CAD view control: an affine paint box whose view is a scale, a translation and a mirror
// factor per axis. The matrix is rebuilt from them whenever one changes; a rotation laid on top
// lasts until the next rebuild.

#include "Usrvcl/Usrpbxs2.h"

namespace Usrvcl {

class TAPCadBox : public TCustomAffinePaintBox {
public:
    explicit TAPCadBox(TComponent* owner);

    double Scale() const { return scale_; }
    const point2& Translation() const { return translation_; }

    // matrix := T(Translation) x S(Scale * mirror x, Scale * mirror y).
    void UpDateMatrix();
    void SetScale(const double scale);
    void SetTranslation(const point2& t);
    void SetMirror(const bool x, const bool y);
    void GetMirror(bool& x, bool& y) const;
    // Makes the window rectangle fill the client area as far as its aspect allows, centred
    // (for the main view's mirror state: y mirrored, x not). A rectangle without extent raises
    // EZeroDivide after translation and scale were reset.
    void SetWindowRect(const rect2& window);
    void SetRotate(const point2& centre, const double& angle) { Rotate(centre, angle); }
    void ResetRotate() { UpDateMatrix(); }

    void PublishProperties(TPropList& list) override;

private:
    double scale_ = 1.0;
    point2 translation_{0, 0};
    double mirror_x_ = 1.0;
    double mirror_y_ = 1.0;
};

namespace TCadPaintBox {
// Puts TAPCadBox on the palette page "Utils".
void Register();
} // namespace TCadPaintBox

} // namespace Usrvcl
