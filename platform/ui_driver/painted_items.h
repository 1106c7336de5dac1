#pragma once

// Controls that have no window of their own (labels, speed and tool buttons painted by their
// parent's window) are invisible to Qt's widget tree. The class-library layer tells the driver
// about them through a source it installs, so that they can be found, read and clicked like
// widgets.

#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace ui_driver {

struct PaintedItem {
    QString name;       // the control's component name
    QString class_name; // the control's class
    QString text;       // its caption, as shown
    QRect rect;         // where it is painted, in the coordinates of the widget that paints it
    bool visible = true;
    bool enabled = true;
    bool text_shown = true; // false where the face shows a picture and the text is a hint
    QFont font;
};

using PaintedItemSource = std::function<std::vector<PaintedItem>(const QWidget& widget)>;

// Installs the source (null: none); it is asked for the items of every widget searched.
void SetPaintedItemSource(PaintedItemSource source);

// The items painted by the widget, none without a source.
std::vector<PaintedItem> PaintedItemsOf(const QWidget& widget);

} // namespace ui_driver
