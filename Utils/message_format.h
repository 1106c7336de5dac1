#pragma once

// Filling a message text that holds printf conversions with values. The texts come from the
// message tables, which users may edit, so a conversion never reads an argument of another
// type than it names: a value whose type does not match its conversion is written as plain
// text, a conversion without a value is written as it stands, and values left over are
// dropped.

#include <string>
#include <variant>
#include <vector>

namespace mware {

using TMessageArgument = std::variant<std::string, long long, double>;

std::string FormatMessageText(const std::string& format,
                              const std::vector<TMessageArgument>& arguments);

} // namespace mware
