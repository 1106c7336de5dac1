#include "app/main_window_popup_services.h"

#include "app/cad_view_panel.h"
#include "app/view_interaction.h"
#include "platform/vcl/application.h"

namespace {

class MainWindowPopupActions : public PopupMenuActions {
public:
    explicit MainWindowPopupActions(CadViewPanel& view) : view_(view) {}

    void TakeChoice(int choice) override {
        view_.Interaction().TakeMenuChoice(choice);
        Application->ProcessMessages();
    }
    void RunViewSelection(int place) override {
        if (place == 0)
            view_.Window().SelectByGroupingMask();
        else if (place == 1)
            view_.Window().SelectSeriesSegments();
        view_.Interaction().menuChoice = -1;
    }
    void RunTreeCommand(int place) override { view_.Window().ChooseTreeMenu(place); }

private:
    CadViewPanel& view_;
};

} // namespace

std::unique_ptr<PopupMenuActions> MakeMainWindowPopupActions(CadViewPanel& view) {
    return std::make_unique<MainWindowPopupActions>(view);
}
