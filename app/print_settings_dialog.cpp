/*
 * Runs two modal forms: the print settings and, from its layer button, the list of layers to
 * print. ShowModal first calls FormShow, which loads the captions and fills the form from current
 * data, then runs the form until a button ends it with 1 for OK or 2 for cancel. The layer form
 * works on its own rows, which the settings form fills before showing it, and the ticks return to
 * FPrintItems only after OK. Afterwards the caller reads the outcome from Printer, FPrintItems,
 * the check boxes and Scale.
 */
#include "app/print_settings_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/modal_runner.h"
#include "app/grid_marks.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <cmath>

namespace {

// A function-local static is constructed on first use, so the runner can be set or read whatever
// order other statics are initialised in. It starts empty, which selects the Qt dialogs.
TPrinterSetupRunner& setup_runner() {
    static TPrinterSetupRunner runner;
    return runner;
}

// An empty std::function tests false, so the Qt dialogs run unless a runner was set. A runner that
// is set replaces both dialogs and does not receive the parent.
bool run_printer_setup(QPrinter& printer, bool page, QWidget* parent) {
    if (const TPrinterSetupRunner& runner = setup_runner())
        return runner(printer, page);
    if (page) {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool live(bool deleted, bool undone) {
    return !deleted && !undone;
}

} // namespace

// Hands back the runner it replaces so that the caller can restore it later; the old one is moved
// out before its slot is overwritten.
TPrinterSetupRunner SetPrinterSetupRunner(TPrinterSetupRunner runner) {
    TPrinterSetupRunner previous = std::move(setup_runner());
    setup_runner() = std::move(runner);
    return previous;
}

// Layer list ---------------------------------------------------------------------------------

TPrintLayerForm1::TPrintLayerForm1(QWidget* owner) : QDialog(owner) {
    using Usrvcl::named;
    using Usrvcl::utf8;
    setObjectName("PrintLayerForm1");
    setWindowTitle("PrintLayerForm1");
    resize(311, 315);
    setMaximumWidth(371);
    GroupBox1 = named(new QGroupBox(utf8("印刷対象レイヤー"), this), "GroupBox1");
    StringGrid1 = named(new QTableWidget(GroupBox1), "StringGrid1");
    StringGrid1->setColumnCount(2);
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Grid row 0 is the header, so grid row 1 stands for FLayerItems[0]. With 3 items, rows 1 to 3
    // have data, while rows 0 and 4 (the empty last row) answer -1, as board rows do. Both
    // callbacks read FLayerItems when called, so the rows may be filled after construction. They
    // capture this, and the grid is a child of the form.
    InstallGridMarks(
        *StringGrid1, GridMarkKind::Check,
        [this](int row) {
            if (row < 1 || row > static_cast<int>(FLayerItems.size()))
                return -1;
            const TPrintLayerItem& item = FLayerItems[static_cast<std::size_t>(row - 1)];
            return item.IsBoard ? -1 : (item.Ticked ? 1 : 0);
        },
        [this](int column, int row) { StringGrid1MouseUp(column, row); });
    (new QVBoxLayout(GroupBox1))->addWidget(StringGrid1);
    OK1 = named(new QPushButton("OK", this), "OK1");
    Cancel1 = named(new QPushButton(utf8("キャンセル"), this), "Cancel1");
    connect(OK1, &QPushButton::clicked, this, [this] { done(1); });
    connect(Cancel1, &QPushButton::clicked, this, [this] { done(2); });
    auto* buttons = Usrvcl::button_row({OK1, Cancel1});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttons);
}

// FLayerItems must be complete before this runs, because the row count and the names are taken
// from it here.
void TPrintLayerForm1::FormShow() {
    LoadDialogLanguage(*this, "PrintLayerForm1", FCaptionFile, nullptr);
    StringGrid1->setColumnWidth(0, 50);
    StringGrid1->setColumnWidth(1, 100);
    StringGrid1->setHorizontalHeaderLabels({QString(), QString()});
    // The list's rows and an empty last row.
    StringGrid1->setRowCount(static_cast<int>(FLayerItems.size()) + 1);
    // QTableWidget does not count its header as a row, so item 0 goes to table row 0, which the
    // mark callbacks know as grid row 1. Column 0 gets no items, since its marks come from
    // FLayerItems.
    for (std::size_t i = 0; i < FLayerItems.size(); ++i)
        StringGrid1->setItem(static_cast<int>(i), 1,
                             new QTableWidgetItem(QString::fromStdString(FLayerItems[i].Name)));
}

void TPrintLayerForm1::StringGrid1MouseUp(int column, int row) {
    if (column != 0 || row < 1 || row > static_cast<int>(FLayerItems.size()))
        return;
    TPrintLayerItem& item = FLayerItems[static_cast<std::size_t>(row - 1)];
    if (item.IsBoard)
        return;
    item.Ticked = !item.Ticked;
    // The tick is kept in FLayerItems and not in a table item, so Qt does not notice the change
    // and the repaint must be requested.
    StringGrid1->viewport()->update();
}

int TPrintLayerForm1::ShowModal() {
    FormShow();
    return Usrvcl::ShowModalResult(*this);
}

// Print settings -------------------------------------------------------------------------------

TPrintForm1::TPrintForm1(const mware::TProp_Cad* props, QWidget* owner)
    : QDialog(owner), Printer(std::make_unique<QPrinter>()), VariableList1{}, props_(props) {
    using Usrvcl::named;
    using Usrvcl::utf8;
    setObjectName("PrintForm1");
    setWindowTitle("PrintForm1");
    resize(537, 350);
    setMaximumSize(543, 378);
    // The page set-up starts from A4 with 25 mm on every side.
    Printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(25, 25, 25, 25), QPageLayout::Millimeter,
                                       QMarginsF(0, 0, 0, 0)));

    PrinterName1 = named(new QLineEdit(this), "PrinterName1");
    PrinterName1->setReadOnly(true);
    GroupBox1 = named(new QGroupBox(utf8("印刷サイズの選択"), this), "GroupBox1");
    SizeFitToPaper1 =
        named(new QRadioButton(utf8("用紙サイズに合わせて印刷"), GroupBox1), "SizeFitToPaper1");
    SizeScale1 = named(new QRadioButton(utf8("縮尺を指定して印刷"), GroupBox1), "SizeScale1");
    // Both radio buttons have GroupBox1 as parent, so Qt keeps them exclusive and exactly one
    // stays checked from here on. OK1Click and Scale therefore test SizeScale1 alone.
    SizeScale1->setChecked(true);
    SizeScale2 = named(new QLineEdit("1", GroupBox1), "SizeScale2");
    Label1 = named(new QLabel("/", GroupBox1), "Label1");
    SizeScale3 = named(new QLineEdit("1", GroupBox1), "SizeScale3");
    auto* size = new QGridLayout(GroupBox1);
    size->addWidget(SizeFitToPaper1, 0, 0, 1, 4);
    size->addWidget(SizeScale1, 1, 0);
    size->addWidget(SizeScale2, 1, 1);
    size->addWidget(Label1, 1, 2);
    size->addWidget(SizeScale3, 1, 3);

    PrinterSetup1 = named(new QPushButton(utf8("プリンタの設定(&S)..."), this), "PrinterSetup1");
    PageSetup1 = named(new QPushButton(utf8("ページの設定(&P)..."), this), "PageSetup1");
    LayerSetup1 = named(new QPushButton(utf8("レイヤの設定(&E)..."), this), "LayerSetup1");
    XMirror1 = named(new QCheckBox(utf8("ミラー"), this), "XMirror1");
    Monochrome1 = named(new QCheckBox(utf8("モノクロ印刷"), this), "Monochrome1");
    NegaPrint = named(new QCheckBox(utf8("ネガ"), this), "NegaPrint");
    // Matches Monochrome1, which starts unchecked. The toggled signal comes only with a change, so
    // Monochrome1Click does not run to set this first state.
    NegaPrint->setEnabled(false);
    OriginalSize1 = named(new QCheckBox(utf8("原図"), this), "OriginalSize1");
    OriginalSize1->setChecked(true);
    OriginalSize1->setEnabled(false);
    OK1 = named(new QPushButton("OK", this), "OK1");
    OK1->setDefault(true);
    Cancel1 = named(new QPushButton(utf8("キャンセル"), this), "Cancel1");
    connect(PrinterSetup1, &QPushButton::clicked, this, [this] { PrinterSetup1Click(); });
    connect(PageSetup1, &QPushButton::clicked, this, [this] { PageSetup1Click(); });
    connect(LayerSetup1, &QPushButton::clicked, this, [this] { LayerSetup1Click(); });
    connect(Monochrome1, &QCheckBox::toggled, this, [this] { Monochrome1Click(); });
    connect(OK1, &QPushButton::clicked, this, [this] { OK1Click(); });
    // Cancel ends the form directly, so unusable numbers in the scale fields do not hold it open.
    connect(Cancel1, &QPushButton::clicked, this, [this] { done(2); });

    auto* printer = new QFormLayout;
    printer->addRow(named(new QLabel(utf8("使用するプリンタ"), this), "PrinterName1Label"),
                    PrinterName1);
    auto* setups = new QVBoxLayout;
    for (QPushButton* b : {PrinterSetup1, PageSetup1, LayerSetup1})
        setups->addWidget(b);
    auto* options = new QHBoxLayout;
    for (QCheckBox* c : {XMirror1, Monochrome1, NegaPrint, OriginalSize1})
        options->addWidget(c);
    auto* middle = new QHBoxLayout;
    middle->addWidget(GroupBox1, 1);
    middle->addLayout(setups);
    auto* buttons = Usrvcl::button_row({OK1, Cancel1});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(printer);
    layout->addLayout(middle);
    layout->addLayout(options);
    layout->addLayout(buttons);
}

// Defined here, where QPrinter is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete type.
TPrintForm1::~TPrintForm1() = default;

// Runs at each ShowModal and rebuilds the print list, so a layer choice made in an earlier showing
// is dropped. The captions are loaded first because ShowPrinter takes its orientation text from
// VariableList1.
void TPrintForm1::FormShow() {
    LoadDialogLanguage(*this, "PrintForm1", FCaptionFile, &VariableList1);
    ShowPrinter();
    FPrintItems.clear();
    // Without a snapshot the print list stays empty. The form does not own the snapshot, and
    // LayerSetup1Click reads it again, so it must outlive the form.
    if (!props_)
        return;
    for (const mware::Prop_Board& board : props_->boards) {
        if (!live(board.deleted, board.undone))
            continue;
        for (const mware::Prop_Layer& layer : board.layer_props)
            if (live(layer.deleted, layer.undone) && layer.visible)
                FPrintItems.push_back({board.handle, layer.handle});
    }
}

// Shows the printer's name followed by the text "sh" for landscape or "sv" for portrait. Both can
// change in the set-up dialogs, so each of their handlers calls this again.
void TPrintForm1::ShowPrinter() {
    const bool landscape = Printer->pageLayout().orientation() == QPageLayout::Landscape;
    PrinterName1->setText(Printer->printerName() + " " +
                          QString::fromStdString(VariableList1.Text(landscape ? "sh" : "sv")));
}

void TPrintForm1::PrinterSetup1Click() {
    // The answer is not needed: the dialog works on Printer itself, and the line is simply rebuilt
    // from whatever Printer holds afterwards.
    run_printer_setup(*Printer, false, this);
    ShowPrinter();
}

void TPrintForm1::PageSetup1Click() {
    run_printer_setup(*Printer, true, this);
    ShowPrinter();
}

void TPrintForm1::Monochrome1Click() {
    // Only the enabling changes here. NegaPrint keeps its tick while disabled, so its tick alone
    // does not tell that monochrome is chosen.
    NegaPrint->setEnabled(Monochrome1->isChecked());
}

// Lists each live board followed by its live layers, hidden ones included, so the user can add a
// layer that FormShow left out as not visible. A board with two live layers gives three rows: the
// board, then the layers.
void TPrintForm1::LayerSetup1Click() {
    TPrintLayerForm1 form;
    form.FCaptionFile = FCaptionFile;
    if (props_) {
        for (const mware::Prop_Board& board : props_->boards) {
            if (!live(board.deleted, board.undone))
                continue;
            form.FLayerItems.push_back({board.name, true, false, -1, -1});
            for (const mware::Prop_Layer& layer : board.layer_props) {
                if (!live(layer.deleted, layer.undone))
                    continue;
                // The tick is looked up by board and layer handle together, so reopening the list
                // shows the current choice.
                const TPrintItem item{board.handle, layer.handle};
                const bool ticked =
                    std::find(FPrintItems.begin(), FPrintItems.end(), item) != FPrintItems.end();
                form.FLayerItems.push_back({layer.name, false, ticked, board.handle, layer.handle});
            }
        }
    }
    // Any result but OK leaves FPrintItems as it was, because the ticks were changed only in the
    // form's own rows.
    if (form.ShowModal() != 1)
        return;
    // The new list follows the order of the rows, and so the order of the document. It is empty
    // when no layer is ticked.
    FPrintItems.clear();
    for (const TPrintLayerItem& row : form.FLayerItems)
        if (!row.IsBoard && row.Ticked)
            FPrintItems.push_back({row.BoardHandle, row.LayerHandle});
}

// The number fields are checked only when the scale is chosen; with fit to paper their content
// does not matter. The first unusable number stops the check, so one message appears at a time.
void TPrintForm1::OK1Click() {
    if (SizeScale1->isChecked()) {
        const std::string caption = windowTitle().toStdString();
        double numerator = 0, denominator = 0;
        if (!TryStrToFloat(SizeScale2->text().toStdString(), numerator)) {
            platform::user_services().show_message("倍率(分子)の指定が不正です", caption,
                                                   platform::MessageStyle::Error);
            return;
        }
        // The zero test comes before the division. A quotient that overflows is reported against
        // the denominator too: 1e300 / 1e-300 is infinite although both numbers can be read.
        if (!TryStrToFloat(SizeScale3->text().toStdString(), denominator) || denominator == 0 ||
            !std::isfinite(numerator / denominator)) {
            platform::user_services().show_message("倍率(分母)の指定が不正です", caption,
                                                   platform::MessageStyle::Error);
            return;
        }
    }
    done(1);
}

int TPrintForm1::ShowModal() {
    FormShow();
    return Usrvcl::ShowModalResult(*this);
}

// Reads the fields anew at each call, so 1 and 4 give 0.25. Text that is no number and a zero
// denominator fall back to 1, but the test for a finite quotient is made in OK1Click alone, so
// call this after OK.
double TPrintForm1::Scale() const {
    if (!SizeScale1->isChecked())
        return 1.0;
    double numerator = 0, denominator = 1;
    if (!TryStrToFloat(SizeScale2->text().toStdString(), numerator) ||
        !TryStrToFloat(SizeScale3->text().toStdString(), denominator) || denominator == 0)
        return 1.0;
    return numerator / denominator;
}
