#pragma once

// What the settings commands need of the window besides the command context: the decimals of
// the lengths it shows, the view painted again, the layer tree's hints and the place of its
// last click, the point-entry lock of the layer choice, and whether the window is closing.

#include <string>

#include <QPoint>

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
    // Where a dialog asked after a click in the layer tree opens: at that click on the screen,
    // or at the dialog position without a tree.
    virtual QPoint LayerTreeClickOnScreen() const = 0;
    // Set while a point that is no figure of a layer is placed: no layer of a drill board may
    // become current meanwhile, in the layer box or the tree.
    virtual bool& PointEntryLock() = 0;
    // The window is closing: a waiting pick gives up.
    virtual bool WindowEnding() const = 0;
};
