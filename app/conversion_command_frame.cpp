#include "app/conversion_command_frame.h"

#include "Usrvcl/contour_param_dialog.h"
#include "app/main_window.h"
#include "platform/ini_file.h"
#include "platform/user_services.h"

#include <algorithm>

namespace {

// The caption keys of the layer kinds, by kind.
const char* const layer_kind_keys[14] = {
    "nothing",       "etch_top", "etch_bottom", "user_defined", "outline_offset",
    "hatch_outline", "cont_top", "cont_bottom", "hatt_top",     "hatt_bottom",
    "drill",         "outline",  "subs_top",    "subs_bottom"};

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
    if (form_.Messages)
        return form_.Messages->ShowMessage(number, style);
    return platform::user_services().message_box("Message " + std::to_string(number), "QX Path",
                                                 style);
}

std::string ConversionCommandFrame::Text(int number) const {
    return form_.Messages ? form_.Messages->GetMessage(number) : std::to_string(number);
}

std::string ConversionCommandFrame::Caption(const std::string& key) const {
    return form_.VariableList1->GetValue(key);
}

void ConversionCommandFrame::NameDialogTexts(TForm9& dialog,
                                             const std::string& chooser_title_key) const {
    for (std::size_t kind = 0; kind < dialog.FLayerTypeNames.size(); ++kind)
        dialog.FLayerTypeNames[kind] = Caption(layer_kind_keys[kind]);
    dialog.FChooserTexts = {Caption(chooser_title_key), Caption("Done"), Caption("Close")};
}

bool ConversionCommandFrame::ToolInTable(int tool) const {
    if (tool >= 0 && tool < static_cast<int>(form_.Conditions.Outlines.size()))
        return true;
    platform::user_services().show_message("Tool number " + std::to_string(tool) +
                                               " is not in the tool table.",
                                           "Error", platform::MessageStyle::Error);
    return false;
}

void ConversionCommandFrame::ProvideToolPens(const std::vector<int>& board_handles) {
    const std::vector<cutils::TAperture>& tools = form_.Conditions.OutlineApertures;
    bool changed = false;
    for (mware::Prop_Board& board : form_.PropCad.boards) {
        const bool named = std::find(board_handles.begin(), board_handles.end(), board.handle) !=
                           board_handles.end();
        if (!named || !board.apertures.empty() || tools.empty())
            continue;
        board.apertures = tools;
        board.apertures_changed = true;
        changed = true;
    }
    if (changed) {
        form_.CadBasis.ApplyProps(form_.PropCad);
        form_.CadBasis.CollectProps(form_.PropCad);
    }
}

void ConversionCommandFrame::RefreshWindow() {
    form_.CadBasis.CollectProps(form_.PropCad);
    form_.CadBasis.GetUndoRedoPositions(form_.PropCad.undo_position, form_.PropCad.redo_position);
    form_.ForceRedraw();
    DocumentModified = true;
}
