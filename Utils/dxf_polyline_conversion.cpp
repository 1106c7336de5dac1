// POLYLINE and LWPOLYLINE records into chains: bulges become arc vertices, closed shapes on
// area layers become filled areas, wide polylines get a pen of their width or, with square
// apertures asked for, filled outline pieces.

#include "Utils/dxf_conversion.h"

#include "Utils/dxf_bulge.h"
#include "Utils/line_outlines.h"
#include "Utils/utils_math.h"

#include <algorithm>
#include <cmath>
#include <list>

namespace cutils::dxf_detail {

namespace {

using usrcl::geometric::arc2;
using usrcl::geometric::dpolyarc2;

// Builds the vertex list from placed points and their bulges.
class VertexWalk {
public:
    explicit VertexWalk(bool mirror) : mirror_(mirror) {}

    void add(const point& p, bool has_bulge, double bulge) {
        if (!started_) {
            first_ = p;
            started_ = true;
        }
        last_ = p;
        if (pending_)
            append_arc(p);
        if (has_bulge) {
            pending_ = true;
            start_ = p;
            // A mirror turns the sweep over, so the bulge changes sign with it.
            bulge_ = mirror_ ? -bulge : bulge;
        } else {
            chain_.arcs.push_back(plain_vertex(p));
        }
    }

    // Closing segment; `always` appends the first point even when the last equals it.
    void close(bool always) {
        if (!started_)
            return;
        if (pending_) {
            last_ = first_;
            append_arc(first_);
        } else if (always || last_.x() != first_.x() || last_.y() != first_.y()) {
            last_ = first_;
            chain_.arcs.push_back(plain_vertex(first_));
        }
    }

    // An open end keeps the start point of a bulge that leads nowhere.
    void finish_open() {
        if (pending_) {
            chain_.arcs.push_back(plain_vertex(start_));
            pending_ = false;
        }
    }

    bool started() const { return started_; }
    const point& first() const { return first_; }
    const point& last() const { return last_; }
    dpolyarc2& chain() { return chain_; }

private:
    void append_arc(const point& end) {
        double cx = 0.0, cy = 0.0, a0 = 0.0, a1 = 0.0, r = 0.0;
        GetDXFBulge(cx, cy, a0, a1, r, TdxfPoint(start_.x(), start_.y()),
                    TdxfPoint(end.x(), end.y()), bulge_);
        chain_.arcs.push_back(arc2<double>(point(cx, cy), r, a0, a1));
        pending_ = false;
    }

    bool mirror_;
    bool started_ = false;
    bool pending_ = false;
    point first_;
    point last_;
    point start_;
    double bulge_ = 0.0;
    dpolyarc2 chain_;
};

bool is_mirror(const TDXFEntitiesParam& param) {
    return (param.scale_x < 0.0) != (param.scale_y < 0.0);
}

// The index of the aperture of that first size (and kind, when `kind` is not 0); a new one is
// appended, numbered above the largest number, when none matches.
int find_pen(std::vector<TAperture>& apertures, double width, int kind, bool square) {
    int pen = -1;
    std::int32_t largest = 0;
    for (std::size_t i = 0; i < apertures.size(); ++i) {
        largest = std::max(largest, apertures[i].number);
        if (apertures[i].size1 == width && (kind == 0 || apertures[i].kind == kind))
            pen = static_cast<int>(i);
    }
    if (pen >= 0)
        return pen;
    TAperture aperture;
    aperture.number = largest + 1;
    aperture.kind = kind == 0 ? apCircle : kind;
    aperture.size1 = width;
    if (square)
        aperture.size2 = width;
    apertures.push_back(aperture);
    return static_cast<int>(apertures.size()) - 1;
}

void add_chain(Conversion& c, const std::string& layer, VertexWalk& walk, bool filled_allowed,
               int width_pen, double start_half, double end_half, bool outline_pieces) {
    const bool area =
        c.area_flag(layer) && is_same_point(walk.first().x(), walk.first().y(), walk.last().x(),
                                            walk.last().y(), c.document.tolerance);
    dpolyarc2& chain = walk.chain();
    chain.closed = area;
    chain.filled = area && filled_allowed;
    if (outline_pieces) {
        std::list<dpolyarc2> pieces;
        polyoutlines(chain, pieces, start_half, end_half, kButtEnds);
        for (dpolyarc2& piece : pieces)
            c.add(layer, -1, TComposite2Prim(std::move(piece)));
        return;
    }
    int pen = area ? -1 : 0;
    if (width_pen >= 0)
        pen = width_pen;
    c.add(layer, pen, TComposite2Prim(std::move(chain)));
}

} // namespace

void convert_polyline(Conversion& c, const TdxfEntityPolyline& record, TDXFEntitiesParam& param) {
    if (record.vertices.empty())
        return;
    VertexWalk walk(is_mirror(param));
    for (const TdxfVertex& vertex : record.vertices)
        walk.add(c.full_place(vertex.position.x, vertex.position.y, param),
                 vertex.has_bulge && vertex.bulge != 0.0f, vertex.bulge);
    if (record.flags & 1)
        walk.close(true);
    else
        walk.finish_open();

    // A width is a length: a mirror does not make it negative.
    const double same_scale = param.scale_x == param.scale_y ? std::fabs(param.scale_x) : 1.0;
    const double s = record.start_width;
    const double e = record.end_width;
    double ws = 0.0;
    double we = 0.0;
    double w = 0.0;
    if (s != -1.0)
        w = ws = s * c.u * same_scale;
    if (e != -1.0) {
        we = e * c.u * same_scale;
        if (ws == 0.0)
            w = we;
    }
    int pen = -1;
    if (w != 0.0)
        pen = find_pen(param.apertures, w, 0, false);
    const bool pieces = (c.document.options & kDxfSquareApertures) != 0 && w != 0.0;
    // A side given as -1 takes the other side's half-width.
    const double start_half = (s != -1.0 ? ws : we) / 2.0;
    const double end_half = (e != -1.0 ? we : ws) / 2.0;
    add_chain(c, Conversion::target_layer(param, record), walk, true, pen, start_half, end_half,
              pieces);
}

void convert_lwpolyline(Conversion& c, const TdxfEntityLwPolyline& record,
                        TDXFEntitiesParam& param) {
    if (record.points.empty())
        return;
    VertexWalk walk(is_mirror(param));
    for (const TLWPPoint& vertex : record.points)
        walk.add(c.full_place(vertex.x, vertex.y, param), vertex.has_bulge, vertex.bulge);
    if (record.flags & 1)
        walk.close(false);
    else
        walk.finish_open();

    const bool square = (c.document.options & kDxfSquareApertures) != 0;
    double w = 0.0;
    int pen = -1;
    if (record.width != 0.0f) {
        w = c.u * std::fabs(static_cast<double>(record.width) * param.scale_x);
        if (w != 0.0)
            pen = find_pen(param.apertures, w, square ? apRectangle : apCircle, square);
    }
    add_chain(c, Conversion::target_layer(param, record), walk, record.width == 0.0f, pen, w / 2.0,
              w / 2.0, square && w != 0.0);
}

} // namespace cutils::dxf_detail
