// The snap box of the tool bar: filled at the first showing from the caption texts, preset from
// the settings, and its choice handed to the database's point snap.

#include "app/main_window.h"

namespace {

constexpr int kSnapModes = 5;

} // namespace

void TForm1::FillSnapBox() {
    static const char* const kSnapFallbacks[kSnapModes] = {"Grid", "Point", "Free", "Auto",
                                                           "On line"};
    ComboBox2->Items().Clear();
    for (int i = 0; i < kSnapModes; ++i)
        ComboBox2->Items().Add(
            CaptionText("ComboBox2_Index" + std::to_string(i), kSnapFallbacks[i]));
    const int snap = Settings.SnapType >= 0 && Settings.SnapType < kSnapModes ? Settings.SnapType
                                                                               : 0;
    ComboBox2->SetItemIndex(snap);
    ComboBox2Change(ComboBox2);
}

void TForm1::ComboBox2Change(TObject*) {
    const int index = ComboBox2->ItemIndex();
    if (index >= 0 && index < kSnapModes)
        CadBasis.SetSnapMode(index);
}
