#pragma once

// The board side at a glance (PaintBox1 of the calibration dialog): a lime band along the top
// edge and "TOP" for the top side, a fuchsia band along the bottom edge and "BOTTOM" for the
// bottom side, framed in black; a click switches the side.

#include <QWidget>

#include <functional>

namespace tarsis {

class TSidePaintBox : public QWidget {
public:
    explicit TSidePaintBox(QWidget* parent);

    // The side shown: 0 top, 1 bottom.
    int Side = 0;
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace tarsis
