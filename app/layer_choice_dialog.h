#pragma once

// The layer choice of the Gerber and drill exports: a list of the document's boards, each
// followed by its layers, where the user marks the layer to write. The marks behave like radio
// buttons: a click in the grid clears every mark, and a click in the mark column then marks
// that row. Finishing with nothing marked asks whether to go on without a layer.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>

#include "app/grid_marks.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

// What the two layer lists share: the rows the opener fills, the marks built on show, and the
// grid that shows them (its row 0 is the title row, rows 1 to n the list, one empty row after).
class TLayerListDialog : public QDialog {
public:
    explicit TLayerListDialog(QWidget* owner);

    // Filled by the opener, one entry per row (a board row, then its layer rows, per board).
    std::vector<std::pair<bool, std::string>> FRows; // (is a layer, name)
    std::vector<std::pair<int, bool>> FPreset;       // (unused, marked when the dialog opens)
    // Built when shown: (1 for a board row else 0, marked); read by the opener after OK.
    std::vector<std::pair<int, bool>> FMarks;
    // The question asked when the user finishes with nothing marked.
    std::string FNoneText;

    QGroupBox* GroupBox1;
    QTableWidget* StringGrid1;
    QPushButton* Button4; // done
    QPushButton* Button5; // cancel

    // Fills the grid from the lists.
    void FormShow();
    // Whether grid row `row` (1..n) shows a mark and whether it is ticked.
    bool RowHasMark(int row) const;
    bool RowMarked(int row) const;

protected:
    // The grid inside the group box with marks of the kind; clicks go to `click`.
    void MakeGrid(GridMarkKind kind, const GridCellClick& click);
};

class TForm23 : public TLayerListDialog {
public:
    explicit TForm23(QWidget* owner = nullptr);
    ~TForm23() override;

    QLabel* Label1;
    QLabel* Label2;

    // A left click on the grid cell (column, row), row 0 being the title row; a row outside
    // 1..n (or -1 for no cell) marks nothing.
    void StringGrid1MouseUp(int column, int row);
    void Button4Click();
    // Shows the dialog modally: 1 for OK, 2 for Cancel.
    int ShowModal();
};

// The open layer choice; null while none is open.
extern TForm23* Form23;

namespace mware {
struct TProp_Cad;
struct Prop_Layer;
} // namespace mware

// The rows of the document's boards and layers, in snapshot order: a board row, then one row
// per layer; layer rows show a mark where `selectable` says so, preset by the layer's output
// mark.
void FillLayerRows(TLayerListDialog& dialog, const mware::TProp_Cad& props,
                   bool (*selectable)(const mware::Prop_Layer& layer));
