/*
 * Runs both commands through one shared attempt: each hands the frame a callback that picks a
 * point and stores one flash there as a single step. They differ in the prompt, the entry flag and
 * whether a pen is asked for.
 */
#include "app/commands/figures/flash_commands.h"

void FlashCommands::AddFlashExecute() {
    frame_.RunFigureCommand("AddFlash", nullptr, [this] { return PlaceFlashAttempt(2025, true); });
}

void FlashCommands::AddPointExecute() {
    frame_.RunFigureCommand("AddPoint", &frame_.Services().EntryFlag(FigureEntry::Point),
                            [this] { return PlaceFlashAttempt(2035, false); });
}

bool FlashCommands::PlaceFlashAttempt(int message, bool with_pen) {
    Usrvcl::point2 p;
    const FigurePick pick = frame_.PickFigurePoint(message, "", false, p);
    // A cancelled pick returns true, so the command goes on with a new attempt; a result that is
    // neither Picked nor Cancelled ends it.
    if (pick != FigurePick::Picked)
        return pick == FigurePick::Cancelled;
    // A point is a flash without pen; so is a flash while no aperture is chosen.
    const int pen = with_pen ? frame_.FigurePenIndex() : -1;
    frame_.AddFigureStep([&] {
        frame_.Database().AddFlash(frame_.Board(), frame_.Layer(), p.x(), p.y(), false, pen);
    });
    return true;
}
