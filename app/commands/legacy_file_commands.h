#pragma once

// The commands on the older TRACE/PAD program's files: a board file (".pcb") read into a fresh
// document and the machining layers written as one, and its DOS version's condition table and
// board data read into a fresh document. The imports go through the document builder in one
// undo step: what was read before a damaged part of a file stays, and the reason is shown.

#include <string>

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"

namespace mware {
struct TMWDBBuilderHost;
}

class LegacyFileCommands : public Command {
public:
    explicit LegacyFileCommands(const CommandContext& context) : context_(context) {}

    // Each runs once at a time: its action is checked while it runs.
    void LoadTracePad(TAction& action);
    void SaveTracePad(TAction& action);
    void LoadDos(TAction& action);

private:
    // The file of an import: the handed-over name or the open dialog's choice, its folder
    // remembered (Directories/TRACEPAD_PCB); empty when cancelled or missing (1007).
    std::string TakeFile(const char* filter);
    // The document the imports build into.
    // The builder's view of the document, refilling the snapshot of the step that is open.
    mware::TMWDBBuilderHost BuilderHost(mware::TProp_Cad& props) const;
    // One condition set of a DOS condition table into the builder's tables.
    void ReadDosConditionTable();
    // The elements of a DOS board data file into the builder.
    void ReadDosBoardData();

    CommandContext context_;
};
