#include "viewer/Usrchks.h"

#include <QApplication>
#include <QButtonGroup>
#include <QImage>

#include <gtest/gtest.h>

namespace Usrvcl {
namespace {

TEST(Usrchks, GlyphsHoldTheirWhitePixels) {
    // Row 5 of the check mark: columns 3 and 7 to 9; row 6 of the dot: 5 to 8.
    for (int column = 0; column < 13; ++column) {
        EXPECT_EQ(glyph_pixel(CheckGlyph::CheckMark, 5, column),
                  column == 3 || (column >= 7 && column <= 9))
            << column;
        EXPECT_EQ(glyph_pixel(CheckGlyph::Dot, 6, column), column >= 5 && column <= 8) << column;
    }
    EXPECT_TRUE(glyph_pixel(CheckGlyph::CheckMark, 3, 9));
    EXPECT_TRUE(glyph_pixel(CheckGlyph::CheckMark, 9, 5));
    EXPECT_FALSE(glyph_pixel(CheckGlyph::CheckMark, 10, 5));
    EXPECT_FALSE(glyph_pixel(CheckGlyph::Dot, 3, 6));
}

TEST(Usrchks, ATickedBoxShowsItsGlyphInTheCheckColour) {
    TColorCheckBox box;
    box.resize(100, 21);
    box.SetCheckColor(QColor(0, 0, 255));
    box.setChecked(true);
    const QPoint origin = box.GlyphOrigin();
    EXPECT_EQ(origin, QPoint(0, 4));
    const QImage picture = box.grab().toImage();
    EXPECT_EQ(picture.pixelColor(origin + QPoint(9, 3)), QColor(0, 0, 255));
    box.setChecked(false);
    EXPECT_NE(box.grab().toImage().pixelColor(origin + QPoint(9, 3)), QColor(0, 0, 255));
    box.SetCaptionLeft(true);
    EXPECT_EQ(box.GlyphOrigin(), QPoint(100 - 13, 4));
}

TEST(Usrchks, ARadioButtonLosesItsDotWhenAnotherIsChosen) {
    QWidget parent;
    auto* first = new TColorRadioButton(&parent);
    auto* second = new TColorRadioButton(&parent);
    first->resize(60, 21);
    first->SetCheckColor(Qt::red);
    first->setChecked(true);
    const QPoint dot = first->GlyphOrigin() + QPoint(6, 5);
    EXPECT_EQ(first->grab().toImage().pixelColor(dot), QColor(Qt::red));
    second->setChecked(true);
    EXPECT_FALSE(first->isChecked());
    EXPECT_NE(first->grab().toImage().pixelColor(dot), QColor(Qt::red));
}

} // namespace
} // namespace Usrvcl
