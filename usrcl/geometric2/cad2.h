#pragma once

// The CAD model: boards, each a list of layers and a list of pens; layers, each a list of
// patterns; patterns, each one drawn figure with the index of the pen it is drawn with. The
// property types are the application's records for each level; the template stores them and
// never looks inside.
//
// A pattern caches its bounding rectangle, its edges and one rectangle per edge, all with its
// pen applied, and refreshes them lazily. Changes go through figure_for_change and
// pen_index_for_change, and any change of a board's pens goes through the board's non-const
// pens(); each marks the affected caches stale.
//
// Layers and patterns live in inverse-referenceable vectors: a pattern finds its layer, and the
// layer its board, from the container that holds it.

#include "usrcl/container/inverse_referenceable_vector.h"
#include "usrcl/geometric2/cad2_pen_extent.h"
#include "usrcl/geometric2/circle2.h"
#include "usrcl/geometric2/closure2.h"
#include "usrcl/geometric2/composite2.h"
#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/geometric2/rect2.h"
#include "usrcl/utility/log_allocator.h"

#include "platform/assertion.h"

#include <boost/variant.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace usrcl::geometric {

template <class T, class BoardProp, class LayerProp, class PatternProp, class PenProp,
          class A = utility::log_allocator<T>>
class cad2 {
public:
    template <class U>
    using allocator_for = typename std::allocator_traits<A>::template rebind_alloc<U>;
    template <class U> using vector_of = std::vector<U, allocator_for<U>>;

    using coordinate_type = T;
    using board_prop_type = BoardProp;
    using layer_prop_type = LayerProp;
    using pattern_prop_type = PatternProp;
    using pen_prop_type = PenProp;
    using figure_type = composite2<T, A>;
    // The shape of a pen: a circle, a rectangle or a figure, in this order.
    using pen_figure_type = boost::variant<circle2<T>, rect2<T>, figure_type>;
    using edge_list_type = vector_of<edge2<T>>;
    using rect_list_type = vector_of<rect2<T>>;

    class board_type;
    class layer_type;
    class pattern_type;
    class pen_type;

    using patterns_type =
        container::inverse_referenceable_vector<pattern_type, allocator_for<pattern_type>,
                                                layer_type>;
    using layers_type =
        container::inverse_referenceable_vector<layer_type, allocator_for<layer_type>, board_type>;
    using pens_type = vector_of<pen_type>;
    using boards_type = vector_of<board_type>;

    class pen_type {
    public:
        pen_type() = default;
        pen_type(const pen_figure_type& figure, const PenProp& prop)
            : figure_(figure), prop_(prop) {}

        pen_figure_type& figure() { return figure_; }
        const pen_figure_type& figure() const { return figure_; }
        PenProp& prop() { return prop_; }
        const PenProp& prop() const { return prop_; }

        void swap(pen_type& other) {
            figure_.swap(other.figure_);
            std::swap(prop_, other.prop_);
        }

    private:
        pen_figure_type figure_;
        PenProp prop_;
    };

    class pattern_type {
    public:
        // The document reader builds a large layer's patterns in place, each run of them on a
        // thread of its own (cad2_io.h).
        using may_stay_unconstructed = void;

        pattern_type() = default;
        // The figure is taken by value so that a reader can hand its figure over without a copy.
        pattern_type(figure_type figure, const PatternProp& prop)
            : figure_(std::move(figure)), prop_(prop) {}
        pattern_type(figure_type figure, std::uint32_t pen_index, const PatternProp& prop)
            : figure_(std::move(figure)), prop_(prop), pen_index_(pen_index), without_pen_(false) {}
        pattern_type(std::int32_t story, figure_type figure, std::uint32_t pen_index,
                     const PatternProp& prop)
            : figure_(std::move(figure)), prop_(prop), pen_index_(pen_index), story_(story),
              without_pen_(false) {}
        pattern_type(const pattern_type&) = default;
        // Moves keep loading and vector growth free of figure copies.
        pattern_type(pattern_type&&) = default;
        pattern_type& operator=(pattern_type&&) = default;
        pattern_type& operator=(const pattern_type& other) {
            pattern_type copy(other);
            swap(copy);
            return *this;
        }

        void swap(pattern_type& other) {
            figure_.swap(other.figure_);
            std::swap(pen_index_, other.pen_index_);
            std::swap(bounds_, other.bounds_);
            edges_.swap(other.edges_);
            rects_.swap(other.rects_);
            std::swap(prop_, other.prop_);
            std::swap(without_pen_, other.without_pen_);
            std::swap(story_, other.story_);
            std::swap(stale_, other.stale_);
            std::swap(has_extent_, other.has_extent_);
        }

        const figure_type& figure() const { return figure_; }
        figure_type& figure_for_change() {
            invalidate();
            return figure_;
        }
        std::uint32_t pen_index() const { return pen_index_; }
        std::uint32_t& pen_index_for_change() {
            invalidate();
            return pen_index_;
        }
        PatternProp& prop() { return prop_; }
        const PatternProp& prop() const { return prop_; }
        std::int32_t& story() { return story_; }
        std::int32_t story() const { return story_; }
        bool& without_pen() { return without_pen_; }
        bool without_pen() const { return without_pen_; }
        // Nothing fills a pattern's closed-region form yet, so every pattern shares one empty
        // form instead of carrying 96 bytes of empty lists (a large document is loaded into
        // fresh memory, and each byte of a pattern is a byte to clear and fill).
        const closure2<T, A>& closure() const {
            static const closure2<T, A> none;
            return none;
        }

        void invalidate() { stale_ = true; }
        bool stale() const { return stale_; }

        // The bounding rectangle with the pen applied; false (out untouched) for a figure
        // without extent.
        bool get_rect_hull(rect2<T>& out) const {
            update_cache();
            if (has_extent_)
                out = bounds_;
            return has_extent_;
        }
        const edge_list_type& edges() const {
            update_cache();
            return edges_;
        }
        // One rectangle per entry of edges(), with the pen applied.
        const rect_list_type& rects() const {
            update_cache();
            return rects_;
        }

        // The board whose layer holds this pattern; the pattern must lie in a layer of a board.
        const board_type& board() const {
            const patterns_type* pats = nullptr;
            QX_ASSERT(container::inverse_reference(*this, pats) && pats->owner() != nullptr);
            const layer_type* lay = pats->owner();
            const layers_type* lays = nullptr;
            QX_ASSERT(container::inverse_reference(*lay, lays) && lays->owner() != nullptr);
            return *lays->owner();
        }

        // The pen this pattern is drawn with, or null when it has none or its board has no pen
        // at its index.
        const pen_type* pen() const {
            if (without_pen_)
                return nullptr;
            const pens_type& pens = board().pens();
            return pen_index_ < pens.size() ? &pens[pen_index_] : nullptr;
        }

    private:
        // The cache is logically part of the value: reading it refreshes it.
        void update_cache() const {
            if (!stale_)
                return;
            cad2_detail::pen_extent<T> grow;
            if (const pen_type* p = pen())
                grow = cad2_detail::extent_of(p->figure(), figure_);
            has_extent_ = rect_hull(figure_, bounds_);
            if (has_extent_)
                inflate(bounds_, grow.bounds_x, grow.bounds_y, bounds_);
            geometric::edges(figure_, edges_);
            rect_list_type rects(rects_.get_allocator());
            rects.reserve(edges_.size());
            for (const edge2<T>& e : edges_) {
                rect2<T> r;
                edge_rect_hull(e, r);
                inflate(r, grow.edge_x, grow.edge_y, r);
                rects.push_back(r);
            }
            rects_.swap(rects);
            stale_ = false;
        }

        // The small members together, so that they share one word of padding.
        figure_type figure_;
        mutable rect2<T> bounds_{T(0), T(0), T(0), T(0)};
        mutable edge_list_type edges_;
        mutable rect_list_type rects_;
        PatternProp prop_;
        std::uint32_t pen_index_ = 0;
        std::int32_t story_ = 0;
        bool without_pen_ = true;
        mutable bool stale_ = true;
        mutable bool has_extent_ = false;
    };

    class layer_type {
    public:
        layer_type() { patterns_.set_owner(this); }
        // A layer set up from its parts, as the document reader rebuilds it.
        layer_type(const patterns_type& patterns, std::int32_t extra_int, bool extra_flag,
                   const LayerProp& prop)
            : patterns_(patterns), extra_int_(extra_int), extra_flag_(extra_flag), prop_(prop) {
            patterns_.set_owner(this);
        }
        // The same, taking the patterns over by swapping instead of copying them.
        layer_type(patterns_type&& patterns, std::int32_t extra_int, bool extra_flag,
                   const LayerProp& prop)
            : extra_int_(extra_int), extra_flag_(extra_flag), prop_(prop) {
            patterns_.swap(patterns);
            patterns_.set_owner(this);
        }
        layer_type(const layer_type& other)
            : patterns_(other.patterns_), extra_int_(other.extra_int_),
              extra_flag_(other.extra_flag_), prop_(other.prop_) {
            patterns_.set_owner(this);
        }
        layer_type(layer_type&& other)
            : patterns_(std::move(other.patterns_)), extra_int_(other.extra_int_),
              extra_flag_(other.extra_flag_), prop_(std::move(other.prop_)) {
            patterns_.set_owner(this);
        }
        layer_type& operator=(const layer_type& other) {
            layer_type copy(other);
            swap(copy);
            return *this;
        }

        void swap(layer_type& other) {
            patterns_.swap(other.patterns_);
            std::swap(extra_int_, other.extra_int_);
            std::swap(extra_flag_, other.extra_flag_);
            std::swap(prop_, other.prop_);
        }

        patterns_type& patterns() { return patterns_; }
        const patterns_type& patterns() const { return patterns_; }
        std::int32_t& extra_int() { return extra_int_; }
        std::int32_t extra_int() const { return extra_int_; }
        bool& extra_flag() { return extra_flag_; }
        bool extra_flag() const { return extra_flag_; }
        LayerProp& prop() { return prop_; }
        const LayerProp& prop() const { return prop_; }

        void invalidate_patterns() {
            for (pattern_type& p : patterns_)
                p.invalidate();
        }

    private:
        patterns_type patterns_;
        std::int32_t extra_int_ = 0;
        bool extra_flag_ = false;
        LayerProp prop_;
    };

    class board_type {
    public:
        board_type() { layers_.set_owner(this); }
        board_type(const board_type& other)
            : layers_(other.layers_), pens_(other.pens_), prop_(other.prop_) {
            layers_.set_owner(this);
        }
        board_type(board_type&& other)
            : layers_(std::move(other.layers_)), pens_(std::move(other.pens_)),
              prop_(std::move(other.prop_)) {
            layers_.set_owner(this);
        }
        board_type& operator=(const board_type& other) {
            board_type copy(other);
            swap(copy);
            return *this;
        }

        // Layers and pens move together, so the pattern caches stay right.
        void swap(board_type& other) {
            layers_.swap(other.layers_);
            pens_.swap(other.pens_);
            std::swap(prop_, other.prop_);
        }

        layers_type& layers() { return layers_; }
        const layers_type& layers() const { return layers_; }
        // Access for change: the patterns' caches depend on the pens, so they go stale.
        pens_type& pens() {
            invalidate_patterns();
            return pens_;
        }
        const pens_type& pens() const { return pens_; }
        BoardProp& prop() { return prop_; }
        const BoardProp& prop() const { return prop_; }

        void invalidate_patterns() {
            for (layer_type& l : layers_)
                l.invalidate_patterns();
        }

        // Index of the first pattern whose pen index names no pen of this board, as
        // (layer, pattern); false when every pen index is valid. A document reader refuses a
        // model with such a pattern.
        bool find_invalid_pen_index(std::size_t& layer, std::size_t& pattern) const {
            for (std::size_t l = 0; l < layers_.size(); ++l) {
                const patterns_type& pats = layers_[l].patterns();
                for (std::size_t p = 0; p < pats.size(); ++p) {
                    if (!pats[p].without_pen() && pats[p].pen_index() >= pens_.size()) {
                        layer = l;
                        pattern = p;
                        return true;
                    }
                }
            }
            return false;
        }

    private:
        layers_type layers_;
        pens_type pens_;
        BoardProp prop_;
    };

    cad2() = default;

    boards_type& boards() { return boards_; }
    const boards_type& boards() const { return boards_; }

    void swap(cad2& other) { boards_.swap(other.boards_); }

private:
    boards_type boards_;
};

} // namespace usrcl::geometric
