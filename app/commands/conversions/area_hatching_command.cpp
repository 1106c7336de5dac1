#include "app/commands/conversions/area_hatching_command.h"

#include "app/dialog_position.h"
#include "app/library_dialog_scope.h"
#include "app/number_text.h"
#include "app/typed_values.h"
#include "mware/database_area_hatching.h"
#include "mware/display_units.h"
#include "mware/hatch_area_building.h"
#include "mware/program_ini.h"
#include "mware/undo_transaction.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sysutils.h"

#include <stdexcept>

namespace {

constexpr const char* kSection = "SystemDefine";
constexpr const char* kPitchKey = "AREA_HATCHING_PITCH";
constexpr const char* kAngleKey = "AREA_HATCHING_ANGLE";
constexpr const char* kEndLayerName = "end vertices";
constexpr int kEndLayerType = 3;             // a user layer
constexpr TColor kEndLayerColour = 16443110; // lavender
constexpr double kRadiansPerDegree = 0.017453292519943295;

// The hatching values of the settings; a text that is no number leaves it and the values
// after it at their defaults.
struct AreaHatchValues {
    double pitch = 2.0;  // millimetres
    double angle = 45.0; // degrees
};

AreaHatchValues read_area_hatch_values() {
    AreaHatchValues values;
    std::string text;
    double number = 0;
    if (mware::GetIniValue(kSection, kPitchKey, text) && !text.empty()) {
        if (!TryStrToFloat(text, number))
            return values;
        values.pitch = number;
    }
    if (mware::GetIniValue(kSection, kAngleKey, text) && !text.empty() &&
        TryStrToFloat(text, number))
        values.angle = number;
    return values;
}

} // namespace

void AreaHatchingCommand::Run() {
    CommandEditing& editing = services_.editing;
    double tolerance = 0.05;
    mware::GetIniValueDouble(kSection, "CORRECT_DXF_PARAM_THRESHOLD", tolerance);
    for (bool stop = false; !stop;) {
        const int selected =
            services_.window.PickHatchAreaSeries(services_.context.user.MessageOf(2059));
        if (selected == 3) {
            stop = editing.TakeStopRequest();
            editing.DrawSelections(3, true);
            continue;
        }
        if (selected != 0 && selected != 4)
            continue;
        // A selection taken whole (made before the command, or a rectangle's) is hatched once
        // and the command ends.
        stop = selected == 4;
        AreaHatchingDialog(tolerance);
        editing.DrawSelections(3, true);
    }
}

void AreaHatchingCommand::AreaHatchingDialog(double tolerance) {
    const int unit = services_.context.view.DisplayUnitIndex();
    const int decimals = services_.window.DecimalPlaces();
    const AreaHatchValues values = read_area_hatch_values();
    const double ratio = 1.0 / mware::display_unit_factor(unit);
    const std::string pitch_shown = FixedText(values.pitch * ratio, decimals);
    const std::string angle_shown = FixedText(values.angle, decimals);
    std::string pitch_text = FloatToStr(values.pitch);
    std::string angle_text = FloatToStr(values.angle);
    {
        TLibraryDialogScope scope(dialogs::CreateDefineAreaHatchingParams,
                                  dialogs::DeleteDefineAreaHatchingParams,
                                  services_.context.user.Window().Handle());
        if (!dialogs::LoadLabelDefineAreaHatchingParams(services_.context.user.CaptionFile()))
            services_.context.user.ShowTableMessage(1067);
        dialogs::SetDefineAreaHatchingParamsEdit(pitch_shown, angle_shown);
        dialogs::SetLocationDefineAreaHatchingParams(DialogLeftPosition, DialogTopPosition);
        if (dialogs::ShowModalDefineAreaHatchingParams() == 1) {
            std::string pitch_typed, angle_typed;
            dialogs::GetDefineAreaHatchingParamsEdit(pitch_typed, angle_typed);
            // An untouched text keeps the exact value. A pitch that is no number above 0 is
            // refused with its message and nothing is hatched; an angle that is no number
            // raises the conversion error, which the command loop reports.
            double pitch = values.pitch;
            if (TakePositiveLength(pitch_shown, pitch_typed, unit, pitch)) {
                const double angle =
                    angle_typed == angle_shown ? values.angle : StrToFloat(angle_typed);
                pitch_text = FloatToStr(pitch);
                angle_text = FloatToStr(angle);
                HatchSelectedAreas(tolerance, pitch, angle);
            }
        }
    }
    mware::WriteIniValue(kSection, kPitchKey, pitch_text);
    mware::WriteIniValue(kSection, kAngleKey, angle_text);
}

void AreaHatchingCommand::HatchSelectedAreas(double tolerance, double pitch, double angle) {
    mware::mware_basis& db = services_.context.database;
    CommandEditing& editing = services_.editing;
    const mware::hatch_area_build built = mware::BuildHatchAreas(tolerance, db.CurrentModel());
    db.ClearTargetGeoms();
    const int board = services_.context.view.CurrentBoardHandle();
    const int layer = services_.context.view.CurrentLayerHandle();
    const int tool = CurrentApertureNumber();
    // The selection names patterns whose storage the additions below may move.
    editing.DrawSelections(4, true);
    db.ClearSelectedGeoms();
    mware::UndoTransaction undo_step(db);
    mware::HatchAreas(db, board, layer, tool, -angle * kRadiansPerDegree, pitch, built.areas,
                      undo_step.Props());
    const std::vector<Usrgeoms2::TPointMark<double>> marks = mware::PointMarksOf(built.diagnosis);
    if (!marks.empty()) {
        const int end_layer = EndVerticesLayer(board);
        if (end_layer == 0)
            throw std::logic_error("AddNewLayer");
        db.AddPointMarks(board, end_layer, marks);
    }
    undo_step.Commit();
    editing.UpdateUndoRedoActions();
    services_.context.view.RedrawView();
    editing.RebuildLayerTree();
    editing.DataSaveToBackUp2(2);
}

int AreaHatchingCommand::CurrentApertureNumber() const {
    const int pen = services_.window.FigurePenIndex();
    const int current = services_.context.view.CurrentBoardHandle();
    for (const mware::Prop_Board& b : services_.context.database.Props().boards)
        if (b.handle == current && pen >= 0 && static_cast<std::size_t>(pen) < b.apertures.size())
            return b.apertures[static_cast<std::size_t>(pen)].number;
    return -1;
}

int AreaHatchingCommand::EndVerticesLayer(int board) {
    mware::mware_basis& db = services_.context.database;
    for (const mware::Prop_Board& b : db.Props().boards)
        if (b.handle == board)
            for (const mware::Prop_Layer& l : b.layer_props)
                if (!l.deleted && l.name == kEndLayerName && l.layer_type == kEndLayerType)
                    return l.handle;
    int made = 0;
    if (!db.AddNewLayer(board, kEndLayerName, kEndLayerColour, kEndLayerType, made))
        return 0;
    return made;
}
