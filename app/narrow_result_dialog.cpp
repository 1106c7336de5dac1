#include "app/narrow_result_dialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdio>
#include <filesystem>

#include "Usrvcl/dialog_captions.h"
#include "Usrvcl/modal_runner.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/file_dialogs.h"
#include "platform/vcl/ui_string.h"

namespace {

constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;

// Hands the list's releases and arrow keys to the dialog, as the class library's events.
class ListEvents : public QObject {
public:
    explicit ListEvents(TForm42& form) : QObject(&form), form_(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease)
            form_.ListBox1MouseUp();
        else if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            form_.ListBox1KeyUp(key == Qt::Key_Up ? kKeyUp : key == Qt::Key_Down ? kKeyDown : 0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TForm42& form_;
};

std::string three_decimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%1.3f", value);
    return text;
}

std::string box_text(const double (&box)[4]) {
    return "( " + three_decimals(box[0]) + " , " + three_decimals(box[1]) + " ) - ( " +
           three_decimals(box[2]) + " , " + three_decimals(box[3]) + " )";
}

void widen(double& low, double& high, double margin) {
    if (low == high) {
        low -= margin;
        high += margin;
    }
}

} // namespace

std::string NarrowResultRowText(const cutils::TNarrowInfomation& record, int debug,
                                const std::function<std::string(double)>& format) {
    std::string text = format(record.gap_width);
    if (debug > 0)
        text += " path1 handle = " + std::to_string(record.side_a_handle) +
                " / path1 index = " + std::to_string(record.side_a_index) +
                " path2 handle = " + std::to_string(record.side_b_handle) +
                " / path2 index = " + std::to_string(record.side_b_index);
    return text;
}

TForm42::TForm42(QWidget* owner) : QDialog(owner) {
    Build();
}

TForm42::TForm42(QWidget* owner, TNarrowShowCallback show, TNarrowViewCallback view)
    : QDialog(owner), ShowCallback(std::move(show)), ViewCallback(std::move(view)) {
    Build();
}

TForm42::~TForm42() {
    delete SaveDialog1;
}

void TForm42::Build() {
    setObjectName("Form42");
    setWindowTitle(QString::fromUtf8("隘路探索結果"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(260, 349);
    NumberFormat = three_decimals;
    SaveDialog1 = new TSaveDialog(nullptr);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->viewport()->installEventFilter(new ListEvents(*this));
    ListBox1->installEventFilter(new ListEvents(*this));
    Label5 = new QLabel("threshold - under :", this);
    Label5->setObjectName("Label5");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Button1 = new QPushButton(platform::UiString("Apply", "適用"), this);
    Button1->setObjectName("Button1");
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    GroupBox1 = new QGroupBox(QString::fromUtf8("表示方法"), this);
    GroupBox1->setObjectName("GroupBox1");
    auto* ways = new QGridLayout(GroupBox1);
    RadioButton3 = new QRadioButton("Whole:", GroupBox1);
    RadioButton1 = new QRadioButton("Area:", GroupBox1);
    RadioButton2 = new QRadioButton("Narrow:", GroupBox1);
    Label3 = new QLabel(GroupBox1);
    Label1 = new QLabel(GroupBox1);
    Label2 = new QLabel(GroupBox1);
    const std::pair<QRadioButton*, QLabel*> lines[] = {
        {RadioButton3, Label3}, {RadioButton1, Label1}, {RadioButton2, Label2}};
    const char* const names[][2] = {
        {"RadioButton3", "Label3"}, {"RadioButton1", "Label1"}, {"RadioButton2", "Label2"}};
    for (int i = 0; i < 3; ++i) {
        lines[i].first->setObjectName(names[i][0]);
        lines[i].second->setObjectName(names[i][1]);
        ways->addWidget(lines[i].first, i, 0);
        ways->addWidget(lines[i].second, i, 1);
        connect(lines[i].first, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    }
    RadioButton1->setChecked(true);

    auto* moves = new QHBoxLayout;
    const char* const captions[7] = {"↑", "↓", "←", "→", "Zi", "Zo", "W"};
    for (int i = 0; i < 7; ++i) {
        ViewButtons[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        ViewButtons[i]->setObjectName("Button" + QString::number(3 + i));
        ViewButtons[i]->setMaximumWidth(32);
        connect(ViewButtons[i], &QPushButton::clicked, this, [this, i] { Button3Click(i); });
        moves->addWidget(ViewButtons[i]);
    }
    Button10 = new QPushButton(QString::fromUtf8("保存"), this);
    Button10->setObjectName("Button10");
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    Button2 = new QPushButton(platform::UiString("Close", "閉じる"), this);
    Button2->setObjectName("Button2");
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    auto* threshold = new QHBoxLayout;
    threshold->addWidget(Label5);
    threshold->addWidget(Edit1);
    threshold->addWidget(Button1);
    auto* ends = new QHBoxLayout;
    ends->addWidget(Button10);
    ends->addStretch();
    ends->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(threshold);
    layout->addWidget(GroupBox1);
    layout->addLayout(moves);
    layout->addLayout(ends);
}

void TForm42::LoadCaptions(const std::string& caption_file) {
    LoadDialogCaptions(*this, "Form42", caption_file);
    LoadDialogVariables(VariableList1, "Form42", caption_file);
}

void TForm42::AddRow(const std::string& text) {
    ListBox1->addItem(QString::fromStdString(text));
}

void TForm42::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TForm42::closeEvent(QCloseEvent* event) {
    Closed = true;
    QDialog::closeEvent(event);
}

void TForm42::FormShow() {
    FilteredResults.clear();
    if (FullResults)
        FilteredResults = *FullResults;
}

int TForm42::SelectedRow() const {
    return ListBox1->currentRow();
}

void TForm42::Boxes(const cutils::TNarrowInfomation& r, double (&area)[4], double (&gap)[4]) const {
    area[0] = r.area_min_x;
    area[1] = r.area_min_y;
    area[2] = r.area_max_x;
    area[3] = r.area_max_y;
    gap[0] = r.gap_segment[0].x;
    gap[1] = r.gap_segment[0].y;
    gap[2] = r.gap_segment[1].x;
    gap[3] = r.gap_segment[1].y;
    for (double* box : {area, gap}) {
        widen(box[0], box[2], NarrowMargin);
        widen(box[1], box[3], NarrowMargin);
    }
}

void TForm42::ShowNarrowResult(int row) {
    if (row < 0 || row >= static_cast<int>(FilteredResults.size()))
        return;
    const cutils::TNarrowInfomation& r = FilteredResults[static_cast<std::size_t>(row)];
    double area[4], gap[4];
    Boxes(r, area, gap);
    if (r.board_handle != 0 && r.layer_handle != 0 && LayerCallback) {
        int board = r.board_handle, layer = r.layer_handle;
        LayerCallback(board, layer);
    }
    double whole[4] = {MinX, MinY, MaxX, MaxY};
    double* box = RadioButton3->isChecked()   ? whole
                  : RadioButton1->isChecked() ? area
                  : RadioButton2->isChecked() ? gap
                                              : nullptr;
    if (!box || !ShowCallback)
        return;
    double ax = r.gap_segment[0].x, ay = r.gap_segment[0].y;
    double bx = r.gap_segment[1].x, by = r.gap_segment[1].y;
    ShowCallback(box[0], box[1], box[2], box[3], r.side_a_handle, r.side_a_index, r.side_b_handle,
                 r.side_b_index, ax, ay, bx, by);
}

void TForm42::ListBox1MouseUp() {
    const int row = SelectedRow();
    if (row < 0 || row >= static_cast<int>(FilteredResults.size()))
        return;
    double area[4], gap[4];
    Boxes(FilteredResults[static_cast<std::size_t>(row)], area, gap);
    Label1->setText(QString::fromStdString(box_text(area)));
    Label2->setText(QString::fromStdString(box_text(gap)));
    ShowNarrowResult(row);
}

void TForm42::ListBox1KeyUp(int key) {
    if (key == kKeyUp || key == kKeyDown)
        ShowNarrowResult(SelectedRow());
}

void TForm42::RadioButton1Click() {
    ShowNarrowResult(SelectedRow());
}

void TForm42::Button1Click() {
    const double threshold = StrToFloatDef(Edit1->text().trimmed().toStdString(), 0.0);
    ListBox1->clear();
    FilteredResults.clear();
    if (!FullResults)
        return;
    for (const cutils::TNarrowInfomation& r : *FullResults) {
        if (r.gap_width > threshold)
            continue;
        FilteredResults.push_back(r);
        AddRow(NarrowResultRowText(r, DebugFlag, NumberFormat));
    }
}

void TForm42::Button3Click(int command) {
    if (ViewCallback)
        ViewCallback(command);
}

void TForm42::Button2Click() {
    Closed = true;
    done(1);
}

void TForm42::Button10Click() {
    SaveDialog1->Filter = kNarrowResultFilter;
    if (!SaveDialog1->Execute() || SaveDialog1->FileName.empty())
        return;
    std::filesystem::path path(SaveDialog1->FileName);
    if (path.extension().string() != ".nrw")
        path.replace_extension(".nrw");
    cutils::TNarrowResultFile file;
    file.board_handle = BoardHandle;
    file.layer_handle = LayerHandle;
    if (FullResults)
        file.records = *FullResults;
    try {
        cutils::SaveNarrowResultFile(path.string(), file);
    } catch (const Exception& error) {
        // A list that was not saved is said so, never passed over in silence.
        const std::string text = VariableList1.GetValue("SaveFailed");
        platform::user_services().message_box(
            (text.empty() ? std::string("The result file could not be written.") : text) + "\n" +
                error.Message(),
            "Error", platform::MB_OK | platform::MB_ICONERROR);
    }
}

int TForm42::ShowModal() {
    FormShow();
    return Usrvcl::ShowModalResult(*this);
}
