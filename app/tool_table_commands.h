#pragma once

// The machine-condition commands of the CAM modes: the per-tool values of contour milling,
// drilling and board-outline milling edited in the grid form of the mode's layout, and the
// machining-condition and P3 point files loaded and saved. Each is an action of the window's
// action manager (tag 1), found by its name.

#include <memory>
#include <string>

#include "Usrvcl/tool_condition_grids.h"

class TForm1;
class TToolConditionForm;

// Makes the actions CAMDefineContour, CAMDefineRubout, CAMDefineDrill, CAMDefineOutline,
// CAMDefineLoadCond, CAMDefineSaveCond, CAMP3Read and CAMP3Write (category "加工機条件").
void CreateToolTableCommands(TForm1& form);

// The grid layout of a mode: 2 for "ModeCAMSELFRUN", "ModeCAMQY" and "ModeCAM602", 1 for
// "ModeCAMMosaic2" and "ModeCAM40RS", 3 for any other name.
int ToolGridLayoutForMode(const std::string& mode_name);
// The grid form of a layout for milling (contour and outline) or drill tables.
std::unique_ptr<TToolConditionForm> MakeToolConditionForm(bool drill, int layout);

// Edits one tool table with its tool list of the record: the form of the current mode's layout
// with the caption of caption_key, written back (and marked changed) only after OK.
void EditToolTable(TForm1& form, Usrvcl::TToolTableKind kind, const char* caption_key);

void CAMDefineContourExecute(TForm1& form);
void CAMDefineDrillExecute(TForm1& form);
void CAMDefineOutlineExecute(TForm1& form);
// The hatching tool table has no editor: nothing happens.
inline void CAMDefineRuboutExecute(TForm1&) {}
