/*
 * Hands out the installed camera client, or a static default that only warns. The client is not
 * owned: whoever installs one keeps it alive until it is replaced or removed with nullptr.
 */
#include "manual/camera_seam.h"

#include "platform/user_services.h"

#include <QWidget>

namespace manual {
namespace {

TCameraSeam none;
TCameraSeam* installed = nullptr;

} // namespace

void TCameraSeam::ViewerMissing(const TCameraCall& call) {
    const std::string caption = call.Dialog ? call.Dialog->windowTitle().toStdString() : "";
    platform::user_services().message_box(call.ViewerMissingText, caption,
                                          platform::MB_OK | platform::MB_ICONWARNING);
}

TCameraSeam& CameraSeam() { return installed ? *installed : none; }

void SetCameraSeam(TCameraSeam* seam) { installed = seam; }

} // namespace manual
