#pragma once

// A status bar: a simple text or a row of panels. Each panel has a stable ID that survives
// reordering, and its current index in the row.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/control.h"

// A panel shows its text, or is drawn by the bar's OnDrawPanel.
enum TStatusPanelStyle { psText, psOwnerDraw };

class TStatusPanel {
public:
    explicit TStatusPanel(int id) : id_(id) {}
    int ID() const { return id_; }
    std::string Text;
    int Width = 50;
    TStatusPanelStyle Style = psText;

private:
    int id_;
};

class TStatusPanels {
public:
    TStatusPanel* Add();
    // Index outside the list: EListError.
    void Delete(int index);
    void Move(int from, int to);
    int Count() const { return static_cast<int>(panels_.size()); }
    TStatusPanel* Items(int index) const;
    // The panel with that ID, or null.
    TStatusPanel* FindItemID(int id) const;
    // The current position of a panel, or -1.
    int IndexOf(const TStatusPanel* panel) const;

private:
    void CheckIndex(int index) const;

    std::vector<std::unique_ptr<TStatusPanel>> panels_;
    int next_id_ = 0;
};

class TStatusBar : public TCustomControl {
public:
    explicit TStatusBar(TComponent* owner);

    const std::string& SimpleText() const { return simple_text_; }
    void SetSimpleText(const std::string& text);
    bool SimplePanel = false;
    bool AutoHint = false;
    TStatusPanels& Panels() { return panels_; }
    // Draws an owner-drawn panel into its rectangle on the bar's canvas; without it such a
    // panel shows its text.
    std::function<void(TStatusBar* bar, TStatusPanel* panel, const TRect& rect)> OnDrawPanel;

protected:
    // The simple text, or the panels left to right, each text in its width.
    void Paint() override;

private:
    std::string simple_text_;
    TStatusPanels panels_;
};
