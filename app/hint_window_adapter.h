#pragma once

// A free-standing hint window that shows a text at a screen point and hides again, for the
// information on the object under the mouse. The window is made on the first show and kept:
// later shows move and refill the same one. The hint reads in the application's layout
// direction: right to left, it ends at the point instead of starting there.
//
// The two colours are the hint's background and text. Until one is set the hint has the
// application's hint colour for it, so that a hint never shows black on black.

#include "platform/vcl/types.h"

#include <Qt>

#include <memory>
#include <string>

class QLabel;
class QWidget;

class THintWindowAdapter {
public:
    static constexpr int kMargin = 5; // pixels on every side of the text

    THintWindowAdapter();
    ~THintWindowAdapter();
    THintWindowAdapter(const THintWindowAdapter&) = delete;
    THintWindowAdapter& operator=(const THintWindowAdapter&) = delete;

    // Shows the text with the window's top left corner at the screen point (its top right
    // corner, right to left), topmost and without taking the focus.
    void Show(const TPoint& point, const std::string& text);
    // Hides the window; nothing before the first show.
    void Hide();
    void SetFirstColour(TColor colour);  // the background
    void SetSecondColour(TColor colour); // the text

    // The window, null until the first show.
    const QWidget* Window() const;

private:
    std::unique_ptr<QLabel> window_;
    Qt::LayoutDirection direction_;
    TColor first_colour_ = 0;
    TColor second_colour_ = 0;
    bool first_set_ = false;
    bool second_set_ = false;
};
