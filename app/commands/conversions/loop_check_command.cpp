/*
 * Lets the user tick layers and choose correction switches, then runs the loop correction on the
 * document as one undo step. Run does it all in sequence: it lists boards and layers as flat rows,
 * fills the dialog from the stored parameters, reads the answers back and saves them. The ticked
 * layers are then marked with the kind tcLoopCorrection before the correction is called. The row
 * order built for the dialog has to match the later walk over the boards, since rows are matched
 * to layers by position alone.
 */
#include "app/commands/conversions/loop_check_command.h"

#include "Usrvcl/closed_loop_options_dialog.h"
#include "Usrvcl/dialog_captions.h"
#include "Usrvcl/modal_runner.h"
#include "app/commands/conversions/marked_layers_scope.h"
#include "mware/contour_sources.h"
#include "mware/correction_params.h"
#include "mware/display_units.h"
#include "mware/undo_transaction.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

#include <QCheckBox>
#include <QLineEdit>

#include <cstdio>

namespace {

constexpr int message_no_layer_chosen = 1025;

// The dialog's check boxes by number, each with its switch.
struct switch_box {
    int number;
    bool mware::correction_switches::*flag;
};

// The same table fills the boxes and reads them back, so a switch added here is handled in both
// directions. The box numbers do not follow the row order: box 8 stands between 3 and 4.
constexpr switch_box switch_boxes[] = {
    {1, &mware::correction_switches::breakings},  {2, &mware::correction_switches::overlyings},
    {3, &mware::correction_switches::collisions}, {8, &mware::correction_switches::collisions2},
    {4, &mware::correction_switches::floatings},  {5, &mware::correction_switches::autofix},
    {6, &mware::correction_switches::fillloops},  {7, &mware::correction_switches::arc_poly},
    {9, &mware::correction_switches::reduce2},
};

std::string five_decimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%1.5f", value);
    return text;
}

} // namespace

void LoopCheckCommand::Run() {
    mware::mware_basis& db = services_.context.database;
    services_.editing.DrawSelections(3, true);

    // Each board takes one row and each of its layers another. Two boards with two layers and one
    // layer give board rows 0 and 3 and layer rows 1, 2 and 4. The ticks run parallel to the rows,
    // with top etch layers ticked at first.
    std::vector<std::pair<bool, std::string>> rows;
    std::vector<std::pair<int, bool>> ticks;
    for (const mware::Prop_Board& board : db.Props().boards) {
        rows.emplace_back(false, board.name);
        ticks.emplace_back(0, false);
        for (const mware::Prop_Layer& layer : board.layer_props) {
            rows.emplace_back(true, layer.name);
            ticks.emplace_back(0, layer.layer_type == mware::tcEtchTop);
        }
    }
    TIniFile settings(services_.window.SettingsFilePath());
    mware::correction_switches params = mware::ReadCorrectionParams(settings);

    // Every end takes the marks away, stray ones of an earlier failure included.
    MarkedLayersScope marks(db, {mware::tcLoopCorrection});
    TForm15 dialog(rows, nullptr, ticks);
    LoadDialogCaptions(dialog, "Form15", services_.context.user.CaptionFile());
    for (const switch_box& entry : switch_boxes)
        dialog.CheckBox(entry.number)->setChecked(params.*entry.flag);
    dialog.FAutoFix = params.autofix;
    dialog.FCloseLoops = params.fillloops;
    dialog.LabeledEdit2->setEnabled(params.arc_poly);
    const int metric = services_.context.view.DisplayUnitIndex();
    const double factor = mware::display_unit_factor(metric);
    // These texts are kept for comparison after the dialog. With a factor of 1, a stored 0.1234567
    // shows as 0.12346, and reading that back would lose digits.
    const std::string shown_threshold = five_decimals(params.threshold / factor);
    const std::string shown_arcdelta = five_decimals(params.arcdelta / factor);
    dialog.LabeledEdit1->setText(QString::fromStdString(shown_threshold));
    dialog.LabeledEdit2->setText(QString::fromStdString(shown_arcdelta));
    dialog.FNoLayerQuestion = services_.window.MessageText(message_no_layer_chosen);
    if (Usrvcl::RunModal(dialog) != QDialog::Accepted)
        return;

    for (const switch_box& entry : switch_boxes)
        params.*entry.flag = dialog.CheckBox(entry.number)->isChecked();
    params.showend = true;
    // An unchanged text keeps the stored length exactly; a changed one that is not a number
    // ends the command with the conversion error, nothing written.
    const std::string threshold_text = dialog.LabeledEdit1->text().toStdString();
    const std::string arcdelta_text = dialog.LabeledEdit2->text().toStdString();
    if (threshold_text != shown_threshold)
        params.threshold = StrToFloat(threshold_text) * factor;
    if (arcdelta_text != shown_arcdelta)
        params.arcdelta = StrToFloat(arcdelta_text) * factor;
    // Saved before the correction runs, so the choices are kept for the next time even if the
    // correction fails.
    mware::WriteCorrectionParams(settings, params);

    // Declared after marks and therefore destroyed before it, so the undo step is closed by the
    // time the marks are taken away.
    mware::UndoTransaction step(db);
    // The chosen layers marked for the correction, the others given their saved kinds.
    db.EditProps([&dialog](mware::TProp_Cad& props) {
        // Counts exactly as the dialog rows were built: one step for the board, then one for each
        // layer, chosen or not. Skipping a step would shift the ticks onto the wrong layers.
        std::size_t row = 0;
        for (mware::Prop_Board& board : props.boards) {
            ++row;
            for (mware::Prop_Layer& layer : board.layer_props) {
                // A row beyond the returned states counts as not chosen.
                const bool chosen = row < dialog.FRowStates.size() && dialog.FRowStates[row].second;
                layer.layer_type = chosen ? mware::tcLoopCorrection : layer.layer_type2;
                ++row;
            }
        }
    });
    mware::core_get_correct_dxf_errors(db, params);
    step.Commit();
    services_.context.view.RedrawView();
}
