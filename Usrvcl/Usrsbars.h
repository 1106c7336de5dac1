#pragma once

// A status bar whose texts vanish by themselves: a text set through it is cleared after an
// interval (DefaultInterval, 3000 ms, unless given). The simple text and every panel count
// down on their own, and setting a slot again restarts its countdown.

#include <functional>
#include <map>
#include <memory>

#include "platform/vcl/status_bar.h"
#include "platform/vcl/timer.h"

namespace Usrvcl {

// Index: -1 for the simple text, else the panel's current index.
using TStatusTimerEvent = std::function<void(TObject* sender, int index)>;

class TTimerStatusBar : public TStatusBar {
public:
    static constexpr int SimpleTextId = -1;

    explicit TTimerStatusBar(TComponent* owner);
    ~TTimerStatusBar() override;

    int DefaultInterval = 3000;
    TStatusTimerEvent OnTimer;

    void SetTimerSimpleText(const std::string& text, int interval = 0);
    // Index outside the panels: EListError before anything changes.
    void SetTimerPanelText(int index, const std::string& text, int interval = 0);
    // Starts (or restarts) the countdown of a slot: -1 or a panel's ID. An interval of 0 or
    // less means DefaultInterval.
    void SetTimer(int id, int interval);
    // The countdown's end: clears the slot's text (if the panel still exists) and reports it.
    void DoTimer(TObject* sender);

    // The running countdown of a slot, or null.
    TTimer* PendingTimer(int id) const;

    void PublishProperties(TPropList& list) override;

private:
    struct TimerDeleter {
        void operator()(TTimer* timer) const { delete timer; }
    };
    std::map<int, std::unique_ptr<TTimer, TimerDeleter>> timers_;
};

namespace Usrsbars {
// Puts TTimerStatusBar on the palette page "User".
void Register();
} // namespace Usrsbars

} // namespace Usrvcl
