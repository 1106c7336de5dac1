/*
 * Converts between Qt painter paths and a compact array of whole-pixel points with type bytes, and
 * stores that array in streams. Flattening and widening go out through ToPainterPath, let Qt do
 * the geometry and come back through polygons_path. Results are built in a separate path and
 * swapped in when complete, so a failure on the way leaves the target untouched and copies that
 * share the old buffer don't notice the change.
 */
#include "Usrvcl/Usrpaths.h"

#include <QPainterPathStroker>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/vcl/canvas.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/streams.h"

namespace Usrvcl::Usrpaths {

namespace {

static_assert(sizeof(TPoint) == 8, "points are stored as two 32-bit integers");

struct Node {
    TPoint p;
    unsigned char type;
};

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
TPoint rounded(const QPointF& p) {
    return {static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))};
}

// Writing through Points() and Types() is sound here because Reserve_ has just made a buffer that
// no copy shares yet.
TPath from_nodes(const std::vector<Node>& nodes) {
    TPath path;
    path.Reserve_(static_cast<int>(nodes.size()));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        path.Points()[i] = nodes[i].p;
        path.Types()[i] = nodes[i].type;
    }
    return path;
}

// A figure that ends where it began is closed: its last point gets the close flag.
void close_figure(std::vector<Node>& nodes, std::size_t start) {
    // The size test comes first, as it also keeps back() off an empty list. A line drawn out and
    // back, with three points, counts as closed; two equal points don't.
    if (nodes.size() - start >= 3 && nodes.back().p == nodes[start].p)
        nodes.back().type |= PT_CLOSEFIGURE;
}

TPath polygons_path(const QPainterPath& path) {
    std::vector<Node> nodes;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        const std::size_t start = nodes.size();
        for (int i = 0; i < polygon.size(); ++i) {
            const TPoint p = rounded(polygon[i]);
            // Rounding can make neighbours equal: 1.2 and 1.4 both become 1, and the second is
            // dropped. The test on i keeps a polygon's first point from being compared with the
            // previous polygon's last.
            if (i > 0 && p == nodes.back().p)
                continue;
            nodes.push_back({p, i == 0 ? PT_MOVETO : PT_LINETO});
        }
        close_figure(nodes, start);
    }
    return from_nodes(nodes);
}

} // namespace

TPath::TPath(const QPainterPath& path) {
    std::vector<Node> nodes;
    std::size_t start = 0;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        unsigned char type = PT_LINETO;
        if (e.isMoveTo()) {
            close_figure(nodes, start);
            start = nodes.size();
            type = PT_MOVETO;
        } else if (e.isCurveTo() || e.type == QPainterPath::CurveToDataElement) {
            // Qt stores a curve as one CurveTo element and two data elements; all three become
            // Bezier points. Equal neighbours are kept here, because dropping one would break the
            // groups of three that ToPainterPath reads.
            type = PT_BEZIERTO;
        }
        nodes.push_back({rounded(QPointF(e.x, e.y)), type});
    }
    close_figure(nodes, start);
    TPath built = from_nodes(nodes);
    Swap(built);
}

// The raw pointers point into buffer_, so all four members must move together.
void TPath::Swap(TPath& other) {
    buffer_.swap(other.buffer_);
    std::swap(points_, other.points_);
    std::swap(types_, other.types_);
    std::swap(count_, other.count_);
}

void TPath::Clear() {
    TPath empty;
    Swap(empty);
}

void TPath::Reserve_(int n) {
    if (n <= 0) {
        Clear();
        return;
    }
    // One block holds n points of 8 bytes and then n type bytes: for n = 3 it has 27 bytes, with
    // the types from offset 24. Points go first to stay aligned. The allocation precedes the swap,
    // so if it throws the path is unchanged.
    boost::shared_array<unsigned char> buffer(new unsigned char[static_cast<std::size_t>(n) * 9]);
    buffer_.swap(buffer);
    points_ = reinterpret_cast<TPoint*>(buffer_.get());
    types_ = buffer_.get() + static_cast<std::size_t>(n) * 8;
    count_ = n;
}

QPainterPath TPath::ToPainterPath() const {
    QPainterPath path;
    for (int i = 0; i < count_; ++i) {
        const QPointF p(points_[i].X, points_[i].Y);
        const unsigned char kind = types_[i] & ~PT_CLOSEFIGURE;
        if (kind == PT_MOVETO) {
            path.moveTo(p);
        } else if (kind == PT_BEZIERTO && i + 2 < count_) {
            path.cubicTo(p, QPointF(points_[i + 1].X, points_[i + 1].Y),
                         QPointF(points_[i + 2].X, points_[i + 2].Y));
            // Skips the two points already used, so the close flag below is read from the curve's
            // end point. An incomplete group at the end of the path falls through to lineTo.
            i += 2;
        } else {
            path.lineTo(p);
        }
        if (types_[i] & PT_CLOSEFIGURE)
            path.closeSubpath();
    }
    return path;
}

void TPath::PolyDraw(TCanvas& canvas) const {
    if (count_ > 0)
        canvas.StrokePath(ToPainterPath());
}

// The result is complete before the swap, so out may be this same path.
void TPath::Flatten(TPath& out) const {
    if (count_ == 0)
        return;
    TPath flat = polygons_path(ToPainterPath());
    out.Swap(flat);
}

void TPath::Widen(TPath& out) const {
    if (count_ == 0)
        return;
    QPainterPathStroker stroker;
    stroker.setWidth(1);
    TPath wide = polygons_path(stroker.createStroke(ToPainterPath()));
    out.Swap(wide);
}

bool TPath::operator==(const TPath& other) const {
    if (count_ != other.count_)
        return false;
    for (int i = 0; i < count_; ++i)
        if (points_[i] != other.points_[i])
            return false;
    // An empty path has null types_, which must not reach memcmp.
    return count_ == 0 || std::memcmp(types_, other.types_, static_cast<std::size_t>(count_)) == 0;
}

void TPath::LoadFromStream(TStream* stream) {
    const std::int32_t n = stream->ReadInt32();
    if (n <= 0) {
        Clear();
        return;
    }
    // A count the stream cannot hold is refused before anything is allocated.
    if (static_cast<std::int64_t>(n) * 9 > stream->Remaining())
        throw EReadError("Stream read error");
    // Each point takes 9 bytes, two 4-byte coordinates and one type, with all the types after all
    // the points; SaveToStream must keep the same order.
    TPath loaded;
    loaded.Reserve_(n);
    for (int i = 0; i < n; ++i) {
        loaded.points_[i].X = stream->ReadInt32();
        loaded.points_[i].Y = stream->ReadInt32();
    }
    stream->ReadBuffer(loaded.types_, n);
    Swap(loaded);
}

void TPath::SaveToStream(TStream* stream) const {
    stream->WriteInt32(count_);
    for (int i = 0; i < count_; ++i) {
        stream->WriteInt32(points_[i].X);
        stream->WriteInt32(points_[i].Y);
    }
    if (count_ > 0)
        stream->WriteBuffer(types_, count_);
}

} // namespace Usrvcl::Usrpaths
