#pragma once

// Wide round-capped strokes filled row by row straight into an image. A stroke of a round pen
// along a line of segments is the union of capsules: each segment widened by the pen's radius,
// with round ends. On a row the capsule covers one span, worked out exactly from the segment,
// so a stroke costs a few operations a row and a run of stores, where a general stroker builds
// an outline polygon of every segment, joint and cap and scan-converts it.
//
// Coordinates are Qt's: the pixel (x, y) has its centre at (x + 0.5, y + 0.5). A pixel belongs
// to a capsule when its sample point does: its centre less kCapsuleSampleShift each way, where
// Qt's aliased filling looks (it holds outlines in 64ths of a pixel and takes a pixel whose
// centre lies within half a 64th outside), so that a stroke sets the pixels Qt's stroker sets
// but where the rim passes within a hair of a sample point. Every pixel is decided alone, so a
// stroke drawn in bands sets the same pixels as one drawn whole.

#include <QImage>
#include <QPointF>
#include <QRect>

constexpr double kCapsuleSampleShift = 1.0 / 128;

// The span [left, right] that the capsule of the segment from a to b and radius r covers on the
// horizontal line at y; false when the line misses the capsule.
bool CapsuleSpan(const QPointF& a, const QPointF& b, double r, double y, double& left,
                 double& right);

// Whether the image is of a kind the filling writes into: 32 bits a pixel.
bool FillsCapsulesInto(const QImage& image);

// Sets the pixels of image inside clip whose centres lie in the capsule to colour. The image
// is one FillsCapsulesInto takes.
void FillCapsule(QImage& image, const QRect& clip, const QPointF& a, const QPointF& b, double r,
                 QRgb colour);

// The stroke of a round pen of radius r along the points: the capsule of every segment. A line
// without length covers nothing, as a stroker leaves it.
void FillRoundStroke(QImage& image, const QRect& clip, const QPointF* begin, const QPointF* end,
                     double r, QRgb colour);
