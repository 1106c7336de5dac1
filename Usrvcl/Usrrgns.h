#pragma once

// An owned region: a set of pixels made of rectangles, that drawing code can build, combine,
// compare, store and reload. No handle means the empty region; a handle holding a region
// without area is a region all the same (it compares unequal to the empty one).

#include <QRegion>
#include <memory>
#include <vector>

#include "platform/vcl/types.h"

class TStream;

namespace Usrvcl::Usrrgns {

// Combine modes, with the values that region streams store.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

class TRgn {
public:
    TRgn() = default;
    TRgn(int left, int top, int right, int bottom);
    explicit TRgn(const TRect& r);
    // A polygon region; fillMode is ALTERNATE (1) or WINDING (2).
    TRgn(const TPoint* points, int count, int fillMode);
    // A region from region data (32-byte header, then rectangles); data that is not region
    // data raises EOSError.
    TRgn(unsigned long size, const void* data);
    TRgn(const TRgn& other);
    TRgn& operator=(const TRgn& other);
    virtual ~TRgn();

    void Swap(TRgn& other) { handle_.swap(other.handle_); }
    void ReleaseHandle() { handle_.reset(); }
    // Takes ownership of a region made with new QRegion.
    void AttachHandle(void* handle);
    // Gives up the region; the caller deletes it.
    void* DetachHandle() { return handle_.release(); }
    const QRegion* Handle() const { return handle_.get(); }

    void Combine(const TRgn& other, int mode);
    void Offset(int dx, int dy);

    void LoadFromStream(TStream* stream);
    void SaveToStream(TStream* stream) const;
    // The region data: a 32-byte header and 16 bytes per rectangle.
    void GetData(unsigned long size, void* data) const;
    unsigned long GetDataSize() const;

    bool GetEmpty() const { return !handle_; }
    bool RectHull(TRect& r) const;
    // The pixels, an empty set for the empty region.
    QRegion Region() const { return handle_ ? *handle_ : QRegion(); }

    bool operator==(const TRgn& other) const;
    bool operator!=(const TRgn& other) const { return !(*this == other); }

private:
    std::unique_ptr<QRegion> handle_;
};

} // namespace Usrvcl::Usrrgns
