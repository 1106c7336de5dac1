#pragma once

// Finding what a user means: a window by its title or name, then a path of steps down its
// widgets, each step the first shown widget (or painted control) below the last one that has
// the object name, class or caption the step asks for.
//
// A step is a string or an object:
//   "Button1"                  the object (component) name
//   ":QPushButton"             the class (or a class it derives from)
//   "=OK"                      the caption, without mnemonic marks ("&OK" and "OK" match "=OK")
//   "~Load"                    a caption that contains the text
//   ":QPushButton=OK"          class and caption together
//   {"name":..., "class":..., "text":..., "contains":..., "index":n}
//                              the same, with the n-th match (from 0) instead of the first
// A window is "@active", "@modal", "@popup", a title, "~part of a title", ":Class" or an object
// name.

#include <QJsonValue>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

#include "platform/ui_driver/painted_items.h"

namespace ui_driver {

struct SelectorStep {
    QString name;
    QString class_name;
    QString text;
    QString contains;
    int index = 0;
};

// What a path leads to: a widget, or a control that the widget paints.
struct Target {
    QPointer<QWidget> widget;
    std::optional<PaintedItem> item;
};

// Reads a step; false with the reason when it is malformed.
bool ParseStep(const QJsonValue& value, SelectorStep& step, QString& error);
// Reads a path: an array of steps, one step, or nothing (the window itself).
bool ParsePath(const QJsonValue& value, std::vector<SelectorStep>& steps, QString& error);

// The shown top-level windows.
std::vector<QWidget*> ShownWindows();

// The window the selector names; null with a message that lists the shown windows.
QWidget* FindWindow(const QString& selector, QString& error);

// Follows the path from the window; false with a message that says which step found nothing
// and what the last widget found holds.
bool FindTarget(QWidget& window, const std::vector<SelectorStep>& steps, Target& target,
                QString& error);

// A window and a path given in a request ("window", "path") in one.
bool ResolveTarget(const QJsonValue& window, const QJsonValue& path, Target& target,
                   QString& error);

} // namespace ui_driver
