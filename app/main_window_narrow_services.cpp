#include "app/main_window_narrow_services.h"

#include "app/main_window.h"
#include "app/popup_menu.h"
#include "app/status_panel.h"
#include "app/view_interaction.h"

namespace {

class MainWindowNarrowServices : public NarrowWindowServices {
public:
    explicit MainWindowNarrowServices(TForm1& form) : form_(form) {}

    void SetCurrentLayer(int board_handle, int layer_handle) override {
        form_.TreePanel->currentBoardHandle = board_handle;
        form_.TreePanel->currentLayerHandle = layer_handle;
    }
    void AddCrossPoint(const std::string& label, double x, double y) override {
        form_.AddCrossPoint(label, x, y);
    }
    std::string FormatedNumber(double value) const override { return form_.FormatedNumber(value); }
    void SetCommandsEnabled(int mask, bool on) override { form_.SetUIPartsEnabled(mask, on); }
    bool StopRequested() const override { return form_.Loop->StopRequest; }
    void ClearStopRequest() override { form_.Loop->StopRequest = false; }
    bool Ending() const override { return form_.Ending; }
    void EnableLayerTree(bool enabled) override { form_.TreeView1->SetEnabled(enabled); }
    // The entries' clicks find the kind of menu by its Kind (WindowPopupMenu::ItemClick).
    void PopupViewMenu(const std::vector<std::string>& entries) override {
        WindowPopupMenu& popup = *form_.Popup;
        popup.Kind = WindowPopupMenu::kView;
        popup.Clear();
        popup.Build(entries);
        popup.PopupAt(form_.PlotBox1->ClientToScreen(form_.Interaction().releasePixel));
        popup.Clear();
    }
    std::string Prompt() const override { return form_.Status->Text(2); }
    void SetPrompt(const std::string& text) override { form_.Status->SetText(2, text); }
    std::string PromptLabel() const override { return form_.StaticText1->Caption(); }
    void SetPromptLabel(const std::string& text) override { form_.StaticText1->SetCaption(text); }

private:
    TForm1& form_;
};

} // namespace

std::unique_ptr<NarrowWindowServices> MakeMainWindowNarrowServices(TForm1& form) {
    return std::make_unique<MainWindowNarrowServices>(form);
}
