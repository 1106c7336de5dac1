// Lands and holes of through-hole pads. Hole placement puts drill flashes on the drill board,
// whose layer is current while it runs. Land placement puts a whole land combination of the
// conditions at each click: the pad on the top side, the bottom side or both, and its drill.

#include "app/main_window.h"
#include "mware/cad_kinds.h"

namespace {

// The fixed layers of the artwork board (top, bottom) and of the drill board.
constexpr int kTopLayer = 1;
constexpr int kBottomLayer = 2;
constexpr int kDrillLayer = 1;

// Restores the current layer, and the layer box, on every way out of a placement.
class CurrentLayerKeeper {
public:
    explicit CurrentLayerKeeper(TForm1& form)
        : form_(form), board_(form.currentBoardHandle), layer_(form.currentLayerHandle),
          board_type_(form.currentBoardType), layer_type_(form.currentLayerType),
          enabled_(form.ComboBox4->Enabled()) {
        form_.ComboBox4->SetEnabled(false);
    }
    ~CurrentLayerKeeper() {
        form_.currentBoardHandle = board_;
        form_.currentLayerHandle = layer_;
        form_.currentBoardType = board_type_;
        form_.currentLayerType = layer_type_;
        form_.ComboBox4->SetEnabled(enabled_);
    }
    CurrentLayerKeeper(const CurrentLayerKeeper&) = delete;
    CurrentLayerKeeper& operator=(const CurrentLayerKeeper&) = delete;

private:
    TForm1& form_;
    int board_, layer_, board_type_, layer_type_;
    bool enabled_;
};

// Gives the aperture box the board's apertures and its choice back after it listed the land
// combinations; rebuilt, since the unit may have changed meanwhile.
class ApertureBoxKeeper {
public:
    explicit ApertureBoxKeeper(TForm1& form) : form_(form), index_(form.ComboBox3->ItemIndex()) {}
    ~ApertureBoxKeeper() {
        form_.RebuildApertureCombo();
        form_.ComboBox3->SetItemIndex(index_);
    }
    ApertureBoxKeeper(const ApertureBoxKeeper&) = delete;
    ApertureBoxKeeper& operator=(const ApertureBoxKeeper&) = delete;

private:
    TForm1& form_;
    int index_;
};

} // namespace

bool TForm1::FindBoardHandleByType(int type, int& handle) const {
    for (const mware::Prop_Board& board : PropCad.boards)
        if (board.board_type == type) {
            handle = board.handle;
            return true;
        }
    return false;
}

void TForm1::AddHoleExecute(TObject*) {
    if (Action("AddHole")->Checked)
        return;
    CurrentLayerKeeper keeper(*this);
    // The drill layer of the last drill board is current while holes are placed.
    for (const mware::Prop_Board& board : PropCad.boards)
        if (board.board_type == mware::tbDrill && !board.layer_props.empty()) {
            currentBoardHandle = board.handle;
            currentLayerHandle = board.layer_props.front().handle;
            currentBoardType = board.board_type;
            currentLayerType = board.layer_props.front().layer_type;
        }
    RunFigureCommand(*Action("AddHole"), &holeEntryActive, [this] { return PlaceFlashAttempt(2019, true); });
}

void TForm1::AddRandExecute(TObject*) {
    if (Action("AddRand")->Checked)
        return;
    CurrentLayerKeeper keeper(*this);
    ApertureBoxKeeper aperture_box(*this);
    // The aperture box lists the land combinations in the display unit while lands are placed.
    Conditions.MakeEntryTexts(JapaneseUi, DisplayUnitIndex());
    ComboBox3->Items().Clear();
    for (const std::string& text : Conditions.RandTexts)
        ComboBox3->Items().Add(text);
    ComboBox3->SetItemIndex(Conditions.RandTexts.empty() ? -1 : 0);
    int system = 0, drill = 0;
    FindBoardHandleByType(mware::tbSystem, system);
    FindBoardHandleByType(mware::tbDrill, drill);
    RunFigureCommand(*Action("AddRand"), &landEntryActive, [this, system, drill] {
        point2 p;
        const FigurePick pick = PickFigurePoint(2020, "", false, p);
        if (pick != FigurePick::Picked)
            return pick == FigurePick::Cancelled;
        AddFigureStep([&] { PlaceLandCombination(ComboBox3->ItemIndex(), p, system, drill); });
        return true;
    });
}

void TForm1::PlaceLandCombination(int index, const point2& p, int system_board, int drill_board) {
    if (index < 0 || static_cast<std::size_t>(index) >= Conditions.Rands.size())
        return;
    const mware::TRandCombi& land = Conditions.Rands[index];
    const auto flash = [&](int board, int layer, int pen) {
        if (board != 0)
            CadBasis.AddFlash(board, layer, p.x(), p.y(), false, pen, PropCad);
    };
    if (land.ArtWorkNo != 0) {
        if (land.Side != 1)
            flash(system_board, kTopLayer, land.ArtWorkNo - 1);
        if (land.Side != 0)
            flash(system_board, kBottomLayer, land.ArtWorkNo - 1);
    }
    const int hole = land.HoleNo - 1;
    if (land.HoleNo != 0 && static_cast<std::size_t>(hole) < Conditions.Holes.size() &&
        Conditions.Holes[hole] != 0)
        flash(drill_board, kDrillLayer, hole);
}
