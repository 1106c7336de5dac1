#pragma once

// The condition files the window keeps for the whole run: the machining conditions
// ("Standard.cnd") and the conversion formats ("ConvConditions.ini") of the shared data
// folder, read at the first show and written back at the end.

#include "app/commands/command_context.h"

class ConditionFiles {
public:
    explicit ConditionFiles(const CommandContext& context) : context_(context) {}

    // Both files read; a missing or damaged one gives the defaults, with a message.
    void Load();
    // The end's save, once the user keeps the files: the conditions when they or `changed`
    // mark a change, then the conversion formats.
    void Save(bool changed);

private:
    CommandContext context_;
};
