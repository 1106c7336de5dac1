#include "app/commands/files/condition_files.h"

#include "mware/condition_file.h"
#include "mware/trans_condition.h"

void ConditionFiles::Load() {
    mware::LoadStartupConditions(context_.conditions);
    mware::LoadStartupConvConditions(context_.trans_condition);
}

void ConditionFiles::Save(bool changed) {
    mware::SaveConditionFiles(context_.conditions, context_.trans_condition, changed);
}
