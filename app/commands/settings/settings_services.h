#pragma once

// What the grid and system settings commands need of the window besides the command context:
// the decimals of the lengths it shows, the view painted again, and the layer tree's hints.

#include <string>

class SettingsServices {
public:
    virtual ~SettingsServices() = default;
    // The decimals of the lengths and coordinates shown.
    virtual int DecimalPlaces() const = 0;
    // The decimals and the printf format of the coordinates made of them ("%1.3f").
    virtual void SetDecimalPlaces(int places, const std::string& format) = 0;
    // The view shown again: drawn afresh when a redraw is pending, else from its bitmap.
    virtual void PaintView() = 0;
    // The layer tree's hints (they name the folders) shown or not.
    virtual void ShowLayerTreeHints(bool shown) = 0;
};
