#include "app/main_window_hover_services.h"

#include <QWidget>

#include "app/main_window.h"
#include "app/view_interaction.h"

namespace {

constexpr int kArrowCursor = 0; // the class library's default cursor

class MainWindowHoverHost : public HoverTipHost {
public:
    explicit MainWindowHoverHost(TForm1& form) : form_(form) {}

    void KeepKeysInLayerTree() override {
        if (form_.Loop->KeepFocus && form_.TreeView1)
            form_.TreeView1->Handle()->setFocus();
    }
    QWidget* ToolBarArea() override {
        return form_.ControlBar1 ? form_.ControlBar1->Handle() : nullptr;
    }
    void ShowArrowCursor() override {
        form_.PlotBox1->SetCursor(kArrowCursor);
        form_.Interaction().EraseCrossHair();
    }
    bool ObjectTipsOn() const override { return form_.Settings.ObjectInfoTips; }
    bool Ending() const override { return form_.Ending; }
    Usrvcl::point2 PointerInDocument() const override {
        const TPoint& pixel = form_.Interaction().pointerPixel;
        return form_.PlotBox1->ViewportToWindow(pixel.X, pixel.Y);
    }

private:
    TForm1& form_;
};

} // namespace

std::unique_ptr<HoverTipHost> MakeMainWindowHoverHost(TForm1& form) {
    return std::make_unique<MainWindowHoverHost>(form);
}

// The window's published handlers of the view's edges and the hover timer.

void TForm1::PlotBox1MouseEnter(TObject*) {
    Hover->Enter();
}

void TForm1::PlotBox1MouseLeave(TObject*) {
    Hover->Leave();
}

void TForm1::Timer1Timer(TObject*) {
    Hover->Tick();
}
