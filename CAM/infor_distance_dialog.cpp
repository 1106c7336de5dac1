/*
 * Shows three captioned values that the caller fills through the TDistanceView calls, in a window
 * that stays open between measurements. The visible flag follows the show and hide events, and
 * ShowNear uses it to choose between opening the form and raising it.
 */
#include "CAM/infor_distance_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace tarsis {

TForm16::TForm16(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName("Form16");
    setWindowTitle(QString::fromUtf8("計測＜距離＞"));
    auto* layout = new QFormLayout(this);
    const char* labels[] = {"距離", "近接距離", "近接距離"};
    // Pointers to the members let one loop make all three edits; the captions above stand until
    // SetLabels replaces them.
    QLineEdit** edits[] = {&LabeledEdit1, &LabeledEdit2, &LabeledEdit3};
    for (int i = 0; i < 3; ++i) {
        Label[i] = new QLabel(QString::fromUtf8(labels[i]), this);
        *edits[i] = new QLineEdit(this);
        (*edits[i])->setObjectName(QString("LabeledEdit%1").arg(i + 1));
        (*edits[i])->setReadOnly(true);
        layout->addRow(Label[i], *edits[i]);
    }
    resize(318, 60);
}

// The width, 318 at first, is kept.
void TForm16::SetHeight(int height) {
    resize(width(), height);
}

void TForm16::SetCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void TForm16::SetLabels(const std::string& label1, const std::string& label2,
                        const std::string& label3) {
    Label[0]->setText(QString::fromStdString(label1));
    Label[1]->setText(QString::fromStdString(label2));
    Label[2]->setText(QString::fromStdString(label3));
}

void TForm16::SetValues(const std::string& value1, const std::string& value2,
                        const std::string& value3) {
    LabeledEdit1->setText(QString::fromStdString(value1));
    LabeledEdit2->setText(QString::fromStdString(value2));
    LabeledEdit3->setText(QString::fromStdString(value3));
}

// The form keeps its place over the main window; the pointer's point is not used.
bool TForm16::ShowNear(int, int) {
    // False tells the caller that the form was already open; true, that this call opened it.
    if (visible) {
        raise();
        return false;
    }
    show();
    return true;
}

void TForm16::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    visible = true;
}

// Closing the window hides it, so the flag also drops when the user closes the form.
void TForm16::hideEvent(QHideEvent* event) {
    visible = false;
    QDialog::hideEvent(event);
}

} // namespace tarsis
