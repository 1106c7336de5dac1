#pragma once

// Form layouts as text: the client size and the bounds of every named control the form owns,
// saved to and restored from lines such as ".185 345" and "OKBtn 8 310 80 21". A
// TLayoutLoader keeps the layout the form was designed with and a second one given in its
// Layout property, so that a dialog can switch between a full and a compact arrangement.

#include "platform/vcl/control.h"
#include "platform/vcl/strings.h"

class TStream;

namespace Usrvcl {

namespace Usrllds {

void SaveLayoutToStrings(TForm* form, TStrings& lines);
void SaveLayoutToStream(TForm* form, TStream& stream);
// Applies the lines in order; a malformed line raises EReadError "LoadLayoutFromStrings" (an
// empty one EListError) after the lines before it were applied. Names that match no control
// are skipped.
void LoadLayoutFromStrings(TForm* form, const TStrings& lines);
void LoadLayoutFromStream(TForm* form, TStream& stream);

// Puts TLayoutLoader on the palette page "User".
void Register();

} // namespace Usrllds

class TLayoutLoader : public TComponent {
public:
    explicit TLayoutLoader(TComponent* owner) : TComponent(owner) {}

    // Captures the owner form's layout as the initial one.
    void Loaded() override;
    void LoadInitialLayout() { LoadLayoutFromStrings(initial_); }
    void LoadLayout() { LoadLayoutFromStrings(layout_); }
    void LoadLayoutFromStrings(const TStrings& lines);

    const TStrings& GetLayout() const { return layout_; }
    void SetLayout(const TStrings& lines) { layout_.Assign(lines); }
    const TStrings& GetInitialLayout() const { return initial_; }
    void SetInitialLayout(const TStrings& lines) { initial_.Assign(lines); }

    void PublishProperties(TPropList& list) override;

private:
    TStrings initial_;
    TStrings layout_;
};

} // namespace Usrvcl
