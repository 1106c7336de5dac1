/*
 * Carries the parts a conversion run shares, from the settings and log through the condition
 * dialog to the final window refresh. A derived command calls MakeDialog first, which works on a
 * private copy of the snapshot; ToolUsable then vets the numbers entered, and TakeDialogLayerKinds
 * puts the copy into the document. RefreshWindow belongs at the end of a completed run. The tool
 * list given at construction decides, through member pointers, which diameters and pens these
 * steps read.
 */
#include "app/commands/conversions/conversion_command_frame.h"

#include "Usrvcl/dialog_captions.h"
#include "Utils/message_format.h"
#include "app/contour_param_dialog.h"
#include "app/layer_type_rows.h"
#include "mware/process_tool_pens.h"
#include "platform/ini_file.h"
#include "platform/user_services.h"

namespace {

// A conversion tool whose diameter is 0.
constexpr int message_zero_diameter_tool = 1096;

} // namespace

ConversionCommandFrame::ConversionCommandFrame(const ConversionContext& services,
                                               const std::string& log_path, ToolList tools)
    : services_(services), tools_(tools), db_(services.context.database),
      settings_(std::make_unique<TIniFile>(services.window.SettingsFilePath())) {
    for (mware::contora_cont_params& set : bridge_.params)
        set.loop = false;
    log_.open(log_path, std::ios::out | std::ios::trunc);
}

ConversionCommandFrame::~ConversionCommandFrame() {
    // Ends the dialog while dialog_props_, whose address it was given, still exists.
    dialog_.reset();
    // The added-geometries list refers into the model; the run's additions leave it empty.
    db_.registered_geoms.clear();
}

int ConversionCommandFrame::Show(int number, unsigned style) const {
    return services_.window.ShowMessage(number, style);
}

std::string ConversionCommandFrame::Text(int number) const {
    return services_.window.MessageText(number);
}

std::string ConversionCommandFrame::Caption(const std::string& key) const {
    return services_.context.user.CaptionText(key);
}

TForm9& ConversionCommandFrame::MakeDialog(std::vector<int>& tool_numbers,
                                           const std::string& chooser_title_key) {
    // Must be filled before the dialog is built on its address. It is a member because the dialog
    // is shown and read after this function has returned.
    dialog_props_ = db_.Props();
    dialog_ =
        std::make_unique<TForm9>(&dialog_props_, nullptr, services_.context.view.DisplayUnitIndex(),
                                 &tool_numbers, ToolDiameters(), true);
    TForm9& dialog = *dialog_;
    const std::string& captions = services_.context.user.CaptionFile();
    LoadDialogCaptions(dialog, "Form9", captions);
    LoadDialogVariables(dialog.VariableList1, "Form9", captions);
    // Names and keys are paired by index, so layer_type_keys needs an entry for every slot of
    // FLayerTypeNames, in the same order.
    for (std::size_t kind = 0; kind < dialog.FLayerTypeNames.size(); ++kind)
        dialog.FLayerTypeNames[kind] = Caption(Usrvcl::layer_type_keys[kind]);
    dialog.FChooserTexts = {Caption(chooser_title_key), Caption("Done"), Caption("Close")};
    return dialog;
}

const std::vector<double>& ConversionCommandFrame::ToolDiameters() const {
    // The member pointer picks the list: with kRoutingTools this is conditions.OutwardForms. The
    // result refers to the live conditions, not to a copy.
    return services_.context.conditions.*tools_.diameters;
}

bool ConversionCommandFrame::ToolUsable(int tool) const {
    const std::vector<double>& outlines = ToolDiameters();
    // With five tools, 0 to 4 pass and -1 or 5 is refused. This has to precede the lookup below,
    // where the cast would turn -1 into a huge index.
    if (tool < 0 || tool >= static_cast<int>(outlines.size())) {
        platform::user_services().show_message("Tool number " + std::to_string(tool) +
                                                   " is not in the tool table.",
                                               "Error", platform::MessageStyle::Error);
        return false;
    }
    // A tool of no width would give contours on the copper's own edge, which mill nothing.
    if (outlines[static_cast<std::size_t>(tool)] > 0.0)
        return true;
    platform::user_services().show_message(
        mware::FormatMessageText(Text(message_zero_diameter_tool), {static_cast<long long>(tool)}),
        "Error", platform::MessageStyle::Error);
    return false;
}

void ConversionCommandFrame::ProvideToolPens(const std::vector<int>& board_handles) {
    mware::ProvideProcessToolPens(db_, board_handles,
                                  services_.context.conditions.*tools_.apertures);
}

void ConversionCommandFrame::TakeDialogLayerKinds() {
    // The whole copy replaces the props, and it dates from MakeDialog, so call this before the run
    // changes the document.
    db_.ReplaceProps(dialog_props_);
}

void ConversionCommandFrame::RefreshWindow() {
    // Not every step of a run refills the snapshot: it is taken from the document once, with
    // its notice.
    db_.RefreshSnapshot();
    // The run is an undo step and changed the layers' counts: the actions and the tree follow.
    services_.editing.UpdateUndoRedoActions();
    services_.editing.RebuildLayerTree();
    services_.context.view.RedrawView();
    services_.context.files.MarkDocumentLoaded();
}
