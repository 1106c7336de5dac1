// The tool bar of the view with its four boxes, left to right: the current layer, the aperture
// of new figures, the snap mode and the display unit. The snap and unit boxes are filled at
// the first showing from the caption texts and preset from the settings; a choice in the snap
// box is the database's point snap, one in the unit box shows every size in that unit.

#include "app/commands/figures/figure_commands.h"
#include "app/main_window.h"

#include <QTreeWidget>

namespace {

constexpr int kSnapModes = 5;
constexpr int kUnits = 2;
constexpr int kBarHeight = 26;
constexpr int kBoxHeight = 20;

} // namespace

void TForm1::CreateToolBarBoxes() {
    ToolBar1 = new TToolBar(this);
    ToolBar1->SetName("ToolBar1");
    ToolBar1->SetBounds(0, 0, 829, kBarHeight);
    ToolBar1->ButtonHeight = kBoxHeight;
    ToolBar1->SetAlign(alTop);
    ToolBar1->SetParent(this);
    // Left to right: layer, aperture, snap mode, unit.
    struct Box {
        TCustomComboBox** box;
        const char* name;
        int width;
    } const boxes[] = {{&ComboBox4, "ComboBox4", 113},
                       {&ComboBox3, "ComboBox3", 268},
                       {&ComboBox2, "ComboBox2", 73},
                       {&ComboBox1, "ComboBox1", 60}};
    int left = 2;
    for (const Box& b : boxes) {
        auto* box = new TCustomComboBox(this);
        box->SetName(b.name);
        box->Font().SetName("ＭＳ ゴシック");
        box->Font().SetHeight(12);
        box->SetBounds(left, (kBarHeight - kBoxHeight) / 2, b.width, kBoxHeight);
        box->SetParent(ToolBar1);
        box->OnDropDown = [this](TObject* s) { ComboBox3DropDown(s); };
        box->OnCloseUp = [this](TObject* s) { ComboBox3CloseUp(s); };
        left += b.width;
        *b.box = box;
    }
    ComboBox3->SetDropDownCount(14);
    ComboBox1->OnSelect = [this](TObject* s) { ComboBox1Select(s); };
    ComboBox2->OnChange = [this](TObject* s) { ComboBox2Change(s); };
    ComboBox3->OnChange = [this](TObject* s) { ComboBox3Change(s); };
    ComboBox4->OnChange = [this](TObject* s) { ComboBox4Change(s); };
}

void TForm1::FillSnapBox() {
    static const char* const kSnapFallbacks[kSnapModes] = {"Grid", "Point", "Free", "Auto",
                                                           "On line"};
    ComboBox2->Items().Clear();
    for (int i = 0; i < kSnapModes; ++i)
        ComboBox2->Items().Add(
            CaptionText("ComboBox2_Index" + std::to_string(i), kSnapFallbacks[i]));
    const int snap =
        Settings.SnapType >= 0 && Settings.SnapType < kSnapModes ? Settings.SnapType : 0;
    ComboBox2->SetItemIndex(snap);
    ComboBox2Change(ComboBox2);
}

void TForm1::ComboBox2Change(TObject*) {
    const int index = ComboBox2->ItemIndex();
    if (index >= 0 && index < kSnapModes)
        CadBasis.SetSnapMode(index);
}

void TForm1::FillUnitBox() {
    static const char* const kUnitFallbacks[kUnits] = {"inch", "mm"};
    ComboBox1->Items().Clear();
    for (int i = 0; i < kUnits; ++i)
        ComboBox1->Items().Add(
            CaptionText("ComboBox1_Index" + std::to_string(i), kUnitFallbacks[i]));
    ComboBox1->SetItemIndex(Settings.DisplayUnit != 0 ? 1 : 0);
    ComboBox1Select(ComboBox1);
}

void TForm1::ComboBox1Select(TObject*) {
    const int index = ComboBox1->ItemIndex();
    displayUnit = index == 0 ? 0 : index == 1 ? 1 : 2;
    // While lands are placed the box lists the land combinations (in the new unit) before the
    // board's apertures, and the choice stays; otherwise the pen starts again at the first
    // free entry.
    TStrings texts;
    if (TreePanel->landEntryActive) {
        Conditions.MakeEntryTexts(JapaneseUi, index);
        for (const std::string& text : Conditions.RandTexts)
            texts.Add(text);
    }
    MakeApertureComboTexts(texts);
    const int chosen = ComboBox3->ItemIndex();
    FillApertureCombo(texts);
    if ((Figures && Figures->Frame.patternEntryActive) || TreePanel->landEntryActive)
        ComboBox3->SetItemIndex(chosen);
}

void TForm1::ComboBox3DropDown(TObject*) {
    comboDroppedDown = true;
}

void TForm1::ComboBox3CloseUp(TObject*) {
    comboDroppedDown = false;
    if (TreeView1 && TreeView1->Enabled())
        TreeView1->Widget()->setFocus();
}
