#pragma once

// The layer and contour parameter dialog (unit DefineContoureParamDialog). For every layer of
// a property snapshot the user sets its type (and, in the layer list, its colour); for the
// isolation-contour conversion also the repeat count, the overlap, the three contour tools,
// the pass options, negative data and the engine's step parameters; for the board-outline
// conversion the outer and inner tool and the gap. The snapshot is edited in place (the caller
// applies it after OK); Done writes the offset distance into the engine bridge's three
// parameter sets.

#include "Usrvcl/Usrvars.h"
#include "app/layer_type_rows.h"
#include "app/tool_number_field.h"
#include "mware/contora_contoure.h"

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;

class TForm9 : public QDialog {
public:
    // tool_numbers: entries 0, 1, 2 are the tools of the three contours (outer and inner tool
    // in the outline mode), not owned; tool_diameters is copied. unit_index 0 shows inch.
    TForm9(mware::TProp_Cad* props, QWidget* owner, int unit_index, std::vector<int>* tool_numbers,
           const std::vector<double>& tool_diameters, bool conversion_mode);
    ~TForm9() override;

    // Set by the caller before showing.
    bool FOutlineMode = false;
    std::array<std::string, 14> FLayerTypeNames;
    std::string FRangeMessage;
    std::string FNoLayerMessage;
    std::string FNegativeOutlineMessage;
    Usrvcl::ToolChooserTexts FChooserTexts;
    mware::ContoraContoure* FContoure = nullptr;
    // Offset distance per displayed diameter of the first tool.
    double FRadiusRatio = 0.5;
    // Read by the conversions after the dialog; the dialog never changes them.
    std::array<bool, 2> FConversionSwitches{true, true};

    // Controls, named as the layout names them.
    QGroupBox* GroupBox1;
    QScrollArea* ScrollBox1;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox3;
    QGroupBox* RadioGroup1;
    std::array<QRadioButton*, 2> RadioGroup1Items;
    QLabel* Label(int number) const;
    QLineEdit* Edit(int number) const;
    QCheckBox* CheckBox(int number) const;
    QPushButton* Button(int number) const;
    // The tool diameters the dialog's tool fields and chooser offer.
    const std::vector<double>& OfferedToolDiameters() const { return FToolDiameters; }
    Usrvcl::TVariableList VariableList1{nullptr};

    // The controls of a mode as its caller sets them up: the layer list shows no conversion
    // page; the outline conversion shows the outer and inner tool and the gap (Edit9 in
    // display units of gap_mm) on the basic page only and sets FOutlineMode.
    void ShowLayerListControls();
    void ShowOutlineControls(double gap_mm);

    int RadioGroup1ItemIndex() const;
    void SetRadioGroup1ItemIndex(int index);

    const std::vector<Usrvcl::TBoardProps>& BoardRows() const { return FBoardRows; }

    // Event handlers.
    void FormShow();
    void Button1Click();
    void Button3Click(int tag);
    void Button6Click();
    void ShapeMouseUp(QFrame* swatch);
    // False refuses leaving the basic page (outline mode).
    bool PageControl1Changing() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    // The number checks of the conversion modes; false refuses Done.
    bool NumbersPass() const;
    // The first tool's diameter in millimetres: exact while its field shows a tool's value.
    double FirstToolDiameter() const;
    // The offset distance (first tool's diameter x FRadiusRatio) into the three offset values.
    void WriteOffsetDistance();

    mware::TProp_Cad* FProps;
    std::vector<Usrvcl::TBoardProps> FBoardRows;
    std::vector<double> FToolDiameters;
    std::vector<int>* FToolNumbers;
    bool FConversionMode;
    int FUnitIndex;
    double FUnitRatio;
    std::vector<std::unique_ptr<Usrvcl::ToolNumberField>> tool_fields_;
    QWidget* rows_ = nullptr;
    bool shown_ = false;
};
