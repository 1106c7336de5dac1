#include "app/commands/files/file_opening.h"

#include <algorithm>

#include "mware/file_kind_detection.h"
#include "platform/file_io.h"
#include "platform/user_services.h"
#include "platform/vcl/action.h"

namespace {

constexpr const char* kDocumentLoad = "FileLoad";

bool is_document_argument(const std::string& path) {
    // Exactly ".vlt": a name written ".VLT" is not taken by its name.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".vlt") == 0)
        return true;
    // A document under another name, which the desktop hands over because its content is of the
    // document type, is taken by its header. Only a regular file is read, so that a named pipe
    // cannot hold up the start.
    return platform::file_exists(path) && mware::IsDocumentFile(path);
}

} // namespace

void FileOpening::OpenCommandLineFiles(const std::vector<std::string>& arguments) {
    const auto document = std::find_if(arguments.begin(), arguments.end(), is_document_argument);
    if (document == arguments.end())
        return;
    TAction* load = services_.FindAction(kDocumentLoad);
    if (!load) {
        platform::user_services().show_message("This program cannot open documents yet: " +
                                                   *document,
                                               "Error", platform::MessageStyle::Error);
        return;
    }
    services_.SetPendingFile(*document);
    services_.RunAction(*load);
    context_.files.ClearPendingFile();
}

void FileOpening::DropFiles(const std::vector<std::string>& paths) {
    const bool machine_mode = services_.InMachineMode();
    for (const std::string& path : paths) {
        mware::ClearAutoDetermineLog();
        std::string read_text;
        const TFileKind kind = mware::AutoDetermineFileKind(path, read_text);
        // A machine mode opens documents only; the rest of the drop is skipped.
        if (machine_mode && kind != kFileKindDocument)
            return;
        if (!OpenFileOfKind(path, kind, read_text))
            continue;
        if (!context_.files.PendingFile().empty()) {
            // Not taken, or a document, which ends the drop.
            context_.files.ClearPendingFile();
            return;
        }
    }
}

bool FileOpening::OpenFileByKind(const std::string& path) {
    mware::ClearAutoDetermineLog();
    std::string read_text;
    const TFileKind kind = mware::AutoDetermineFileKind(path, read_text);
    return OpenFileOfKind(path, kind, read_text);
}

bool FileOpening::OpenFileOfKind(const std::string& path, TFileKind kind,
                                 const std::string& read_text) {
    const std::string action_name = LoadActionForKind(kind);
    TAction* load = action_name.empty() ? nullptr : services_.FindAction(action_name);
    if (!load) {
        const std::string text = action_name.empty()
                                     ? UnknownFileMessage(path, read_text)
                                     : "This program cannot open this kind of file yet:\n" + path;
        platform::user_services().message_box(text, "Error", platform::MB_OK);
        context_.files.ClearPendingFile();
        return false;
    }
    services_.SetPendingFile(path);
    services_.RaiseWindow();
    // The command runs at once, not through the queue: it may come while another command
    // waits for input.
    services_.RunAction(*load);
    return true;
}
