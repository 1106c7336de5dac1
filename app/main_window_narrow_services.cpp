#include "app/main_window_narrow_services.h"

#include "app/cad_view_panel.h"
#include "app/layer_tree_panel.h"
#include "app/popup_menu.h"
#include "app/status_panel.h"
#include "app/view_interaction.h"
#include "platform/vcl/label.h"

namespace {

class MainWindowNarrow : public MainWindowNarrowServices {
public:
    explicit MainWindowNarrow(CadViewPanel& view) : view_(view), window_(view.Window()) {}

    void SetCurrentLayer(int board_handle, int layer_handle) override {
        window_.Tree().currentBoardHandle = board_handle;
        window_.Tree().currentLayerHandle = layer_handle;
    }
    void AddCrossPoint(const std::string& label, double x, double y) override {
        view_.AddCrossPoint(label, x, y);
    }
    std::string FormatedNumber(double value) const override {
        return window_.FormatedNumber(value);
    }
    void SetCommandsEnabled(int mask, bool on) override { window_.SetCommandsEnabled(mask, on); }
    bool StopRequested() const override { return window_.StopRequested(); }
    void ClearStopRequest() override { window_.ClearStopRequest(); }
    bool Ending() const override { return window_.Ending(); }
    void EnableLayerTree(bool enabled) override { window_.Tree().TreeView1().SetEnabled(enabled); }
    // The entries' clicks find the kind of menu by its Kind (WindowPopupMenu::ItemClick).
    void PopupViewMenu(const std::vector<std::string>& entries) override {
        WindowPopupMenu& popup = window_.Popup();
        popup.Kind = WindowPopupMenu::kView;
        popup.Clear();
        popup.Build(entries);
        popup.PopupAt(view_.PlotBox1->ClientToScreen(view_.Interaction().releasePixel));
        popup.Clear();
    }
    std::string Prompt() const override { return window_.Status().Text(2); }
    void SetPrompt(const std::string& text) override { window_.Status().SetText(2, text); }
    std::string PromptLabel() const override { return window_.PromptLabel().Caption(); }
    void SetPromptLabel(const std::string& text) override {
        window_.PromptLabel().SetCaption(text);
    }

private:
    CadViewPanel& view_;
    CadViewHost& window_;
};

} // namespace

std::unique_ptr<MainWindowNarrowServices> MakeMainWindowNarrowServices(CadViewPanel& view) {
    return std::make_unique<MainWindowNarrow>(view);
}
