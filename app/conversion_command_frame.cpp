#include "app/conversion_command_frame.h"

#include "Utils/message_format.h"
#include "app/command_texts.h"
#include "app/contour_param_dialog.h"
#include "app/dialog_captions.h"
#include "app/layer_type_rows.h"
#include "app/main_window.h"
#include "mware/process_tool_pens.h"
#include "platform/ini_file.h"
#include "platform/user_services.h"

namespace {

// A conversion tool whose diameter is 0.
constexpr int message_zero_diameter_tool = 1096;

} // namespace

ConversionCommandFrame::ConversionCommandFrame(TForm1& form, const std::string& log_path)
    : form_(form),
      settings_(std::make_unique<TIniFile>(SettingsFilePath(form.DataFolder, form.IsRectiform))) {
    for (mware::contora_cont_params& set : bridge_.params)
        set.loop = false;
    log_.open(log_path, std::ios::out | std::ios::trunc);
}

ConversionCommandFrame::~ConversionCommandFrame() {
    dialog_.reset();
    // The added-geometries list refers into the model; the run's additions leave it empty.
    form_.CadBasis.registered_geoms.clear();
}

int ConversionCommandFrame::Show(int number, unsigned style) const {
    return CommandTexts(form_).Show(number, style);
}

std::string ConversionCommandFrame::Text(int number) const {
    return CommandTexts(form_).Text(number);
}

std::string ConversionCommandFrame::Caption(const std::string& key) const {
    return CommandTexts(form_).Caption(key);
}

void ConversionCommandFrame::NameDialogTexts(TForm9& dialog,
                                             const std::string& chooser_title_key) const {
    LoadDialogCaptions(dialog, "Form9", form_.CaptionFileName);
    LoadDialogVariables(dialog.VariableList1, "Form9", form_.CaptionFileName);
    for (std::size_t kind = 0; kind < dialog.FLayerTypeNames.size(); ++kind)
        dialog.FLayerTypeNames[kind] = Caption(Usrvcl::layer_type_keys[kind]);
    dialog.FChooserTexts = {Caption(chooser_title_key), Caption("Done"), Caption("Close")};
}

bool ConversionCommandFrame::ToolUsable(int tool) const {
    if (tool < 0 || tool >= static_cast<int>(form_.Conditions.Outlines.size())) {
        platform::user_services().show_message("Tool number " + std::to_string(tool) +
                                                   " is not in the tool table.",
                                               "Error", platform::MessageStyle::Error);
        return false;
    }
    // A tool of no width would give contours on the copper's own edge, which mill nothing.
    if (form_.Conditions.Outlines[static_cast<std::size_t>(tool)] > 0.0)
        return true;
    platform::user_services().show_message(
        mware::FormatMessageText(Text(message_zero_diameter_tool), {static_cast<long long>(tool)}),
        "Error", platform::MessageStyle::Error);
    return false;
}

void ConversionCommandFrame::ProvideToolPens(const std::vector<int>& board_handles) {
    mware::ProvideProcessToolPens(form_.CadBasis, form_.PropCad, board_handles,
                                  form_.Conditions.OutlineApertures);
}

void ConversionCommandFrame::RefreshWindow() {
    form_.CadBasis.CollectProps(form_.PropCad);
    // The run is an undo step and changed the layers' counts: the actions and the tree follow.
    form_.UpdateUndoRedoActions();
    form_.RebuildLayerTree();
    form_.ForceRedraw();
    DocumentModified = true;
}
