/*
 * Shows a modal request naming the tool and pocket to change, with an OK and a Cancel button. The
 * constructor supplies a built-in text; LoadCaptions may replace it and has to run before
 * ShowModal, which fills the numbers in just before the dialog opens.
 */
#include "app/tool_change_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/modal_runner.h"
#include "Utils/message_format.h"

TIDD_TOOL_CHG::TIDD_TOOL_CHG(int tool, int pocket, QWidget* owner)
    : QDialog(owner), VariableList1({"Change=工具 T%d (ポスト %d) に交換してください。"}),
      tool_(tool), pocket_(pocket) {
    using Usrvcl::named;
    using Usrvcl::utf8;
    setObjectName("IDD_TOOL_CHG");
    setWindowTitle(utf8("工具交換"));
    Label1 = named(new QLabel(this), "Label1");
    Button1 = named(new QPushButton("OK", this), "Button1");
    Button1->setDefault(true);
    Button2 = named(new QPushButton(utf8("キャンセル"), this), "Button2");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(Usrvcl::button_row({Button1, Button2}));
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    // 2 is this form's own Cancel value; Qt's Rejected is 0.
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
}

bool TIDD_TOOL_CHG::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "IDD_TOOL_CHG", caption_file, &VariableList1);
}

// The tool goes in first, then the pocket: 3 and 5 turn the built-in text into "工具 T3 (ポスト 5)
// に交換してください。"
void TIDD_TOOL_CHG::FormShow() {
    // The caption file's text is the user's: its conversions are filled safely.
    Label1->setText(QString::fromStdString(mware::FormatMessageText(
        VariableList1.Text("Change"), {static_cast<long long>(tool_), static_cast<long long>(pocket_)})));
}

int TIDD_TOOL_CHG::ShowModal() {
    FormShow();
    return Usrvcl::ShowModalResult(*this);
}
