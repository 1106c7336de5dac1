/*
 * Draws tracks point by point on the system board and changes sides through vias. The command
 * saves the user's layer, selects the top side, asks for the settings and then runs a loop that
 * reacts to the pick codes. The current side is a member shared by the prompt, the target layer
 * and the stored segments, so it is changed through one method that also sets the layer. Track
 * aperture and land index are passed by reference, because the settings can be opened again during
 * the loop.
 */
#include "app/commands/figures/pattern_command.h"

#include <QLineEdit>

#include "Usrvcl/modal_runner.h"
#include "app/command_scopes.h"
#include "app/commands/figures/land_combination.h"
#include "app/commands/figures/placement_scopes.h"
#include "app/dialog_position.h"
#include "app/file_command_guards.h"
#include "app/pattern_setting_dialog.h"
#include "app/view_interaction.h"
#include "mware/cad_kinds.h"
#include "mware/program_ini.h"
#include "platform/sysutils.h"

namespace {

constexpr const char* kSection = "SystemDefine";
constexpr const char* kArtworkKey = "PATTERN_ARTWORK_INDEX";
constexpr const char* kLandKey = "PATTERN_RAND_INDEX";
constexpr int kInitialArtwork = 4;
constexpr int kInitialLand = 0;
// The artwork layers of the system board: the top (component) side and the bottom side.
constexpr int kSideLayers[2] = {1, 2};

// A stored number: a text that is no integer counts as 4 (for either key), a negative one
// leaves the initial value.
int stored_number(const char* key, int initial) {
    std::string text;
    if (!mware::GetIniValue(kSection, key, text))
        return initial;
    int value = 0;
    if (!TryStrToInt(Trim(text), value))
        return kInitialArtwork;
    // For the land key a missing entry or "-2" gives 0, " 7 " gives 7.
    return value < 0 ? initial : value;
}

// The number typed in an edit box of the settings dialog; the previous one when it is none.
int typed_number(const QLineEdit* edit, int previous) {
    int value = 0;
    return TryStrToInt(Trim(edit->text().toStdString()), value) ? value : previous;
}

} // namespace

bool PatternCommand::AskPatternSettings(int& artwork, int& land) {
    std::vector<cutils::TAperture> apertures;
    // The dialog offers the apertures of the first system board; without such a board the list
    // stays empty.
    for (const mware::Prop_Board& board : frame_.Props().boards)
        if (board.board_type == mware::tbSystem) {
            apertures = board.apertures;
            break;
        }
    TForm26 dialog(nullptr, apertures, &land, &artwork, frame_.Editing().DisplayUnitIndex(),
                   frame_.Context().conditions);
    dialog.FCaptionFile = frame_.Context().user.CaptionFile();
    dialog.FBadShapeMessage = frame_.MessageText(1032);
    dialog.FNoApertureMessage = frame_.MessageText(1034);
    dialog.move(DialogLeftPosition, DialogTopPosition);
    // Leaving here keeps the stored settings and the pen box as they were.
    if (Usrvcl::RunModal(dialog) != QDialog::Accepted)
        return false;
    artwork = typed_number(dialog.Edit1, artwork);
    land = typed_number(dialog.Edit2, land);
    // The pen box is disabled while the command runs, so the chosen aperture is shown in it from
    // here.
    frame_.Services().PenBox().SetItemIndex(artwork);
    mware::WriteIniValue(kSection, kArtworkKey, std::to_string(artwork));
    mware::WriteIniValue(kSection, kLandKey, std::to_string(land));
    return true;
}

// The side indexes the layer table and must therefore be 0 or 1. Only board and layer of the
// current target are replaced; its other values are carried over.
void PatternCommand::SelectPatternSide(int side) {
    patternSide_ = side;
    int system = 0;
    FindBoardHandleByType(frame_.Props(), mware::tbSystem, system);
    FigureTarget target = frame_.Services().CurrentTarget();
    target.board = system;
    target.layer = kSideLayers[side];
    frame_.Services().SetCurrentTarget(target);
}

void PatternCommand::AddPatternExecute() {
    TRunningGuard running(frame_.Action("AddPattern"));
    if (!running)
        return;
    frame_.Editing().DrawSelections(3, true);
    int artwork = stored_number(kArtworkKey, kInitialArtwork);
    int land = stored_number(kLandKey, kInitialLand);
    {
        // The keeper has to be built before the side is selected, or it would save the command's
        // layer instead of the user's. The block ends before the redraw, so layer, boxes and entry
        // flag are already restored when the view is drawn.
        CurrentLayerKeeper layer(frame_.Services());
        DisabledBoxScope pen_box(frame_.Services().PenBox());
        SelectPatternSide(0);
        FlagScope entry(frame_.patternEntryActive);
        if (AskPatternSettings(artwork, land))
            DrawPatternTracks(artwork, land);
        frame_.EndFigureAttempt();
    }
    frame_.Context().view.RedrawView();
    frame_.Editing().TreeViewRedraw();
}

void PatternCommand::DrawPatternTracks(int& artwork, int& land) {
    int system = 0, drill = 0;
    FindBoardHandleByType(frame_.Props(), mware::tbSystem, system);
    FindBoardHandleByType(frame_.Props(), mware::tbDrill, drill);
    // Holds no point or one: empty means that no track has been started.
    std::vector<Usrvcl::point2> track; // the last accepted point
    bool segment_made = false;
    for (;;) {
        // The prompts come in pairs for each side: 2031 and 2032 on the top, 2033 and 2034 on the
        // bottom, the second of a pair once a track has a point.
        const int prompt = (track.empty() ? 2031 : 2032) + 2 * patternSide_;
        double x = 0, y = 0;
        int code = 0;
        frame_.Interaction().PickPointEx(frame_.MessageText(prompt), code, x, y);
        // The stop request is tested before the pick code, so a point delivered together with it
        // is ignored. Segments stored earlier remain.
        if (frame_.Editing().TakeStopRequest())
            return;
        if (code == 1) {
            const Usrvcl::point2 p(x, y);
            if (!track.empty() && same_point(p, track.back()))
                continue;
            if (!track.empty()) {
                const std::vector<std::pair<double, double>> segment{
                    {track.back().x(), track.back().y()}, {p.x(), p.y()}};
                frame_.EndFigureAttempt();
                // Each segment is a step of its own on the side that is current now, with the
                // track aperture as pen.
                frame_.AddFigureStep([&] {
                    frame_.Database().AddOpenPolyline(system, kSideLayers[patternSide_], segment,
                                                      artwork);
                });
                segment_made = true;
            }
            // Replacing the single point makes the end of this segment the start of the next one.
            track.assign(1, p);
            ContinueTrackAt(p);
        } else if (code == 2) {
            frame_.Editing().DrawRubberBand();
            if (track.empty())
                continue;
            // A via needs a segment that leads to it. With just a start point the double click
            // changes the side and keeps the point.
            if (segment_made) {
                const Usrvcl::point2 via = track.back();
                frame_.AddFigureStep([&] {
                    PlaceLandCombination(frame_.Database(), frame_.Context().conditions, land, via,
                                         system, drill);
                });
            }
            // The point stays in the track, so the next segment starts at the via on the other
            // layer. A top track ending at (10, 5) gets its via there, and a following click at
            // (20, 5) stores (10, 5)-(20, 5) on layer 2.
            SelectPatternSide(1 - patternSide_);
            frame_.EndFigureAttempt();
            ContinueTrackAt(track.back());
        } else {
            // With a track in progress the dialog is not opened, since the first condition already
            // fails; the track is just dropped and its stored segments stay. Without a track,
            // Cancel in the dialog ends the drawing.
            if (track.empty() && !AskPatternSettings(artwork, land))
                return;
            frame_.EndFigureAttempt();
            track.clear();
            segment_made = false;
        }
    }
}

// Kind and fixed end of the rubber band are set again after each accepted point and each change of
// side.
void PatternCommand::ContinueTrackAt(const Usrvcl::point2& p) {
    frame_.Interaction().rubberKind = 1;
    frame_.Interaction().rubberFirst = p;
    frame_.Services().AddCrossPoint("0", p.x(), p.y());
}
