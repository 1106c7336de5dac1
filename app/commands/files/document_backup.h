#pragma once

// The backup of the document: one document file in the shared data folder's Temp folder,
// written after large changes and when a command fails, deleted by a normal end and restored
// by the next start when a failed run left it behind.

#include <string>

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"

class DocumentFileCommands;

class DocumentBackup : public Command {
public:
    // `documents` reads a backup back as the open document.
    DocumentBackup(const CommandContext& context, DocumentFileCommands& documents)
        : context_(context), documents_(documents) {}

    // The backup file: the data folder's "Temp/BackUp.vlb".
    std::string FilePath() const;
    // The backup after a change: mode 0 (new document) and 1 (load or save) set the base count
    // the next changes are measured from; mode 2 writes when backups are on and the element
    // count moved by BACKUP_CHECK_CNT (at least 10) from the base; mode 3 (a failed command)
    // always writes. A written backup becomes the new base.
    void AfterChange(int mode);
    // The backup before a group move, turn, mirror or copy of the selection (or the target
    // list) into `copies` copies, when the change is large; whether backups are on or not.
    void BeforeGroupChange(int copies, bool target_list);
    // Restores the document from a backup left by a failed run, then deletes the backup; the
    // restored document counts as changed (message 1091).
    void RestoreLeftBackup();
    // Sum of the element counts of every layer.
    int ElementCount() const;
    // The element count the next change is measured from.
    int BaseCount() const { return base_count_; }

private:
    // Objects and outline vertices, times the copies, from 2000 on.
    bool GroupChangeWeighsEnough(int copies, bool target_list) const;
    // The document into the backup file; false after message 1063 (no writable folder) or
    // 1010 (the write failed, the previous backup kept).
    bool WriteFile();

    CommandContext context_;
    DocumentFileCommands& documents_;
    int base_count_ = 0;
};
