/*
 * Shows the figures of a running time estimate in a small grid of labels. The constructor creates
 * the value labels and stores them in the public pointers; Speeds then brings the window up,
 * Element refreshes the figures for each path, and Total puts the final sum in the field that held
 * the remaining time.
 */
#include "CAM/view_process_time_dialog.h"

#include <QGridLayout>
#include <QLabel>

#include <cstdio>

namespace tarsis {

namespace {

// Pads to at least five characters with two decimals: 3.14159 becomes " 3.14", and larger values
// simply take more room.
QString seconds_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%5.2f", value);
    return QString::fromLatin1(text);
}

} // namespace

TForm46::TForm46(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName("Form46");
    setWindowTitle(QString::fromUtf8("推定加工時間"));
    auto* grid = new QGridLayout(this);
    struct Row {
        const char* label;
        QLabel** value;
        const char* name;
        const char* unit;
    };
    // Each row holds the address of a member pointer, which the loop below fills. A label left out
    // here would leave its pointer unset for the update methods.
    const Row rows[] = {
        {"パターンハンドル", &StaticText1, "StaticText1", ""},
        {"パターンインデックス", &StaticText2, "StaticText2", ""},
        {"推定上げ下げ時間", &StaticText5, "StaticText5", "秒"},
        {"推定空送時間", &StaticText4, "StaticText4", "秒"},
        {"推定加工時間", &StaticText8, "StaticText8", "秒"},
        {"加工速度", &StaticText7, "StaticText7", "mm/秒"},
        {"空送速度", &StaticText6, "StaticText6", "mm/秒"},
        {"推定加工時間残", &StaticText3, "StaticText3", "秒"},
    };
    int index = 0;
    for (const Row& row : rows) {
        const int line = index % 4, column = (index / 4) * 3;
        grid->addWidget(new QLabel(QString::fromUtf8(row.label), this), line, column);
        auto* value = new QLabel(this);
        value->setObjectName(row.name);
        // Fixed-size fields on the button shadow colour.
        value->setAutoFillBackground(true);
        value->setBackgroundRole(QPalette::Dark);
        value->setFixedWidth(70);
        *row.value = value;
        grid->addWidget(value, line, column + 1);
        grid->addWidget(new QLabel(QString::fromUtf8(row.unit), this), line, column + 2);
        ++index;
    }
    resize(419, 92);
}

void TForm46::Speeds(double machining, double rapid) {
    // Only this method shows the window; Element and Total update the labels whether it is visible
    // or not.
    if (!isVisible())
        show();
    StaticText7->setText(seconds_text(machining));
    StaticText6->setText(seconds_text(rapid));
}

void TForm46::Element(int pattern, int index, double remaining, double rapid, double machining) {
    StaticText1->setText(QString::number(pattern));
    StaticText2->setText(QString::number(index));
    StaticText3->setText(seconds_text(remaining));
    StaticText4->setText(seconds_text(rapid));
    StaticText8->setText(seconds_text(machining));
}

void TForm46::Total(double seconds) {
    StaticText3->setText(seconds_text(seconds));
}

} // namespace tarsis
