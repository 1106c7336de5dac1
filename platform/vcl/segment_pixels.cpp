#include "platform/vcl/segment_pixels.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace {

// How far from the ideal line the pixels of a drawn segment are looked for: Qt's aliased line
// strays less than a pixel from it, and a pixel beyond the margin makes the segment unusable.
constexpr int kLookBeside = SegmentPixels::kMargin + 2;

// Room about a segment on the image it is learnt on.
constexpr int kRoom = kLookBeside + 1;
constexpr int kScratchSize = 2 * (SegmentPixels::kLongReach + kRoom) + 1;

// Draws the segment from (0, 0) to (dx, dy) with the pen and call the canvas draws gathered
// segments with, and gives the pixels it set as offsets from its start; false when one lies
// beyond the margin of the segment's rectangle. Each thread draws on an image of its own, black
// but where a segment is being learnt: the pixels looked at are made black again, so that a
// segment costs a line and the pixels beside it, not an image of its size.
bool learn_segment(int dx, int dy, std::vector<QPoint>& out) {
    thread_local QImage image = [] {
        QImage black(kScratchSize, kScratchSize, QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }();
    const int centre = kScratchSize / 2;
    const QPoint origin(centre, centre);
    {
        QPen pen(Qt::white);
        pen.setWidth(0);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(pen);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const QLine line(origin, origin + QPoint(dx, dy));
        p.drawLines(&line, 1);
    }
    // Along the longer axis, a few pixels either side of the ideal line across it.
    const bool x_major = std::abs(dx) >= std::abs(dy);
    const int major = x_major ? dx : dy, minor = x_major ? dy : dx;
    const int m = SegmentPixels::kMargin;
    bool usable = true;
    for (int u = std::min(0, major) - kLookBeside; u <= std::max(0, major) + kLookBeside; ++u) {
        const int along = std::clamp(u, std::min(0, major), std::max(0, major));
        const int ideal =
            major == 0 ? 0 : static_cast<int>(std::lround(double(minor) * along / major));
        for (int v = ideal - kLookBeside; v <= ideal + kLookBeside; ++v) {
            const QPoint offset = x_major ? QPoint(u, v) : QPoint(v, u);
            const QPoint at = origin + offset;
            QRgb& pixel = reinterpret_cast<QRgb*>(image.scanLine(at.y()))[at.x()];
            if ((pixel & 0xFFFFFF) == 0)
                continue;
            pixel = qRgb(0, 0, 0);
            if (offset.x() < std::min(0, dx) - m || offset.x() > std::max(0, dx) + m ||
                offset.y() < std::min(0, dy) - m || offset.y() > std::max(0, dy) + m)
                usable = false;
            out.push_back(offset);
        }
    }
    return usable;
}

constexpr int kLongCount =
    (2 * SegmentPixels::kLongReach + 1) * (2 * SegmentPixels::kLongReach + 1);

} // namespace

const SegmentPixels& SegmentPixels::Get() {
    static const SegmentPixels table;
    return table;
}

SegmentPixels::SegmentPixels() : long_(std::make_unique<std::atomic<const Long*>[]>(kLongCount)) {
    starts_.reserve((2 * kReach + 1) * (2 * kReach + 1) + 1);
    for (int dy = -kReach; dy <= kReach; ++dy) {
        for (int dx = -kReach; dx <= kReach; ++dx) {
            starts_.push_back(static_cast<int>(offsets_.size()));
            if (!learn_segment(dx, dy, offsets_))
                usable_ = false;
        }
    }
    starts_.push_back(static_cast<int>(offsets_.size()));
}

SegmentPixels::~SegmentPixels() {
    for (int i = 0; i < kLongCount; ++i)
        delete long_[i].load(std::memory_order_relaxed);
}

bool SegmentPixels::FindLong(int dx, int dy, Run& out) const {
    std::atomic<const Long*>& slot = long_[Index(dx, dy, kLongReach)];
    const Long* known = slot.load(std::memory_order_acquire);
    if (!known) {
        // Two threads may learn the same segment at once: the first to publish it wins.
        auto learnt = std::make_unique<Long>();
        learnt->usable = learn_segment(dx, dy, learnt->pixels);
        if (slot.compare_exchange_strong(known, learnt.get(), std::memory_order_acq_rel))
            known = learnt.release();
    }
    if (!known->usable)
        return false;
    out = {known->pixels.data(), known->pixels.data() + known->pixels.size()};
    return true;
}
