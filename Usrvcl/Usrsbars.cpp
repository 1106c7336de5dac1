/*
 * Gives each status text its own countdown timer, held in a map keyed by slot: SimpleTextId or a
 * panel's ID. The text setters store the text and call SetTimer; when a timer fires, DoTimer drops
 * the entry, clears the text and raises OnTimer.
 */
#include "Usrvcl/Usrsbars.h"

#include "platform/vcl/class_registry.h"

namespace Usrvcl {

TTimerStatusBar::TTimerStatusBar(TComponent* owner) : TStatusBar(owner) {
    SetControlStyle(ControlStyle() & ~csOpaque);
}

// The timers go first, so that no pending text is cleared during or after destruction.
TTimerStatusBar::~TTimerStatusBar() {
    timers_.clear();
}

void TTimerStatusBar::SetTimerSimpleText(const std::string& text, int interval) {
    SetSimpleText(text);
    SetTimer(SimpleTextId, interval);
}

void TTimerStatusBar::SetTimerPanelText(int index, const std::string& text, int interval) {
    TStatusPanel* panel = Panels().Items(index);
    panel->Text = text;
    Invalidate();
    // Keyed by ID, not index, because panels may be moved or deleted while the countdown runs.
    SetTimer(panel->ID(), interval);
}

void TTimerStatusBar::SetTimer(int id, int interval) {
    auto* timer = new TTimer(this);
    timer->SetInterval(interval <= 0 ? DefaultInterval : interval);
    timer->SetTag(id);
    timer->SetOnTimer([this](TObject* sender) { DoTimer(sender); });
    // emplace does not replace an existing key, so the old entry must go first; erasing it also
    // deletes the old timer and ends its countdown.
    timers_.erase(id);
    timers_.emplace(id, timer);
}

void TTimerStatusBar::DoTimer(TObject* sender) {
    const auto* timer = dynamic_cast<TTimer*>(sender);
    if (!timer)
        return;
    const int id = static_cast<int>(timer->Tag());
    // The entry goes first: a fired text never fires twice. The timer is gone from here on.
    timers_.erase(id);
    if (id == SimpleTextId) {
        SetSimpleText("");
        if (OnTimer)
            OnTimer(this, SimpleTextId);
        return;
    }
    TStatusPanel* panel = Panels().FindItemID(id);
    if (!panel)
        return;
    panel->Text.clear();
    Invalidate();
    // The index is looked up now: if panel 0 was deleted meanwhile, a text set on panel 2 is
    // reported as 1.
    if (OnTimer)
        OnTimer(this, Panels().IndexOf(panel));
}

TTimer* TTimerStatusBar::PendingTimer(int id) const {
    const auto it = timers_.find(id);
    return it == timers_.end() ? nullptr : it->second.get();
}

void TTimerStatusBar::PublishProperties(TPropList& list) {
    TStatusBar::PublishProperties(list);
    list.AddInteger(
        "DefaultInterval", [this] { return DefaultInterval; },
        [this](long long v) { DefaultInterval = static_cast<int>(v); });
}

void Usrsbars::Register() {
    RegisterComponent<TTimerStatusBar>("User", "TTimerStatusBar");
}

} // namespace Usrvcl
