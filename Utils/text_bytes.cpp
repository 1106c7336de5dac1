#include "Utils/text_bytes.h"

namespace cutils {

std::size_t FirstBinaryByte(const std::string& bytes, bool nul_is_text) {
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(bytes[k]);
        if (c == 0xFF)
            break;
        if (c == 0 && nul_is_text)
            continue;
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A) ||
            c == 0x7F)
            return k;
    }
    return std::string::npos;
}

std::string BinaryByteText(const std::string& bytes, std::size_t at) {
    return "byte " + std::to_string(at) + " (counted from 0) holds the binary value " +
           std::to_string(static_cast<unsigned char>(bytes[at]));
}

} // namespace cutils
