#pragma once

// The hatching command (action TransHatch): the conditions asked in the
// hatching dialog, the area picked as a rectangle, taken from the outline layers after a loop
// repair, or from the contours already there, and the hatching of the process layers by up to
// three tools under the progress window. Every end gives back what the command took: the
// progress window, the cursor, the dialog, the enabled main window.

#include "app/commands/conversions/conversion_context.h"
#include "mware/hatching_settings.h"
#include "mware/process_hatching.h"

#include <memory>
#include <vector>

class TForm21;
class TIniFile;

class HatchingCommand {
public:
    explicit HatchingCommand(const ConversionContext& services);
    ~HatchingCommand();
    HatchingCommand(const HatchingCommand&) = delete;
    HatchingCommand& operator=(const HatchingCommand&) = delete;

    // The whole run; returns when the command ends, by any end.
    void Run();

private:
    bool ShowDialog();
    void SetUpDialog(TForm21& dialog);
    bool ReadDialog();
    bool PickArea();
    mware::hatch_status Hatch();
    mware::hatch_status HatchOutlineLayers(int layer_kind);
    void ReportRefusal(mware::hatch_status status) const;
    void Complete();

    ConversionContext services_;
    mware::mware_basis& db_;
    std::unique_ptr<TIniFile> settings_;
    // The snapshot the dialog's rows edit; its layer kinds reach the document only when the
    // hatching goes on.
    mware::TProp_Cad dialog_props_;
    std::unique_ptr<TForm21> dialog_;
    mware::THatchingSettings conditions_;
    std::vector<int> tool_numbers_; // the ten tool indexes, entries 0-2 edited by the dialog
    double shown_epsilon_mm_ = 0.0;
    std::string shown_epsilon_;
    std::vector<int> tools_; // cutting order: thick, medium, thin
    double rect_[4] = {0, 0, 0, 0};
};
