#pragma once

// The pointer over the CAD view: entering and leaving it, and the hover tip that, when switched
// on in the settings, names the board, layer, pattern and segment under a resting pointer. The
// timer counts the resting time; the view's mouse move starts it again at every new pixel;
// past the delay the object under the pointer is named in a tip until the pointer moves.

#include <memory>
#include <string>

#include "Usrvcl/TCadPaintBox.h"

class QLabel;
class QObject;
class QWidget;
class TTimer;
namespace mware {
class mware_basis;
} // namespace mware

// What the hover needs of the window around the view.
class HoverTipHost {
public:
    virtual ~HoverTipHost() = default;
    // While an information command or the numeric entry runs, the keys stay with the layer tree.
    virtual void KeepKeysInLayerTree() = 0;
    // The area of the tool bars; null before it is made.
    virtual QWidget* ToolBarArea() = 0;
    // The pointer went straight onto the tool bars: the arrow, and no cross-hair left behind.
    virtual void ShowArrowCursor() = 0;
    // The hover tips of the settings ("TIPS_OBJECT_INFOS") switched on.
    virtual bool ObjectTipsOn() const = 0;
    // The window is closing: a waiting tip gives up.
    virtual bool Ending() const = 0;
    // The document point under the pointer's last pixel on the view.
    virtual Usrvcl::point2 PointerInDocument() const = 0;
};

class HoverTip {
public:
    // The tip window is made on first show as a tool-tip window of tip_parent.
    HoverTip(mware::mware_basis& database, QWidget* tip_parent,
             std::unique_ptr<HoverTipHost> host);
    ~HoverTip();
    HoverTip(const HoverTip&) = delete;
    HoverTip& operator=(const HoverTip&) = delete;

    // The enter and leave of the panel the view fills, watched from the first show on.
    void WatchEdges(QWidget* panel);
    void Enter();
    void Leave();
    // One look of the timer at the resting pointer.
    void Tick();
    // The view's mouse move reached another pixel: the resting time starts again and a shown
    // tip goes.
    void PointerMoved();
    void SetTip(const std::string& title, const std::string& text);
    void ShowTipAtCursor();
    void HideTip();

    TTimer& Timer() { return *timer_; }

    bool MouseInView = false;
    int HoverTime = 0;
    int HoverDelay = 1000;
    bool TipShown = false;
    bool TipWaiting = false;
    std::string TipTitle;
    std::string TipText;
    QLabel* TipWindow = nullptr; // the tip window ("HintAdapter"), made when first shown

private:
    // The tip text of the object under the pointer; false when there is none.
    bool DescribeObjectUnderPointer(std::string& text) const;

    mware::mware_basis& database_;
    QWidget* tip_parent_;
    std::unique_ptr<HoverTipHost> host_;
    std::unique_ptr<TTimer> timer_;
    std::unique_ptr<QObject> edge_filter_;
};
