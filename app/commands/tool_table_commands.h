#pragma once

// The machine-condition commands of the CAM modes: the per-tool values of contour milling,
// drilling and board-outline milling edited in the grid form of the mode's layout; the
// machining-condition, P3 point and post information files loaded and saved; the distance
// management of the tool posts; and the soft limits. Each is an action of the window's action
// manager (tag 1, the soft limits' tag 0), found by its name.

#include <memory>
#include <string>

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"
#include "app/tool_condition_grids.h"

class TToolConditionForm;

// Makes the actions CAMDefineContour, CAMDefineRubout, CAMDefineDrill, CAMDefineOutline,
// CAMDefineLoadCond, CAMDefineSaveCond, CAMP3Read, CAMP3Write, CutLenControl, CutLenRead,
// CutLenWrite and CamDefineSoftLimit (category "加工機条件"). The file commands and the
// distance management are checked while they run; the soft limits besides refuse to start
// again while checked.

// The grid layout of a mode: 2 for "ModeCAMSELFRUN", "ModeCAMQY" and "ModeCAM602", 1 for
// "ModeCAMMosaic2" and "ModeCAM40RS", 3 for any other name.
int ToolGridLayoutForMode(const std::string& mode_name);
// The grid form of a layout for milling (contour and outline) or drill tables.
std::unique_ptr<TToolConditionForm> MakeToolConditionForm(bool drill, int layout);

class MachineToolTables : public Command {
public:
    explicit MachineToolTables(const CommandContext& context) : context_(context) {}

    // Edits one tool table with its tool list of the record: the form of the current mode's
    // layout with the caption of caption_key, written back (and marked changed) only after OK.
    void EditToolTable(Usrvcl::TToolTableKind kind, const char* caption_key);

    void CAMDefineContourExecute();
    void CAMDefineDrillExecute();
    void CAMDefineOutlineExecute();
    // The hatching tool table has no editor: nothing happens.
    void CAMDefineRuboutExecute() {}

    // Shows the distance management of the tool posts on the machine's post information table;
    // what OK stores reaches the post information file with the next save of the settings.
    void CutLenControlExecute();
    // Without machine settings read shows message 29000; otherwise the soft-limit form, and
    // after OK the machine settings are saved.
    void CamDefineSoftLimitExecute();

private:
    CommandContext context_;
};
