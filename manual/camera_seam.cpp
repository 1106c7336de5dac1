#include "manual/camera_seam.h"

namespace manual {
namespace {

TCameraSeam none;
TCameraSeam* installed = nullptr;

} // namespace

TCameraSeam& CameraSeam() { return installed ? *installed : none; }

void SetCameraSeam(TCameraSeam* seam) { installed = seam; }

} // namespace manual
