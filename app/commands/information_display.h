#pragma once

// How the information commands show lengths and open their windows: lengths in the display
// unit with the coordinate format, and the information window with the captions, place,
// decimals, debug listing and unit of the settings.

#include <string>

#include "app/commands/command_context.h"
#include "app/commands/information_services.h"

class TForm3;

class InformationDisplay {
public:
    InformationDisplay(const CommandContext& context, const InformationServices& services)
        : context_(context), services_(services) {}

    // Lengths are shown divided by this: 25.39998628 for inch, else 1.
    double UnitRatio() const;
    // A length in the display unit with the coordinate format.
    std::string DistanceText(double millimetres) const;
    // The display unit's name: "Inch" or "mm".
    std::string UnitName() const { return context_.view.GetCurrentUnit(); }
    void PrepareWindow(TForm3& window) const;

private:
    CommandContext context_;
    const InformationServices& services_;
};
