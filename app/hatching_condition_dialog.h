#pragma once

// The hatching condition dialog (unit RuboutDefineDialog): the layer types of a property
// snapshot, the overlap of neighbouring strokes, the deletion threshold, the stroke direction,
// up to three tools (fine, medium, thick), the hatching target and how the area is given. The
// snapshot is edited in place; the caller reads the controls and applies the snapshot after
// OK.

#include "app/layer_type_rows.h"
#include "app/tool_number_field.h"

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

class TForm21 : public QDialog {
public:
    // tool_numbers: entries 0, 1, 2 are the fine, medium and thick tool, not owned;
    // tool_diameters is copied. unit_index 0 shows inch.
    TForm21(const std::vector<double>& tool_diameters, QWidget* owner, int unit_index,
            std::vector<int>* tool_numbers);
    ~TForm21() override;

    // Set by the caller before showing.
    mware::TProp_Cad* FProps = nullptr;
    std::array<std::string, 14> FLayerTypeNames;
    std::string FRangeMessage;
    std::string FNoHatchOutlineMessage;
    std::string FNoOutlineMessage;
    Usrvcl::ToolChooserTexts FChooserTexts;

    QGroupBox* GroupBox4 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QLineEdit* LabeledEdit1 = nullptr;           // fine tool number
    QLineEdit* LabeledEdit2 = nullptr;           // overlap in percent
    QLineEdit* LabeledEdit4 = nullptr;           // deletion threshold
    QLineEdit* LabeledEdit5 = nullptr;           // medium tool number
    QLineEdit* LabeledEdit6 = nullptr;           // thick tool number
    std::array<QLineEdit*, 3> Edits{};           // Edit1-Edit3: the tools' diameters
    std::array<QCheckBox*, 3> CheckBoxes{};      // CheckBox1-CheckBox3: tools in use
    std::array<QPushButton*, 3> ChooseButtons{}; // Button3, Button2, Button1 (tags 1, 2, 3)
    QRadioButton* RadioButton1 = nullptr;        // X direction
    QRadioButton* RadioButton2 = nullptr;        // Y direction
    QComboBox* ComboBox1 = nullptr;              // hatching target
    QComboBox* ComboBox2 = nullptr;              // 0 rectangle, 1 outline layer, 2 hatch outline
    QPushButton* Button4 = nullptr;              // Done
    QPushButton* Button5 = nullptr;              // Cancel

    const std::vector<Usrvcl::TBoardProps>& BoardRows() const { return FBoardRows; }

    void FormShow();
    void Button4Click();
    void Button3Click(int tag);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    bool NumbersPass() const;

    std::vector<Usrvcl::TBoardProps> FBoardRows;
    std::vector<double> FToolDiameters;
    std::vector<int>* FToolNumbers;
    int FUnitIndex;
    std::vector<std::unique_ptr<Usrvcl::ToolNumberField>> tool_fields_;
    QWidget* rows_ = nullptr;
    bool shown_ = false;
};
