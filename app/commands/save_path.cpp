/*
 * Asks for a save name and completes its ending; the folder is remembered only when the dialog is
 * accepted.
 */
#include "app/commands/save_path.h"

#include "app/commands/command_context.h"
#include "platform/vcl/file_dialogs.h"

#include <filesystem>

std::string WithDefaultEnding(std::string path, const std::string& ending) {
    // With ".drl" as the ending, "board" becomes "board.drl" while "board.txt" stays. A bare
    // ".drl" counts as having no extension.
    if (std::filesystem::path(path).extension().empty())
        path += ending;
    return path;
}

std::string AskSavePath(TSaveDialog& save, CommandFiles& files, const char* key,
                        const std::string& filter, const std::string& name,
                        const std::string& ending) {
    save.Filter = filter;
    save.InitialDir = files.DirectoryOr(key, "");
    save.FileName = name;
    if (!save.Execute())
        return {};
    const std::string path = WithDefaultEnding(save.FileName, ending);
    files.StoreDirectory(key, path);
    return path;
}
