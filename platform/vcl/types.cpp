#include "platform/vcl/types.h"

#include <algorithm>

std::uint32_t ColorToRGB32(TColor color) {
    switch (color) {
    case clBtnFace:
        return 0xF0F0F0;
    case clWindow:
        return 0xFFFFFF;
    case clWindowText:
        return 0x000000;
    case clInfoBk:
        return 0xFFFFE1;
    case clBtnShadow:
        return 0xA0A0A0;
    case clGrayText:
        return 0x6D6D6D;
    case clBtnText:
        return 0x000000;
    case clBtnHighlight:
        return 0xFFFFFF;
    case clActiveCaption:
        return 0x99B4D1;
    case clCaptionText:
        return 0x000000;
    default:
        break;
    }
    const auto bgr = static_cast<std::uint32_t>(color);
    return (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
}

TRect TRect::Normalized() const {
    return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right),
            std::max(Top, Bottom)};
}
