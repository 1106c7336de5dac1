// The system colours form: palette swatches in every colour box and the picture scale check.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "app/system_colours_dialog.h"
#include "dialog_test_support.h"
#include "mware/system_palette.h"
#include "platform/vcl/canvas.h"

namespace {

// Builds TForm17 from the default palette and checks what it paints and when it lets the user
// leave. The same colour list goes into the form and supplies the expected pixels, so the swatch
// test follows the palette if its values change. The second test runs the form modally and lets a
// scripted user fill the edits and press the buttons while ShowModal blocks.
std::vector<TColor> palette() {
    std::vector<TColor> colours;
    for (std::int32_t c : mware::DefaultSystemPalette())
        colours.push_back(c);
    return colours;
}

TEST(SystemColoursDialog, EveryBoxListsThePaletteAsSwatches) {
    const std::vector<TColor> colours = palette();
    TForm17 form(nullptr, colours);
    ASSERT_EQ(form.ColourBoxes().size(), 13u);
    for (QComboBox* box : form.ColourBoxes()) {
        ASSERT_EQ(box->count(), 16) << box->objectName().toStdString();
        for (int item : {0, 3, 15}) {
            // The drop-down item as the list paints it.
            QImage image(40, 16, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            // The delegate gets an option with only a rectangle, so no selected or focused state
            // can tint the swatch. The pixel read afterwards, (20, 8), is the centre of the 40 x
            // 16 image.
            box->itemDelegate()->paint(
                &painter,
                [&] {
                    QStyleOptionViewItem option;
                    option.rect = image.rect();
                    return option;
                }(),
                box->model()->index(item, 0));
            painter.end();
            EXPECT_EQ(image.pixelColor(20, 8), ToQColor(colours[static_cast<std::size_t>(item)]))
                << box->objectName().toStdString() << " item " << item;
            // The closed box shows the same swatch through the item's picture.
            const QImage shown = box->itemIcon(item).pixmap(48, 12).toImage();
            EXPECT_EQ(shown.pixelColor(24, 6), ToQColor(colours[static_cast<std::size_t>(item)]));
        }
    }
    EXPECT_FALSE(form.Button3->isEnabled());
}

TEST(SystemColoursDialog, OkNeedsAnIntegerAndANumber) {
    struct Case {
        const char* pixels;
        const char* length;
        bool closes;
    };
    // Only the kind of number matters here: "-3" and "0" pass, while "100.5" fails as the first
    // value although "2.5" is fine as the second.
    const Case cases[] = {
        {"100", "2.5", true}, {"100.5", "2.5", false}, {"", "2.5", false},
        {"100", "", false},   {"100", "two", false},   {"-3", "0", true},
    };
    for (const Case& c : cases) {
        TForm17 form(nullptr, palette());
        ScopedUser user(ScopedUser::For<TForm17>([&](TForm17& shown) {
            shown.Edit1->setText(c.pixels);
            shown.Edit2->setText(c.length);
            shown.Button1->click();
            // A refused OK leaves the form open, and without this second click ShowModal would not
            // return; the result is then 2.
            if (shown.isVisible())
                shown.Button2->click();
        }));
        EXPECT_EQ(form.ShowModal(), c.closes ? 1 : 2) << c.pixels << " " << c.length;
    }
}

} // namespace
