#include "app/main_window_hover_services.h"

#include <QWidget>

#include "app/cad_view_panel.h"
#include "app/layer_tree_panel.h"
#include "app/program_settings.h"
#include "app/view_interaction.h"

namespace {

constexpr int kArrowCursor = 0; // the class library's default cursor

class MainWindowHoverHost : public HoverTipHost {
public:
    explicit MainWindowHoverHost(CadViewPanel& view) : view_(view), window_(view.Window()) {}

    void KeepKeysInLayerTree() override {
        if (window_.KeepFocus())
            window_.Tree().TreeView1().Handle()->setFocus();
    }
    QWidget* ToolBarArea() override { return window_.ToolBarArea(); }
    void ShowArrowCursor() override {
        view_.PlotBox1->SetCursor(kArrowCursor);
        view_.Interaction().EraseCrossHair();
    }
    bool ObjectTipsOn() const override { return window_.Settings().ObjectInfoTips; }
    bool Ending() const override { return window_.Ending(); }
    Usrvcl::point2 PointerInDocument() const override {
        const TPoint& pixel = view_.Interaction().pointerPixel;
        return view_.PlotBox1->ViewportToWindow(pixel.X, pixel.Y);
    }

private:
    CadViewPanel& view_;
    CadViewHost& window_;
};

} // namespace

std::unique_ptr<HoverTipHost> MakeMainWindowHoverHost(CadViewPanel& view) {
    return std::make_unique<MainWindowHoverHost>(view);
}
