#pragma once

// The Information menu's listings: the system, the objects picked in the view (in the
// information window, until Esc), the header of the document file and the pens and kinds of
// the current layer's figures, counted.

#include <string>
#include <vector>

#include "Utils/aperture.h"
#include "app/commands/information_command.h"

class InformationCommands : public InformationCommand {
public:
    using InformationCommand::InformationCommand;

    void ViewSystemInformationsExecute();
    void ViewElementsExecute();
    void ViewHeaderInfoExecute();
    void ViewLayerSummaryInfoExecute();
    // One pen's row of the layer summary: its number, its size from the table, the count.
    std::string PenSummaryRow(int pen, int count, const std::vector<cutils::TAperture>& table,
                              bool flashes) const;
};
