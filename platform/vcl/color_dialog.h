#pragma once

// The colour dialog: Execute shows it modally with Color chosen; true when the user confirmed,
// and Color then holds the choice. The choosing goes through a function that tests replace,
// so that no window is needed to answer it.

#include <functional>

#include "platform/vcl/component.h"

// Offers color to the user; true with the choice in color, false when cancelled.
using TColorChooser = std::function<bool(TColor& color)>;

// Installs a chooser (null restores the Qt colour dialog); returns the one it replaces.
TColorChooser SetColorChooser(TColorChooser chooser);

class TColorDialog : public TComponent {
public:
    explicit TColorDialog(TComponent* owner) : TComponent(owner) {}

    TColor Color = clBlack;
    virtual bool Execute();
};
