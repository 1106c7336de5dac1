#include "app/manual_compact_layout.h"

#include <QGridLayout>
#include <QLayout>

TCompactLayout::TCompactLayout(QWidget& dialog, QWidget& designed,
                               std::vector<TCompactPlace> places)
    : dialog_(dialog), designed_(designed), grid_widget_(new QWidget(&dialog)),
      grid_(new QGridLayout(grid_widget_)), places_(std::move(places)) {
    grid_widget_->setObjectName("CompactLayout");
    grid_widget_->hide();
    if (QLayout* outer = dialog.layout())
        outer->addWidget(grid_widget_);
}

void TCompactLayout::Apply(bool compact) {
    if (compact == compact_)
        return;
    compact_ = compact;
    QLayout* designed_layout = designed_.layout();
    if (compact) {
        designed_size_ = dialog_.size();
        // Each control leaves a stand-in in its place, so that it finds the place again.
        for (const TCompactPlace& place : places_) {
            auto* control = dialog_.findChild<QWidget*>(place.name);
            if (!control || !designed_layout)
                continue;
            auto* placeholder = new QWidget(&designed_);
            placeholder->hide();
            const bool hidden = control->isHidden();
            delete designed_layout->replaceWidget(control, placeholder);
            grid_->addWidget(control, place.row, place.column, place.row_span, place.column_span);
            // A new parent hides a control; it keeps the state it had.
            control->setVisible(!hidden);
            moved_.push_back({control, placeholder});
        }
        designed_.hide();
        grid_widget_->show();
    } else {
        for (const TMoved& moved : moved_) {
            const bool hidden = moved.control->isHidden();
            grid_->removeWidget(moved.control);
            delete designed_layout->replaceWidget(moved.placeholder, moved.control);
            moved.control->setVisible(!hidden);
            delete moved.placeholder;
        }
        moved_.clear();
        grid_widget_->hide();
        designed_.show();
    }
    // The compact arrangement as small as it goes; the designed one as large as it was.
    dialog_.adjustSize();
    if (!compact)
        dialog_.resize(dialog_.size().expandedTo(designed_size_));
}
