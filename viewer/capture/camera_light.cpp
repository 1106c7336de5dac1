#include "viewer/capture/camera_light.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/unique_fd.h"

namespace oculon {

namespace {

bool names_a_light(const char* name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("led") != std::string::npos || lower.find("light") != std::string::npos;
}

} // namespace

CameraLight::CameraLight(const std::string& devicePath) : path_(devicePath) {
    if (path_.empty())
        return;
    const platform::UniqueFd device(path_, O_RDWR);
    if (device.fd() < 0)
        return;
    v4l2_queryctrl query{};
    query.id = V4L2_CTRL_FLAG_NEXT_CTRL;
    while (::ioctl(device.fd(), VIDIOC_QUERYCTRL, &query) == 0) {
        const bool usable = !(query.flags & (V4L2_CTRL_FLAG_DISABLED | V4L2_CTRL_FLAG_READ_ONLY));
        if (usable &&
            (query.type == V4L2_CTRL_TYPE_BOOLEAN || query.type == V4L2_CTRL_TYPE_MENU ||
             query.type == V4L2_CTRL_TYPE_INTEGER) &&
            names_a_light(reinterpret_cast<const char*>(query.name))) {
            control_ = query.id;
            offValue_ = query.minimum;
            onValue_ = query.type == V4L2_CTRL_TYPE_BOOLEAN ? 1 : query.maximum;
            return;
        }
        query.id |= V4L2_CTRL_FLAG_NEXT_CTRL;
    }
}

bool CameraLight::Switch(bool on) {
    if (!Available())
        return false;
    const platform::UniqueFd device(path_, O_RDWR);
    v4l2_control control{};
    control.id = control_;
    control.value = on ? onValue_ : offValue_;
    return device.fd() >= 0 && ::ioctl(device.fd(), VIDIOC_S_CTRL, &control) == 0;
}

} // namespace oculon
