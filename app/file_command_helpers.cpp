// What the import and export commands share in the main window: the caption texts, the
// messages they show and the display unit.

#include "app/main_window.h"
#include "platform/user_services.h"

std::string TForm1::CaptionText(const std::string& key, const std::string& fallback) const {
    const std::string text = VariableList1->GetValue(key);
    return text.empty() ? fallback : text;
}

void TForm1::ShowTableMessage(int number) {
    if (Messages)
        Messages->ShowMessage(number, platform::MB_OK);
}

int TForm1::DisplayUnitIndex() const {
    return ComboBox1->Items().Count() > 0 ? ComboBox1->ItemIndex() : Settings.DisplayUnit;
}

