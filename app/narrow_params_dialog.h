#pragma once

// The parameters of the thin-tool gap conversion (unit DefineContoureNarrowParams): which
// layers hold the copper to examine and which receive the lines (the layer types of the
// property snapshot, edited in place), which tools of the tool list to try (check marks in the
// tool grid), and four numbers: the search tolerance, the end extension length and the two end
// joining thresholds. The caller fills the form, shows it, and after Done reads the snapshot,
// the tool flags and the four texts; the form keeps no settings of its own.
//
// Done refuses, with the caller's message and the dialog left open, a number field that is no
// number or below 0, a snapshot without a copper layer (type 1 or 2) and no tool ticked.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>

#include "Usrvcl/Usrvars.h"
#include "app/layer_type_rows.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace mware {
struct TProp_Cad;
}

class TForm27 : public QDialog {
public:
    explicit TForm27(QWidget* owner = nullptr);
    ~TForm27() override;

    // Set by the caller before showing.
    mware::TProp_Cad* FProps = nullptr;
    std::array<std::string, 14> FLayerTypeNames; // by type code
    // (tool index from 0, diameter text in the display unit), in list order.
    std::vector<std::pair<int, std::string>> FTools;
    std::vector<std::pair<int, bool>> FInitialToolFlags;
    std::string FNegativeMessage;
    std::string FNoEtchMessage;
    std::string FNoToolMessage;

    // Built on show: the layer rows (and their display-state boxes), and the working tool
    // flags, whose bool is the grid's check mark.
    std::vector<Usrvcl::TBoardProps> FBoardRows;
    std::vector<std::vector<QCheckBox*>> FDisplayBoxes;
    std::vector<std::pair<int, bool>> FToolFlags;

    QPushButton* Button1; // done
    QPushButton* Button2; // cancel
    QGroupBox* GroupBox4;
    QScrollArea* ScrollBox1;
    QGroupBox* GroupBox2;
    QLineEdit* LabeledEdit1; // first end joining threshold
    QLineEdit* LabeledEdit2; // tolerance
    QLineEdit* LabeledEdit3; // second end joining threshold
    QLineEdit* LabeledEdit4; // extension length
    QGroupBox* GroupBox1;
    QTableWidget* StringGrid1;
    Usrvcl::TVariableList VariableList1{nullptr};

    // The label of a labelled edit (1 to 4).
    QLabel* EditLabel(int number) const;
    // Shows or hides the two joining thresholds with their labels.
    void ShowThresholds(bool shown);
    // Loads the texts of section "Form27" of a caption file; false when it cannot be read.
    bool LoadCaptions(const std::string& caption_file);

    // Event handlers.
    void FormShow();
    void Button1Click();
    // A left release on the tool grid's cell (column, row); row 1 is the first tool.
    void StringGrid1MouseUp(int column, int row);

    // Whether grid row `row` (1 to n) is a tool row.
    bool IsToolRow(int row) const;
    // Shows the form modally: 1 for Done, 2 for Cancel.
    int ShowModal();

private:
    void Build();
    void BuildToolGrid();
    bool ShowError(const std::string& text);

    QWidget* rows_ = nullptr;
    std::array<QLabel*, 4> labels_{};
};
