#pragma once

// The controls of a shown dialog that are laid out smaller than they need: a label, button or
// check box narrower or lower than its size hint (its text is cut), any other control smaller
// than its minimum size hint (collapsed to a bar). Hidden controls are left out. And the cells
// of a table whose column is narrower than their text.

#include <QAbstractButton>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <QWidget>

#include <string>
#include <vector>

inline bool ShowsWholeText(const QWidget& control) {
    return qobject_cast<const QLabel*>(&control) || qobject_cast<const QAbstractButton*>(&control);
}

inline std::vector<std::string> SqueezedControls(QWidget& dialog) {
    std::vector<std::string> squeezed;
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        // Qt's own parts of a control (a tab widget's bar and pages) follow the control.
        if (!control->isVisibleTo(&dialog) || control->isWindow() ||
            control->objectName().startsWith("qt_"))
            continue;
        const QSize need = ShowsWholeText(*control) ? control->sizeHint()
                                                    : control->minimumSizeHint();
        if (!need.isValid())
            continue;
        const QSize has = control->size();
        if (has.width() < need.width() || has.height() < need.height())
            squeezed.push_back(std::string(control->metaObject()->className()) + " " +
                               control->objectName().toStdString() + " \"" +
                               (qobject_cast<QLabel*>(control)
                                    ? qobject_cast<QLabel*>(control)->text().toStdString()
                                : qobject_cast<QAbstractButton*>(control)
                                    ? qobject_cast<QAbstractButton*>(control)->text().toStdString()
                                    : std::string()) +
                               "\" " + std::to_string(has.width()) + "x" +
                               std::to_string(has.height()) + " < " +
                               std::to_string(need.width()) + "x" +
                               std::to_string(need.height()));
    }
    return squeezed;
}

// The texts of a table's cells that their column cuts.
inline std::vector<std::string> CutCells(const QTableWidget& grid) {
    std::vector<std::string> cut;
    const int margin = 2 * grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 2;
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column) {
            const QTableWidgetItem* item = grid.item(row, column);
            if (item && !item->text().isEmpty() &&
                grid.fontMetrics().horizontalAdvance(item->text()) + margin >
                    grid.columnWidth(column))
                cut.push_back(item->text().toStdString());
        }
    return cut;
}
