#pragma once

// A machine command is one line: printable text ended by one carriage return. A control
// character inside it would let the machine read what follows as commands of their own (a
// carriage return ends one, and the rest could turn the spindle on or move the head), so
// every text that goes out, whether the program built it or took it from a file or from the
// user, passes this check first.

#include <cstddef>
#include <string_view>

namespace machine {

// The index of the first control character of text (below a blank, or DEL); npos when it has
// none.
std::size_t ControlCharacterAt(std::string_view text);

// Whether text is one command as the link sends it: no control character before the carriage
// return that ends it.
bool IsOneCommandLine(std::string_view text);

} // namespace machine
