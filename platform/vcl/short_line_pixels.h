#pragma once

// The pixels Qt's aliased one-pixel pen (round caps, drawn by copying) sets for a segment
// between two whole pixels, for every segment of up to kReach pixels each way, learnt once from
// Qt itself by drawing each such segment on a small image. Qt draws such lines in fixed point,
// so a segment moved by whole pixels sets the same pixels moved alike wherever it lies, as
// long as no clipping cuts it. An outline drawing is tens of thousands of chords of a few
// pixels; setting their pixels from the table costs a fraction of a painter call a segment.

#include <QPoint>
#include <cstdlib>
#include <vector>

class ShortLinePixels {
public:
    static constexpr int kReach = 16;
    // How far past the rectangle of its two ends a segment of the table may set a pixel.
    static constexpr int kMargin = 1;

    // The table, learnt on first use (safe from several threads at once).
    static const ShortLinePixels& Get();

    // Whether the table has the segment's pixels: none when Qt drew some segment past the
    // margin, which the table cannot promise to leave to the clipping.
    bool Holds(int dx, int dy) const {
        return usable_ && std::abs(dx) <= kReach && std::abs(dy) <= kReach;
    }

    // The pixels of the segment from (0, 0) to (dx, dy), which Holds.
    const QPoint* begin(int dx, int dy) const { return offsets_.data() + starts_[Index(dx, dy)]; }
    const QPoint* end(int dx, int dy) const { return offsets_.data() + starts_[Index(dx, dy) + 1]; }

private:
    ShortLinePixels();
    static int Index(int dx, int dy) { return (dy + kReach) * (2 * kReach + 1) + dx + kReach; }

    std::vector<QPoint> offsets_;
    // Where each segment's pixels start in offsets_, and the end of the last.
    std::vector<int> starts_;
    bool usable_ = true;
};
