#include "viewer/capture/video_source.h"

#include <cstdio>

namespace oculon {

std::string mode_text(const VideoMode& mode) {
    char text[64];
    std::snprintf(text, sizeof text, "%dx%dx%db", mode.width, mode.height, mode.bits);
    return mode.subtype.empty() ? text : std::string(text) + " " + mode.subtype;
}

VideoMode VideoSource::CurrentMode() const {
    const std::vector<VideoMode> modes = Modes();
    const int index = ModeIndex();
    return index >= 0 && index < static_cast<int>(modes.size()) ? modes[index] : VideoMode{};
}

} // namespace oculon
