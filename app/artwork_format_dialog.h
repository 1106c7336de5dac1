#pragma once

// The format confirmation of the Gerber and drill loads: the coordinate format of the file
// being loaded (zero suppression, absolute or incremental coordinates, integer and decimal
// digits, inch or millimetre) with the extents the data takes under it. The dialog works on
// its own copies and stores them into the caller's format block and aperture table when the
// user finishes and whenever a format control changes; the caller abandons the load on
// Cancel.
//
// Two pages: the aperture page (TabSheet1, app/artwork_aperture_page.cpp) edits the aperture
// table of Gerber and DXF data or the tool table of drill data and lays other CAD systems'
// lists over it; the basic format page (TabSheet2) with the automatic drill format search
// (Button5, app/drill_format_step.cpp). "ファイル参照" shows the lines of the file being loaded
// in the information window.
//
// The same dialog edits the default conversion format of Gerber and drill data, which lives in
// the format block of a board of the property snapshot: built for conditions, it stores into
// its copy of the snapshot and hands the copy to the caller's snapshot.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>

#include "Usrvcl/dialog_texts.h"
#include "Utils/aperture.h"
#include "Utils/gerber274_param.h"
#include "mware/drill_format_search.h"
#include "mware/prop_cad.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TForm3;

namespace cutils {
class TGerber274x;
class TNCDrill;
} // namespace cutils
namespace mware {
class mware_basis;
} // namespace mware

class TForm4 : public QDialog {
public:
    // The load form: the caller's snapshot, the target board handle (-1 for a new board), the
    // caller's format block and aperture table (written on every store), Gerber or drill data.
    TForm4(const mware::TProp_Cad& props, int board_handle, cutils::TGerber274Param& param,
           std::vector<cutils::TAperture>& apertures, bool gerber_mode, QWidget* owner = nullptr);
    // The conditions form: the board of the snapshot with the handle (-1: the boards of the
    // artwork type) fills the controls; every store writes the working format into that board
    // of PropsCopy and PropsCopy into the caller's snapshot. unit_index: 0 inch, 1 millimetre.
    TForm4(mware::TProp_Cad& props, int board_handle, int unit_index, bool editable,
           QWidget* owner = nullptr);
    ~TForm4() override;

    // 0 none, 1 default conditions, 2 Gerber or drill load, 3 DXF load.
    int CallerKind = 2;
    // Where the extents come from: 1 GerberData, 3 DrillData, others none.
    int ExtentsSource = 1;
    bool GerberMode = true;
    cutils::TGerber274x* GerberData = nullptr;
    cutils::TNCDrill* DrillData = nullptr;
    // The document whose flashes the drill format search scores against.
    mware::mware_basis* Database = nullptr;
    std::string SourceFolder;
    // The file being loaded, whose lines "ファイル参照" shows.
    std::string SourcePath;
    std::string CaptionFile;
    // The conditions form: the dialog's copy of the snapshot, the caller's snapshot, the board.
    mware::TProp_Cad PropsCopy;
    mware::TProp_Cad* CallerProps = nullptr;
    int BoardHandle = -1;

    cutils::TGerber274Param WorkParam;
    // The working table: aperture numbers and sizes in millimetres.
    std::vector<cutils::TAperture> Apertures;
    bool InitialSaved = false;
    std::array<int, 5> InitialFormat{};
    bool ControlsFilled = false;

    QGroupBox* GroupBox9;
    QLabel* Label3;
    QGroupBox* RadioGroup1;              // zero suppression: leading, trailing
    QGroupBox* RadioGroup2;              // absolute, incremental
    QGroupBox* RadioGroup3;              // inch, millimetre
    QComboBox* ComboBox5;                // integer digits
    QComboBox* ComboBox6;                // decimal digits
    QCheckBox* CheckBox3;                // force quarter-circle arcs
    QPushButton* Button6;                // back to the first format
    std::array<QLabel*, 6> ExtentLabels; // Label4 .. Label9
    QWidget* PaintBox1;                  // the sketch the extents labels refer to
    QLabel* Label12;                     // "Data extents."
    QLabel* Label10;                     // kind of the file
    QLabel* Label11;                     // the file
    QPushButton* Button5;                // automatic drill format search
    QLabel* Label13;                     // no pad confirms the format: read the list
    QListWidget* ListBox1;               // the readings of the file with their extents
    QLineEdit* LabeledEdit5;             // offset A (on the hidden page)
    QLineEdit* LabeledEdit6;             // offset B
    QPushButton* Button4;                // the file's lines
    QPushButton* Button3;                // done
    QPushButton* Button1;                // cancel

    // The aperture page ------------------------------------------------------------------------
    // One entry per grid row (entry 0 the heading row): the text a size cell was given and the
    // exact millimetres behind it, so that an untouched cell gives back its stored value.
    using ShownCells = std::vector<std::pair<std::string, double>>;

    QTabWidget* PageControl1;
    QWidget* TabSheet1; // "アパーチャー"
    QWidget* TabSheet2; // "基本パラメータ"
    QGroupBox* GroupBox8;
    QTableWidget* StringGrid1; // aperture table (Gerber mode)
    QTableWidget* StringGrid2; // tool table (drill mode)
    QPushButton* Button2;      // "他ＣＡＤリスト"
    QMenu* PopupMenu1;
    TDialogTexts VariableList1;

    // 0 for default conditions (rows 1 to 4 are fixed), 1 for loading.
    int LoadMode = 1;
    // The unit the table shows: 0 inch, 1 millimetre, 2 units not given.
    int UnitIndex = 2;
    bool PopupsEnabled = true;
    bool RowsEditable = true;
    // "他ＣＡＤリスト" asks for the CAD system (true) or tries the readers in turn.
    bool ManualCadTable = true;
    std::string DataFolder;
    const std::vector<std::string>* OtherCadNames = nullptr;
    std::vector<std::string> ShapeNames;
    std::vector<std::string> RowCommands;
    int PopupKind = 0;
    int PopupCol = -1;
    int PopupRow = -1;
    bool RowIsPolygon = false;
    // Every polygon and macro aperture the table has shown: what their rows are rebuilt from.
    std::vector<cutils::TAperture> ShapedApertures;
    ShownCells ShownX, ShownY, ShownXHole, ShownYHole;

    // 25.39998628 while a Gerber or drill load shows the table in inch, else 1.
    double DisplayDivisor() const;
    // Refills the visible table (the aperture or the tool table) from a list.
    void ShowApertures(const std::vector<cutils::TAperture>& list);
    // Writes the size cells of a row and remembers them; -1 leaves a cell empty.
    void SetSizeCells(double x, double y, double hole_x, double hole_y, double divisor, int row);
    // The table as an aperture list; false, with the reason shown, when a cell is invalid.
    bool ReadApertureTable(std::vector<cutils::TAperture>& list);
    bool StringGrid1SelectCell(int column, int row) const;
    // A right-button release opens the shape menu (column 2) or the row menu (column 0).
    void StringGrid1MouseUp(Qt::MouseButton button, int column, int row, const QPoint& screen);
    void BuildPopupMenu(int kind);
    void PopupMenu1OnClick(int tag);
    // Insert below, or delete, the grid's current row.
    void InsertRow();
    void DeleteRow();
    void Button2Click();
    void PageControl1Change();
    // The DXF form: the aperture page alone, with the file's kind and name on it.
    void ShowTablePageOnly();
    std::string Cell(const QTableWidget* grid, int column, int row) const;
    void SetCell(QTableWidget* grid, int column, int row, const std::string& text);

    // The item chosen in a radio group, -1 for none; -1 unchecks every item.
    static int ItemIndex(const QGroupBox* group);
    static void SetItemIndex(QGroupBox* group, int index);

    void ShowFormat(const cutils::TGerber274Param& param);
    // Reads the controls and the table, stores into the caller's objects; false (nothing
    // stored) while the format selection is not complete or a table cell is invalid.
    bool StoreValues();
    void RadioGroup1Click();
    void Button3Click();
    void Button6Click();
    // Finds the drill format against the flashes of a layer the user picks, and proposes an
    // offset when no format lands a hole on a pad.
    void Button5Click();
    // Shows Button5 exactly when the document holds flashes on a layer.
    void ShowFormatSearchButton();
    // Says that no pad confirms the format of the drill data, and lists the readings with the
    // extents the holes take under each; the one at `proposed` (-1 none) is marked as the
    // format put into the controls. A row clicked puts its format into the controls. Nothing
    // is shown for fewer than two readings.
    void ShowFormatReadings(const std::vector<mware::TDrillFormatCandidate>& readings,
                            int proposed);
    // Puts a format of the search into the controls (digits, zero mode, unit, mode).
    void ShowCandidate(const mware::TDrillFormatCandidate& candidate);
    // The readings ShowFormatReadings lists, row by row.
    std::vector<mware::TDrillFormatCandidate> FormatReadings;
    // Shows the lines of SourcePath in the information window, opened once per dialog.
    void Button4Click();
    // The information window the dialog opened; null until then and after FormClose.
    TForm3* InfoWindow() const { return info_window_.get(); }
    bool InfoWindowOpen = false;
    // Frees the information window.
    void FormClose();
    void FormShow();
    // Shows the dialog modally: 1 for OK, 2 for Cancel.
    int ShowModal();

private:
    static TDialogTexts BuiltInTexts();
    void BuildForm();
    void BuildAperturePage();
    void SetUpGrids();
    void RefreshCellFlags();
    QTableWidget* VisibleTable() const;
    bool ReadToolTable(std::vector<cutils::TAperture>& list) const;
    void TakeOtherCadList(const std::vector<cutils::TAperture>& list);
    void ShowExtents();
    std::array<int, 5> CurrentFormat() const;
    void TakeOffsets();

    // The load form's caller objects, written on every store; null in the conditions form.
    cutils::TGerber274Param* caller_param_ = nullptr;
    std::vector<cutils::TAperture>* caller_apertures_ = nullptr;
    std::unique_ptr<TForm3> info_window_;
    bool storing_ = false;
    // Set when the last store stopped at an invalid table cell: "完了" keeps the dialog open.
    bool table_refused_ = false;
    // The divisor the shown table was written with: typed sizes are taken back with it.
    double shown_divisor_ = 1.0;
};

// The open format dialog; null while none is open.
extern TForm4* Form4;
