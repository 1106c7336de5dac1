#include "app/main_window_popup_services.h"

#include "app/commands/layer_tree_menu.h"
#include "app/main_window.h"
#include "app/view_interaction.h"
#include "platform/vcl/application.h"

namespace {

class MainWindowPopupActions : public PopupMenuActions {
public:
    explicit MainWindowPopupActions(TForm1& form) : form_(form) {}

    void TakeChoice(int choice) override {
        form_.Interaction().TakeMenuChoice(choice);
        Application->ProcessMessages();
    }
    void RunViewSelection(int place) override {
        if (place == 0)
            form_.SelectByGroupingMask();
        else if (place == 1)
            form_.SelectSeriesSegments();
        form_.Interaction().menuChoice = -1;
    }
    void RunTreeCommand(int place) override {
        form_.Registry->Family<LayerTreeMenu>().Choose(place);
    }

private:
    TForm1& form_;
};

} // namespace

std::unique_ptr<PopupMenuActions> MakeMainWindowPopupActions(TForm1& form) {
    return std::make_unique<MainWindowPopupActions>(form);
}

void TForm1::ShowChoiceMenu() {
    Popup->ShowChoices(Interaction().ChoiceMenuItems, Interaction().DisabledChoices);
}
