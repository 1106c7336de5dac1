#pragma once

// The measuring window: after the user picks one element it shows the element's board and
// layer, aperture and geometry in read-only fields, one label and field per line; in its
// second mode the angle between two picked lines. It stays open while the user picks on; the
// measuring command fills it again for each pick.

#include <QDialog>
#include <QString>

#include <array>
#include <string>
#include <vector>

#include "Usrvcl/dialog_texts.h"
#include "mware/element_information.h"

class QLabel;
class QLineEdit;

class TForm20 : public QDialog {
public:
    static constexpr int kRows = 11;

    explicit TForm20(QWidget* owner = nullptr);
    ~TForm20() override;

    // Labels and fields 1 to 11 at positions 0 to 10.
    std::array<QLabel*, kRows> Labels{};
    std::array<QLineEdit*, kRows> Edits{};
    TDialogTexts VariableList1;

    double FUnitRatio = 1.0;
    int FDecimals = 3;
    bool FShowing = false;

    // Fills the window from the first record; an empty list changes nothing.
    void ShowElement(const std::vector<mware::TDBInformation>& records);
    // The angle between two lines, in degrees.
    void ShowAngle(double degrees);
    bool LoadCaptions(const std::string& caption_file);

    QLabel* Label(int n) const { return Labels[static_cast<std::size_t>(n - 1)]; }
    QLineEdit* Edit(int n) const { return Edits[static_cast<std::size_t>(n - 1)]; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::string Length(double value) const;
    std::string Angle(double radians) const;
    std::string Point(double x, double y) const;
    void SetRowShown(int n, bool shown);
    void ShowArc(const cutils::TutilsVertex& arc, bool clockwise);
    void ShowText(const mware::TDBInformation& record);

    // The captions of the labels in the user's language, which every fill starts from.
    std::array<QString, kRows> captions_;
};

// The window of the running measuring command; null while none runs.
extern TForm20* Form20;
