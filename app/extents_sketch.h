#pragma once

// The sketch beside the extents of the format dialog: a box standing for the data, with short
// marks left of its top and bottom edges and below its left and right edges, to which the six
// extents labels around it refer.

#include <QWidget>

class TExtentsSketch : public QWidget {
public:
    explicit TExtentsSketch(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
