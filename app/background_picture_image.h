#pragma once

// The picture under the main view's drawing taken from a Qt image: its pixels as 32-bit
// 0xAARRGGBB values, row by row from the top.

#include "mware/background_picture.h"

class QImage;

// False for a null image (the picture is left as it was).
bool TakeBackgroundPixels(const QImage& image, mware::TBackgroundPicture& picture);
