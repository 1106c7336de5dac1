// The layer list command: every layer's type and colour set in the layer and contour
// parameter dialog, written back into the document on OK.

#include "app/commands/settings_commands.h"

#include "Usrvcl/dialog_captions.h"
#include "Usrvcl/modal_runner.h"
#include "app/contour_param_dialog.h"
#include "app/dialog_position.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/vcl/application.h"

#include <string>
#include <vector>

namespace {

// The contour tool of each of the ten slots: "tool_index_00" ... "tool_index_09" of section
// ContourInfo, each defaulting to its slot number.
std::vector<int> contour_tool_indexes(const std::string& settings_file) {
    std::vector<int> tools;
    for (int slot = 0; slot < 10; ++slot)
        tools.push_back(slot);
    try {
        const TMemIniFile ini(settings_file);
        for (int slot = 0; slot < 10; ++slot) {
            const std::string key = "tool_index_0" + std::to_string(slot);
            int value = 0;
            if (TryStrToInt(ini.ReadString("ContourInfo", key, ""), value))
                tools[static_cast<std::size_t>(slot)] = value;
        }
    } catch (const Exception&) {
        // An unreadable settings file: the slot numbers.
    }
    return tools;
}

} // namespace

void SettingsCommands::LayerList(TAction& action) {
    mware::ContoraContoure bridge;
    action.Checked = true;
    Application->ProcessMessages();
    struct Uncheck {
        TAction& action;
        ~Uncheck() { action.Checked = false; }
    } uncheck{action};

    std::vector<int> tools =
        contour_tool_indexes(SettingsFilePath(context_.data_folder, rectiform_));
    // The dialog edits a copy: only a confirmed list reaches the document.
    mware::TProp_Cad edited = context_.database.Props();
    TForm9 dialog(&edited, nullptr, context_.view.DisplayUnitIndex(), &tools,
                  context_.conditions.Outlines, false);
    // The layer rows' dialog, in the captions of the user's language.
    LoadDialogCaptions(dialog, "Form9", context_.user.CaptionFile());
    // The names in type-code order: the position of a name is the type stored.
    for (std::size_t type = 0; type < Usrvcl::layer_type_keys.size(); ++type)
        dialog.FLayerTypeNames[type] =
            context_.user.CaptionText(Usrvcl::layer_type_keys[type], Usrvcl::layer_type_keys[type]);
    dialog.ShowLayerListControls();
    dialog.FContoure = &bridge;
    dialog.move(DialogLeftPosition, DialogTopPosition);
    if (Usrvcl::RunModal(dialog) != QDialog::Accepted)
        return;
    context_.database.ReplaceProps(edited);
}
