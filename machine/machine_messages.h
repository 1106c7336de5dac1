#pragma once

// Numbered messages of the machine layer, shown through the message table (with the values
// filled into its printf conversions) and the program's user services.

#include "Utils/message_format.h"

#include <string>
#include <vector>

namespace machine {

// The table's text of the number, filled with the arguments; "Message <number>" when no
// table is loaded.
std::string MessageText(int number, const std::vector<mware::TMessageArgument>& arguments = {});

// Shows the message in a box with the caption and flags; returns the answer.
int ShowNumbered(int number, const std::vector<mware::TMessageArgument>& arguments,
                 const std::string& caption, unsigned flags);

// The Z level beyond the Z soft limit: message 32031 and the replacement, else the level.
std::int32_t WithinZSoftLimit(std::int32_t level, std::int32_t replacement);

} // namespace machine
