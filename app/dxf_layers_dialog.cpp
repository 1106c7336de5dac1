/*
 * Builds and runs a modal grid dialog that collects per-layer area conversion flags, a scale and a
 * unit. The constructors lay out the widgets and fill the rows; ShowModal then loads the captions,
 * lets FormShow put them in place and runs the event loop. Clicks change only CheckFlags, and
 * accepting the dialog carries those flags into the caller's list through the working copy work_.
 * Grid row r stands for layer r - 1, since row 0 holds the titles.
 */
#include "app/dxf_layers_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Usrvcl/dialog_captions.h"
#include "platform/sysutils.h"
#include "platform/vcl/ui_string.h"

TForm8* Form8 = nullptr;

namespace {

// The column count 6 is repeated in both arrays, in Build's ColCount and in FormShow's loop; they
// have to change together, and the check boxes sit in the last column.
constexpr int kCheckColumn = 5;
constexpr int kColumnWidths[6] = {100, 50, 50, 100, 50, 100};
constexpr const char* kTitleKeys[6] = {"SS1", "SS2", "SS3", "SS4", "SS5", "SS6"};

} // namespace

TForm8::TForm8(QWidget* owner) : QDialog(owner) {
    Build();
}

// Keeps a pointer to the caller's list for the final write and a copy, work_, to edit until then.
TForm8::TForm8(std::vector<cutils::TDXFLayerInfo>& layers, QWidget* owner)
    : QDialog(owner), layers_(&layers), work_(layers) {
    Build();
    int row = 1;
    for (const cutils::TDXFLayerInfo& layer : layers) {
        StringGrid1->SetCells(0, row, layer.name);
        StringGrid1->SetCells(1, row, std::to_string(layer.flags));
        StringGrid1->SetCells(2, row, std::to_string(layer.color));
        StringGrid1->SetCells(3, row, layer.linetype);
        StringGrid1->SetCells(4, row, layer.plot ? "YES" : "NO");
        CheckFlags.push_back(layer.area_conversion);
        // The count starts at 2 and grows after each row is filled, so one empty row always stays
        // at the bottom: three layers give RowCount 5, with layers in rows 1 to 3.
        ++StringGrid1->RowCount;
        ++row;
    }
}

TForm8::~TForm8() {
    // Covers destruction while the dialog is still the open one; a different open dialog keeps its
    // pointer.
    if (Form8 == this)
        Form8 = nullptr;
    // The grid's window lies in this dialog: it goes first.
    grid_.reset();
}

void TForm8::Build() {
    setObjectName("Form8");
    setWindowTitle(platform::UiString("DXF layers and settings", "DXF各種情報と設定"));
    resize(517, 252);

    GroupBox2 = new QGroupBox(platform::UiString("DXF reading", "DXF読み込み設定"), this);
    GroupBox2->setObjectName("GroupBox2");
    // The grid is created without an owner, so grid_ alone frees it; StringGrid1 is just a
    // shortcut to the same object.
    grid_ = std::make_unique<TStringGrid>(nullptr);
    StringGrid1 = grid_.get();
    StringGrid1->SetName("StringGrid1");
    StringGrid1->ColCount = 6;
    StringGrid1->FixedCols = 0;
    StringGrid1->FixedRows = 1;
    StringGrid1->RowCount = 2;
    StringGrid1->DefaultRowHeight = 20;
    StringGrid1->Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                           goRangeSelect | goRowSizing | goColSizing;
    StringGrid1->OnDrawCell = [this](TObject* sender, int col, int row, const TRect& rect,
                                     unsigned state) {
        StringGrid1DrawCell(sender, col, row, rect, state);
    };
    StringGrid1->OnMouseUp = [this](TObject* sender, TMouseButton button, TShiftState shift, int x,
                                    int y) { StringGrid1MouseUp(sender, button, shift, x, y); };
    StringGrid1->SetParentWindow(GroupBox2);
    auto* group_layout = new QVBoxLayout(GroupBox2);
    group_layout->addWidget(StringGrid1->Handle());

    LabeledEdit3Label = new QLabel(platform::UiString("Scale", "スケール"), this);
    LabeledEdit3Label->setObjectName("LabeledEdit3Label");
    LabeledEdit3 = new QLineEdit(this);
    LabeledEdit3->setObjectName("LabeledEdit3");
    LabeledEdit3Label->setBuddy(LabeledEdit3);
    Label1 = new QLabel(platform::UiString("Units", "単位"), this);
    Label1->setObjectName("Label1");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->addItems(
        {platform::UiString("Millimetres", "ミリ系"), platform::UiString("Inches", "インチ系")});
    ComboBox1->setCurrentIndex(0);
    Button1 = new QPushButton(platform::UiString("Done", "完了"), this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton(platform::UiString("Cancel", "キャンセル"), this);
    Button2->setObjectName("Button2");

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label1);
    bottom->addStretch(1);
    bottom->addWidget(LabeledEdit3Label);
    bottom->addWidget(LabeledEdit3);
    bottom->addWidget(ComboBox1);
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox2, 1);
    layout->addLayout(bottom);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });

    const std::pair<const char*, platform::UiText> texts[] = {
        {"Unit1", {"Millimetres", "ミリ系"}},
        {"Unit2", {"Inches", "インチ系"}},
        {"SS1", {"Layer colour", "レイヤー色"}},
        {"SS2", {"Flags", "フラグ"}},
        {"SS3", {"Colour", "色"}},
        {"SS4", {"Line type", "ラインタイプ"}},
        {"SS5", {"Shown", "表示"}},
        {"Ss6", {"Convert", "変換"}}};
    for (const auto& [key, text] : texts)
        VariableList1.SetValue(key, text.shown());
}

void TForm8::FormShow() {
    for (int col = 0; col < 6; ++col) {
        StringGrid1->SetColWidths(col, kColumnWidths[col]);
        // Keys are found in any letter case ("SS6" finds "Ss6").
        StringGrid1->SetCells(col, 0, VariableList1.GetValue(kTitleKeys[col]));
    }
    // Replaces the entries made in Build, because the caption file's unit names are known only
    // now. The order matters: the load command treats any index other than 0 as inch.
    ComboBox1->clear();
    ComboBox1->addItem(QString::fromStdString(VariableList1.GetValue("Unit1")));
    ComboBox1->addItem(QString::fromStdString(VariableList1.GetValue("Unit2")));
    ComboBox1->setCurrentIndex(0);
}

void TForm8::StringGrid1DrawCell(TObject*, int col, int row, const TRect& rect, unsigned) {
    // RowCount - 2 is the last layer row. Without layers it is 0, so no check box is painted.
    if (col != kCheckColumn || row < 1 || row > StringGrid1->RowCount - 2)
        return;
    const auto index = static_cast<std::size_t>(row - 1);
    DrawCheckFrame(*StringGrid1->Canvas(), rect, index < CheckFlags.size() && CheckFlags[index]);
}

void TForm8::StringGrid1MouseUp(TObject*, TMouseButton button, TShiftState, int x, int y) {
    if (button != mbLeft)
        return;
    int col = -1, row = -1;
    // The row is tested against CheckFlags before indexing, so clicks on the titles or the empty
    // last row change nothing.
    if (StringGrid1->MouseToCell(x, y, col, row) && col == kCheckColumn && row >= 1 &&
        row <= static_cast<int>(CheckFlags.size()))
        CheckFlags[static_cast<std::size_t>(row - 1)] =
            !CheckFlags[static_cast<std::size_t>(row - 1)];
    // The drawing handler reads CheckFlags, so a repaint is what makes the new state visible.
    StringGrid1->Invalidate();
}

void TForm8::Button1Click() {
    double scale = 0.0;
    // The parsed value is dropped here; the load command converts the same text again after the
    // dialog closes, and relies on this check having passed.
    if (!TryStrToFloat(LabeledEdit3->text().toStdString(), scale))
        return;
    if (layers_) {
        for (std::size_t i = 0; i < work_.size() && i < CheckFlags.size(); ++i)
            work_[i].area_conversion = CheckFlags[i];
        // After the swap work_ holds the caller's old entries, so the dialog has to close right
        // after it.
        layers_->swap(work_);
    }
    done(1);
}

// Captions and variables must be loaded before FormShow, which copies the variables into the grid
// titles and the unit box.
int TForm8::ShowModal() {
    LoadDialogCaptions(*this, "Form8", CaptionFile);
    LoadDialogVariables(VariableList1, "Form8", CaptionFile);
    FormShow();
    Form8 = this;
    const int result = exec();
    Form8 = nullptr;
    // Closing the window or pressing Escape makes exec return 0, which is reported as 2 like
    // Cancel.
    return result == 1 ? 1 : 2;
}
