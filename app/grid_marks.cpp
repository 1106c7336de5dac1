/*
 * Paints radio or check marks in the first column of a table and reports left-button releases on
 * it by cell. InstallGridMarks attaches a delegate for the painting and an event filter for the
 * clicks; both add 1 to Qt's zero-based row before calling back. No mark is stored here: the state
 * callback is asked at each paint, and a click causes no repaint from this code.
 */
#include "app/grid_marks.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

class MarkDelegate : public QStyledItemDelegate {
public:
    MarkDelegate(GridMarkKind kind, GridMarkState state, QObject* parent)
        : QStyledItemDelegate(parent), kind_(kind), state_(std::move(state)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The normal cell is painted first so that the mark lies on top of its background and
        // selection.
        QStyledItemDelegate::paint(painter, option, index);
        if (index.column() != 0)
            return;
        const int shown = state_(index.row() + 1);
        if (shown < 0)
            return;
        QStyleOptionButton mark;
        mark.rect = option.rect.adjusted(2, 2, -2, -2);
        mark.state = QStyle::State_Enabled | (shown == 1 ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(kind_ == GridMarkKind::Radio
                                                 ? QStyle::PE_IndicatorRadioButton
                                                 : QStyle::PE_IndicatorCheckBox,
                                             &mark, painter);
    }

private:
    GridMarkKind kind_;
    GridMarkState state_;
};

class ClickFilter : public QObject {
public:
    ClickFilter(QTableWidget& grid, GridCellClick click)
        : QObject(&grid), grid_(grid), click_(std::move(click)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // indexAt expects viewport coordinates, which the event has because the filter
                // sits on the viewport.
                const QModelIndex index = grid_.indexAt(mouse->position().toPoint());
                if (index.isValid())
                    click_(index.column(), index.row() + 1);
                else
                    click_(-1, -1);
            }
        }
        // The base filter returns false, so the grid still handles the release itself.
        return QObject::eventFilter(watched, event);
    }

private:
    QTableWidget& grid_;
    GridCellClick click_;
};

} // namespace

void InstallGridMarks(QTableWidget& grid, GridMarkKind kind, GridMarkState state,
                      GridCellClick click) {
    // setItemDelegate takes no ownership; the grid deletes both objects as their parent.
    grid.setItemDelegate(new MarkDelegate(kind, std::move(state), &grid));
    grid.viewport()->installEventFilter(new ClickFilter(grid, std::move(click)));
}
