#include "machine/command_line.h"

#include "machine/machine_protocol.h"

#include <algorithm>

namespace machine {

namespace {
constexpr unsigned char kFirstPrintable = ' ';
constexpr unsigned char kDelete = 0x7f;

bool is_control(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < kFirstPrintable || byte == kDelete;
}
} // namespace

std::size_t ControlCharacterAt(std::string_view text) {
    const auto found = std::find_if(text.begin(), text.end(), is_control);
    return found == text.end() ? std::string_view::npos
                               : static_cast<std::size_t>(found - text.begin());
}

bool IsOneCommandLine(std::string_view text) {
    return !text.empty() && text.back() == protocol::kEnd &&
           ControlCharacterAt(text.substr(0, text.size() - 1)) == std::string_view::npos;
}

} // namespace machine
