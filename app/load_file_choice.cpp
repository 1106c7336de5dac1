/*
 * Settles the path for a load command from two sources in turn, a pending name and then the open
 * dialog, with an empty string as the one sign of failure.
 */
#include "app/load_file_choice.h"

#include <filesystem>

#include "app/commands/command_context.h"
#include "platform/vcl/file_dialogs.h"

std::string TakeLoadFileName(CommandUser& user, CommandFiles& files) {
    std::string path = files.PendingFile();
    if (!path.empty()) {
        // Emptied so that the next load command asks the user again.
        files.ClearPendingFile();
        return path;
    }
    TOpenDialog& dialog = user.OpenFileDialog();
    if (!dialog.Execute())
        return path;
    path = dialog.FileName;
    if (!std::filesystem::exists(path)) {
        user.ShowTableMessage(1007);
        path.clear();
    }
    return path;
}
