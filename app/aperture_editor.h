#pragma once

// The aperture editor: an aperture table as a grid, in one of two modes. Edit mode: the user
// edits D-codes, shapes and sizes, adds rows and may import another CAD system's aperture or
// drill list; "完了" writes the rebuilt table into the caller's table. Selection mode: read
// only; the user picks one aperture and the caller reads the chosen row. Sizes are stored in
// millimetres and shown in the display unit; a size whose text the user leaves alone keeps its
// exact stored value.

#include <QDialog>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Usrvcl/dialog_texts.h"
#include "Utils/aperture.h"

class QMenu;
class QPushButton;
class QTableWidget;

class TForm6 : public QDialog {
public:
    // The size columns: X, Y, hole X, hole Y.
    enum SizeColumn { kSizeX = 0, kSizeY = 1, kHoleX = 2, kHoleY = 3 };
    // One cache entry per grid row: the text written into the cell and the value behind it.
    using CellCache = std::vector<std::pair<std::string, double>>;

    // metric: the display-unit index of the main window (0 inches, anything else millimetres).
    TForm6(std::vector<cutils::TAperture>* table, int metric, bool editable,
           QWidget* owner = nullptr);
    ~TForm6() override;

    QTableWidget* StringGrid1;
    QPushButton* Button3; // done
    QPushButton* Button1; // cancel
    QPushButton* Button2; // other CAD list
    QMenu* PopupMenu1;
    TDialogTexts VariableList1;

    std::vector<cutils::TAperture>* FTarget;
    std::vector<cutils::TAperture> FApertures;
    std::vector<cutils::TAperture> FMacroApertures;
    double FUnitRatio = 1.0;
    bool FEditable = true;
    int FFixedRows = 0; // 1: grid rows 1 to 4 cannot be selected
    bool FReadAsApertures = true;
    bool FAskCadKind = true;
    std::vector<std::string> FShapeNames;
    std::vector<std::string> FRowActions;
    std::array<CellCache, 4> FCaches;
    int FPopupKind = 0;
    int FPopupCol = -1;
    int FPopupRow = -1;
    bool FPolygonRow = false;
    std::string FAplFolder;
    std::string FCaptionFile;
    std::string FOpenFolder;
    const std::vector<std::string>* FCadNames = nullptr;
    std::string FBadShapeMessage;
    std::string FNoApertureMessage;

    void FillGrid(const std::vector<cutils::TAperture>& table);
    void SetSizeCells(int row, double x, double y, double hole_x, double hole_y);
    // The header row and the column widths; the chooser setting from the program settings.
    void FormShow();
    bool StringGrid1SelectCell(int column, int row) const;
    // A right click in edit mode on a cell opens the shape menu (column 2) or the row menu
    // (column 0) at the screen point.
    void StringGrid1MouseUp(Qt::MouseButton button, int column, int row, const QPoint& screen);
    void BuildPopup(int kind);
    void PopupItemClick(int tag);
    void AddRow();
    // Done: edit mode rebuilds the caller's table from the grid; selection mode checks the
    // chosen aperture. A refusal shows its message and the editor stays open.
    void N2Click();
    // Imports another CAD system's list into the shown table.
    void Button2Click();
    bool LoadCaptions(const std::string& caption_file);
    // 1 done, 2 cancel.
    int ShowModal();

    std::string Cell(int column, int row) const;
    void SetCell(int column, int row, const std::string& text);
    // Selection mode after OK: the chosen aperture's index in the table.
    int ChosenIndex() const;

private:
    bool RebuildTable(std::vector<cutils::TAperture>& table);
    bool ReadSize(int column, int row, SizeColumn cache, bool scaled, double& value) const;
    void RefreshCellFlags();
    void ShowText(const std::string& text, const std::string& caption = "");
};

// The open editor; null while none is.
extern TForm6* Form6;
