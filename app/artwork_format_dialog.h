#pragma once

// The format confirmation of the Gerber and drill loads: the coordinate format of the file
// being loaded (zero suppression, absolute or incremental coordinates, integer and decimal
// digits, inch or millimetre) with the extents the data takes under it. The dialog works on
// its own copies and stores them into the caller's format block and aperture table when the
// user finishes and whenever a format control changes; the caller abandons the load on
// Cancel.
//
// This is the dialog's basic format page with the automatic drill format search (Button5,
// app/drill_format_step.cpp). Its aperture table page, the view of the file's lines and the
// other-CAD lists are not here: the caller's aperture table passes through unchanged.

#include <array>
#include <string>
#include <vector>

#include <QDialog>

#include "Utils/aperture.h"
#include "Utils/gerber274_param.h"
#include "mware/prop_cad.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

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
    ~TForm4() override;

    // 2 for a Gerber or drill load (the only use built here).
    int CallerKind = 2;
    // Where the extents come from: 1 GerberData, 3 DrillData, others none.
    int ExtentsSource = 1;
    bool GerberMode = true;
    cutils::TGerber274x* GerberData = nullptr;
    cutils::TNCDrill* DrillData = nullptr;
    // The document whose flashes the drill format search scores against.
    mware::mware_basis* Database = nullptr;
    std::string SourceFolder;
    std::string CaptionFile;

    cutils::TGerber274Param WorkParam;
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
    QLabel* Label10;                     // kind of the file
    QLabel* Label11;                     // the file
    QPushButton* Button5;                // automatic drill format search
    QLineEdit* LabeledEdit5;             // offset A (on the hidden page)
    QLineEdit* LabeledEdit6;             // offset B
    QPushButton* Button3;                // done
    QPushButton* Button1;                // cancel

    // The item chosen in a radio group, -1 for none; -1 unchecks every item.
    static int ItemIndex(const QGroupBox* group);
    static void SetItemIndex(QGroupBox* group, int index);

    void ShowFormat(const cutils::TGerber274Param& param);
    // Reads the controls, stores into the caller's objects; false (nothing stored) while the
    // format selection is not complete.
    bool StoreValues();
    void RadioGroup1Click();
    void Button3Click();
    void Button6Click();
    // Finds the drill format against the flashes of a layer the user picks, and proposes an
    // offset when no format lands a hole on a pad.
    void Button5Click();
    // Shows Button5 exactly when the document holds flashes on a layer.
    void ShowFormatSearchButton();
    void FormShow();
    // Shows the dialog modally: 1 for OK, 2 for Cancel.
    int ShowModal();

private:
    void ShowExtents();
    std::array<int, 5> CurrentFormat() const;
    void TakeOffsets();

    cutils::TGerber274Param& caller_param_;
    std::vector<cutils::TAperture>& caller_apertures_;
    bool storing_ = false;
};

// The open format dialog; null while none is open.
extern TForm4* Form4;
