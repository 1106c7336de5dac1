#include "CAM/calibration_table_dialogs.h"

#include "CAM/calibration_table_exchange.h"
#include "Usrvcl/dialog_texts.h"
#include "platform/interface_language.h"
#include "platform/user_services.h"

#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tarsis {

namespace {

constexpr const char* kTableFilter = "*.ini|*.ini|*.*|*.*";

QPlainTextEdit* make_memo(QWidget* owner, bool read_only) {
    auto* memo = new QPlainTextEdit(owner);
    memo->setObjectName("Memo1");
    memo->setReadOnly(read_only);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(QFont("Tahoma", 8));
    return memo;
}

// The dialogs' texts in both languages.
const platform::UiText kReadTitle{"Read machine table", "固有情報 読み出し"};
const platform::UiText kWriteTitle{"Write machine table", "固有情報 書き込み"};
const platform::UiText kWriteQuestion{"Write this table into the machine?",
                                      "書き込みしてよいですか？"};
const platform::UiText kStart{"Start", "開始"};
const platform::UiText kStop{"Stop", "停止"};
const platform::UiText kSave{"Save", "保存"};
const platform::UiText kCancel{"Cancel", "キャンセル"};
const platform::UiText kNotComplete{
    "The table was not read to its end (EOF), so it cannot be saved",
    "固有情報が最後(EOF)まで読み出されていないため、保存できません"};
const platform::UiText kCannotWrite{"Cannot write ", "書き込めません: "};

QPushButton* make_button(QWidget* owner, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), owner);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

void prepare_save_dialog(TSaveDialog& dialog, bool overwrite_prompt) {
    dialog.Filter = kTableFilter;
    dialog.OverwritePrompt = overwrite_prompt;
}

} // namespace

TTableLines MemoLines(const QPlainTextEdit& memo) {
    TTableLines lines;
    const QString text = memo.toPlainText();
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split('\n'))
        lines.push_back(line.toStdString());
    return lines;
}

void SaveMemoLines(QWidget& owner, const QPlainTextEdit& memo, TSaveDialog& dialog) {
    if (!dialog.Execute())
        return;
    std::string path = dialog.FileName;
    // The default extension of the table files.
    if (path.find('.', path.find_last_of('/') + 1) == std::string::npos)
        path += ".INI";
    if (!SaveTableFile(path, MemoLines(memo)))
        platform::user_services().show_message(kCannotWrite.shown() + path,
                                               owner.windowTitle().toStdString(),
                                               platform::MessageStyle::Error);
}

TTBReadDialog1::TTBReadDialog1(QWidget* owner) : QDialog(owner), VariableList1{} {
    VariableList1.Set("S0", kNotComplete.shown());
    setObjectName("TBReadDialog1");
    setWindowTitle(QString::fromUtf8(kReadTitle.shown()));
    resize(535, 348);
    Memo1 = make_memo(this, true);
    Start1 = make_button(this, "Start1", kStart.shown());
    OK1 = make_button(this, "OK1", "OK");
    Save1 = make_button(this, "Save1", kSave.shown());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Start1);
    buttons->addWidget(OK1);
    buttons->addWidget(Save1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);
    prepare_save_dialog(SaveDialog1, true);
    connect(Start1, &QPushButton::clicked, this, [this] { Start1Click(); });
    connect(OK1, &QPushButton::clicked, this, [this] { accept(); });
    connect(Save1, &QPushButton::clicked, this, [this] { Save1Click(); });
}

bool TTBReadDialog1::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "TBReadDialog1", caption_file, &VariableList1);
}

void TTBReadDialog1::SetIdle(bool idle) {
    Start1->setText(QString::fromUtf8((idle ? kStart : kStop).shown()));
    OK1->setEnabled(idle);
    Save1->setEnabled(idle);
}

void TTBReadDialog1::Start1Click() {
    if (running_) {
        running_ = false;
        return;
    }
    running_ = true;
    SetIdle(false);
    ReadMachineTable([this](const std::string& line) {
        Memo1->appendPlainText(QString::fromStdString(line));
        // Stop and window moves are taken between the lines.
        QCoreApplication::processEvents();
        return running_;
    });
    running_ = false;
    SetIdle(true);
}

void TTBReadDialog1::Save1Click() {
    if (!TableComplete(MemoLines(*Memo1))) {
        platform::user_services().message_box(VariableList1.Text("S0"), windowTitle().toStdString(),
                                              platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    SaveMemoLines(*this, *Memo1, SaveDialog1);
}

TTBWriteDialog1::TTBWriteDialog1(QWidget* owner) : QDialog(owner) {
    setObjectName("TBWriteDialog1");
    setWindowTitle(QString::fromUtf8(kWriteTitle.shown()));
    resize(535, 348);
    auto* icon = new QLabel(this);
    icon->setObjectName("Image1");
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Label1 = new QLabel(QString::fromUtf8(kWriteQuestion.shown()), this);
    Label1->setObjectName("Label1");
    Memo1 = make_memo(this, false);
    OK1 = make_button(this, "OK1", "OK");
    Cancel1 = make_button(this, "Cancel1", kCancel.shown());
    Save1 = make_button(this, "Save1", kSave.shown());
    auto* question = new QHBoxLayout;
    question->addWidget(icon);
    question->addWidget(Label1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OK1);
    buttons->addWidget(Cancel1);
    buttons->addWidget(Save1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(question);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);
    prepare_save_dialog(SaveDialog1, false);
    connect(OK1, &QPushButton::clicked, this, [this] { accept(); });
    connect(Cancel1, &QPushButton::clicked, this, [this] { reject(); });
    connect(Save1, &QPushButton::clicked, this, [this] { Save1Click(); });
}

bool TTBWriteDialog1::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "TBWriteDialog1", caption_file, nullptr);
}

void TTBWriteDialog1::SetLines(const TTableLines& lines) {
    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    Memo1->setPlainText(text.join('\n'));
}

void TTBWriteDialog1::Save1Click() {
    SaveMemoLines(*this, *Memo1, SaveDialog1);
}

} // namespace tarsis
