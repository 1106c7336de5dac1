/*
 * Edits milling or drill conditions in a grid and decides whether the typed texts may stand. The
 * rows have to be in Grid1 before ShowModal: FormShow copies them to Grid2, and from then on a
 * cell is tested only when its text differs from that copy. Moving to another cell, Enter, the
 * focus leaving the grid and OK all go through CheckCurrentCell. FChanged decides whether closing
 * asks first, and busy_ mutes the focus check while a message box is up. SetChecks and LoadTexts
 * belong before ShowModal as well.
 */
#include "app/tool_condition_forms.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "Usrvcl/Usrutils.h"
#include "Usrvcl/dialog_captions.h"
#include "Usrvcl/modal_runner.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"

namespace {

constexpr int kGridHeight = 204;
// The system's highlight colours of a selected cell.
constexpr TColor kHighlight = RGB(0x00, 0x78, 0xD7);
constexpr TColor kHighlightText = clWhite;
constexpr int kFormHeight = 243;

// The client width of each member, by layout (1 to 3): milling, drill.
constexpr int kMillWidths[3] = {334, 666, 626};
constexpr int kDrillWidths[3] = {266, 602, 562};

// A negative column stands for one the layout does not have; without the first test a col of -1
// would match it.
bool is(int col, int column) {
    return column >= 0 && col == column;
}

// A key of the form's texts: prefix and number.
std::string key(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

} // namespace

// Hears what the grid's own events do not carry: Enter typed into the grid or its editor, and
// the focus leaving the grid.
class TToolConditionForm::GridWatcher : public QObject {
public:
    explicit GridWatcher(TToolConditionForm& form) : form_(form) {
        // Enter is delivered to the cell editor, a child of the grid, so the filter sits on the
        // application and InGrid narrows it down to this form's grid.
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            // A move between the grid and its editor stays inside and is no exit.
            if (InGrid(old) && !InGrid(now))
                CallGuarded([&] { form_.Grid1Exit(now); });
        });
    }
    ~GridWatcher() override { qApp->removeEventFilter(this); }

    // A null widget counts as outside: the focus has left the application, or the watched object
    // is no widget.
    bool InGrid(const QWidget* widget) const {
        const QWidget* grid = form_.Grid1->HandleAllocated() ? form_.Grid1->Handle() : nullptr;
        return widget && grid && (widget == grid || grid->isAncestorOf(widget));
    }

protected:
    // Enter is the grid's: it never reaches the default button.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int qt_key = static_cast<QKeyEvent*>(event)->key();
        if ((qt_key != Qt::Key_Return && qt_key != Qt::Key_Enter) ||
            !InGrid(qobject_cast<QWidget*>(watched)))
            return false;
        unsigned short key = 13;
        CallGuarded([&] { form_.Grid1KeyDown(form_.Grid1, key, TShiftState{}); });
        return true;
    }

private:
    TToolConditionForm& form_;
};

// The clamp keeps layout_ - 1 a valid index of the width tables: 0 becomes 1 and 7 becomes 3. The
// object name, such as DrillCondForm2, is also the section LoadTexts reads.
TToolConditionForm::TToolConditionForm(bool drill, int layout, QWidget* owner)
    : QDialog(owner),
      kind_(drill ? Usrvcl::TToolTableKind::Drill : Usrvcl::TToolTableKind::Contour),
      layout_(std::clamp(layout, 1, 3)), columns_(Usrvcl::ToolGridColumns(kind_, layout_)) {
    setObjectName(QString::fromUtf8(drill ? "DrillCondForm" : "MillingCondForm") +
                  QString::number(layout_));
    Build();
}

TToolConditionForm::~TToolConditionForm() {
    // The watcher reaches the grid through the form, and taking down the grid's window can itself
    // move the focus, so the watcher has to go before the grid.
    watcher_.reset();
    // The grid's window lies in this dialog: it goes first.
    grid1_.reset();
}

void TToolConditionForm::Build() {
    const bool drill = kind_ == Usrvcl::TToolTableKind::Drill;
    resize(drill ? kDrillWidths[layout_ - 1] : kMillWidths[layout_ - 1], kFormHeight);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    QFont tahoma("Tahoma");
    tahoma.setPixelSize(11);
    setFont(tahoma);

    grid1_ = std::make_unique<TStringGrid>(nullptr);
    Grid1 = grid1_.get();
    Grid1->SetName("Grid1");
    Grid1->ColCount = columns_.count;
    Grid1->FixedCols = 0;
    Grid1->FixedRows = 1;
    Grid1->RowCount = 2;
    Grid1->DefaultRowHeight = 20;
    Grid1->Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goEditing;
    for (int col = 0; col < columns_.count; ++col)
        Grid1->SetColWidths(col, col == columns_.skip || col == columns_.number ? 40
                                 : col == columns_.comment                      ? 100
                                                                                : 64);
    Grid1->OnSetEditText = [this](TObject* s, int c, int r, const std::string& v) {
        Grid1SetEditText(s, c, r, v);
    };
    Grid1->OnSelectCell = [this](TObject* s, int c, int r, bool& can) {
        Grid1SelectCell(s, c, r, can);
    };
    Grid1->OnDrawCell = [this](TObject* s, int c, int r, const TRect& rect, unsigned state) {
        Grid1DrawCell(s, c, r, rect, state);
    };
    Grid1->SetParentWindow(this);
    Grid1->Handle()->setMinimumHeight(kGridHeight / 2);
    // Grid2 gets no parent window and no place in the layout: it only stores the opening texts.
    grid2_ = std::make_unique<TStringGrid>(nullptr);
    Grid2 = grid2_.get();
    Grid2->SetName("Grid2");

    const auto button = [this](const char* object, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(object);
        b->setAutoDefault(false);
        return b;
    };
    OK1 = button("OK1", "OK");
    OK1->setDefault(true);
    Cancel1 = button("Cancel1", "キャンセル");
    Skip1 = button("Skip1", "有効／無効");
    Step1 = button("Step1", "ステップ加工");
    // The two handlers are still reached by a click into their columns, through Grid1SelectCell.
    Skip1->setVisible(false);
    Step1->setVisible(false);
    // The first layout's forms leave Cancel1 out of the Tab order.
    if (layout_ == 1)
        Cancel1->setFocusPolicy(Qt::ClickFocus);
    connect(OK1, &QPushButton::clicked, this, [this] { OK1Click(); });
    connect(Cancel1, &QPushButton::clicked, this, [this] { Cancel1Click(); });
    connect(Skip1, &QPushButton::clicked, this, [this] { Skip1Click(); });
    connect(Step1, &QPushButton::clicked, this, [this] { Step1Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Skip1);
    buttons->addWidget(Step1);
    buttons->addStretch(1);
    buttons->addWidget(OK1);
    buttons->addWidget(Cancel1);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(Grid1->Handle(), 1);
    layout->addLayout(buttons);

    VariableList1.SetValue("T0", drill ? "穴加工条件の設定" : "輪郭加工条件の設定");
    if (!drill)
        VariableList1.SetValue("T1", "外形加工条件の設定");
    const Usrvcl::TToolGridColumns& c = columns_;
    const bool post = layout_ == 1 || (drill && layout_ == 3);
    const std::pair<int, const char*> headings[] = {
        {c.skip, "対象"},        {c.number, "工具No"},      {c.diameter, "工具径"},
        {c.feed, "加工速度"},    {c.spindle, "回転数"},     {c.atc, post ? "POST" : "ATC番号"},
        {c.depth, "加工深さ"},   {c.descent, "下降速度２"}, {c.step, "ステップ加工"},
        {c.comment, "コメント"},
    };
    // Keys follow the column's place in this layout: a feed in column 3 is C3, the key FormShow
    // reads for that heading. Columns the layout lacks are passed over.
    for (const auto& [column, text] : headings)
        if (column >= 0)
            VariableList1.SetValue(key("C", column), text);
    VariableList1.SetValue("CQ0", "条件が変更されています。破棄していいですか？");
    // Comes last because its hooks use Grid1.
    watcher_ = std::make_unique<GridWatcher>(*this);
}

// Has to run before FormShow, which copies the heading texts into row 0.
void TToolConditionForm::LoadTexts(const std::string& caption_file) {
    LoadDialogCaptions(*this, objectName().toStdString(), caption_file);
    LoadDialogVariables(VariableList1, objectName().toStdString(), caption_file);
}

void TToolConditionForm::SetChecks(const mware::TToolLimits& limits, int unit_index) {
    checks_ = Usrvcl::TToolCellChecks(limits, unit_index);
}

bool TToolConditionForm::IsToggle(int col) const {
    return is(col, columns_.skip) || is(col, columns_.step);
}

bool TToolConditionForm::IsReadOnly(int col) const {
    return is(col, columns_.number) || is(col, columns_.diameter);
}

void TToolConditionForm::FormShow() {
    for (int col = 0; col < columns_.count; ++col)
        Grid1->SetCells(col, 0, VariableList1.GetValue(key("C", col)));
    // The copy is taken before the current column moves, so that the move checks nothing.
    Grid2->ColCount = Grid1->ColCount.Value();
    Grid2->RowCount = Grid1->RowCount.Value();
    for (int row = 0; row < Grid1->RowCount; ++row)
        for (int col = 0; col < Grid1->ColCount; ++col)
            Grid2->SetCells(col, row, Grid1->Cells(col, row));
    // Toggle and read-only columns refuse the cursor, so it starts on the feed, or on the spindle
    // where there is no feed.
    Grid1->SetCol(columns_.feed >= 0 ? columns_.feed : columns_.spindle);
    FChanged = false;
    shown_ = true;
    raise();
    activateWindow();
    Grid1->Handle()->setFocus();
}

void TToolConditionForm::FormCloseQuery(bool& can_close) {
    can_close = true;
    if (!FChanged || result() == kToolFormOk)
        return;
    // The box takes the focus from the grid; busy_ keeps Grid1Exit from starting a check on top of
    // it.
    busy_ = true;
    const int answer = platform::user_services().message_box(
        VariableList1.GetValue("CQ0"), windowTitle().toStdString(),
        platform::MB_YESNO | platform::MB_ICONQUESTION);
    busy_ = false;
    if (answer != platform::IDYES) {
        can_close = false;
        Grid1->Handle()->setFocus();
    }
}

void TToolConditionForm::done(int result) {
    if (!shown_) {
        QDialog::done(result);
        return;
    }
    // FormCloseQuery reads result(), so the new one goes in first, and the old one returns if the
    // user stays. Any value but kToolFormOk becomes kToolFormCancel, so Escape asks just like the
    // Cancel button.
    const int previous = this->result();
    setResult(result == kToolFormOk ? kToolFormOk : kToolFormCancel);
    bool can_close = true;
    FormCloseQuery(can_close);
    if (!can_close) {
        setResult(previous);
        return;
    }
    QDialog::done(this->result());
}

// The write-back takes the texts as they stand, so the current cell, the only one that can
// hold a changed text not yet checked, must pass first.
void TToolConditionForm::OK1Click() {
    if (!CheckCurrentCell()) {
        Grid1->Handle()->setFocus();
        return;
    }
    done(kToolFormOk);
}

void TToolConditionForm::Cancel1Click() {
    done(kToolFormCancel);
}

// The flag stays set even when the old text is typed back, so cancelling asks then too.
void TToolConditionForm::Grid1SetEditText(TObject*, int, int, const std::string&) {
    FChanged = true;
}

bool TToolConditionForm::CheckCurrentCell() {
    const int col = Grid1->Col(), row = Grid1->Row();
    const std::string text = Grid1->Cells(col, row);
    // An untouched cell passes without a test: a stored speed outside the limits blocks nobody
    // until it is edited.
    if (text == Grid2->Cells(col, row))
        return true;
    const std::string caption = windowTitle().toStdString();
    busy_ = true;
    // Columns with no test below, such as the comment, stay accepted. A drill's spindle limit
    // follows the diameter in the same row of Grid2, the text as the form opened. In layout 1 the
    // atc column need only be an integer.
    bool accepted = true;
    if (is(col, columns_.feed))
        accepted = checks_.CheckSpeed(text, caption);
    else if (is(col, columns_.spindle))
        accepted =
            kind_ == Usrvcl::TToolTableKind::Drill
                ? checks_.CheckDrillSpindle(text, Grid2->Cells(columns_.diameter, row), caption)
                : checks_.CheckSpindle(text, caption);
    else if (is(col, columns_.atc))
        accepted =
            layout_ == 1 ? checks_.CheckInteger(text, caption) : checks_.CheckAtcNo(text, caption);
    else if (is(col, columns_.depth))
        accepted = checks_.CheckDepth(text, caption);
    else if (is(col, columns_.descent))
        accepted = checks_.CheckDescentSpeed(text, caption);
    busy_ = false;
    return accepted;
}

// Leaving a cell needs its text accepted first. A click into a toggle column does not move the
// cursor there: with the cursor on the feed of row 1, a click on skip in row 3 checks row 1, makes
// row 3 current, keeps the feed column and flips the mark of row 3.
void TToolConditionForm::Grid1SelectCell(TObject*, int col, int row, bool& can_select) {
    if (col == Grid1->Col() && row == Grid1->Row())
        return;
    if (!CheckCurrentCell()) {
        can_select = false;
        return;
    }
    if (!IsToggle(col) && !IsReadOnly(col))
        return;
    can_select = false;
    if (!IsToggle(col))
        return;
    // The row becomes the current one (the current column stays), then its mark turns over.
    Grid1->SetRow(row);
    // Toggle works on the current row, so a refused row change has to stop here, or the wrong row
    // would flip.
    if (Grid1->Row() != row)
        return;
    if (is(col, columns_.skip))
        Skip1Click();
    else
        Step1Click();
}

void TToolConditionForm::Grid1Exit(QWidget* next) {
    // There is no check when the focus goes to another window or nowhere, nor for Cancel1: a wrong
    // text must not stand in the way of giving up.
    if (busy_ || !next || next->window() != this || next == Cancel1)
        return;
    if (!CheckCurrentCell())
        Grid1->Handle()->setFocus();
}

void TToolConditionForm::Grid1KeyDown(TObject*, unsigned short& key, TShiftState) {
    // The answer is unused: the cursor stays either way, and a refusal has already shown its box.
    if (key == 13)
        CheckCurrentCell();
}

void TToolConditionForm::Toggle(int column, const char* mark) {
    if (column < 0)
        return;
    const int row = Grid1->Row();
    // Any text counts as set, so X turns to empty and empty to X. FChanged is set along with it,
    // so a flipped mark alone makes cancelling ask.
    Grid1->SetCells(column, row, Grid1->Cells(column, row).empty() ? mark : "");
    FChanged = true;
}

void TToolConditionForm::Skip1Click() {
    Toggle(columns_.skip, "X");
}

void TToolConditionForm::Step1Click() {
    Toggle(columns_.step, "ON");
}

TColor TToolConditionForm::CellFillColor(int col, int row, unsigned state) {
    // The order matters: a fixed cell keeps its face colour even when selected, and the highlight
    // hides the grey of a default. An unselected depth of 0.00 is grey, like a step without its
    // mark.
    if (state & gdFixed)
        return clBtnFace;
    if (state & gdSelected)
        return kHighlight;
    const std::string text = Grid1->Cells(col, row);
    if (((is(col, columns_.depth) || is(col, columns_.descent)) && Usrvcl::IsZeroText(text)) ||
        (is(col, columns_.step) && text.empty()))
        return clGray;
    return Grid1->Color();
}

TColor TToolConditionForm::CellFontColor(unsigned state) {
    return (state & gdSelected) && !(state & gdFixed) ? kHighlightText : Grid1->Font().Color();
}

TAlignment TToolConditionForm::CellAlignment(int col, int row) const {
    if (row == 0 || is(col, columns_.skip) || is(col, columns_.number) || is(col, columns_.step))
        return taCenter;
    return is(col, columns_.comment) ? taLeftJustify : taRightJustify;
}

void TToolConditionForm::Grid1DrawCell(TObject*, int col, int row, const TRect& rect,
                                       unsigned state) {
    TCanvas* canvas = Grid1->Canvas();
    canvas->Brush().SetColor(CellFillColor(col, row, state));
    canvas->Brush().SetStyle(bsSolid);
    canvas->Font().SetColor(CellFontColor(state));
    canvas->FillRect(rect);
    // The solid brush is for FillRect; a clear one lets the cell colour stand behind the letters.
    canvas->Brush().SetStyle(bsClear);
    Usrvcl::Usrutils::DrawTextA(canvas, rect, CellAlignment(col, row), tlCenter,
                                Grid1->Cells(col, row));
}

int TToolConditionForm::ShowModal() {
    // FormShow must precede the modal loop: without its copy in Grid2, typed texts could not be
    // told from the opening ones.
    FormShow();
    return Usrvcl::RunModal(*this) == kToolFormOk ? kToolFormOk : kToolFormCancel;
}
