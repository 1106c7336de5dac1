#include "app/narrow_params_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Usrvcl/dialog_texts.h"
#include "Usrvcl/modal_runner.h"
#include "app/grid_marks.h"
#include "mware/prop_cad.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/ui_string.h"

namespace {

constexpr int kToolRowHeight = 18;

QLabel* head(QWidget* parent, const char* name, const char* text, int x) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    label->move(x, 8);
    return label;
}

// A number field's value: false for a text that is no number or a number below 0.
bool non_negative(const QLineEdit* edit) {
    double value = 0.0;
    return TryStrToFloat(edit->text().trimmed().toStdString(), value) && value >= 0.0;
}

} // namespace

TForm27::TForm27(QWidget* owner) : QDialog(owner) {
    Build();
}

TForm27::~TForm27() = default;

void TForm27::Build() {
    setObjectName("Form27");
    setWindowTitle(QString::fromUtf8("隙間に細径加工線作成パラメータ"));
    resize(511, 398);

    GroupBox4 = new QGroupBox(QString::fromUtf8("レイヤー設定"), this);
    GroupBox4->setObjectName("GroupBox4");
    ScrollBox1 = new QScrollArea(GroupBox4);
    ScrollBox1->setObjectName("ScrollBox1");
    rows_ = new QWidget;
    head(rows_, "Label1", "レイヤー名", 4);
    head(rows_, "Label2", "表示状態", 120);
    head(rows_, "Label3", "レイヤタイプ", 180);
    head(rows_, "Label4", "表示色", 320);
    rows_->setMinimumSize(370, 30);
    ScrollBox1->setWidget(rows_);
    ScrollBox1->setWidgetResizable(true);
    (new QVBoxLayout(GroupBox4))->addWidget(ScrollBox1);

    GroupBox2 = new QGroupBox(QString::fromUtf8("諸条件"), this);
    GroupBox2->setObjectName("GroupBox2");
    auto* numbers = new QVBoxLayout(GroupBox2);
    const char* const captions[4] = {"端点同一視距離１", "検査許容値：", "端点同一視距離２",
                                     "端点延長長さ："};
    QLineEdit** const edits[4] = {&LabeledEdit1, &LabeledEdit2, &LabeledEdit3, &LabeledEdit4};
    for (int i : {1, 3, 0, 2}) { // tolerance and length first, as the form shows them
        labels_[static_cast<std::size_t>(i)] =
            new QLabel(QString::fromUtf8(captions[i]), GroupBox2);
        labels_[static_cast<std::size_t>(i)]->setObjectName(
            QString("LabeledEdit%1Label").arg(i + 1));
        *edits[i] = new QLineEdit(GroupBox2);
        (*edits[i])->setObjectName(QString("LabeledEdit%1").arg(i + 1));
        numbers->addWidget(labels_[static_cast<std::size_t>(i)]);
        numbers->addWidget(*edits[i]);
    }
    LabeledEdit1->setToolTip(QString::fromUtf8("この距離以下で離れている端点を１つにする"));
    LabeledEdit3->setToolTip(QString::fromUtf8("交差した端点の距離がこれ以下なら１つにまとめる"));

    GroupBox1 = new QGroupBox(QString::fromUtf8("ツール"), GroupBox2);
    GroupBox1->setObjectName("GroupBox1");
    StringGrid1 = new QTableWidget(GroupBox1);
    StringGrid1->setObjectName("StringGrid1");
    (new QVBoxLayout(GroupBox1))->addWidget(StringGrid1);
    numbers->addWidget(GroupBox1, 1);
    BuildToolGrid();

    Button1 = new QPushButton(QString::fromUtf8("完了"), this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton(QString::fromUtf8("キャンセル"), this);
    Button2->setObjectName("Button2");
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });

    auto* body = new QHBoxLayout;
    body->addWidget(GroupBox4, 3);
    body->addWidget(GroupBox2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

void TForm27::BuildToolGrid() {
    StringGrid1->setColumnCount(3);
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setDefaultSectionSize(kToolRowHeight);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setHorizontalHeaderLabels(
        {QString(), platform::UiString("Index", "番号"), platform::UiString("Diameter", "径")});
    StringGrid1->setRowCount(1);
    InstallGridMarks(
        *StringGrid1, GridMarkKind::Check,
        [this](int row) {
            return IsToolRow(row) ? (FToolFlags[static_cast<std::size_t>(row - 1)].second ? 1 : 0)
                                  : -1;
        },
        [this](int column, int row) { StringGrid1MouseUp(column, row); });
}

QLabel* TForm27::EditLabel(int number) const {
    return number >= 1 && number <= 4 ? labels_[static_cast<std::size_t>(number - 1)] : nullptr;
}

void TForm27::ShowThresholds(bool shown) {
    for (int n : {1, 3})
        EditLabel(n)->setVisible(shown);
    LabeledEdit1->setVisible(shown);
    LabeledEdit3->setVisible(shown);
}

bool TForm27::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "Form27", caption_file, nullptr);
}

void TForm27::FormShow() {
    for (QObject* child : rows_->children())
        if (child->objectName().isEmpty())
            delete child;
    FBoardRows.clear();
    FDisplayBoxes.clear();
    if (FProps) {
        Usrvcl::LayerRowOptions options;
        options.swatches_enabled = false;
        options.hide_machining_layers = true;
        FBoardRows = Usrvcl::BuildLayerRows(rows_, *FProps, FLayerTypeNames, options, nullptr);
        // The display state of each layer beside its name; not read back.
        for (std::size_t b = 0; b < FBoardRows.size(); ++b) {
            FDisplayBoxes.emplace_back();
            const auto& layers = FProps->boards[b].layer_props;
            for (std::size_t l = 0; l < FBoardRows[b].layers.size(); ++l) {
                const Usrvcl::TLayerProps& row = FBoardRows[b].layers[l];
                auto* box = new QCheckBox(rows_);
                box->setGeometry(140, row.name->y(), 18, 18);
                box->setChecked(layers[l].visible);
                box->setVisible(!row.name->isHidden());
                FDisplayBoxes.back().push_back(box);
            }
        }
    }

    StringGrid1->setColumnWidth(0, 40);
    StringGrid1->setColumnWidth(1, 60);
    StringGrid1->setColumnWidth(2, 60);
    FToolFlags.clear();
    // The tool rows and one empty last row.
    StringGrid1->setRowCount(static_cast<int>(FTools.size()) + 1);
    for (std::size_t i = 0; i < FTools.size(); ++i) {
        const int row = static_cast<int>(i);
        StringGrid1->setItem(row, 1, new QTableWidgetItem(QString::number(FTools[i].first)));
        StringGrid1->setItem(row, 2,
                             new QTableWidgetItem(QString::fromStdString(FTools[i].second)));
        const bool ticked = i < FInitialToolFlags.size() && FInitialToolFlags[i].second;
        FToolFlags.emplace_back(0, ticked);
    }
}

bool TForm27::IsToolRow(int row) const {
    return row >= 1 && row <= static_cast<int>(FToolFlags.size());
}

void TForm27::StringGrid1MouseUp(int column, int row) {
    if (column == 0 && IsToolRow(row)) {
        auto& flag = FToolFlags[static_cast<std::size_t>(row - 1)].second;
        flag = !flag;
    }
    StringGrid1->viewport()->update();
}

bool TForm27::ShowError(const std::string& text) {
    platform::user_services().message_box(text, "Error", platform::MB_OK);
    return false;
}

void TForm27::Button1Click() {
    // Every number the caller reads back is checked, the hidden thresholds too (they keep the
    // caller's values then), so the conversion never meets a text it cannot read.
    for (const QLineEdit* edit : {LabeledEdit2, LabeledEdit4, LabeledEdit1, LabeledEdit3})
        if (!non_negative(edit)) {
            ShowError(FNegativeMessage);
            return;
        }
    bool etch = false;
    if (FProps)
        etch = Usrvcl::StoreLayerTypes(FBoardRows, *FProps, false).etch;
    if (!etch) {
        ShowError(FNoEtchMessage);
        return;
    }
    bool tool = false;
    for (const auto& flag : FToolFlags)
        tool = tool || flag.second;
    if (!tool) {
        ShowError(FNoToolMessage);
        return;
    }
    done(1);
}

int TForm27::ShowModal() {
    FormShow();
    return Usrvcl::ShowModalResult(*this);
}
