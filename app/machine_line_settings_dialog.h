#pragma once

// The dialog of "Machine line settings...": the port the line's machine is connected to,
// chosen from the serial ports of this computer or typed (a pseudo-terminal, a port not
// listed), and the baud rate. OK checks the choice (no port, a port that is not there, a
// control character in its name) and keeps the dialog open with the choice as typed and the
// reason told, so nothing is lost; Cancel changes nothing.

#include "Usrvcl/dialog_texts.h"
#include "app/machine_line_link.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QPushButton;

class TMachineLineSettingsDialog : public QDialog {
public:
    TMachineLineSettingsDialog(machine::TMachineKind kind, const TLineLink& link,
                               const std::vector<std::string>& ports, QWidget* owner = nullptr);

    QComboBox* PortBox;
    QComboBox* BaudBox;
    QPushButton* Button1; // OK
    QPushButton* Button2; // Cancel
    // The reasons a choice is refused: "NoPort", "PortMissing" (with the port), "BadPort",
    // "BadRate"; and "NotWritten" (with the system's reason) for the command.
    TDialogTexts VariableList1;

    // The section "MachineLineSettings" of the caption file; false when it cannot be read.
    bool LoadCaptions(const std::string& caption_file);

    // The choice as the dialog shows it.
    TLineLink Link() const;

    // How OK asks whether a port is there (tests give their own).
    bool (*DeviceExists)(const std::string& path) = ::DeviceExists;

private:
    void Confirm();
    std::string FaultText(TLineLinkFault fault, const TLineLink& link) const;

    machine::TMachineKind kind_;
};
