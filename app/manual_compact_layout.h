#pragma once

// The compact arrangement of a manual dialog: the controls named (the jog cross, the camera
// controls, the view buttons, the head position) leave the designed arrangement for a small
// grid of their own, and the rest of the form is out of sight, as a form shrunk to a corner
// hides whatever lies outside it. Switching back puts each control where it was.

#include <QWidget>

#include <string>
#include <vector>

class QGridLayout;

// One control of the compact grid: its name, cell and spans.
struct TCompactPlace {
    const char* name;
    int row, column, row_span, column_span;
};

class TCompactLayout {
public:
    // designed: the widget that holds the designed arrangement, beside which the compact grid
    // appears in the dialog's own layout.
    TCompactLayout(QWidget& dialog, QWidget& designed, std::vector<TCompactPlace> places);

    bool Compact() const { return compact_; }
    // Moves the controls the form has (a name it lacks is left out) and shows one arrangement.
    void Apply(bool compact);

private:
    struct TMoved {
        QWidget* control;
        QWidget* placeholder;
    };

    QWidget& dialog_;
    QWidget& designed_;
    QWidget* grid_widget_;
    QGridLayout* grid_;
    std::vector<TCompactPlace> places_;
    std::vector<TMoved> moved_;
    bool compact_ = false;
    QSize designed_size_;
};
