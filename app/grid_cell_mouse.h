#pragma once

// Mouse-button releases over a table's cells handed to a dialog with the cell and the screen
// point, as the class library's grids report them (the grids' context menus open from here).

#include <functional>

#include <QMouseEvent>
#include <QObject>
#include <QTableWidget>

using TCellMouseUp = std::function<void(Qt::MouseButton button, int column, int row,
                                        const QPoint& screen)>;

class TGridCellMouse : public QObject {
public:
    TGridCellMouse(QTableWidget& grid, TCellMouseUp handler)
        : QObject(&grid), grid_(grid), handler_(std::move(handler)) {
        grid.viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex index = grid_.indexAt(mouse->position().toPoint());
            if (index.isValid())
                handler_(mouse->button(), index.column(), index.row(),
                         mouse->globalPosition().toPoint());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableWidget& grid_;
    TCellMouseUp handler_;
};
