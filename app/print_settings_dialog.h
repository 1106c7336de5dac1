#pragma once

// The print settings the print command asks before it prints the document: the printer in
// use, the size (fit to the paper or a scale given as a fraction), mirror, monochrome and
// negative printing, and the layers to print, which TPrintLayerForm1 lets the user change. The
// command reads the settings from the form after OK and prints.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Usrvcl/dialog_texts.h"
#include "mware/prop_cad.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTableWidget;

// One layer to print; equal when both handles are.
struct TPrintItem {
    int BoardHandle = 0;
    int LayerHandle = 0;
    bool operator==(const TPrintItem& other) const {
        return BoardHandle == other.BoardHandle && LayerHandle == other.LayerHandle;
    }
};
using TPrintItems = std::vector<TPrintItem>;

// One row of the layer list: a board row (no mark, handles -1) or a layer row.
struct TPrintLayerItem {
    std::string Name;
    bool IsBoard = false;
    bool Ticked = false;
    int BoardHandle = -1;
    int LayerHandle = -1;
};
using TPrintLayerItems = std::vector<TPrintLayerItem>;

// Runs the printer set-up (page false) or the page set-up (page true) on the printer; true when
// the user confirmed. Tests replace it; null restores the Qt print dialogs.
using TPrinterSetupRunner = std::function<bool(QPrinter& printer, bool page)>;
TPrinterSetupRunner SetPrinterSetupRunner(TPrinterSetupRunner runner);

class TPrintLayerForm1 : public QDialog {
public:
    explicit TPrintLayerForm1(QWidget* owner = nullptr);

    QGroupBox* GroupBox1;
    QTableWidget* StringGrid1;
    QPushButton* OK1;
    QPushButton* Cancel1;
    TPrintLayerItems FLayerItems;
    std::string FCaptionFile;

    // The rows: names in column 1 of grid rows 1 to n (the header is row 0), an empty last row.
    void FormShow();
    // A left click on a layer row's mark cell flips it; board rows and other cells do nothing.
    void StringGrid1MouseUp(int column, int row);
    int ShowModal();
};

class TPrintForm1 : public QDialog {
public:
    // `props` is the document's property snapshot the layers come from.
    TPrintForm1(const mware::TProp_Cad* props, QWidget* owner = nullptr);
    ~TPrintForm1() override;

    QLineEdit* PrinterName1;
    QGroupBox* GroupBox1;
    QRadioButton* SizeFitToPaper1;
    QRadioButton* SizeScale1;
    QLineEdit* SizeScale2; // numerator
    QLabel* Label1;
    QLineEdit* SizeScale3; // denominator
    QPushButton* PrinterSetup1;
    QPushButton* PageSetup1;
    QPushButton* LayerSetup1;
    QCheckBox* XMirror1;
    QCheckBox* Monochrome1;
    QCheckBox* NegaPrint;
    QCheckBox* OriginalSize1;
    QPushButton* OK1;
    QPushButton* Cancel1;
    // The printer and its page set-up (A4, margins of 25 mm on every side at first).
    std::unique_ptr<QPrinter> Printer;
    TDialogTexts VariableList1;
    std::string FCaptionFile;

    TPrintItems FPrintItems;

    // Captions, the printer line and the print list: every live, visible layer.
    void FormShow();
    void ShowPrinter();
    void PrinterSetup1Click();
    void PageSetup1Click();
    void Monochrome1Click();
    // The layer list of the document; OK takes the ticked layers as the print list.
    void LayerSetup1Click();
    // With a scale chosen, both numbers must give a finite fraction; otherwise the message of
    // the bad number, and the form stays open.
    void OK1Click();
    int ShowModal();

    // The scale fraction after OK (1 when fitted to the paper).
    double Scale() const;

private:
    const mware::TProp_Cad* props_;
};
