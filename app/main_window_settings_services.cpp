#include "app/main_window_settings_services.h"

#include "app/main_window.h"

namespace {

class MainWindowSettingsServices : public SettingsServices {
public:
    explicit MainWindowSettingsServices(TForm1& form) : form_(form) {}

    int DecimalPlaces() const override { return form_.CadView->decimalPlaces; }
    void SetDecimalPlaces(int places, const std::string& format) override {
        form_.CadView->decimalPlaces = places;
        form_.CadView->coordinateFormat = format;
    }
    void PaintView() override { form_.CadView->PaintView(); }
    void ShowLayerTreeHints(bool shown) override {
        if (form_.TreeView1)
            form_.TreeView1->SetShowHint(shown);
    }

private:
    TForm1& form_;
};

} // namespace

std::unique_ptr<SettingsServices> MakeMainWindowSettingsServices(TForm1& form) {
    return std::make_unique<MainWindowSettingsServices>(form);
}
