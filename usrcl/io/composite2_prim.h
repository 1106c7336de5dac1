#pragma once

// The flat figure records that the artwork readers hand to the CAD database: one figure of a
// known kind (flash, circle, line-and-arc chain, polygon or text), and a named list of such
// figures with their pen indices and polarity. The Gerber conversion makes one list per Gerber
// layer, the drill conversion one list named "drill layer".

#include "usrcl/geometric2/circle2.h"
#include "usrcl/geometric2/flush2.h"
#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/geometric2/polygon2.h"
#include "usrcl/geometric2/text2.h"
#include "usrcl/io/utils_geom.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cutils {

class TComposite2Prim {
public:
    enum Kind : std::int32_t {
        kNone = -2,
        kFlash = -1,
        kCircle = 0,
        kChain = 1,
        kPolygon = 2,
        kText = 3,
    };

    using flash_type = usrcl::geometric::dflush2;
    using circle_type = usrcl::geometric::dcircle2;
    using chain_type = usrcl::geometric::dpolyarc2;
    using polygon_type = usrcl::geometric::dpolygon2;
    using text_type = usrcl::geometric::text2<double>;

    // An empty record names no figure.
    TComposite2Prim() : flash_(usrcl::geometric::dpoint2(0, 0), 0.0, false) {}
    explicit TComposite2Prim(const flash_type& flash) : TComposite2Prim() {
        kind_ = kFlash;
        flash_ = flash;
    }
    explicit TComposite2Prim(const circle_type& circle) : TComposite2Prim() {
        kind_ = kCircle;
        circle_ = circle;
    }
    explicit TComposite2Prim(const chain_type& chain) : TComposite2Prim() {
        kind_ = kChain;
        chain_ = chain;
    }
    explicit TComposite2Prim(const polygon_type& polygon) : TComposite2Prim() {
        kind_ = kPolygon;
        polygon_ = polygon;
    }
    explicit TComposite2Prim(const text_type& text) : TComposite2Prim() {
        kind_ = kText;
        text_ = text;
    }

    std::int32_t kind() const { return kind_; }
    // A free number beside the figure; the Gerber conversion numbers its regions with it.
    std::int32_t number() const { return number_; }
    void set_number(std::int32_t number) { number_ = number; }

    // Only the member that the kind names carries meaning.
    const flash_type& flash() const { return flash_; }
    const circle_type& circle() const { return circle_; }
    const chain_type& chain() const { return chain_; }
    const polygon_type& polygon() const { return polygon_; }
    const text_type& text() const { return text_; }

private:
    std::int32_t kind_ = kNone;
    std::int32_t number_ = 0;
    flash_type flash_;
    circle_type circle_{usrcl::geometric::dpoint2(0, 0), 0.0, false, false};
    chain_type chain_;
    polygon_type polygon_;
    text_type text_;
};

// One figure of a list: the pen (aperture) index, -1 for none; the clear-polarity flag; the
// figure.
using TComposite2Triple = TutilsTriple<int, bool, TComposite2Prim>;

// A named list of figures in drawing order.
struct TGeometricDatasComposite {
    TGeometricDatasComposite() = default;
    explicit TGeometricDatasComposite(const std::string& name) : name(name) {}

    std::string name;
    std::vector<TComposite2Triple> figures;
};

} // namespace cutils
