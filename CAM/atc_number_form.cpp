#include "CAM/atc_number_form.h"

#include "CAM/calibration_dialog.h"
#include "machine/command_layer.h"
#include "machine/machine_settings_files.h"
#include "platform/interface_language.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace tarsis {

namespace {

// The form's texts in both languages.
const platform::UiText kTitle{"ATC posts", "ATCポスト数"};
const platform::UiText kLeftNumber{"Number of the ATC's left end", "ATC左端の番号"};
const platform::UiText kRightNumber{"Number of the ATC's right end or middle", "ATC右・中の番号"};
const platform::UiText kPostCount{"Number of ATC posts", "ATCポストの個数"};
const platform::UiText kCompute{"Compute", "計算"};
const platform::UiText kClose{"Close", "終了"};
const std::pair<const char*, platform::UiText> kMessages[] = {
    {"S0", {": type a whole number", ": 整数を入力してください"}},
    {"S1", {"Store the positions in Proc.sys?", "Proc.sysに反映しますか？"}},
    {"S2", {"The name of Proc.sys could not be found", "Proc.sysファイル名取得に失敗しました"}},
    {"S3", {"Proc.sys could not be changed", "Proc.sys更新に失敗しました"}},
    {"S4", {"Proc.sys was changed", "Proc.sysを更新しました"}},
    {"S5", {"Send the positions to the machine?", "加工機に転送しますか？"}},
    {"S6", {"The positions were sent to the machine", "加工機に転送しました"}},
    {"S7", {"Sending failed", "転送に失敗しました"}},
    {"S8", {"Close all the same?", "終了してもいいですか？"}},
    {"S9", {"Position (", "位置 ("}},
};

int box(const std::string& text, const std::string& title, unsigned flags) {
    return platform::user_services().message_box(text, title, flags);
}

QLineEdit* labelled_edit(QFormLayout* form, QWidget* owner, const char* name,
                         const platform::UiText& label, QLabel*& beside) {
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(name);
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    beside = new QLabel(owner);
    row->addWidget(beside);
    form->addRow(QString::fromUtf8(label.shown()), row);
    return edit;
}

std::string reference_text(const std::string& prefix, double x, double y) {
    return prefix + FloatToStr(x) + ", " + FloatToStr(y) + ")";
}

} // namespace

TATCNrForm1::TATCNrForm1(QWidget* owner, TJqCalibrationDlg* dialog)
    : QDialog(owner), VariableList1{},
      dialog_(dialog) {
    for (const auto& [key, text] : kMessages)
        VariableList1.Set(key, text.shown());
    setObjectName("ATCNrForm1");
    setWindowTitle(QString::fromUtf8(kTitle.shown()));
    resize(535, 348);
    auto* form = new QFormLayout;
    QLabel* unused = nullptr;
    ATCNr01 = labelled_edit(form, this, "ATCNr01", kLeftNumber, ATCPos01);
    ATCNr11 = labelled_edit(form, this, "ATCNr11", kRightNumber, ATCPos11);
    ATCNrN1 = labelled_edit(form, this, "ATCNrN1", kPostCount, unused);
    ATCPos01->setObjectName("ATCPos01");
    ATCPos11->setObjectName("ATCPos11");
    Preview1 = new QPushButton(QString::fromUtf8(kCompute.shown()), this);
    Preview1->setObjectName("Preview1");
    Close1 = new QPushButton(QString::fromUtf8(kClose.shown()), this);
    Close1->setObjectName("Close1");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Preview1);
    buttons->addWidget(Close1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(Memo1);
    connect(Preview1, &QPushButton::clicked, this, [this] { Preview1Click(); });
    connect(Close1, &QPushButton::clicked, this, [this] { Close1Click(); });
    FormShow();
}

void TATCNrForm1::FormShow() {
    if (!dialog_)
        return;
    const TAtcReferences& refs = dialog_->FATC;
    ATCNr01->setText(QString::number(refs.LeftNo));
    ATCPos01->setText(QString::fromStdString(reference_text(Text("S9"), refs.LeftX, refs.LeftY)));
    ATCNr11->setText(QString::number(refs.RightNo));
    ATCPos11->setText(QString::fromStdString(reference_text(Text("S9"), refs.RightX, refs.RightY)));
    ATCNrN1->setText(QString::number(refs.Count));
}

bool TATCNrForm1::ReadBox(QLineEdit* edit, int& value, bool report) {
    if (TryStrToInt(edit->text().toStdString(), value))
        return true;
    if (report)
        box(edit->text().toStdString() + Text("S0"), windowTitle().toStdString(),
            platform::MB_OK | platform::MB_ICONERROR);
    return false;
}

void TATCNrForm1::Preview1Click() {
    if (!dialog_) {
        close();
        return;
    }
    int left = 0, right = 0, count = 0;
    if (!ReadBox(ATCNr01, left, true) || !ReadBox(ATCNr11, right, true) ||
        !ReadBox(ATCNrN1, count, true))
        return;
    dialog_->FATC.LeftNo = left;
    dialog_->FATC.RightNo = right;
    dialog_->FATC.Count = count;
    dialog_->FATCChanged = true;
    dialog_->ComputeAtcPositions();
    QStringList lines;
    for (const std::string& line : AtcPocketLines(dialog_->FATCPositions))
        lines << QString::fromStdString(line);
    Memo1->setPlainText(lines.join('\n'));
    if (box(Text("S1"), windowTitle().toStdString(),
            platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    StoreInProcSys();
}

// PROC.SYS and the live table first; only then, and only when that worked, the machine.
void TATCNrForm1::StoreInProcSys() {
    const std::string title = windowTitle().toStdString();
    std::string path;
    if (Mach_SettingsFilePath("PROC.SYS", path) != 1) {
        box(Text("S2"), title, platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    TakeAtcPositions(dialog_->FATCPositions);
    if (!WriteAtcPositions(path, dialog_->FATCPositions)) {
        box(Text("S3"), title, platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    box(Text("S4"), title, platform::MB_OK | platform::MB_ICONINFORMATION);
    if (box(Text("S5"), title, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    if (Cmd_SendToolSetup() == 0)
        box(Text("S6"), title, platform::MB_OK | platform::MB_ICONINFORMATION);
    else
        box(Text("S7"), title, platform::MB_OK | platform::MB_ICONERROR);
}

void TATCNrForm1::Close1Click() {
    if (dialog_) {
        int values[3] = {0, 0, 0};
        bool all = true;
        QLineEdit* boxes[3] = {ATCNr01, ATCNr11, ATCNrN1};
        for (int i = 0; i < 3; ++i)
            all = ReadBox(boxes[i], values[i], true) && all;
        if (all) {
            dialog_->FATC.LeftNo = values[0];
            dialog_->FATC.RightNo = values[1];
            dialog_->FATC.Count = values[2];
            dialog_->FATCChanged = true;
        } else if (box(Text("S8"), windowTitle().toStdString(),
                       platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
            return;
    }
    accept();
}

} // namespace tarsis
