#pragma once

// The properties of one layer of the document: name, visibility, type, display colour, colour
// of clear figures and drawing style. The form edits the layer's record in the main window's
// property snapshot on "完了" only; the caller hands the snapshot to the database afterwards.

#include <QDialog>

#include <array>
#include <string>

#include "mware/prop_cad.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace Usrvcl {
class TRadioGroupBox;
}

class TForm7 : public QDialog {
public:
    TForm7(QWidget* owner, mware::TProp_Cad* props, int board_handle, int layer_handle);

    QGroupBox* GroupBox1;
    QLineEdit* Edit1;                    // layer name
    QCheckBox* CheckBox1;                // visible
    QComboBox* ComboBox1;                // layer type: the item index is the type code
    QFrame* Shape1;                      // display colour (a click changes it)
    QFrame* Shape2;                      // colour of clear figures outside the filled display
    Usrvcl::TRadioGroupBox* RadioGroup1; // "Solid", "AlphaBlend"
    QPushButton* Button1;                // done
    QPushButton* Button2;                // cancel

    // The type names in type-code order, set by the caller before the form is shown.
    std::array<std::string, 14> FLayerTypeNames;

    // Fills the controls from the layer; false when the snapshot has no such layer.
    bool FormShow();
    // Writes the controls back into the layer record.
    void Button1Click();
    // Offers the colour dialog for a swatch; a confirmed choice colours it.
    void ShapeMouseUp(QFrame* shape);
    bool LoadCaptions(const std::string& caption_file);
    // 1 done, 2 cancel.
    int ShowModal();

private:
    mware::TProp_Cad* props_;
    int board_handle_;
    int layer_handle_;
    int board_index_ = -1;
    int layer_index_ = -1;
};
