#pragma once

// The pixels Qt's aliased one-pixel pen (round caps, drawn by copying) sets for a segment
// between two whole pixels, learnt from Qt itself by drawing the segment on a small image: every
// segment of up to kReach pixels each way at once, longer ones up to kLongReach the first time
// they are asked for. Qt draws such lines in fixed point, so a segment moved by whole pixels
// sets the same pixels moved alike wherever it lies, as long as no clipping cuts it. An outline
// drawing is tens of thousands of chords of a few pixels and thousands of straight sides of
// tens of pixels; setting their pixels from the table costs a fraction of a painter call a
// segment.

#include <QPoint>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

class SegmentPixels {
public:
    static constexpr int kReach = 16;
    static constexpr int kLongReach = 256;
    // How far past the rectangle of its two ends a segment of the table may set a pixel.
    static constexpr int kMargin = 1;

    // The table, its short segments learnt on first use (safe from several threads at once).
    static const SegmentPixels& Get();
    ~SegmentPixels();
    SegmentPixels(const SegmentPixels&) = delete;
    SegmentPixels& operator=(const SegmentPixels&) = delete;

    struct Run {
        const QPoint* begin;
        const QPoint* end;
    };
    // The pixels of the segment from (0, 0) to (dx, dy); false when the table has none for it:
    // beyond kLongReach, or Qt drew past the margin, which the table cannot promise to leave to
    // the clipping. A long segment is learnt on its first call, safe from several threads at
    // once.
    bool Find(int dx, int dy, Run& out) const {
        const int reach = std::max(std::abs(dx), std::abs(dy));
        if (reach <= kReach) {
            if (!usable_)
                return false;
            const int i = Index(dx, dy, kReach);
            out = {offsets_.data() + starts_[i], offsets_.data() + starts_[i + 1]};
            return true;
        }
        return reach <= kLongReach && FindLong(dx, dy, out);
    }

private:
    SegmentPixels();
    static int Index(int dx, int dy, int reach) {
        return (dy + reach) * (2 * reach + 1) + dx + reach;
    }
    bool FindLong(int dx, int dy, Run& out) const;

    std::vector<QPoint> offsets_;
    // Where each short segment's pixels start in offsets_, and the end of the last.
    std::vector<int> starts_;
    bool usable_ = true;
    // A long segment's pixels, learnt once.
    struct Long {
        bool usable;
        std::vector<QPoint> pixels;
    };
    std::unique_ptr<std::atomic<const Long*>[]> long_;
};
