#pragma once

// What the command loop needs of the main window: the prompt of the running command, the
// status bar, the view's interaction, the document, and the steps of the emergency stop.

#include <string>

class ViewInteraction;
namespace mware {
struct TProp_Cad;
} // namespace mware

class CommandLoopWindow {
public:
    virtual ~CommandLoopWindow() = default;

    // A window zoom waiting for its rectangle swallows every other command.
    virtual bool ZoomRectangleWaiting() const = 0;
    // The prompt of the running command (StaticText1); a non-empty prompt means a command is
    // in progress.
    virtual std::string Prompt() const = 0;
    virtual void SetPrompt(const std::string& text) = 0;
    // The status bar shows its panels and the prompt again after a simple-text message.
    virtual void ShowCommandPanels() = 0;
    // What the running command waits for and what the pointer did last.
    virtual ViewInteraction& Interaction() = 0;
    // The numeric bar's point and entry, for the interaction dump.
    virtual void NumericBarEntry(double& x, double& y, std::string& text) const = 0;
    virtual const mware::TProp_Cad& Props() const = 0;
    // Shows a message of the table with an OK button, once the table is loaded.
    virtual void ShowTableMessage(int number) = 0;
    // Set while the program ends: errors go to the log instead of a message box.
    virtual bool Ending() const = 0;

    // The emergency stop's steps: the last step taken back, the document into the backup,
    // drawing suppressed with both end marks set, the end of the process without the
    // settings, and the open document's path (the process log is copied beside it).
    virtual void UndoLastStep() = 0;
    virtual void BackUpDocument() = 0;
    virtual void MarkAbnormalEnd() = 0;
    virtual void EndProcess() = 0;
    virtual std::string DocumentPath() const = 0;
};
