#pragma once

// What a user sees of a widget: its class, name, the text it shows, where it is, whether it
// can be used, and whether its text fits the room it has (a caption cut off by its frame is
// what a translation most often breaks).

#include <QJsonObject>
#include <QString>

class QWidget;

namespace ui_driver {

struct PaintedItem;

// A caption without its mnemonic marks: "&File" shows as "File", "&&" as "&".
QString WithoutMnemonics(const QString& text);

// The text the widget shows: a button's or label's caption, an edit's content, a combo box's
// choice, a group box's title, a window's title; empty for widgets that show none.
QString ShownText(const QWidget& widget);

// Whether the shown text fits the widget's room for it, by the widget's font; true for
// widgets without text.
bool TextFits(const QWidget& widget);
bool TextFits(const PaintedItem& item);

// The class Qt knows the widget by (the nearest class with meta-object information).
QString ClassOf(const QWidget& widget);

// class, name, text, geometry (in the window and on the screen), enabled, visible, fits.
QJsonObject DescribeWidget(const QWidget& widget);
// The same for a control painted by the widget.
QJsonObject DescribeItem(const QWidget& painter, const PaintedItem& item);
// class, name, title, modal, active and geometry of a top-level window.
QJsonObject DescribeWindow(const QWidget& window);

} // namespace ui_driver
