#pragma once

// The text the file readers show for a file of zero bytes: the entry of the message table in
// the user's language once the table is loaded, the readers' own Japanese text before.

#include <string>

namespace cutils {

constexpr int kEmptyFileMessage = 3004;

std::string EmptyFileMessage();

} // namespace cutils
