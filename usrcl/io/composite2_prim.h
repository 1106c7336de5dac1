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
#include <type_traits>
#include <utility>
#include <variant>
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
    TComposite2Prim() = default;
    explicit TComposite2Prim(const flash_type& flash) : kind_(kFlash), figure_(flash) {}
    explicit TComposite2Prim(const circle_type& circle) : kind_(kCircle), figure_(circle) {}
    explicit TComposite2Prim(const chain_type& chain) : kind_(kChain), figure_(chain) {}
    // Takes the chain's vertices over without copying them.
    explicit TComposite2Prim(chain_type&& chain) : kind_(kChain), figure_(std::move(chain)) {}
    explicit TComposite2Prim(const polygon_type& polygon) : kind_(kPolygon), figure_(polygon) {}
    explicit TComposite2Prim(const text_type& text) : kind_(kText), figure_(text) {}

    // Makes the record an empty chain where it lies and gives the chain to be filled: a reader
    // builds a figure's vertices in the list that keeps it instead of moving them in.
    chain_type& emplace_chain() {
        kind_ = kChain;
        return figure_.emplace<chain_type>();
    }

    std::int32_t kind() const { return kind_; }
    // A free number beside the figure; the Gerber conversion numbers its regions with it.
    std::int32_t number() const { return number_; }
    void set_number(std::int32_t number) { number_ = number; }

    // Only the figure that the kind names carries meaning; the others read as empty figures.
    const flash_type& flash() const { return get<flash_type>(); }
    const circle_type& circle() const { return get<circle_type>(); }
    const chain_type& chain() const { return get<chain_type>(); }
    const polygon_type& polygon() const { return get<polygon_type>(); }
    const text_type& text() const { return get<text_type>(); }

private:
    // One figure at a time: a record costs the largest figure, not the sum of all of them.
    using figure_type =
        std::variant<std::monostate, flash_type, circle_type, chain_type, polygon_type, text_type>;

    template <class T> const T& get() const {
        if (const T* held = std::get_if<T>(&figure_))
            return *held;
        static const T empty = empty_figure<T>();
        return empty;
    }
    template <class T> static T empty_figure() {
        if constexpr (std::is_same_v<T, flash_type>)
            return flash_type(usrcl::geometric::dpoint2(0, 0), 0.0, false);
        else if constexpr (std::is_same_v<T, circle_type>)
            return circle_type(usrcl::geometric::dpoint2(0, 0), 0.0, false, false);
        else
            return T();
    }

    std::int32_t kind_ = kNone;
    std::int32_t number_ = 0;
    figure_type figure_;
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
