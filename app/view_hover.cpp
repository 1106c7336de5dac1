// The pointer over the CAD view: entering and leaving it, and the hover tip that, when switched
// on in the settings, names the board, layer, pattern and segment under a resting pointer.
// Timer1 counts the resting time; the view's mouse move starts it again at every new pixel.

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QWidget>

#include <memory>

#include "app/main_window.h"
#include "app/view_interaction.h"
#include "platform/vcl/application.h"
#include "platform/vcl/timer.h"

namespace {

// Enter and leave of the view's panel: the view fills it, so they are the view's.
class ViewEdgeFilter : public QObject {
public:
    explicit ViewEdgeFilter(TForm1& form) : form_(form) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Enter)
            form_.PlotBox1MouseEnter(form_.PlotBox1);
        else if (event->type() == QEvent::Leave)
            form_.PlotBox1MouseLeave(form_.PlotBox1);
        return false;
    }

private:
    TForm1& form_;
};

constexpr int kHoverTick = 50;       // milliseconds between two looks at the resting pointer
constexpr int kTipAbovePointer = 20; // pixels
constexpr int kArrowCursor = 0;      // the class library's default cursor

} // namespace

void TForm1::CreateHoverTimer() {
    Timer1 = new TTimer(this);
    Timer1->SetInterval(kHoverTick);
    Timer1->SetOnTimer([this](TObject* sender) { Timer1Timer(sender); });
}

void TForm1::WatchViewEdges() {
    QWidget* panel = Panel3->Handle();
    // Held by the window, not the panel: the panel outlives the window's own part while the
    // window is destroyed, and a leave event then must not reach the half-destroyed window.
    view_edge_filter_ = std::make_unique<ViewEdgeFilter>(*this);
    panel->installEventFilter(view_edge_filter_.get());
}

void TForm1::PlotBox1MouseEnter(TObject*) {
    // While an information command or the numeric entry runs, the keys go to the layer tree.
    if (KeepFocus && TreeView1)
        TreeView1->Handle()->setFocus();
    MouseInView = true;
}

void TForm1::PlotBox1MouseLeave(TObject*) {
    MouseInView = false;
    try {
        QWidget* bars = ControlBar1 ? ControlBar1->Handle() : nullptr;
        if (bars == nullptr)
            return;
        // Straight onto the tool bars: the arrow and no cross-hair left behind in the view.
        const QPoint inside = bars->mapFromGlobal(QCursor::pos());
        if (bars->rect().contains(inside)) {
            PlotBox1->SetCursor(kArrowCursor);
            Interaction().EraseCrossHair();
        }
    } catch (...) {
        // The pointer's place is a nicety; leaving the view must never fail.
    }
}

void TForm1::Timer1Timer(TObject*) {
    if (!MouseInView || !Settings.ObjectInfoTips)
        return;
    HoverTime += Timer1 ? Timer1->Interval() : kHoverTick;
    if (HoverTime <= HoverDelay) {
        HideTip();
        return;
    }
    if (TipShown)
        return;
    const point2 at =
        PlotBox1->ViewportToWindow(Interaction().pointerPixel.X, Interaction().pointerPixel.Y);
    int board = 0, layer = 0, pattern = 0, segment = -1, pen = -1;
    if (!CadBasis.GetObjectUnderMouse(at.x(), at.y(), board, layer, pattern, segment, pen))
        return;
    std::string board_name, layer_name;
    for (const mware::Prop_Board& b : PropCad.boards) {
        if (b.handle != board)
            continue;
        board_name = b.name;
        for (const mware::Prop_Layer& l : b.layer_props)
            if (l.handle == layer)
                layer_name = l.name;
    }
    SetTip("Confirm", "DebugInfo : \nBoard Name : " + board_name + "\nLayer Name : " + layer_name +
                          "\nPattern Handle : " + std::to_string(pattern) +
                          "\nSegment Index : " + std::to_string(segment));
    ShowTipAtCursor();
    // The tip stays until the pointer moves on; the view's mouse move ends the wait.
    TipWaiting = true;
    while (TipWaiting && !Ending)
        Application->HandleMessage();
    HideTip();
    TipWaiting = false;
}

void TForm1::PointerMovedForHover() {
    HoverTime = 0;
    if (TipShown) {
        HideTip();
        TipWaiting = false;
    }
}

void TForm1::SetTip(const std::string& title, const std::string& text) {
    TipTitle = title;
    TipText = text;
    TipShown = true;
}

void TForm1::ShowTipAtCursor() {
    if (!TipWindow) {
        // Owned by the main window, shown as a window of its own.
        TipWindow = new QLabel(Handle(), Qt::ToolTip);
        TipWindow->setObjectName("HintAdapter");
        TipWindow->setMargin(3);
    }
    TipWindow->setWindowTitle(QString::fromStdString(TipTitle));
    TipWindow->setText(QString::fromStdString(TipText));
    TipWindow->adjustSize();
    const QPoint pointer = QCursor::pos();
    TipWindow->move(pointer.x(), pointer.y() - kTipAbovePointer - TipWindow->height());
    TipWindow->show();
}

void TForm1::HideTip() {
    TipShown = false;
    if (TipWindow && TipWindow->isVisible())
        TipWindow->hide();
}
