#pragma once

// What the information, measuring, parts, tool-list and dry-run commands need of the main
// window beyond the context: whether the program is closing, the program's name, the number
// format of lengths, the CAM mode's flag and its task-tray icon, and another action run by
// name. The main window answers them (app/main_window_info_services.h); a test can too.

#include <string>

class InformationServices {
public:
    virtual ~InformationServices() = default;
    // The program is closing: an interactive command stops picking.
    virtual bool Ending() const = 0;
    // A length (or any value) in the coordinate format of the settings ("%1.3f").
    virtual std::string FormatedNumber(double value) const = 0;
    // The program's name, the title of its message boxes.
    virtual const std::string& ProductName() const = 0;
    // The decimals the information windows show.
    virtual int DecimalPlaces() const = 0;
    // A CAM mode is set up.
    virtual bool InMachineMode() const = 0;
    virtual void SetMachineModeActive(bool active) = 0;
    // The task-tray icon shown with the hint, or hidden.
    virtual void ShowTrayIcon(const std::string& hint) = 0;
    virtual void HideTrayIcon() = 0;
    // The action of that name run as the command loop runs it, when the window has one.
    virtual void RunActionNamed(const char* name) = 0;
};
