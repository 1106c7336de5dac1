#include "app/main_window_tree_services.h"

#include <utility>

#include "app/cad_view_panel.h"
#include "app/commands/layer_tree_menu.h"
#include "app/layer_box.h"
#include "app/layer_tree_panel.h"
#include "app/pointer_place.h"
#include "app/popup_menu.h"
#include "app/toolbar_boxes.h"
#include "platform/vcl/action.h"
#include "platform/vcl/combo_box.h"
#include "platform/vcl/menus.h"

namespace {

class MainWindowTreeHost : public LayerTreeHost {
public:
    explicit MainWindowTreeHost(CadViewPanel& view) : view_(view), window_(view.Window()) {}

    std::string CaptionText(const std::string& key, const std::string& fallback) const override {
        return window_.CaptionText(key, fallback);
    }
    void LayerTreeRebuilt() override { window_.Boxes().Layers->Rebuild(); }
    int ApertureChoice() const override { return window_.Boxes().ComboBox3->ItemIndex(); }
    void SetApertureChoice(int index) override { window_.Boxes().ComboBox3->SetItemIndex(index); }
    void ShowCurrentLayerInBox(bool rebuild_apertures) override {
        window_.Boxes().ShowCurrentLayer(rebuild_apertures);
    }
    // Through the action, so that the menu runs as a command of the command loop.
    void OpenLayerMenu() override { window_.Action("TreeViewRButton")->Execute(); }
    void ClearSelectionMarks() override { view_.DrawSelections(3, true); }
    void LayerVisibilityToggled() override {
        view_.ForceRedraw();
        window_.DataSaveToBackUp2(2);
    }
    bool PointerOverView() const override { return PointerRestsOn(view_.PlotBox1); }

private:
    CadViewPanel& view_;
    CadViewHost& window_;
};

class MainWindowTreeMenuWindow : public LayerTreeMenuWindow {
public:
    explicit MainWindowTreeMenuWindow(CadViewHost& window) : window_(window) {}

    const TNodeToIndex* SelectedNode() const override { return window_.Tree().SelectedRecord(); }
    std::vector<std::pair<long, long>> TakeSelectedLayers() override {
        return std::exchange(window_.Tree().selectedLayers, {});
    }
    TPoint TreeClickPoint() const override {
        return window_.Tree().TreeView1().ClientToScreen(window_.Tree().ReleasePoint());
    }
    // The entries' clicks find the kind of menu by the popup menu's kind (TForm1::PopupMenuItemClick).
    void PopupTreeMenu(const std::vector<std::string>& texts, const TreeMenuStates& states,
                       const TPoint& screen) override {
        window_.Popup().Kind = WindowPopupMenu::kTree;
        window_.Popup().Clear();
        window_.Popup().Build(texts);
        for (int tag = 0; tag < kTreeMenuItems && tag < window_.Popup().Root().Count(); ++tag) {
            const auto i = static_cast<std::size_t>(tag);
            TMenuItem* item = window_.Popup().Root().Items(tag);
            item->SetEnabled(states.enabled[i]);
            item->SetVisible(states.visible[i]);
            item->SetChecked(states.checked[i]);
        }
        window_.Popup().PopupAt(screen);
        window_.Popup().Clear();
    }
    void RunAction(const char* name) override {
        if (TAction* action = window_.Action(name))
            window_.RunAction(action);
    }

private:
    CadViewHost& window_;
};

} // namespace

std::unique_ptr<LayerTreeHost> MakeMainWindowTreeHost(CadViewPanel& view) {
    return std::make_unique<MainWindowTreeHost>(view);
}

std::unique_ptr<LayerTreeMenuWindow> MakeMainWindowTreeMenuWindow(CadViewHost& window) {
    return std::make_unique<MainWindowTreeMenuWindow>(window);
}
