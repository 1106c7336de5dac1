#pragma once

// The pattern settings dialog (unit PatternSettingDialog): the artwork entry and the land
// combination a pattern of lands and flashes uses, typed or picked. The artwork number is
// picked in the aperture editor in selection mode (through the installed artwork picker), the
// land number in the land condition dialog in view mode. The dialog keeps its own copies of
// the aperture table and the condition record, so nothing the pickers do reaches the caller.
// The caller reads the two numbers from Edit1 and Edit2 after OK.

#include "Utils/aperture.h"
#include "mware/mw_conditions.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

class TForm26 : public QDialog {
public:
    // land_number and artwork_number are read, never written.
    TForm26(QWidget* owner, const std::vector<cutils::TAperture>& apertures, const int* land_number,
            const int* artwork_number, int unit_index, const mware::TMWConditions& conditions);

    // Set by the caller after construction.
    std::string FCaptionFile;
    std::string FBadShapeMessage;   // message 1032, handed to the aperture editor
    std::string FNoApertureMessage; // message 1034, handed to the aperture editor

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr; // artwork number: position in the artwork aperture table
    QPushButton* Button1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr; // land number: position in the land combinations
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr; // Done
    QPushButton* Button4 = nullptr; // Cancel

    // Picks the artwork number; does nothing while no picker is installed.
    void Button1Click();
    // Picks the land number in the land condition dialog.
    void Button2Click();
    // Closes with OK only for two integers, both at least 0, the artwork number at least 4
    // (entries 0 to 3 are reserved); otherwise stays open without a message.
    void Button3Click();

    int ArtworkNumber() const { return FArtworkNumber; }
    int LandNumber() const { return FLandNumber; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::vector<cutils::TAperture> FApertures;
    mware::TMWConditions FConditions;
    int FArtworkNumber = 0;
    int FLandNumber = 0;
    int FUnitIndex = 1;
};
