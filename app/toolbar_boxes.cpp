// The tool bar of the view and its four boxes (see toolbar_boxes.h).

#include "app/toolbar_boxes.h"

#include <utility>

#include "app/aperture_box.h"
#include "app/layer_box.h"
#include "app/program_settings.h"
#include "app/toolbar_boxes_host.h"
#include "mware/mware_basis.h"
#include "platform/vcl/combo_box.h"
#include "platform/vcl/tool_bar.h"

namespace {

constexpr int kSnapModes = 5;
constexpr int kUnits = 2;
constexpr int kBarHeight = 26;
constexpr int kBoxHeight = 20;

} // namespace

ToolBarBoxes::ToolBarBoxes(TComponent* owner, TWinControl* parent, mware::mware_basis& database,
                           const ProgramSettings& settings,
                           std::unique_ptr<ToolBarBoxesHost> host)
    : database_(database), settings_(settings), host_(std::move(host)) {
    CreateBoxes(owner, parent);
    Apertures = std::make_unique<ApertureBox>(*ComboBox3, *ComboBox1, database_, *host_);
    Layers = std::make_unique<LayerBox>(*ComboBox4, database_, *host_);
    Layers->OnBoardChanged = [this] { RebuildApertures(); };
}

// The boxes are the owner's and outlive this object: their handlers must not reach it then.
ToolBarBoxes::~ToolBarBoxes() {
    for (TCustomComboBox* box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4}) {
        box->OnDropDown = nullptr;
        box->OnCloseUp = nullptr;
        box->OnChange = nullptr;
        box->OnSelect = nullptr;
    }
}

void ToolBarBoxes::CreateBoxes(TComponent* owner, TWinControl* parent) {
    ToolBar1 = new TToolBar(owner);
    ToolBar1->SetName("ToolBar1");
    ToolBar1->SetBounds(0, 0, 829, kBarHeight);
    ToolBar1->ButtonHeight = kBoxHeight;
    ToolBar1->SetAlign(alTop);
    ToolBar1->SetParent(parent);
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
        auto* box = new TCustomComboBox(owner);
        box->SetName(b.name);
        box->Font().SetName("ＭＳ ゴシック");
        box->Font().SetHeight(12);
        box->SetBounds(left, (kBarHeight - kBoxHeight) / 2, b.width, kBoxHeight);
        box->SetParent(ToolBar1);
        // While any of the four lists is dropped down the wheel leaves the view alone.
        box->OnDropDown = [this](TObject*) { comboDroppedDown = true; };
        box->OnCloseUp = [this](TObject*) {
            comboDroppedDown = false;
            host_->ListClosed();
        };
        left += b.width;
        *b.box = box;
    }
    ComboBox3->SetDropDownCount(14);
    ComboBox1->OnSelect = [this](TObject*) { UnitSelected(); };
    ComboBox2->OnChange = [this](TObject*) { SnapChanged(); };
    ComboBox3->OnChange = [this](TObject*) { Apertures->Changed(); };
    ComboBox4->OnChange = [this](TObject*) { Layers->Changed(); };
}

void ToolBarBoxes::FillSnapBox() {
    static const char* const kSnapFallbacks[kSnapModes] = {"Grid", "Point", "Free", "Auto",
                                                           "On line"};
    ComboBox2->Items().Clear();
    for (int i = 0; i < kSnapModes; ++i)
        ComboBox2->Items().Add(
            host_->CaptionText("ComboBox2_Index" + std::to_string(i), kSnapFallbacks[i]));
    const int snap =
        settings_.SnapType >= 0 && settings_.SnapType < kSnapModes ? settings_.SnapType : 0;
    ComboBox2->SetItemIndex(snap);
    SnapChanged();
}

void ToolBarBoxes::SnapChanged() {
    const int index = ComboBox2->ItemIndex();
    if (index >= 0 && index < kSnapModes)
        database_.SetSnapMode(index);
}

void ToolBarBoxes::FillUnitBox() {
    static const char* const kUnitFallbacks[kUnits] = {"inch", "mm"};
    ComboBox1->Items().Clear();
    for (int i = 0; i < kUnits; ++i)
        ComboBox1->Items().Add(
            host_->CaptionText("ComboBox1_Index" + std::to_string(i), kUnitFallbacks[i]));
    ComboBox1->SetItemIndex(settings_.DisplayUnit != 0 ? 1 : 0);
    UnitSelected();
}

void ToolBarBoxes::UnitSelected() {
    const int index = ComboBox1->ItemIndex();
    displayUnit = index == 0 ? 0 : index == 1 ? 1 : 2;
    // While lands are placed the box lists the land combinations (in the new unit) before the
    // board's apertures, and the choice stays; otherwise the pen starts again at the first
    // free entry.
    TStrings texts;
    const bool lands = host_->LandEntryActive();
    if (lands)
        for (const std::string& text : host_->LandEntryTexts(index))
            texts.Add(text);
    Layers->RememberChoice();
    Apertures->MakeTexts(texts);
    const int chosen = ComboBox3->ItemIndex();
    Apertures->Fill(texts);
    if (host_->PatternEntryActive() || lands)
        ComboBox3->SetItemIndex(chosen);
}

void ToolBarBoxes::RebuildApertures() {
    TStrings texts;
    Layers->RememberChoice();
    Apertures->MakeTexts(texts);
    Apertures->Fill(texts);
}

void ToolBarBoxes::ShowCurrentLayer(bool rebuild_apertures) {
    Layers->ShowCurrentLayer();
    if (rebuild_apertures)
        RebuildApertures();
}
