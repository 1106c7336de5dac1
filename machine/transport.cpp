/*
 * Turns the stored error number into the operating system's own text.
 */
#include "machine/transport.h"

#include <cstring>

namespace machine {

std::string TTransport::ErrorText() const {
    return std::strerror(last_error_);
}

} // namespace machine
