#pragma once

// The conversion defaults of Gerber artwork and NC drill data (actions DefineGerberDefault and
// DefineDrillDefault): the format block of the document's last artwork (or drill) board edited
// on the format page of the format dialog, which then becomes the default block of the
// conversion conditions ("ConvConditions.ini"), saved at the end of the run. Without such a
// board the default block itself is edited.

#include "app/commands/conversions/conversion_context.h"

class ConversionDefaultCommands {
public:
    explicit ConversionDefaultCommands(const ConversionContext& services) : services_(services) {}

    void DefineGerberDefaultExecute();
    void DefineDrillDefaultExecute();

    // The board type whose last board is edited, the dialog's caption and the block it sets.
    struct Target;

private:
    void DefineDefault(const Target& target);

    ConversionContext services_;
};
