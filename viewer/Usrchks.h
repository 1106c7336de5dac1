#pragma once

// A check box and a radio button whose check mark is painted in a colour of the user's choice:
// the standard control paints itself, then, when it is ticked, its 13 x 13 glyph (a check mark
// or a dot) is laid over the box in CheckColor. The box is at the left, or at the right when the
// caption stands left of it.

#include <QCheckBox>
#include <QColor>
#include <QRadioButton>

namespace Usrvcl {

// The glyph pixels, row by row from the top: bit c of a row is column c.
enum class CheckGlyph { CheckMark, Dot };
bool glyph_pixel(CheckGlyph glyph, int row, int column);

template <class Base, CheckGlyph Glyph> class TColorCheck : public Base {
public:
    explicit TColorCheck(QWidget* parent = nullptr) : Base(parent) {
        // Every change of the check state repaints, so the glyph follows it.
        QObject::connect(this, &Base::toggled, this, [this] { this->update(); });
    }

    QColor CheckColor() const { return checkColor_; }
    // Repaints only when the colour changes.
    void SetCheckColor(const QColor& colour) {
        if (colour == checkColor_)
            return;
        checkColor_ = colour;
        this->update();
    }
    // The caption left of the box: the glyph goes to the right edge.
    void SetCaptionLeft(bool left) {
        this->setLayoutDirection(left ? Qt::RightToLeft : Qt::LeftToRight);
    }
    // Where the glyph's top left corner is painted.
    QPoint GlyphOrigin() const {
        const int x = this->layoutDirection() == Qt::RightToLeft ? this->width() - 13 : 0;
        return QPoint(x, (this->height() - 13) / 2);
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor checkColor_ = Qt::black;
};

using TColorCheckBox = TColorCheck<QCheckBox, CheckGlyph::CheckMark>;
using TColorRadioButton = TColorCheck<QRadioButton, CheckGlyph::Dot>;

} // namespace Usrvcl
