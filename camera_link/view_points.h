#pragma once

// Where the camera looks, in the main view's CAD frame, and back: the head position less the
// camera's display offset, taken through the work's rotation and skew and the work shift; and
// the snapshot turned by the work's rotation so that it lies under the drawing as the board does.

#include "machine/machine_state.h"

#include <QImage>

namespace camera_link {

// The CAD point of the main view under the head (offset: the dialog's display offset).
machine::TPoint HeadToViewPoint(const machine::TPoint& offset, const machine::TPoint& head);
// The head target, in the frame of CurrentPos, that brings the camera over the CAD point.
machine::TPoint ViewPointToHead(const machine::TPoint& offset, const machine::TPoint& point);

// The picture turned by angle (radians) about its corner, in a black picture of the turned
// corners' bounding box.
QImage RotateSnapshot(const QImage& source, double angle);

} // namespace camera_link
