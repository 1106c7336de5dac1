#pragma once

// Tarsis's process-time view (TForm46, "推定加工時間"): the estimate's working while the
// machining paths are timed, shown stay-on-top at the first tool's speeds: the pattern and
// index of each path, its rapid and machining times and what remains ("%5.2f" seconds), the
// machining and rapid speeds (mm/s) and at the end the whole estimate. The head time stays
// empty.

#include <QDialog>

#include "mware/process_time_view.h"

class QLabel;

namespace tarsis {

class TForm46 : public QDialog, public mware::TProcessTimeView {
public:
    explicit TForm46(QWidget* owner);

    QLabel* StaticText1; // pattern handle
    QLabel* StaticText2; // pattern index
    QLabel* StaticText3; // time remaining, the whole estimate at the end
    QLabel* StaticText4; // rapid time
    QLabel* StaticText5; // head up and down time (empty)
    QLabel* StaticText6; // rapid speed
    QLabel* StaticText7; // machining speed
    QLabel* StaticText8; // machining time

    void Speeds(double machining, double rapid) override;
    void Element(int pattern, int index, double remaining, double rapid,
                 double machining) override;
    void Total(double seconds) override;
};

} // namespace tarsis
