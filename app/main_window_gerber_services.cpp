#include "app/main_window_gerber_services.h"

#include "app/main_window.h"
#include "app/main_window_command_user.h"
#include "app/toolbar_boxes.h"

namespace {

class MainWindowGerberLoad : public GerberLayerWindow {
public:
    explicit MainWindowGerberLoad(TForm1& form) : form_(form) {}

    mware::mware_basis& Database() override { return form_.CadBasis; }
    CommandUser& User() override { return *form_.UserServices; }
    bool ConversionRunning() const override { return form_.ConversionRunning; }
    void ApertureTableChanged() override { form_.Boxes->RebuildApertures(); }
    void LayerLoaded() override {
        form_.UpdateUndoRedoActions();
        form_.TreeViewRedraw();
        form_.DataSaveToBackUp2(2);
        form_.CadView->DrawSelections(3, true);
    }

private:
    TForm1& form_;
};

} // namespace

std::unique_ptr<GerberLayerWindow> MakeMainWindowGerberLoad(TForm1& form) {
    return std::make_unique<MainWindowGerberLoad>(form);
}
