// The pointer over the CAD view and its hover tip (see view_hover.h).

#include "app/view_hover.h"

#include <utility>

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QWidget>

#include "mware/mware_basis.h"
#include "platform/vcl/application.h"
#include "platform/vcl/timer.h"

namespace {

// Enter and leave of the view's panel: the view fills it, so they are the view's.
class ViewEdgeFilter : public QObject {
public:
    explicit ViewEdgeFilter(HoverTip& hover) : hover_(hover) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Enter)
            hover_.Enter();
        else if (event->type() == QEvent::Leave)
            hover_.Leave();
        return false;
    }

private:
    HoverTip& hover_;
};

constexpr int kHoverTick = 50;       // milliseconds between two looks at the resting pointer
constexpr int kTipAbovePointer = 20; // pixels

} // namespace

HoverTip::HoverTip(mware::mware_basis& database, QWidget* tip_parent,
                   std::unique_ptr<HoverTipHost> host)
    : database_(database), tip_parent_(tip_parent), host_(std::move(host)),
      timer_(std::make_unique<TTimer>(nullptr)) {
    timer_->SetName("Timer1");
    timer_->SetInterval(kHoverTick);
    timer_->SetOnTimer([this](TObject*) { Tick(); });
}

// The edge filter goes before the timer and the rest of the state it reaches.
HoverTip::~HoverTip() = default;

void HoverTip::WatchEdges(QWidget* panel) {
    // Held here, not by the panel: the panel outlives the window's own part while the window is
    // destroyed, and a leave event then must not reach the half-destroyed window.
    edge_filter_ = std::make_unique<ViewEdgeFilter>(*this);
    panel->installEventFilter(edge_filter_.get());
}

void HoverTip::Enter() {
    host_->KeepKeysInLayerTree();
    MouseInView = true;
}

void HoverTip::Leave() {
    MouseInView = false;
    try {
        QWidget* bars = host_->ToolBarArea();
        if (bars == nullptr)
            return;
        const QPoint inside = bars->mapFromGlobal(QCursor::pos());
        if (bars->rect().contains(inside))
            host_->ShowArrowCursor();
    } catch (...) {
        // The pointer's place is a nicety; leaving the view must never fail.
    }
}

void HoverTip::Tick() {
    if (!MouseInView || !host_->ObjectTipsOn())
        return;
    HoverTime += timer_->Interval();
    if (HoverTime <= HoverDelay) {
        HideTip();
        return;
    }
    if (TipShown)
        return;
    std::string text;
    if (!DescribeObjectUnderPointer(text))
        return;
    SetTip("Confirm", text);
    ShowTipAtCursor();
    // The tip stays until the pointer moves on; the view's mouse move ends the wait.
    TipWaiting = true;
    while (TipWaiting && !host_->Ending())
        Application->HandleMessage();
    HideTip();
    TipWaiting = false;
}

bool HoverTip::DescribeObjectUnderPointer(std::string& text) const {
    const Usrvcl::point2 at = host_->PointerInDocument();
    int board = 0, layer = 0, pattern = 0, segment = -1, pen = -1;
    if (!database_.GetObjectUnderMouse(at.x(), at.y(), board, layer, pattern, segment, pen))
        return false;
    std::string board_name, layer_name;
    for (const mware::Prop_Board& b : database_.Props().boards) {
        if (b.handle != board)
            continue;
        board_name = b.name;
        for (const mware::Prop_Layer& l : b.layer_props)
            if (l.handle == layer)
                layer_name = l.name;
    }
    text = "DebugInfo : \nBoard Name : " + board_name + "\nLayer Name : " + layer_name +
           "\nPattern Handle : " + std::to_string(pattern) +
           "\nSegment Index : " + std::to_string(segment);
    return true;
}

void HoverTip::PointerMoved() {
    HoverTime = 0;
    if (TipShown) {
        HideTip();
        TipWaiting = false;
    }
}

void HoverTip::SetTip(const std::string& title, const std::string& text) {
    TipTitle = title;
    TipText = text;
    TipShown = true;
}

void HoverTip::ShowTipAtCursor() {
    if (!TipWindow) {
        // Owned by the main window, shown as a window of its own.
        TipWindow = new QLabel(tip_parent_, Qt::ToolTip);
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

void HoverTip::HideTip() {
    TipShown = false;
    if (TipWindow && TipWindow->isVisible())
        TipWindow->hide();
}
