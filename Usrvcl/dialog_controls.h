#pragma once

// Small helpers the condition dialogs build their controls with: texts written in UTF-8 in
// the source, and controls named as the layout names them (tests and callers find them so).

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QString>

#include <initializer_list>

namespace Usrvcl {

inline QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

template <typename Widget> Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// A named label of a text written in UTF-8.
inline QLabel* named_label(QWidget* owner, const char* name, const char* text) {
    return named(new QLabel(utf8(text), owner), name);
}

// How a box of millimetres shows and steps its value.
struct LengthBoxFormat {
    int decimals;
    double step;
};

// A named box of millimetres from lowest to highest, showing value.
inline QDoubleSpinBox* length_box(QWidget* owner, const char* name, double value, double lowest,
                                  double highest, LengthBoxFormat format) {
    auto* box = named(new QDoubleSpinBox(owner), name);
    box->setRange(lowest, highest);
    box->setDecimals(format.decimals);
    box->setSingleStep(format.step);
    box->setSuffix(" mm");
    box->setValue(value);
    return box;
}

// A row of buttons at the right edge of a dialog, in the order given.
inline QHBoxLayout* button_row(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace Usrvcl
