#pragma once

// The main window as a program's run holds it (app/program_shell.cpp): made and owned through
// this, the parts the run binds for the window's life (the machine link, the camera client),
// the texts and parent of the progress windows, the files a second start hands over, and the
// window's show, first show, close and end. The main window answers it
// (app/main_window_lifecycle_services.h).

#include <functional>
#include <string>
#include <vector>

class CadViewPanel;
class CommandLoop;
class CommandRegistry;
class QWidget;
class TForm1;
namespace mware {
struct TMachineSettings;
} // namespace mware

class ProgramWindow {
public:
    virtual ~ProgramWindow() = default;

    // The window itself, for the program's own additions to it.
    virtual TForm1& Form() = 0;
    // The parts the run binds: the machine settings and the command loop (the machine link),
    // the view and the command families (the camera client).
    virtual mware::TMachineSettings& MachineSettings() = 0;
    virtual CommandLoop& Loop() = 0;
    virtual CadViewPanel& View() = 0;
    virtual CommandRegistry& Commands() = 0;

    // A message of the table, empty before the table is loaded; the caption file of the CAD
    // dialogs; the window's widget, null before it is made.
    virtual std::string MessageText(int number) const = 0;
    virtual std::string CaptionFileName() const = 0;
    virtual QWidget* MainWidget() = 0;

    // Files a second start handed over, opened as the command line's are.
    virtual void OpenHandedFiles(const std::vector<std::string>& files) = 0;

    // Runs after the window has closed (its close handling done).
    virtual void SetOnClosed(std::function<void()> closed) = 0;
    virtual void Show() = 0;
    // The first show with the command line's files; false when the program must not run.
    virtual bool FirstShow(const std::vector<std::string>& files) = 0;
    virtual void EndProcess() = 0;
};
