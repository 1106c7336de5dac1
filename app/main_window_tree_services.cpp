#include "app/main_window_tree_services.h"

#include <utility>

#include "app/commands/layer_tree_menu.h"
#include "app/layer_tree_panel.h"
#include "app/main_window.h"
#include "app/pointer_place.h"
#include "app/popup_menu.h"

namespace {

class MainWindowTreeHost : public LayerTreeHost {
public:
    explicit MainWindowTreeHost(TForm1& form) : form_(form) {}

    std::string CaptionText(const std::string& key, const std::string& fallback) const override {
        return form_.CaptionText(key, fallback);
    }
    void LayerTreeRebuilt() override { form_.RebuildLayerCombo(); }
    int ApertureChoice() const override { return form_.ComboBox3->ItemIndex(); }
    void SetApertureChoice(int index) override { form_.ComboBox3->SetItemIndex(index); }
    void ShowCurrentLayerInBox(bool rebuild_apertures) override {
        form_.ShowCurrentLayerInBox(rebuild_apertures);
    }
    // Through the action, so that the menu runs as a command of the command loop.
    void OpenLayerMenu() override { form_.Action("TreeViewRButton")->Execute(); }
    void ClearSelectionMarks() override { form_.CadView->DrawSelections(3, true); }
    void LayerVisibilityToggled() override {
        form_.CadView->ForceRedraw();
        form_.DataSaveToBackUp2(2);
    }
    bool PointerOverView() const override { return PointerRestsOn(form_.PlotBox1); }

private:
    TForm1& form_;
};

class MainWindowTreeMenuWindow : public LayerTreeMenuWindow {
public:
    explicit MainWindowTreeMenuWindow(TForm1& form) : form_(form) {}

    const TNodeToIndex* SelectedNode() const override { return form_.TreePanel->SelectedRecord(); }
    std::vector<std::pair<long, long>> TakeSelectedLayers() override {
        return std::exchange(form_.TreePanel->selectedLayers, {});
    }
    TPoint TreeClickPoint() const override {
        return form_.TreeView1->ClientToScreen(form_.TreePanel->ReleasePoint());
    }
    // The entries' clicks find the kind of menu by the popup menu's kind (TForm1::PopupMenuItemClick).
    void PopupTreeMenu(const std::vector<std::string>& texts, const TreeMenuStates& states,
                       const TPoint& screen) override {
        form_.Popup->Kind = WindowPopupMenu::kTree;
        form_.Popup->Clear();
        form_.Popup->Build(texts);
        for (int tag = 0; tag < kTreeMenuItems && tag < form_.PopupMenu1->Count(); ++tag) {
            const auto i = static_cast<std::size_t>(tag);
            TMenuItem* item = form_.PopupMenu1->Items(tag);
            item->SetEnabled(states.enabled[i]);
            item->SetVisible(states.visible[i]);
            item->SetChecked(states.checked[i]);
        }
        form_.Popup->PopupAt(screen);
        form_.Popup->Clear();
    }
    void RunAction(const char* name) override {
        if (TAction* action = form_.Action(name))
            form_.RunAction(action);
    }

private:
    TForm1& form_;
};

} // namespace

std::unique_ptr<LayerTreeHost> MakeMainWindowTreeHost(TForm1& form) {
    return std::make_unique<MainWindowTreeHost>(form);
}

std::unique_ptr<LayerTreeMenuWindow> MakeMainWindowTreeMenuWindow(TForm1& form) {
    return std::make_unique<MainWindowTreeMenuWindow>(form);
}

// The window's entries of the tree and its menu ------------------------------------------------

void TForm1::CreateLayerTree() {
    TreePanel = std::make_unique<LayerTreePanel>(this, Panel4, *ImageList1, CadBasis,
                                                 MakeMainWindowTreeHost(*this));
    TreeView1 = &TreePanel->TreeView1();
}

void TForm1::ShowLoadedDocument(TObject*) {
    ZoomWhole();
    RebuildLayerTree();
}

void TForm1::RebuildLayerTree() {
    TreePanel->RebuildLayerTree();
}

void TForm1::TreeViewRButtonExecute(TObject*) {
    Registry->Family<LayerTreeMenu>().Open();
}
