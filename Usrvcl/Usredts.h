#pragma once

// Single-line edits of the suite. THintEdit shows its whole text as a hint when the text does
// not fit and, while not focused, shows the text through an overlay label that can shorten it
// with an ellipsis. TUpDownEdit adds a numeric step: an arrow pair bound to the edit (inside or
// beside it), the cursor keys, a step, bounds and a fixed number of decimals.

#include <functional>

#include "Usrvcl/Usrbtns.h"
#include "Usrvcl/Usrlbls.h"
#include "platform/vcl/edit.h"

namespace Usrvcl {

// The label that stands over the edit's text while the edit is not focused.
class THintEditOverlayLabel : public TCustomHintLabel {
public:
    explicit THintEditOverlayLabel(TComponent* owner);
    // A click on the label focuses the edit.
    void Click() override;
    // A hint request over the label is the edit's to answer.
    int CMHintShow(THintInfo& info) override;
};

using TTextHintEvent = std::function<void(TObject* sender, std::string& hint, TPoint& pos)>;

class TCustomHintEdit : public TCustomEdit {
public:
    explicit TCustomHintEdit(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment v);
    TTextEllipsis TextEllipsis() const { return label_->TextEllipsis(); }
    void SetTextEllipsis(TTextEllipsis v);
    THintEditOverlayLabel* OverlayLabel() const { return label_; }

    bool ShowTextHint = true;
    TNotifyEvent OnCancelMode;
    TTextHintEvent OnTextHint;

    // The label takes the formatting rectangle as its bounds.
    void UpdateLabel();
    void SetFormatRect(const TRect& r) override;
    virtual void CancelMode();
    virtual void TextHint(std::string& hint, TPoint& pos);
    // Answers the hint request: 0 with the text as hint below the edit when it does not fit.
    int CMHintShow(THintInfo& info) override;

protected:
    void Change() override;
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyPress(char& key) override;

private:
    TAlignment alignment_ = taLeftJustify;
    THintEditOverlayLabel* label_; // owned as a component
};

class THintEdit : public TCustomHintEdit {
public:
    using TCustomHintEdit::TCustomHintEdit;
};

class TCustomUpDownEdit;

// The arrow pair of an up-down edit, streamed with it as its sub-component "SubUpDown".
class TUDEBoundUpDownButton : public TCustomUpDownButton {
public:
    explicit TUDEBoundUpDownButton(TCustomUpDownEdit& edit);
    int Size() const { return size_; }
    void SetSize(int v);

private:
    TCustomUpDownEdit& edit_;
    int size_ = 16;
};

enum TUpDownPosition { udpNone, udpInner, udpOuter };

class TCustomUpDownEdit : public TCustomHintEdit {
public:
    explicit TCustomUpDownEdit(TComponent* owner);

    double Increment = 1.0;
    double Min = 0.0;
    double Max = 100.0;
    int Precision() const { return precision_; }
    // Runs Change when it differs, so that the text is formatted again.
    void SetPrecision(int v);
    TUpDownPosition UpDownPosition() const { return position_; }
    void SetUpDownPosition(TUpDownPosition v);
    // The bound arrow pair; null once it was destroyed.
    TUDEBoundUpDownButton* UpDown() const { return button_; }

    // Places the arrow pair and narrows the text area for it.
    void UpdateUpDown();
    // Fixed decimals when Precision > 0 and the text is a number.
    virtual void FormatText();
    virtual void UpDownClick(TUDBtnType button);
    void DoUpDownClick(TObject* sender, TUDBtnType button);

    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl* parent) override;
    void CancelMode() override;

protected:
    void Change() override;
    void DoExit() override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void EnabledChanged() override;
    void VisibleChanged() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    int precision_ = 0;
    TUpDownPosition position_ = udpOuter;
    TUDEBoundUpDownButton* button_; // owned as a component
};

class TUpDownEdit : public TCustomUpDownEdit {
public:
    using TCustomUpDownEdit::TCustomUpDownEdit;
};

namespace Usredts {
// Puts THintEdit and TUpDownEdit on the palette page "User".
void Register();
} // namespace Usredts

} // namespace Usrvcl
