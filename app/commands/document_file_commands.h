#pragma once

// The File menu's commands on the program's own document (".vlt"): New, Load, Save and Save
// As, the question before a changed document is given up, and the name the save dialog
// proposes, remembered for the program's run.

#include <array>
#include <string>

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"
#include "mware/cad_file_header.h"

class TAction;

// The three description texts of a document or parts file from the description dialog; false
// when it was not closed with OK.
bool AskDocumentDescriptions(CommandUser& user, std::array<std::string, 3>& descriptions);
// The database's current model written to the target through a file beside it; false after
// message 1010 when the write failed (the earlier file stays whole).
bool WriteDocument(mware::mware_basis& database, CommandUser& user, const std::string& target,
                   const mware::TCadFileHeader& header);

class DocumentFileCommands : public Command {
public:
    explicit DocumentFileCommands(const CommandContext& context) : context_(context) {}

    // Each command runs once at a time: its action is checked while it runs.
    void New(TAction& action);
    void Load(TAction& action);
    // Save writes over the open file (a new or restored document asks for a name, as Save As
    // always does).
    void Save(TAction& action, bool save_as);
    // Offers a changed document for saving through the Save command of `save`: 3 unchanged,
    // 0 saved, 1 given up (No), 2 Cancel (or the save did not happen).
    int InquireDesing(TAction& save);
    // Reads a document; read whole, it replaces the open one (reset, named by the path, the end
    // of a load) and true is answered. Otherwise the reader's message is shown and the open
    // document stays as it was.
    bool ReplaceDocumentFromFile(const std::string& path);

    // The name the save dialog proposes; after a save the saved path.
    const std::string& LastDocumentName() const { return last_document_name_; }
    void ProposeDocumentName(const std::string& path) { last_document_name_ = path; }

private:
    // The layers named like the first eight template layers take the default colour of their
    // slot.
    void ColourTemplateLayers(mware::TProp_Cad& props) const;
    void FinishDocumentLoad();
    // The layers 1 and 2 of the first board of kind 4 rebuilt with pen 0 after a load.
    void RebuildSingleCircleBoard();
    // The target of a save: the open file, or the one the dialog names with the descriptions
    // the user typed; empty when the user cancelled or the folder takes no file.
    std::string ChooseSaveTarget(bool ask, mware::TCadFileHeader& header);

    CommandContext context_;
    std::string last_document_name_;
};
