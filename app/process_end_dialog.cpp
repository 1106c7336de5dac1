/*
 * Shows how a run ended and its time beside the estimate, in a modal form with one button. The
 * built-in Japanese texts serve until LoadCaptions is called, which must happen before ShowModal,
 * because FormShow fills the labels from them.
 */
#include "app/process_end_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/modal_runner.h"
#include "Utils/message_format.h"

#include <cmath>

TProcEnd::TProcEnd(const std::string& outcome, double seconds, double estimate, QWidget* owner)
    : QDialog(owner),
      VariableList1({"Done=加工が終了しました。", "Times=加工時間 %d分%02d秒 (推定 %d分%02d秒)"}),
      outcome_(outcome), seconds_(seconds), estimate_(estimate) {
    using Usrvcl::named;
    using Usrvcl::utf8;
    setObjectName("ProcEnd");
    setWindowTitle(utf8("加工終了"));
    Label1 = named(new QLabel(this), "Label1");
    Label2 = named(new QLabel(this), "Label2");
    Button1 = named(new QPushButton("OK", this), "Button1");
    Button1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addLayout(Usrvcl::button_row({Button1}));
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
}

bool TProcEnd::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "ProcEnd", caption_file, &VariableList1);
}

void TProcEnd::FormShow() {
    Label1->setText(QString::fromStdString(outcome_.empty() ? VariableList1.Text("Done") : outcome_));
    // Rounding to whole seconds comes before the split, so 119.6 becomes 120 and shows as 2 min 00
    // s, never as 60 seconds. Negative times count as 0. Hours are not split off: 3700 s shows as
    // 61 min 40 s.
    const long long run = std::llround(std::max(0.0, seconds_));
    const long long estimate = std::llround(std::max(0.0, estimate_));
    Label2->setText(QString::fromStdString(mware::FormatMessageText(
        VariableList1.Text("Times"), {run / 60, run % 60, estimate / 60, estimate % 60})));
}

int TProcEnd::ShowModal() {
    FormShow();
    return Usrvcl::ShowModalResult(*this);
}
