/*
 * Owns a QRegion through a pointer whose null state means the empty region, and converts it to and
 * from a flat block of little-endian 32-bit integers. Saving asks GetDataSize for the length, lets
 * GetData fill a buffer and writes both; loading reads the buffer, has region_from_data check and
 * parse it, and swaps the result in. Each operation settles the null cases before it touches the
 * QRegion.
 */
#include "Usrvcl/Usrrgns.h"

#include <QPolygon>
#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/vcl/canvas.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/streams.h"

namespace Usrvcl::Usrrgns {

namespace {

// Serves as the length of the header, the value its first field must hold and the offset of the
// first rectangle.
constexpr std::uint32_t kHeaderSize = 32;
constexpr std::uint32_t kRectangles = 1;

[[noreturn]] void invalid_data() {
    throw EOSError("The region data is invalid");
}

QRegion region_from_data(unsigned long size, const void* data) {
    // The size is checked before the header fields are read, as they lie in the first 12 bytes.
    if (!data || size < kHeaderSize)
        invalid_data();
    const auto* bytes = static_cast<const unsigned char*>(data);
    const auto header = static_cast<std::uint32_t>(GetInt32LE(bytes));
    const auto type = static_cast<std::uint32_t>(GetInt32LE(bytes + 4));
    const auto count = static_cast<std::uint32_t>(GetInt32LE(bytes + 8));
    // Dividing the remaining size avoids an overflow that multiplying count by 16 could cause.
    // With size 64, (64 - 32) / 16 = 2, so a count of 3 is refused; surplus bytes after the
    // rectangles are accepted.
    if (header != kHeaderSize || type != kRectangles || count > (size - kHeaderSize) / 16)
        invalid_data();
    QRegion region;
    QVector<QRect> rects;
    rects.reserve(static_cast<int>(count));
    // 64-bit values are needed because the difference of two 32-bit edges may not fit an int: from
    // -2147483648 to 2147483647 is 4294967295.
    std::int64_t min_x = std::numeric_limits<std::int64_t>::max(), min_y = min_x;
    std::int64_t max_x = std::numeric_limits<std::int64_t>::min(), max_y = max_x;
    constexpr std::int64_t longest = std::numeric_limits<int>::max();
    for (std::uint32_t i = 0; i < count; ++i) {
        const unsigned char* r = bytes + kHeaderSize + 16 * i;
        const std::int64_t l = GetInt32LE(r), t = GetInt32LE(r + 4), rt = GetInt32LE(r + 8),
                           b = GetInt32LE(r + 12);
        // Right and bottom are exclusive edges, so 10 to 15 is five pixels wide. Rectangles
        // without area are dropped before they can stretch the hull.
        if (rt <= l || b <= t)
            continue;
        // A side longer than an int cannot be a rectangle of pixels, and neither can the hull
        // of all rectangles, which the region's bounds and the stored header hold.
        min_x = std::min(min_x, l);
        min_y = std::min(min_y, t);
        max_x = std::max(max_x, rt);
        max_y = std::max(max_y, b);
        if (max_x - min_x > longest || max_y - min_y > longest)
            invalid_data();
        rects.append(QRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(rt - l),
                           static_cast<int>(b - t)));
    }
    region.setRects(rects.constData(), static_cast<int>(rects.size()));
    return region;
}

} // namespace

TRgn::TRgn(int left, int top, int right, int bottom)
    : TRgn(TRect(left, top, right, bottom).Normalized()) {}

TRgn::TRgn(const TRect& r) : handle_(std::make_unique<QRegion>(ToQRect(r.Normalized()))) {}

TRgn::TRgn(const TPoint* points, int count, int fillMode) : handle_(std::make_unique<QRegion>()) {
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].X, points[i].Y);
    // Fewer than three points leave a region without area, but the handle exists, so GetEmpty
    // returns false. A fillMode other than WINDING gives the odd-even rule.
    if (count >= 3)
        *handle_ = QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

TRgn::TRgn(unsigned long size, const void* data)
    : handle_(std::make_unique<QRegion>(region_from_data(size, data))) {}

// Copies the QRegion into a handle of its own; a null handle stays null.
TRgn::TRgn(const TRgn& other) {
    if (other.handle_)
        handle_ = std::make_unique<QRegion>(*other.handle_);
}

TRgn& TRgn::operator=(const TRgn& other) {
    // The copy is complete before anything here changes, so a failed allocation leaves this region
    // intact and self-assignment works.
    TRgn copy(other);
    Swap(copy);
    return *this;
}

TRgn::~TRgn() = default;

void TRgn::AttachHandle(void* handle) {
    // The pointer must really be a QRegion, since the cast is unchecked. The region held before is
    // deleted.
    handle_.reset(static_cast<QRegion*>(handle));
}

void TRgn::Combine(const TRgn& other, int mode) {
    if (!other.handle_) {
        // Intersecting with the empty region leaves nothing, so the result is the null state.
        if (mode == RGN_AND)
            ReleaseHandle();
        return;
    }
    if (!handle_) {
        // Empty united or xored with the other region is the other region, so a separate copy is
        // made.
        if (mode == RGN_OR || mode == RGN_XOR)
            handle_ = std::make_unique<QRegion>(*other.handle_);
        return;
    }
    QRegion& r = *handle_;
    switch (mode) {
    case RGN_AND:
        // Disjoint regions leave a handle without area, not a null one, so GetEmpty is still
        // false.
        r &= *other.handle_;
        break;
    case RGN_OR:
        r |= *other.handle_;
        break;
    case RGN_XOR:
        r ^= *other.handle_;
        break;
    case RGN_DIFF:
        r -= *other.handle_;
        break;
    case RGN_COPY:
        r = *other.handle_;
        break;
    default:
        throw EOSError("The parameter is incorrect");
    }
}

void TRgn::Offset(int dx, int dy) {
    if (handle_)
        handle_->translate(dx, dy);
}

unsigned long TRgn::GetDataSize() const {
    if (!handle_)
        return 0;
    // Three rectangles take 32 + 48 = 80 bytes. A handle without rectangles still takes 32, which
    // tells it apart from the null state's 0.
    return kHeaderSize + 16ul * static_cast<unsigned long>(handle_->rectCount());
}

void TRgn::GetData(unsigned long size, void* data) const {
    if (!handle_ || size < GetDataSize())
        throw EOSError("The data area passed to a system call is too small");
    auto* bytes = static_cast<unsigned char*>(data);
    const int count = handle_->rectCount();
    const TRect bound = FromQRect(handle_->boundingRect());
    PutInt32LE(bytes, kHeaderSize);
    PutInt32LE(bytes + 4, kRectangles);
    PutInt32LE(bytes + 8, count);
    PutInt32LE(bytes + 12, 16 * count);
    // Bounds are written as zeros when there are no rectangles to enclose.
    PutInt32LE(bytes + 16, count ? bound.Left : 0);
    PutInt32LE(bytes + 20, count ? bound.Top : 0);
    PutInt32LE(bytes + 24, count ? bound.Right : 0);
    PutInt32LE(bytes + 28, count ? bound.Bottom : 0);
    unsigned char* p = bytes + kHeaderSize;
    for (const QRect& q : *handle_) {
        const TRect r = FromQRect(q);
        PutInt32LE(p, r.Left);
        PutInt32LE(p + 4, r.Top);
        PutInt32LE(p + 8, r.Right);
        PutInt32LE(p + 12, r.Bottom);
        p += 16;
    }
}

void TRgn::SaveToStream(TStream* stream) const {
    // A length of 0 stands for the null handle, and LoadFromStream restores it as such.
    const unsigned long size = GetDataSize();
    stream->WriteInt32(static_cast<std::int32_t>(size));
    if (size == 0)
        return;
    std::string data(size, '\0');
    GetData(size, data.data());
    stream->WriteBuffer(data.data(), static_cast<std::int64_t>(size));
}

void TRgn::LoadFromStream(TStream* stream) {
    const std::int32_t size = stream->ReadInt32();
    if (size == 0) {
        ReleaseHandle();
        return;
    }
    // A size the stream cannot hold is refused before anything is allocated.
    if (size < 0 || size > stream->Remaining())
        throw EReadError("Stream read error");
    std::string data(static_cast<std::size_t>(size), '\0');
    stream->ReadBuffer(data.data(), size);
    // Parsed into a temporary first: if the data is refused, this region keeps its old contents,
    // though the stream has already advanced.
    TRgn loaded(static_cast<unsigned long>(size), data.data());
    Swap(loaded);
}

bool TRgn::RectHull(TRect& r) const {
    // On false, r is left untouched.
    if (!handle_)
        return false;
    r = FromQRect(handle_->boundingRect());
    return true;
}

bool TRgn::operator==(const TRgn& other) const {
    if (!handle_ || !other.handle_)
        return !handle_ && !other.handle_;
    return *handle_ == *other.handle_;
}

} // namespace Usrvcl::Usrrgns
