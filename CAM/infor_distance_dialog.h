#pragma once

// Tarsis's distance form (TForm16, "計測＜距離＞"): three labelled read-only values, on top of
// the main window and centred on it, shown without modality while the two-point distance
// command goes on picking. It stays where it is from one pair of points to the next.

#include <QDialog>

#include "app/distance_view.h"

class QLabel;
class QLineEdit;

namespace tarsis {

class TForm16 : public QDialog, public TDistanceView {
public:
    explicit TForm16(QWidget* owner);

    QLabel* Label[3];
    QLineEdit* LabeledEdit1;
    QLineEdit* LabeledEdit2;
    QLineEdit* LabeledEdit3;
    // On the screen: set when shown, cleared when closed.
    bool visible = false;

    void SetHeight(int height) override;
    void SetCaption(const std::string& caption) override;
    void SetLabels(const std::string& label1, const std::string& label2,
                   const std::string& label3) override;
    void SetValues(const std::string& value1, const std::string& value2,
                   const std::string& value3) override;
    bool ShowNear(int x, int y) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

} // namespace tarsis
