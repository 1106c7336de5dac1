#pragma once

// A combo box whose dropped list widens itself to its longest item and whose edit text shows
// as a hint when it does not fit.

#include <functional>

#include "platform/vcl/combo_box.h"
#include "platform/vcl/hint.h"

namespace Usrvcl {

using TEditHintEvent = std::function<void(TObject* sender, std::string& hint, TPoint& pos)>;

class TCustomHintComboBox : public TCustomComboBox {
public:
    explicit TCustomHintComboBox(TComponent* owner) : TCustomComboBox(owner) {}

    bool AutoDropDownWidth = true;
    bool ShowEditHint = true;
    TEditHintEvent OnEditHint;

    void DropDown() override;
    virtual void EditHint(std::string& hint, TPoint& pos);
    // 0 with the text as hint below the box when its width does not fit.
    int CMHintShow(THintInfo& info) override;
};

class THintComboBox : public TCustomHintComboBox {
public:
    using TCustomHintComboBox::TCustomHintComboBox;
};

namespace Usrcbxs {
// Puts THintComboBox on the palette page "User".
void Register();
} // namespace Usrcbxs

} // namespace Usrvcl
