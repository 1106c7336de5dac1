#include "app/artwork_format_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Utils/gerber274x.h"
#include "Utils/nc_drill.h"
#include "app/extents_sketch.h"
#include "app/information_window.h"
#include "mware/program_ini.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <fstream>

TForm4* Form4 = nullptr;

namespace {

// A group of radio buttons side by side, each as wide as its caption needs.
QGroupBox* make_radio_group(QWidget* parent, const char* name, const QString& title,
                            const QStringList& items) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    auto* buttons = new QButtonGroup(group);
    buttons->setObjectName("Items");
    auto* row = new QHBoxLayout(group);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], group);
        button->setObjectName(QString("%1Item%2").arg(name).arg(i));
        buttons->addButton(button, i);
        row->addWidget(button);
    }
    row->addStretch();
    return group;
}

QComboBox* make_digit_box(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (int digit = 0; digit <= 9; ++digit)
        box->addItem(QString::number(digit));
    box->setCurrentIndex(-1);
    return box;
}

// A label that wraps its text at a width of its own and asks for just the height the wrapped
// lines take, so that a layout of fixed size gives it room for every line.
class WrappedLabel : public QLabel {
public:
    WrappedLabel(int width, QWidget* parent) : QLabel(parent), width_(width) {
        setWordWrap(true);
    }
    QSize sizeHint() const override { return QSize(width_, heightForWidth(width_)); }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int width_;
};

// The width the notice of the drill readings wraps at: about as wide as the extents' sketch.
constexpr int kNoticeWidth = 320;

QButtonGroup* items_of(const QGroupBox* group) {
    return group->findChild<QButtonGroup*>("Items", Qt::FindDirectChildrenOnly);
}

int digit_index(std::int32_t count) {
    return count >= 0 && count <= 9 ? count : -1;
}

} // namespace

// The texts the dialog builds itself, in Japanese; the caption file gives them in the user's
// language.
TDialogTexts TForm4::BuiltInTexts() {
    return TDialogTexts{
        "ss1=形状",
        "ss2=マクロ名",
        "ss3=ドリルパラメータ設定",
        "ss4=ツールテーブル",
        "ss5=テーブル編集",
        "ss6=サイズ",
        "FormatUnconfirmed=ドキュメントのパッドではこのドリルデータの数値形式を"
        "確認できません。基板の大きさと比べて、穴の範囲が合う読み方を選んでください。",
        "FormatReading=%d.%d %s %s: %.2f x %.2f mm",
        "FormatProposed=(提案)",
        "ZeroLeading=先頭ゼロ省略",
        "ZeroTrailing=末尾ゼロ省略"};
}

TForm4::TForm4(const mware::TProp_Cad& props, int board_handle, cutils::TGerber274Param& param,
               std::vector<cutils::TAperture>& apertures, bool gerber_mode, QWidget* owner)
    : QDialog(owner), GerberMode(gerber_mode), WorkParam(param), Apertures(apertures),
      VariableList1(BuiltInTexts()), caller_param_(&param), caller_apertures_(&apertures) {
    static_cast<void>(props);
    static_cast<void>(board_handle);
    BuildForm();
    if (!GerberMode)
        CheckBox3->setVisible(false);
    UnitIndex = !WorkParam.mo_given ? 2 : WorkParam.inch ? 0 : 1;
    SetUpGrids();
    ShowApertures(Apertures);
    ShowFormat(WorkParam);
}

TForm4::TForm4(mware::TProp_Cad& props, int board_handle, int unit_index, bool editable,
               QWidget* owner)
    : QDialog(owner), CallerKind(0), GerberMode(true), PropsCopy(props), CallerProps(&props),
      BoardHandle(board_handle), VariableList1(BuiltInTexts()), LoadMode(0), UnitIndex(unit_index),
      PopupsEnabled(editable) {
    BuildForm();
    if (!editable) {
        StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    SetUpGrids();
    for (const mware::Prop_Board& board : PropsCopy.boards) {
        const bool matches =
            board_handle != -1 ? board.handle == board_handle : board.board_type == mware::tbSystem;
        if (!matches)
            continue;
        ShowApertures(board.apertures);
        ShowFormat(board.gerber_param);
        Apertures = board.apertures;
        WorkParam = board.gerber_param;
    }
    Button4->hide();
}

void TForm4::BuildForm() {
    setObjectName("Form4");
    setWindowTitle(QString::fromUtf8("構成パラメータ設定"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    BuildAperturePage();
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName("TabSheet2");
    PageControl1->addTab(TabSheet2, QString::fromUtf8("基本パラメータ"));
    PageControl1->setCurrentWidget(TabSheet2);

    // The format controls on the left.
    GroupBox9 = new QGroupBox(TabSheet2);
    GroupBox9->setObjectName("GroupBox9");
    RadioGroup1 = make_radio_group(GroupBox9, "RadioGroup1", QString(),
                                   {"&Leading Zero Suppress", "&Trailing Zero Suppress"});
    RadioGroup2 = make_radio_group(GroupBox9, "RadioGroup2", QString(),
                                   {"&Absolute coordinate", "&Inclemental coordinate"});
    Label3 = new QLabel(QString::fromUtf8("座標フォーマット:"), GroupBox9);
    Label3->setObjectName("Label3");
    ComboBox5 = make_digit_box(GroupBox9, "ComboBox5");
    ComboBox6 = make_digit_box(GroupBox9, "ComboBox6");
    RadioGroup3 = make_radio_group(GroupBox9, "RadioGroup3", QString::fromUtf8("単位系パラメータ"),
                                   {"Inch", "Millimeter"});
    CheckBox3 = new QCheckBox(QString::fromUtf8("強制1/4円弧(274D)"), GroupBox9);
    CheckBox3->setObjectName("CheckBox3");
    Button6 = new QPushButton(QString::fromUtf8("初期値に戻す"), GroupBox9);
    Button6->setObjectName("Button6");
    auto* digits = new QHBoxLayout;
    digits->addWidget(Label3);
    digits->addWidget(ComboBox5);
    digits->addWidget(ComboBox6);
    digits->addStretch();
    auto* reset = new QHBoxLayout;
    reset->addWidget(CheckBox3);
    reset->addStretch();
    reset->addWidget(Button6);
    auto* format = new QVBoxLayout(GroupBox9);
    format->addWidget(RadioGroup1);
    format->addWidget(RadioGroup2);
    format->addLayout(digits);
    format->addWidget(RadioGroup3);
    format->addLayout(reset);
    format->addStretch();

    // The extents on the right, around their sketch: the y values right of the box, the x
    // values below its marks.
    Label12 = new QLabel("Data existents.", TabSheet2);
    Label12->setObjectName("Label12");
    PaintBox1 = new TExtentsSketch(TabSheet2);
    const char* extent_names[6] = {"MAXY", "LENGTHY", "MINY", "MINX", "LENGTHX", "MAXX"};
    const int extent_cells[6][3] = {{0, 3, Qt::AlignLeft | Qt::AlignTop},
                                    {1, 3, Qt::AlignLeft | Qt::AlignVCenter},
                                    {2, 3, Qt::AlignLeft | Qt::AlignBottom},
                                    {3, 0, Qt::AlignLeft},
                                    {3, 1, Qt::AlignHCenter},
                                    {3, 2, Qt::AlignRight}};
    auto* extents = new QGridLayout;
    extents->setSpacing(2);
    extents->addWidget(PaintBox1, 0, 0, 3, 3);
    for (int i = 0; i < 6; ++i) {
        // Empty until FormShow measures the data; the name says which extent the label holds.
        auto* label = new QLabel(QString(), TabSheet2);
        label->setObjectName(QString("Label%1").arg(i + 4));
        label->setAccessibleName(extent_names[i]);
        ExtentLabels[static_cast<std::size_t>(i)] = label;
        extents->addWidget(label, extent_cells[i][0], extent_cells[i][1],
                           Qt::Alignment(extent_cells[i][2]));
    }
    Label10 = new QLabel("Label10", TabSheet2);
    Label10->setObjectName("Label10");
    Button5 = new QPushButton(QString::fromUtf8("自動判別"), TabSheet2);
    Button5->setObjectName("Button5");
    Button5->setVisible(false);
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    auto* search = new QHBoxLayout;
    search->addWidget(Label10);
    search->addStretch();
    search->addWidget(Button5);
    // Shown only for drill data whose format no pad confirms (ShowFormatReadings).
    Label13 = new WrappedLabel(kNoticeWidth, TabSheet2);
    Label13->setObjectName("Label13");
    Label13->setVisible(false);
    ListBox1 = new QListWidget(TabSheet2);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setVisible(false);
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = ListBox1->row(item);
        if (row >= 0 && row < static_cast<int>(FormatReadings.size())) {
            ShowCandidate(FormatReadings[static_cast<std::size_t>(row)]);
            RadioGroup1Click();
        }
    });
    auto* data = new QVBoxLayout;
    data->addWidget(Label12);
    data->addLayout(extents);
    data->addLayout(search);
    data->addWidget(Label13);
    data->addWidget(ListBox1);
    data->addStretch();

    Label11 = new QLabel("Label10", TabSheet2);
    Label11->setObjectName("Label11");
    auto* page = new QGridLayout(TabSheet2);
    page->addWidget(GroupBox9, 0, 0);
    page->addLayout(data, 0, 1);
    page->addWidget(Label11, 1, 0, 1, 2);

    for (QLineEdit** edit : {&LabeledEdit5, &LabeledEdit6}) {
        *edit = new QLineEdit("0", this);
        (*edit)->setObjectName(edit == &LabeledEdit5 ? "LabeledEdit5" : "LabeledEdit6");
        (*edit)->setEnabled(false);
        (*edit)->setVisible(false);
    }
    Button4 = new QPushButton(QString::fromUtf8("ファイル参照"), this);
    Button4->setObjectName("Button4");
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    Button3 = new QPushButton(QString::fromUtf8("完了"), this);
    Button3->setObjectName("Button3");
    Button3->setDefault(true);
    Button1 = new QPushButton(QString::fromUtf8("キャンセル"), this);
    Button1->setObjectName("Button1");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addWidget(Button4);
    buttons->addStretch();
    buttons->addWidget(Button3);
    buttons->addWidget(Button1);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(PageControl1);
    whole->addLayout(buttons);
    // The dialog takes the size its controls need in the language it shows, and keeps it.
    whole->setSizeConstraint(QLayout::SetFixedSize);

    for (QGroupBox* group : {RadioGroup1, RadioGroup2, RadioGroup3})
        connect(items_of(group), &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    for (QComboBox* box : {ComboBox5, ComboBox6})
        connect(box, &QComboBox::activated, this, [this] { RadioGroup1Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { done(2); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
}

TForm4::~TForm4() {
    FormClose();
    if (Form4 == this)
        Form4 = nullptr;
}

int TForm4::ItemIndex(const QGroupBox* group) {
    return items_of(group)->checkedId();
}

void TForm4::SetItemIndex(QGroupBox* group, int index) {
    QButtonGroup* items = items_of(group);
    // An exclusive group cannot uncheck its last checked button.
    items->setExclusive(false);
    for (QAbstractButton* button : items->buttons())
        button->setChecked(items->id(button) == index);
    items->setExclusive(true);
}

void TForm4::ShowFormat(const cutils::TGerber274Param& param) {
    if (param.fs_given) {
        SetItemIndex(RadioGroup1, param.zero_omission == 1 ? 0 : param.zero_omission == 2 ? 1 : -1);
        SetItemIndex(RadioGroup2, param.absolute ? 0 : 1);
    } else {
        SetItemIndex(RadioGroup1, -1);
        SetItemIndex(RadioGroup2, -1);
    }
    SetItemIndex(RadioGroup3, param.mo_given ? (param.inch ? 0 : 1) : -1);
    ComboBox5->setCurrentIndex(digit_index(param.x_int_digits));
    ComboBox6->setCurrentIndex(digit_index(param.x_dec_digits));
    if (param.of_given) {
        LabeledEdit5->setText(QString::fromStdString(FloatToStr(param.offset_x)));
        LabeledEdit6->setText(QString::fromStdString(FloatToStr(param.offset_y)));
    }
    ControlsFilled = true;
}

std::array<int, 5> TForm4::CurrentFormat() const {
    return {ItemIndex(RadioGroup1), ItemIndex(RadioGroup2), ItemIndex(RadioGroup3),
            ComboBox5->currentIndex(), ComboBox6->currentIndex()};
}

bool TForm4::StoreValues() {
    cutils::TGerber274Param c = WorkParam;
    if (CallerKind == 1 || CallerKind == 2) {
        const int zero = ItemIndex(RadioGroup1);
        const int mode = ItemIndex(RadioGroup2);
        c.zero_omission = zero == 0 ? 1 : 2;
        c.absolute = mode == 0;
        if ((zero < 0 && mode < 0) || ComboBox5->currentIndex() < 0 ||
            ComboBox6->currentIndex() < 0)
            return false;
        c.x_int_digits = c.y_int_digits = ComboBox5->currentIndex();
        c.x_dec_digits = c.y_dec_digits = ComboBox6->currentIndex();
        c.fs_given = true;
        const int unit = ItemIndex(RadioGroup3);
        c.inch = unit == 0;
        c.mo_given = unit >= 0;
        if (unit < 0)
            return false;
    }
    std::vector<cutils::TAperture> table;
    table_refused_ = false;
    if (CallerKind == 0 || CallerKind == 2 || CallerKind == 3) {
        try {
            table_refused_ = !ReadApertureTable(table);
        } catch (const Exception& error) {
            // A number with a sign or other characters in a number cell.
            platform::user_services().message_box(error.Message(), "", platform::MB_OK);
            table_refused_ = true;
        }
        if (table_refused_)
            return false;
        Apertures = std::move(table);
    }
    WorkParam = c;
    if ((CallerKind == 2 || CallerKind == 3) && caller_param_ && caller_apertures_) {
        *caller_apertures_ = Apertures;
        *caller_param_ = WorkParam;
    }
    if ((CallerKind == 0 || CallerKind == 1) && CallerProps) {
        for (mware::Prop_Board& board : PropsCopy.boards)
            if (board.handle == BoardHandle) {
                board.gerber_param = WorkParam;
                board.apertures_changed = true;
            }
        *CallerProps = PropsCopy;
    }
    return true;
}

void TForm4::RadioGroup1Click() {
    if (storing_)
        return;
    if (!InitialSaved) {
        if (ItemIndex(RadioGroup1) < 0 || ItemIndex(RadioGroup2) < 0 || !ControlsFilled)
            return;
        InitialSaved = true;
        InitialFormat = CurrentFormat();
    }
    StoreValues();
    TakeOffsets();
    ShowExtents();
}

void TForm4::TakeOffsets() {
    // A text that is no number gives 0 for itself and for every edit after it.
    double a = 0, b = 0;
    if (!TryStrToFloat(LabeledEdit5->text().toStdString(), a))
        a = b = 0;
    else if (!TryStrToFloat(LabeledEdit6->text().toStdString(), b))
        b = 0;
    WorkParam.offset_x = a;
    WorkParam.offset_y = b;
}

void TForm4::ShowExtents() {
    for (QLabel* label : ExtentLabels)
        label->setText("0");
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool found = false;
    if (ExtentsSource == 1 && GerberData) {
        GerberData->SetParam(WorkParam);
        try {
            found = GerberData->GetExtents(x0, y0, x1, y1);
        } catch (const std::exception&) {
            found = false; // digits that do not fit the data
        }
    } else if (ExtentsSource == 3 && DrillData) {
        cutils::TDrillParam drill = DrillData->Param();
        static_cast<cutils::TGerber274Param&>(drill) = WorkParam;
        try {
            DrillData->SetParam(drill);
            found = DrillData->GetHitExtents(x0, y0, x1, y1);
        } catch (const std::exception&) {
            found = false;
        }
    } else {
        return;
    }
    if (!found)
        x0 = y0 = x1 = y1 = 0;
    const auto text = [](double v) { return QString::number(v, 'f', 4); };
    // MAXY, LENGTHY, MINY, MINX, LENGTHX, MAXX.
    ExtentLabels[0]->setText(text(y1));
    ExtentLabels[1]->setText(text(y1 - y0));
    ExtentLabels[2]->setText(text(y0));
    ExtentLabels[3]->setText(text(x0));
    ExtentLabels[4]->setText(text(x1 - x0));
    ExtentLabels[5]->setText(text(x1));
}

void TForm4::Button3Click() {
    // A table the store refused stays open with its message, so the user's edits are not lost
    // behind a load that goes on with the earlier table.
    if (!StoreValues() && table_refused_)
        return;
    done(1);
}

void TForm4::Button6Click() {
    storing_ = true;
    SetItemIndex(RadioGroup1, InitialFormat[0]);
    SetItemIndex(RadioGroup2, InitialFormat[1]);
    SetItemIndex(RadioGroup3, InitialFormat[2]);
    ComboBox5->setCurrentIndex(InitialFormat[3]);
    ComboBox6->setCurrentIndex(InitialFormat[4]);
    storing_ = false;
    RadioGroup1Click();
}

void TForm4::Button4Click() {
    if (info_window_) {
        info_window_->StringGrid1->clearContents();
        info_window_->StringGrid1->setRowCount(1);
    } else {
        // A window of the dialog's own, so that the modal dialog leaves it usable.
        info_window_ = std::make_unique<TForm3>(this);
        info_window_->LoadCaptions(CaptionFile);
        info_window_->move(pos());
        InfoWindowOpen = true;
    }
    // The lines are gathered first and the grid sized once: a large file fills in one pass.
    std::vector<std::string> lines;
    std::ifstream file(SourcePath, std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    QTableWidget* grid = info_window_->StringGrid1;
    grid->setRowCount(static_cast<int>(lines.size()) + 1);
    for (std::size_t row = 0; row < lines.size(); ++row)
        info_window_->SetCell(0, static_cast<int>(row), lines[row]);
    info_window_->Button2->setEnabled(false);
    info_window_->show();
}

void TForm4::FormClose() {
    info_window_.reset();
    InfoWindowOpen = false;
}

void TForm4::FormShow() {
    SetUpGrids();
    ShapeNames = {"CIRCLE", "RECTANGLE", "OBLONG", "POLYGON"};
    RowCommands = {"Add", "Delete"};
    Button2->setEnabled(PageControl1->currentWidget() == TabSheet1);
    bool manual = true;
    ManualCadTable = true;
    if (mware::GetIniValueBool("SystemDefine", "DO_NOT_AUTO_CADTABLE_READ", manual))
        ManualCadTable = manual;
    if (ItemIndex(RadioGroup1) >= 0 && ItemIndex(RadioGroup2) >= 0) {
        InitialSaved = true;
        InitialFormat = CurrentFormat();
        RadioGroup1Click();
    }
    if (ExtentsSource == 0) {
        // No data to measure: the extents, the table's import and the first-format button go.
        for (QLabel* label : ExtentLabels)
            label->hide();
        // The dialog narrows to its format controls.
        for (QWidget* control : {static_cast<QWidget*>(PaintBox1), static_cast<QWidget*>(Button2),
                                 static_cast<QWidget*>(Button6), static_cast<QWidget*>(CheckBox3),
                                 static_cast<QWidget*>(Label10), static_cast<QWidget*>(Label11),
                                 static_cast<QWidget*>(Label12)})
            control->hide();
    } else if (!InitialSaved) {
        // A format the file leaves open still shows the extents the data take under it.
        ShowExtents();
    }
}

int TForm4::ShowModal() {
    LoadDialogLanguage(*this, "Form4", CaptionFile, &VariableList1);
    // The readings' texts in the language just loaded.
    ShowFormatReadings(std::vector<mware::TDrillFormatCandidate>(FormatReadings),
                       ListBox1->currentRow());
    FormShow();
    Form4 = this;
    const int result = exec();
    Form4 = nullptr;
    FormClose();
    return result == 1 ? 1 : 2;
}
