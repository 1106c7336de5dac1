#pragma once

// For the tests of the caption files: how a key ends, and the text a control shows for its
// caption (a label's text, a button's, a group box's title, a tab page's tab).

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

#include <string>

namespace testing_support {

inline bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

inline std::string ShownText(const QWidget& widget) {
    if (auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text().toStdString();
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text().toStdString();
    if (auto* group = qobject_cast<const QGroupBox*>(&widget))
        return group->title().toStdString();
    // A page of a tab widget shows its caption on its tab.
    const QWidget* stack = widget.parentWidget();
    if (auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr)
        return tabs->tabText(tabs->indexOf(const_cast<QWidget*>(&widget))).toStdString();
    return {};
}

} // namespace testing_support
