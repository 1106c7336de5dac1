/*
 * Carries an export from the layer choice to the finished file. PickExportLayer yields the layer,
 * BuildExportBlocks runs the caller's build step and WriteExportFile asks for a name and saves;
 * each result tells the command whether to go on. The layer marks, the folder and the last name
 * outlive the single export.
 */
#include "app/export_steps.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "Usrvcl/dialog_captions.h"
#include "app/commands/command_context.h"
#include "app/dialog_position.h"
#include "app/layer_choice_dialog.h"
#include "mware/prop_cad_queries.h"
#include "platform/file_io.h"
#include "platform/user_services.h"
#include "platform/vcl/file_dialogs.h"

// Only std::runtime_error is taken as an error in the user's data; other exceptions pass to the
// caller. After false, whatever build was filling may be incomplete.
bool BuildExportBlocks(const std::function<void()>& build) {
    try {
        build();
        return true;
    } catch (const std::runtime_error& error) {
        platform::user_services().message_box(error.what(), "Error",
                                              platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
}

ExportLayer PickExportLayer(CommandContext& context,
                            bool (*selectable)(const mware::Prop_Layer& layer),
                            const std::string& caption_key) {
    CommandUser& user = context.user;
    TForm23 dialog;
    LoadDialogCaptions(dialog, "Form23", user.CaptionFile());
    const std::string caption = caption_key.empty() ? std::string() : user.CaptionText(caption_key);
    if (!caption.empty())
        dialog.setWindowTitle(QString::fromStdString(caption));
    mware::mware_basis& database = context.database;
    FillLayerRows(dialog, database.Props(), selectable);
    dialog.FNoneText = user.MessageOf(1026);
    dialog.move(DialogLeftPosition, DialogTopPosition);
    if (dialog.ShowModal() != 1)
        return {};

    // If several layers are marked, each gets gerber_out but the last one is returned.
    bool picked = false;
    int board_handle = 0, layer_handle = 0;
    database.EditProps([&](mware::TProp_Cad& props) {
        // Counts through FMarks in step with the dialog's rows: with two boards of two layers
        // each, the boards are rows 0 and 3 and the layers rows 1, 2, 4 and 5.
        std::size_t row = 0;
        for (mware::Prop_Board& board : props.boards) {
            ++row; // the board's own row
            for (mware::Prop_Layer& layer : board.layer_props) {
                if (!dialog.FMarks[row++].second) {
                    layer.layer_type = layer.layer_type2;
                    continue;
                }
                layer.gerber_out = true;
                picked = true;
                board_handle = board.handle;
                layer_handle = layer.handle;
            }
        }
    });
    if (!picked)
        return {};
    // Looked up in the refilled snapshot: the entries edited above are gone with the refill.
    return {mware::FindPropBoard(database.Props(), board_handle),
            mware::FindPropLayer(database.Props(), board_handle, layer_handle)};
}

bool WriteExportFile(CommandContext& context, const ExportTarget& target,
                     const std::function<void(std::ostream&)>& write) {
    TSaveDialog& dialog = context.user.SaveFileDialog();
    dialog.InitialDir = context.files.DirectoryOr(target.directory_key, "");
    dialog.Filter = target.filter;
    dialog.FileName = *target.last_name;
    if (!dialog.Execute() || dialog.FileName.empty())
        return false;
    const std::string chosen = dialog.FileName;
    context.files.StoreDirectory(target.directory_key, chosen);
    // With ".dxf" as extension, "top" becomes "top.dxf", while "top.v2" already has an extension
    // and stays as it is.
    const std::string path =
        std::filesystem::path(chosen).has_extension() ? chosen : chosen + target.extension;
    // The whole text is made in memory first, so if write throws, no file has been touched.
    std::ostringstream out;
    write(out);
    *target.last_name = chosen;
    platform::write_failure failure;
    // A failed write is reported but still returns true; false means only that the dialog gave no
    // name.
    if (!platform::write_file_atomically(path, out.str(), failure))
        context.user.ShowTableMessage(1010);
    return true;
}
