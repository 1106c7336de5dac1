#include "app/commands/figures/land_commands.h"

#include "app/commands/figures/land_combination.h"
#include "app/commands/figures/placement_scopes.h"
#include "mware/cad_kinds.h"
#include "platform/vcl/combo_box.h"

namespace {

// Gives the pen box the board's apertures and its choice back after it listed the land
// combinations; rebuilt, since the unit may have changed meanwhile.
class PenBoxKeeper {
public:
    explicit PenBoxKeeper(FigureServices& services)
        : services_(services), index_(services.PenBox().ItemIndex()) {}
    ~PenBoxKeeper() {
        services_.RebuildPenBox();
        services_.PenBox().SetItemIndex(index_);
    }
    PenBoxKeeper(const PenBoxKeeper&) = delete;
    PenBoxKeeper& operator=(const PenBoxKeeper&) = delete;

private:
    FigureServices& services_;
    int index_;
};

} // namespace

void LandCommands::AddHoleExecute() {
    if (frame_.Action("AddHole").Checked)
        return;
    FigureServices& services = frame_.Services();
    CurrentLayerKeeper keeper(services);
    // The drill layer of the last drill board is current while holes are placed.
    for (const mware::Prop_Board& board : frame_.Props().boards)
        if (board.board_type == mware::tbDrill && !board.layer_props.empty())
            services.SetCurrentTarget({board.handle, board.layer_props.front().handle,
                                       board.board_type, board.layer_props.front().layer_type});
    frame_.RunFigureCommand("AddHole", &services.EntryFlag(FigureEntry::Hole),
                            [this] { return flashes_.PlaceFlashAttempt(2019, true); });
}

void LandCommands::AddRandExecute() {
    if (frame_.Action("AddRand").Checked)
        return;
    FigureServices& services = frame_.Services();
    CurrentLayerKeeper keeper(services);
    PenBoxKeeper pen_box(services);
    // The pen box lists the land combinations in the display unit while lands are placed.
    mware::TMWConditions& conditions = frame_.Context().conditions;
    conditions.MakeEntryTexts(services.JapaneseUi(), frame_.Editing().DisplayUnitIndex());
    TCustomComboBox& box = services.PenBox();
    box.Items().Clear();
    for (const std::string& text : conditions.RandTexts)
        box.Items().Add(text);
    box.SetItemIndex(conditions.RandTexts.empty() ? -1 : 0);
    int system = 0, drill = 0;
    FindBoardHandleByType(frame_.Props(), mware::tbSystem, system);
    FindBoardHandleByType(frame_.Props(), mware::tbDrill, drill);
    frame_.RunFigureCommand("AddRand", &services.EntryFlag(FigureEntry::Land),
                            [this, system, drill] { return PlaceLandAttempt(system, drill); });
}

bool LandCommands::PlaceLandAttempt(int system_board, int drill_board) {
    Usrvcl::point2 p;
    const FigurePick pick = frame_.PickFigurePoint(2020, "", false, p);
    if (pick != FigurePick::Picked)
        return pick == FigurePick::Cancelled;
    frame_.AddFigureStep([&] {
        PlaceLandCombination(frame_.Database(), frame_.Context().conditions,
                             frame_.Services().PenBox().ItemIndex(), p, system_board, drill_board);
    });
    return true;
}
