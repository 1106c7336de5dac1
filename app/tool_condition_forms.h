#pragma once

// The grid forms of the machine's tool tables: one tool per row, the values of a tool table
// in the columns of one grid layout (app/tool_condition_grids.h). The command that opens a
// form fills its grid, sets its caption and writes the grid back when it closes with OK; the
// form only edits the texts and checks each changed cell against the machine line's bounds.
//
// Six members, named after the kind and the layout: TMillingCondForm1..3 for the contour and
// board-outline tables, TDrillCondForm1..3 for the drill table. They differ only in their
// columns; which columns are typed, toggled by a click, checked, grey and aligned how follows
// from the layout's columns:
//   - tool number and diameter are never current; the target (skip) and step columns are
//     toggled by selecting them ("X" / "ON"), the row becoming the current one;
//   - feed speed, spindle speed, ATC/post number, depth and descent speed 2 are checked when
//     their text differs from the text the form was shown with (the copy Grid2): when another
//     cell is selected, on Enter and when the focus leaves the grid for anything but Cancel1;
//   - a depth or descent speed 2 that reads 0 is grey (the machine line's default applies),
//     and so is an empty step cell.
// Cancel or the close box asks CQ0 when anything was changed; only Yes closes then. OK closes
// only when the current cell passes its check, so no unchecked text is written back.

#include <memory>
#include <string>

#include <QDialog>

#include "Usrvcl/Usrvars.h"
#include "app/tool_cell_checks.h"
#include "app/tool_condition_grids.h"
#include "platform/vcl/string_grid.h"

class QPushButton;

// The modal results of the forms.
inline constexpr int kToolFormOk = 1;
inline constexpr int kToolFormCancel = 2;

class TToolConditionForm : public QDialog {
public:
    ~TToolConditionForm() override;

    Usrvcl::TToolTableKind Kind() const { return kind_; }
    int Layout() const { return layout_; }
    const Usrvcl::TToolGridColumns& Columns() const { return columns_; }

    // The named texts: T0 (and T1 for milling) the captions, C0.. the column headings, CQ0 the
    // question before changes are discarded.
    Usrvcl::TVariableList VariableList1{nullptr};
    TStringGrid* Grid1;
    // The cells as they were when the form was shown; never on screen.
    TStringGrid* Grid2;
    QPushButton* OK1;
    QPushButton* Cancel1;
    QPushButton* Skip1; // not visible
    QPushButton* Step1; // not visible
    // Set by any edit or toggle since the form was shown.
    bool FChanged = false;

    // Loads the texts of the form's section of the caption file (the form's object name).
    void LoadTexts(const std::string& caption_file);
    // The checks use the bounds and the display unit given here.
    void SetChecks(const mware::TToolLimits& limits, int unit_index);

    // Event handlers.
    void FormShow();
    void FormCloseQuery(bool& can_close);
    void OK1Click();
    void Cancel1Click();
    void Grid1SetEditText(TObject* sender, int col, int row, const std::string& value);
    void Grid1SelectCell(TObject* sender, int col, int row, bool& can_select);
    // The focus left the grid for next (null: another window).
    void Grid1Exit(QWidget* next);
    void Grid1KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void Grid1DrawCell(TObject* sender, int col, int row, const TRect& rect, unsigned state);
    void Skip1Click();
    void Step1Click();

    // The current cell of Grid1 accepted: unchanged since the form was shown, or passing the
    // check of its column (which shows its error box otherwise).
    bool CheckCurrentCell();
    // The colours a cell is drawn with: fixed cells the button face, the selected cell the
    // highlight, zero depths and empty step cells grey, the others the grid's colour.
    TColor CellFillColor(int col, int row, unsigned state);
    TColor CellFontColor(unsigned state);
    TAlignment CellAlignment(int col, int row) const;

    // Shows the form modally: kToolFormOk or kToolFormCancel.
    int ShowModal();
    // Closes with the result unless FormCloseQuery refuses.
    void done(int result) override;

protected:
    // drill: the drill table's columns, else the milling tables'.
    TToolConditionForm(bool drill, int layout, QWidget* owner);

private:
    class GridWatcher;
    void Build();
    void Toggle(int column, const char* mark);
    // The column to select instead of a toggled or read-only one: true when col is such.
    bool IsToggle(int col) const;
    bool IsReadOnly(int col) const;

    Usrvcl::TToolTableKind kind_;
    int layout_;
    Usrvcl::TToolGridColumns columns_;
    Usrvcl::TToolCellChecks checks_{mware::TToolLimits{}, 1};
    std::unique_ptr<TStringGrid> grid1_;
    std::unique_ptr<TStringGrid> grid2_;
    std::unique_ptr<GridWatcher> watcher_;
    // Set while a check's error box or the closing question is up: focus moves then are the
    // box's own.
    bool busy_ = false;
    bool shown_ = false;
};

// A member of the family: its kind and layout fixed, its object name "MillingCondForm2",
// "DrillCondForm1" ...
template <bool IsDrill, int LayoutNumber> class TToolConditionFormOf : public TToolConditionForm {
public:
    explicit TToolConditionFormOf(QWidget* owner = nullptr)
        : TToolConditionForm(IsDrill, LayoutNumber, owner) {}
};

using TMillingCondForm1 = TToolConditionFormOf<false, 1>;
using TMillingCondForm2 = TToolConditionFormOf<false, 2>;
using TMillingCondForm3 = TToolConditionFormOf<false, 3>;
using TDrillCondForm1 = TToolConditionFormOf<true, 1>;
using TDrillCondForm2 = TToolConditionFormOf<true, 2>;
using TDrillCondForm3 = TToolConditionFormOf<true, 3>;
