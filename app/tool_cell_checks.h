#pragma once

// The checks of the typed cells of the tool condition grids: each reads a cell text as the
// value of its column, in internal units (millimetres), and tests it against the machine
// line's bounds. A refused text shows its message (1082, 1083 or 40219 of the message table,
// filled with the text and the bounds) in an error box under the caller's caption.

#include "mware/machine_tool_tables.h"

#include <cstdint>
#include <string>

namespace Usrvcl {

// The text read as a number in the display unit (item 0 inch, otherwise millimetre),
// converted to millimetres. False when the text is not wholly a number.
bool TextToInner(const std::string& text, int unit_index, double& millimetres);
// True when the text reads as a number equal to 0 (such depths and descent speeds leave the
// machine line's default in force).
bool IsZeroText(const std::string& text);

class TToolCellChecks {
public:
    TToolCellChecks(const mware::TToolLimits& limits, int unit_index)
        : limits_(limits), unit_index_(unit_index) {}

    // Parsing: true with the accepted value, false when the text is refused.
    bool ParseSpeed(const std::string& text, double& value) const;
    bool ParseSpeedOrZero(const std::string& text, double& value) const;
    bool ParseSpindle(const std::string& text, std::int32_t& value) const;
    bool ParseDrillSpindle(const std::string& text, double diameter, std::int32_t& value) const;
    bool ParseAtcNo(const std::string& text, std::int32_t& value) const;
    bool ParseDepthOrZero(const std::string& text, double& value) const;
    // The upper drill spindle speed for a drill of that diameter (millimetres).
    std::int32_t DrillSpindleUpper(double diameter) const;

    // Checks: true when accepted; otherwise the error box has been shown.
    bool CheckSpeed(const std::string& text, const std::string& caption) const;
    bool CheckDescentSpeed(const std::string& text, const std::string& caption) const;
    bool CheckSpindle(const std::string& text, const std::string& caption) const;
    // diameter_text: the row's diameter as it was shown when the form opened.
    bool CheckDrillSpindle(const std::string& text, const std::string& diameter_text,
                           const std::string& caption) const;
    bool CheckAtcNo(const std::string& text, const std::string& caption) const;
    bool CheckDepth(const std::string& text, const std::string& caption) const;
    bool CheckInteger(const std::string& text, const std::string& caption) const;

private:
    mware::TToolLimits limits_;
    int unit_index_;
};

} // namespace Usrvcl
