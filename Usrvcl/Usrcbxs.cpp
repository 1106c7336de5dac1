/*
 * Measures the texts anew at each drop and each hint request, so changed items or fonts need no
 * extra call.
 */
#include "Usrvcl/Usrcbxs.h"

#include <algorithm>

#include "platform/vcl/class_registry.h"

namespace Usrvcl {

void TCustomHintComboBox::DropDown() {
    int width = Width();
    if (AutoDropDownWidth) {
        width = 0;
        // Items 40 and 90 pixels wide ask for 96; an empty list asks for 0.
        for (const std::string& item : Items().Lines())
            width = std::max(width, MeasureCanvas().TextWidth(item) + 6);
    }
    SetDroppedWidth(width);
    TCustomComboBox::DropDown();
}

void TCustomHintComboBox::EditHint(std::string& hint, TPoint& pos) {
    if (OnEditHint)
        OnEditHint(this, hint, pos);
}

int TCustomHintComboBox::CMHintShow(THintInfo& info) {
    if (!ShowEditHint)
        return TCustomComboBox::CMHintShow(info);
    std::string hint = Text();
    TPoint pos = ClientToScreen({2, ClientHeight()});
    EditHint(hint, pos);
    // A text changed by the handler is shown even if it would fit.
    if (hint == Text() && MeasureCanvas().TextWidth(hint) < ClientWidth())
        hint.clear();
    return ShowStickyHint(info, ClientRect(), pos, hint);
}

void Usrcbxs::Register() {
    RegisterComponent<THintComboBox>("User", "THintComboBox");
}

} // namespace Usrvcl
