#pragma once

// The kind chooser of another CAD system's list: which CAD system wrote the file (the combo
// box's index is the other-CAD kind of the list readers) and whether it is an aperture list or
// a drill list. The CAD system chosen last is remembered in the program settings
// (SystemDefine/APERTURE_TABLEREAD_INDEX).

#include <QDialog>

#include <string>
#include <vector>

#include "Usrvcl/dialog_texts.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace Usrvcl {
class TRadioGroupBox;
}

class TForm33 : public QDialog {
public:
    explicit TForm33(QWidget* owner = nullptr);
    ~TForm33() override;

    QGroupBox* GroupBox1;
    QComboBox* ComboBox1;                // CAD systems
    Usrvcl::TRadioGroupBox* RadioGroup1; // aperture list, drill list
    QPushButton* Button1;                // Ok
    QPushButton* Button2;                // cancel
    TDialogTexts VariableList1;

    // The CAD systems offered, in kind order.
    void SetCadNames(const std::vector<std::string>& names);
    // The radio items from the texts of "RadioGroupIndex0" and "RadioGroupIndex1" of a list.
    void SetListKindItems(const TDialogTexts& texts);
    // Selects the CAD system remembered; a missing, non-numeric or out-of-range value selects
    // none.
    void FormShow();
    // Nothing while no CAD system is selected; otherwise OK, remembering the choice.
    void Button1Click();
    bool LoadCaptions(const std::string& caption_file);
    int ShowModal();

    // After OK: the list kind (true aperture list) and the CAD kind.
    bool ReadAsApertures() const;
    int CadKind() const;
};

// The open chooser; null while none is.
extern TForm33* Form33;
