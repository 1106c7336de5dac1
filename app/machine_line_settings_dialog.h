#pragma once

// The dialog of "Machine line settings...": the port the line's machine is connected to,
// chosen from the serial ports of this computer or typed (a pseudo-terminal, a port not
// listed), and the baud rate. OK checks the choice (no port, a port that is not there, a
// control character in its name) and keeps the dialog open with the choice as typed and the
// reason told, so nothing is lost; Cancel changes nothing. On a GRBL line it also takes the
// camera's height over the work while the camera looks (work Z mm, 0: none, the camera looking
// from where the head stands), which the seeds' lines keep as their camera Z level.

#include "Usrvcl/dialog_texts.h"
#include "app/machine_line_link.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

class TMachineLineSettingsDialog : public QDialog {
public:
    TMachineLineSettingsDialog(machine::TMachineKind kind, const TLineLink& link,
                               const std::vector<std::string>& ports, QWidget* owner = nullptr);

    QComboBox* PortBox;
    QComboBox* BaudBox;
    QLineEdit* CameraHeightBox; // shown on a GRBL line only
    QPushButton* Button1;       // OK
    QPushButton* Button2;       // Cancel
    // The reasons a choice is refused: "NoPort", "PortMissing" (with the port), "BadPort",
    // "BadRate", "BadCameraHeight"; and "NotWritten" (with the system's reason) for the
    // command.
    TDialogTexts VariableList1;

    // The section "MachineLineSettings" of the caption file; false when it cannot be read.
    bool LoadCaptions(const std::string& caption_file);

    // The choice as the dialog shows it.
    TLineLink Link() const;
    // The camera height shown, and once OK took it, the height typed (mm).
    void SetCameraHeight(double mm);
    double CameraHeight() const { return camera_height_; }

    // How OK asks whether a port is there (tests give their own).
    bool (*DeviceExists)(const std::string& path) = ::DeviceExists;

private:
    void Confirm();
    std::string FaultText(TLineLinkFault fault, const TLineLink& link) const;
    // The typed camera height taken; false (told, the box focused) when it is no number of
    // the range.
    bool TakeCameraHeight();

    machine::TMachineKind kind_;
    double camera_height_ = 0;
};
