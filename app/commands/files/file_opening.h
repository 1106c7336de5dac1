#pragma once

// Files that reach the window from outside - the command line, a second start, a drop from the
// file manager, the recent-file menu - go to the load command of their kind through the pending
// file, which the command takes instead of asking with its file dialog.

#include <string>
#include <vector>

#include "app/commands/command_context.h"
#include "app/commands/files/file_services.h"
#include "app/file_kind.h"

class FileOpening {
public:
    FileOpening(const CommandContext& context, FileServices& services)
        : context_(context), services_(services) {}

    // The first document (".vlt", exactly) of a command line to the document load command.
    void OpenCommandLineFiles(const std::vector<std::string>& arguments);
    // Dropped files (or those a second start handed over), in their order: each to the load
    // command of its kind. A machine mode opens documents only; a document, or a file the
    // command did not take, ends the drop.
    void DropFiles(const std::vector<std::string>& paths);
    // Runs the load command of the file's kind, judged from its content, with the file as the
    // pending file; a kind without a command is reported. False when no command took the file.
    bool OpenFileByKind(const std::string& path);
    bool OpenFileOfKind(const std::string& path, TFileKind kind, const std::string& read_text);

private:
    CommandContext context_;
    FileServices& services_;
};
