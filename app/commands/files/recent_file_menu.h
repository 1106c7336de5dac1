#pragma once

// The recent-file submenu of the File menu: an entry per recent document, newest first and
// numbered from 1, and opening the entry's file with the load command of its kind.

#include <string>
#include <vector>

#include "Utils/recent_file.h"
#include "app/commands/command_context.h"
#include "app/commands/files/file_opening.h"
#include "app/commands/files/file_services.h"
#include "platform/vcl/menus.h"

class RecentFileMenu {
public:
    RecentFileMenu(const CommandContext& context, cutils::TRecentFile& files, FileOpening& opening,
                   FileServices& services)
        : context_(context), files_(files), opening_(opening), services_(services) {}

    // The submenu "MenuFileRecentFileFolder" ("最近使ったファイル") with its one entry
    // "MenuFileRecentList1" ("ドキュメントなし"), put after the load entry of the file menu.
    void Create(TComponent& owner, TMainMenu& menu, TMenuItem& file_menu, TMenuItem& load_entry);
    TMenuItem* Folder() const { return folder_; }
    TMenuItem* Placeholder() const { return placeholder_; }
    // The entries of the last rebuild replaced by the list's.
    void Rebuild();
    // The submenu's entries since the last rebuild.
    int EntryCount() const { return entry_count_; }

private:
    // The entry's file by its kind; a file that is gone is reported (1007) and keeps its entry.
    void OpenEntry(const TComponent* entry);

    CommandContext context_;
    cutils::TRecentFile& files_;
    FileOpening& opening_;
    FileServices& services_;
    TMainMenu* menu_ = nullptr;
    TMenuItem* folder_ = nullptr;
    TMenuItem* placeholder_ = nullptr;
    // The path of each entry, by the entry's tag.
    std::vector<std::string> entry_files_;
    int entry_count_ = 0;
};
