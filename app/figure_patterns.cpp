// Pattern drawing: copper tracks on the two artwork layers of the system board as chains of
// segments with the track aperture as pen, and vias. A double click ends the track on the
// current side, places the via's land combination (pads and drill) at its point and goes on on
// the other side; the right button abandons the track (on an empty track it opens the settings
// again). The track aperture and the via's land combination are kept in the settings.

#include <QLineEdit>

#include "Usrvcl/modal_runner.h"
#include "app/figure_commands.h"
#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "app/numeric_bar.h"
#include "app/pattern_setting_dialog.h"
#include "app/view_interaction.h"
#include "mware/cad_kinds.h"
#include "mware/program_ini.h"
#include "platform/sysutils.h"
#include "platform/vcl/application.h"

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
    return value < 0 ? initial : value;
}

// The number typed in an edit box of the settings dialog; the previous one when it is none.
int typed_number(const QLineEdit* edit, int previous) {
    int value = 0;
    return TryStrToInt(Trim(edit->text().toStdString()), value) ? value : previous;
}

} // namespace

bool TForm1::AskPatternSettings(int& artwork, int& land) {
    std::vector<cutils::TAperture> apertures;
    for (const mware::Prop_Board& board : PropCad.boards)
        if (board.board_type == mware::tbSystem) {
            apertures = board.apertures;
            break;
        }
    TForm26 dialog(nullptr, apertures, &land, &artwork, DisplayUnitIndex(), Conditions);
    dialog.FCaptionFile = CaptionFileName;
    dialog.FBadShapeMessage = MessageText(1032);
    dialog.FNoApertureMessage = MessageText(1034);
    dialog.move(DialogLeftPosition, DialogTopPosition);
    if (Usrvcl::RunModal(dialog) != QDialog::Accepted)
        return false;
    artwork = typed_number(dialog.Edit1, artwork);
    land = typed_number(dialog.Edit2, land);
    if (ComboBox3)
        ComboBox3->SetItemIndex(artwork);
    mware::WriteIniValue(kSection, kArtworkKey, std::to_string(artwork));
    mware::WriteIniValue(kSection, kLandKey, std::to_string(land));
    return true;
}

void TForm1::SelectPatternSide(int side) {
    patternSide = side;
    int system = 0;
    FindBoardHandleByType(mware::tbSystem, system);
    currentBoardHandle = system;
    currentLayerHandle = kSideLayers[side];
}

void TForm1::AddPatternExecute(TObject*) {
    TRunningGuard running(*Action("AddPattern"));
    if (!running)
        return;
    DrawSelections(3, true);
    int artwork = stored_number(kArtworkKey, kInitialArtwork);
    int land = stored_number(kLandKey, kInitialLand);
    const int board = currentBoardHandle, layer = currentLayerHandle;
    const bool layer_box = ComboBox4->Enabled(), aperture_box = ComboBox3->Enabled();
    SelectPatternSide(0);
    ComboBox4->SetEnabled(false);
    ComboBox3->SetEnabled(false);
    patternEntryActive = true;
    if (AskPatternSettings(artwork, land))
        DrawPatternTracks(artwork, land);
    EndFigureAttempt();
    patternEntryActive = false;
    ComboBox4->SetEnabled(layer_box);
    ComboBox3->SetEnabled(aperture_box);
    currentBoardHandle = board;
    currentLayerHandle = layer;
    ForceRedraw();
    TreeViewRedraw();
}

void TForm1::DrawPatternTracks(int& artwork, int& land) {
    int system = 0, drill = 0;
    FindBoardHandleByType(mware::tbSystem, system);
    FindBoardHandleByType(mware::tbDrill, drill);
    std::vector<point2> track; // the last accepted point
    bool segment_made = false;
    for (;;) {
        const int prompt = (track.empty() ? 2031 : 2032) + 2 * patternSide;
        double x = 0, y = 0;
        int code = 0;
        Interaction().PickPointEx(MessageText(prompt), code, x, y);
        if (TakeStopRequest())
            return;
        if (code == 1) {
            const point2 p(x, y);
            if (!track.empty() && same_point(p, track.back()))
                continue;
            if (!track.empty()) {
                const std::vector<std::pair<double, double>> segment{
                    {track.back().x(), track.back().y()}, {p.x(), p.y()}};
                EndFigureAttempt();
                AddFigureStep([&] {
                    CadBasis.AddOpenPolyline(system, kSideLayers[patternSide], segment, artwork,
                                             PropCad);
                });
                segment_made = true;
            }
            track.assign(1, p);
            ContinueTrackAt(p);
        } else if (code == 2) {
            DrawRubberBand();
            if (track.empty())
                continue;
            if (segment_made) {
                const point2 via = track.back();
                AddFigureStep([&] { PlaceLandCombination(land, via, system, drill); });
            }
            SelectPatternSide(1 - patternSide);
            EndFigureAttempt();
            ContinueTrackAt(track.back());
        } else {
            if (track.empty() && !AskPatternSettings(artwork, land))
                return;
            EndFigureAttempt();
            track.clear();
            segment_made = false;
        }
    }
}

void TForm1::ContinueTrackAt(const point2& p) {
    Interaction().rubberKind = 1;
    Interaction().rubberFirst = p;
    AddCrossPoint("0", p.x(), p.y());
}
