// The condition files the main window keeps for the whole run: read at the first show, the
// artwork apertures handed to the board templates, written back at the end.

#include "app/main_window.h"
#include "mware/condition_file.h"
#include "mware/trans_condition.h"

void TForm1::LoadConditionFiles() {
    mware::LoadStartupConditions(Conditions);
    mware::LoadStartupConvConditions(TransCondition);
    OnSaveConditionFiles = [this](TObject*) {
        mware::SaveConditionFiles(Conditions, TransCondition, ConditionsChanged);
    };
}
