// The main window's side of the command loop: its prompt label and status bar, the view's
// interaction, the numeric bar, and the steps of the emergency stop.

#include "app/main_window_loop_services.h"

#include "app/commands/command_registry.h"
#include "app/commands/edit_commands.h"
#include "app/main_window.h"
#include "app/numeric_bar.h"

namespace {

class MainWindowLoop : public CommandLoopWindow {
public:
    explicit MainWindowLoop(TForm1& form) : form_(form) {}

    bool ZoomRectangleWaiting() const override {
        const TAction* zoom = form_.Action("ViewZoomInRect");
        return zoom && zoom->Checked;
    }
    std::string Prompt() const override { return form_.StaticText1->Caption(); }
    void SetPrompt(const std::string& text) override { form_.StaticText1->SetCaption(text); }
    void ShowCommandPanels() override {
        form_.StatusBar1->SimplePanel = false;
        form_.StatusBar1->Invalidate();
        form_.StaticText1->SetVisible(true);
    }
    ViewInteraction& Interaction() override { return form_.Interaction(); }
    void NumericBarEntry(double& x, double& y, std::string& text) const override {
        if (!form_.Form14)
            return;
        x = form_.Form14->FResultX;
        y = form_.Form14->FResultY;
        text = form_.Form14->EntryText();
    }
    const mware::TProp_Cad& Props() const override { return form_.CadBasis.Props(); }
    void ShowTableMessage(int number) override { form_.ShowTableMessage(number); }
    bool Ending() const override { return form_.Ending; }

    void UndoLastStep() override { form_.Registry->Family<EditCommands>().EditUndoExecute(); }
    void BackUpDocument() override { form_.DataSaveToBackUp2(3); }
    void MarkAbnormalEnd() override {
        form_.CadBasis.SuppressDrawing();
        form_.Ending = true;
        form_.AbnormalEnd = true;
    }
    void EndProcess() override { form_.EndProcess(); }
    std::string DocumentPath() const override { return form_.DocumentPath; }

private:
    TForm1& form_;
};

} // namespace

std::unique_ptr<CommandLoopWindow> MakeMainWindowLoopServices(TForm1& form) {
    return std::make_unique<MainWindowLoop>(form);
}
