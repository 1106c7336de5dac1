#include "app/main_window_settings_services.h"

#include "app/cad_view_host.h"
#include "app/cad_view_panel.h"
#include "app/layer_tree_panel.h"

namespace {

// The decimals and the paint are the view's; the layer tree is reached through the view's
// window, so that it may be made after these services.
class MainWindowSettingsServices : public SettingsServices {
public:
    explicit MainWindowSettingsServices(CadViewPanel& view) : view_(view) {}

    int DecimalPlaces() const override { return view_.decimalPlaces; }
    void SetDecimalPlaces(int places, const std::string& format) override {
        view_.decimalPlaces = places;
        view_.coordinateFormat = format;
    }
    void PaintView() override { view_.PaintView(); }
    void ShowLayerTreeHints(bool shown) override {
        view_.Window().Tree().TreeView1().SetShowHint(shown);
    }

private:
    CadViewPanel& view_;
};

} // namespace

std::unique_ptr<SettingsServices> MakeMainWindowSettingsServices(CadViewPanel& view) {
    return std::make_unique<MainWindowSettingsServices>(view);
}
