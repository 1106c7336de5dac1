#pragma once

// The files of the run that are no command of their own, as one object the registry keeps:
// the backup, files opened from outside (command line, drop, second start) by their kind, the
// recent-file submenu and the condition files; with the window's side of them owned for their
// life.

#include <memory>
#include <utility>

#include "app/commands/command_registry.h"
#include "app/commands/files/condition_files.h"
#include "app/commands/files/document_backup.h"
#include "app/commands/files/drop_filter.h"
#include "app/commands/files/file_opening.h"
#include "app/commands/files/recent_file_menu.h"

class FileCommands : public Command {
    // Made before the parts that use it.
    std::unique_ptr<FileServices> services_;

public:
    FileCommands(const CommandContext& context, DocumentFileCommands& documents,
                 cutils::TRecentFile& recent_files, std::unique_ptr<FileServices> services)
        : services_(std::move(services)), Backup(context, documents), Opening(context, *services_),
          RecentMenu(context, recent_files, Opening, *services_), Conditions(context) {}

    DocumentBackup Backup;
    FileOpening Opening;
    RecentFileMenu RecentMenu;
    ConditionFiles Conditions;

    // From now on the window takes files dropped from the file manager to DropFiles.
    void WatchDrops(QWidget& window) {
        if (!drops_)
            drops_ = WatchFileDrops(window, [this](const std::vector<std::string>& paths) {
                Opening.DropFiles(paths);
            });
    }

private:
    std::unique_ptr<QObject> drops_;
};
