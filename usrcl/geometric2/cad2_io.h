#pragma once

// The CAD model written and read level by level: model, boards, layers, patterns, pens. The
// structure (version words, counts, the pen's shape tag, which constructor rebuilds a pattern,
// which patterns are stored) lives here; the values themselves go through a codec that the
// document file supplies:
//
//   writer: good(); write_version(int32); write_int32(int32); write_uint32(uint32);
//           write_byte(bool); write_figure(figure); write_circle(circle2); write_rect(rect2);
//           write_prop(p) for each of the four property records.
//   reader: good(); fail(); read_version() (false for a version it does not accept);
//           read_int32(int32&); read_uint32(uint32&); read_byte(bool&); read_figure(figure&);
//           read_new_figure(figure&) (into a new figure, part-read on failure);
//           read_circle(circle2&); read_rect(rect2&); read_prop(p&) for each property record.
//           Every read returns false once the stream has failed.
//   and, to read on several threads: remaining(); rest() (the bytes not read yet);
//           skip_figure() (steps over a figure record to where read_figure ends); a reader of
//           its own over bytes, R(std::string_view).
//
// Readers build into temporaries and change their target only when the whole record was read,
// so a damaged document leaves the target as it was and reports false, never ending the
// program: a negative count, an unknown pen shape or a pattern whose pen index names no pen of
// its board all fail the read.
//
// A model read on several threads decodes the patterns of its large layers on helpers: the
// calling thread makes room for a large layer's patterns, left unconstructed, and hands them
// over in runs (about one per thread), stepping over each run (skip_figure) to where the next
// starts and going on with the rest of the model, while helpers build the runs' patterns in
// their slots from where the runs start; so the new model's pages are first touched by the
// threads that fill them. The model is the same as the one-thread read's, and a damaged layer
// fails the whole read as before; every slot holds a pattern before the layer is installed or
// discarded.

#include "usrcl/geometric2/cad2.h"
#include "usrcl/geometric2/cad2_reading.h"

#include "usrcl/utility/helper_queue.h"

#include "platform/large_pages.h"

#include <boost/variant.hpp>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <new>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

namespace usrcl::geometric {

namespace cad2_io_detail {

enum pen_shape : std::int32_t { pen_circle = 0, pen_rect = 1, pen_figure = 2 };

template <class W> struct pen_shape_writer : boost::static_visitor<void> {
    explicit pen_shape_writer(W& w) : w(w) {}
    template <class T> void operator()(const circle2<T>& c) const {
        w.write_int32(pen_circle);
        w.write_circle(c);
    }
    template <class T> void operator()(const rect2<T>& r) const {
        w.write_int32(pen_rect);
        w.write_rect(r);
    }
    template <class Figure> void operator()(const Figure& f) const {
        w.write_int32(pen_figure);
        w.write_figure(f);
    }
    W& w;
};

// The least a stored pattern takes: its version, the figure's version and kind, the smallest
// figure, the pen index, the pen flag and the story.
constexpr std::size_t pattern_min_bytes = 4 + 8 + 20 + 4 + 1 + 4;

// Room for `count` elements where the reader can tell how many the rest of its input could
// hold at most (each element takes at least `min_element_bytes`); a count beyond that is left
// to fail while reading, never reserved. The room of a large layer's patterns is filled right
// away, so it is taken in large pages.
template <class R, class Container>
auto reserve_for(const R& r, Container& items, std::int32_t count, std::size_t min_element_bytes)
    -> decltype(r.remaining(), void()) {
    const std::size_t fits = r.remaining() / min_element_bytes;
    items.reserve(std::min(static_cast<std::size_t>(count), fits));
    platform::advise_large_pages(items.data(),
                                 items.capacity() * sizeof(typename Container::value_type));
}
template <class... Ignored> void reserve_for(const Ignored&...) {}

// Reads a count and then each element with `append_one(items)`, which reads one element and
// appends it, into a fresh container; the target gets the container only when all were read.
// A count that cannot be held fails the read. Every element takes at least `min_element_bytes`
// of the input, which bounds what a damaged count can make the reader reserve.
template <class R> bool read_sequence_count(R& r, std::int32_t& count) {
    if (!r.read_int32(count))
        return false;
    if (count < 0) {
        r.fail();
        return false;
    }
    return true;
}

// The elements of a sequence whose count was read.
template <class R, class Container, class AppendOne>
bool read_elements_into(R& r, std::int32_t count, Container& target, AppendOne append_one,
                        std::size_t min_element_bytes) {
    Container items;
    try {
        reserve_for(r, items, count, min_element_bytes);
        for (std::int32_t i = 0; i < count; ++i) {
            if (!append_one(items))
                return false;
        }
    } catch (const std::bad_alloc&) {
        r.fail();
        return false;
    } catch (const std::length_error&) {
        r.fail();
        return false;
    }
    target.swap(items);
    return true;
}

template <class R, class Container, class AppendOne>
bool read_sequence_into(R& r, Container& target, AppendOne append_one,
                        std::size_t min_element_bytes = sizeof(std::int32_t)) {
    std::int32_t count = 0;
    return read_sequence_count(r, count) &&
           read_elements_into(r, count, target, append_one, min_element_bytes);
}

// The same with `read_one(item)`, which reads one element into a fresh value.
template <class R, class Container, class ReadOne>
bool read_sequence(R& r, Container& target, ReadOne read_one) {
    return read_sequence_into(r, target, [&read_one](Container& items) {
        typename Container::value_type item;
        if (!read_one(item))
            return false;
        items.push_back(std::move(item));
        return true;
    });
}

// Whether a reader can be read apart on helper threads: it tells the bytes not read yet, steps
// over figures and makes readers of its own over bytes.
template <class R, class = void> struct reads_apart : std::false_type {};
template <class R>
struct reads_apart<R, std::void_t<decltype(std::declval<const R&>().rest()),
                                  decltype(std::declval<const R&>().remaining()),
                                  decltype(std::declval<R&>().skip_figure()),
                                  decltype(R(std::string_view()))>> : std::true_type {};

} // namespace cad2_io_detail

template <class Model> struct cad2_io {
    using pattern_type = typename Model::pattern_type;
    using layer_type = typename Model::layer_type;
    using board_type = typename Model::board_type;
    using pen_type = typename Model::pen_type;

    using element_vector = typename Model::patterns_type::element_vector;

    // A large layer's patterns, built in place by runs on helpers: the vector holds room for
    // all of them, left unconstructed; `handed` slots from the front are runs' to construct,
    // the rest the walk's should it stop before handing them over.
    struct layer_build {
        std::size_t board = 0, layer = 0;
        element_vector patterns{};
        std::size_t handed = 0;
    };

    // A run of a large layer's patterns: where they start, the slots they fill, and what the
    // decoding found.
    struct pattern_run {
        std::string_view from; // the body from the first pattern on
        pattern_type* slots = nullptr;
        std::size_t count = 0;
        std::size_t skipped = 0; // bytes the calling thread stepped over
        std::size_t decoded = 0; // bytes the decoder read
        std::size_t board = 0;
        std::uint64_t pens_needed = 0;
        bool ok = false;
    };

    // The state of a read that hands large layers to helpers: the queue, the layers being
    // built, and where the walk is.
    struct run_walk {
        utility::helper_queue<pattern_run> queue;
        std::int32_t least_patterns = 0;
        int threads = 1;
        std::deque<layer_build> layers{};
        std::size_t board = 0, layer = 0;
    };

    template <class W> static void write(W& w, const pen_type& pen) {
        w.write_version(0);
        boost::apply_visitor(cad2_io_detail::pen_shape_writer<W>(w), pen.figure());
        w.write_prop(pen.prop());
    }

    template <class W> static void write(W& w, const pattern_type& pattern) {
        w.write_version(0);
        w.write_figure(pattern.figure());
        w.write_uint32(pattern.pen_index());
        w.write_byte(pattern.without_pen());
        w.write_int32(pattern.story());
        w.write_prop(pattern.prop());
    }

    // Auxiliary figures are marks of the session and are never stored.
    template <class W> static void write(W& w, const layer_type& layer) {
        using aux_type = typename Model::figure_type::aux_type;
        auto stored = [](const pattern_type& p) {
            return boost::get<aux_type>(&p.figure().variant) == nullptr;
        };
        w.write_version(0);
        std::int32_t count = 0;
        for (const pattern_type& p : layer.patterns())
            count += stored(p);
        w.write_int32(count);
        for (const pattern_type& p : layer.patterns()) {
            if (stored(p))
                write(w, p);
        }
        w.write_int32(layer.extra_int());
        w.write_byte(layer.extra_flag());
        w.write_prop(layer.prop());
    }

    template <class W> static void write(W& w, const board_type& board) {
        w.write_version(0);
        w.write_int32(static_cast<std::int32_t>(board.layers().size()));
        for (const layer_type& l : board.layers())
            write(w, l);
        w.write_int32(static_cast<std::int32_t>(board.pens().size()));
        for (const pen_type& p : board.pens())
            write(w, p);
        w.write_prop(board.prop());
    }

    template <class W> static void write(W& w, const Model& model) {
        w.write_version(0);
        w.write_int32(static_cast<std::int32_t>(model.boards().size()));
        for (const board_type& b : model.boards())
            write(w, b);
    }

    template <class R> static bool read(R& r, pen_type& target) {
        if (!r.read_version())
            return false;
        std::int32_t kind = 0;
        if (!r.read_int32(kind))
            return false;
        typename Model::pen_figure_type shape;
        bool ok = false;
        switch (kind) {
        case cad2_io_detail::pen_circle: {
            circle2<typename Model::coordinate_type> c;
            ok = r.read_circle(c);
            shape = c;
            break;
        }
        case cad2_io_detail::pen_rect: {
            rect2<typename Model::coordinate_type> rect;
            ok = r.read_rect(rect);
            shape = rect;
            break;
        }
        case cad2_io_detail::pen_figure: {
            typename Model::figure_type figure;
            ok = r.read_figure(figure);
            shape = figure;
            break;
        }
        default:
            r.fail();
            return false;
        }
        typename Model::pen_prop_type prop;
        if (!ok || !r.read_prop(prop))
            return false;
        pen_type pen(shape, prop);
        target.swap(pen);
        return true;
    }

    // Reads a pattern record into `p`, a pattern just made: a story other than 0 always means a
    // pattern with pen, and a pattern without pen keeps no pen index. `pens_needed` grows to one
    // more than the pattern's pen index, the least number of pens its board must have.
    template <class R>
    static bool read_pattern(R& r, pattern_type& p, std::uint64_t& pens_needed) {
        std::uint32_t pen_index = 0;
        bool without_pen = true;
        std::int32_t story = 0;
        if (!r.read_version() || !r.read_new_figure(p.figure_for_change()) ||
            !r.read_uint32(pen_index) || !r.read_byte(without_pen) || !r.read_int32(story) ||
            !r.read_prop(p.prop()))
            return false;
        if (story != 0 || !without_pen) {
            p.pen_index_for_change() = pen_index;
            p.without_pen() = false;
            p.story() = story;
            pens_needed = std::max<std::uint64_t>(pens_needed, std::uint64_t(pen_index) + 1);
        }
        return true;
    }

    // Reads the pattern into a new one at the end of `patterns` (taken off again on failure),
    // so that its figure is built where it stays.
    template <class R, class Patterns>
    static bool append(R& r, Patterns& patterns, std::uint64_t& pens_needed) {
        patterns.emplace_back();
        if (!read_pattern(r, patterns.back(), pens_needed)) {
            patterns.pop_back();
            return false;
        }
        return true;
    }

    template <class R> static bool read(R& r, layer_type& target) {
        std::uint64_t pens_needed = 0;
        return read(r, target, pens_needed);
    }

    // The same, growing `pens_needed` as append does for each pattern: the board checks its
    // patterns' pen indexes against its pens once they are read, without another pass over
    // the patterns.
    // A layer of at least `walk->least_patterns` patterns is left with none here, its patterns
    // handed to the walk's helpers.
    template <class R>
    static bool read(R& r, layer_type& target, std::uint64_t& pens_needed,
                     run_walk* walk = nullptr) {
        typename Model::patterns_type patterns;
        std::int32_t count = 0;
        std::int32_t extra_int = 0;
        bool extra_flag = false;
        typename Model::layer_prop_type prop;
        std::uint64_t needed = pens_needed;
        if (!r.read_version() || !cad2_io_detail::read_sequence_count(r, count) ||
            !read_patterns(r, count, patterns.elements, needed, walk) ||
            !r.read_int32(extra_int) || !r.read_byte(extra_flag) || !r.read_prop(prop))
            return false;
        layer_type layer(std::move(patterns), extra_int, extra_flag, prop);
        target.swap(layer);
        pens_needed = needed;
        return true;
    }

    template <class R> static bool read(R& r, board_type& target, run_walk* walk = nullptr) {
        board_type board;
        std::uint64_t pens_needed = 0;
        std::size_t layer = 0;
        auto read_layer = [&r, &pens_needed, &layer, walk](layer_type& l) {
            if (walk != nullptr)
                walk->layer = layer++;
            return read(r, l, pens_needed, walk);
        };
        if (!r.read_version() ||
            !cad2_io_detail::read_sequence(r, board.layers().elements, read_layer) ||
            !cad2_io_detail::read_sequence(r, board.pens(),
                                           [&r](pen_type& p) { return read(r, p); }) ||
            !r.read_prop(board.prop()))
            return false;
        // A pattern whose pen index names no pen of the board.
        if (pens_needed > board.pens().size()) {
            r.fail();
            return false;
        }
        target.swap(board);
        return true;
    }

    template <class R> static bool read(R& r, Model& target) {
        typename Model::boards_type boards;
        if (!read_boards(r, boards, nullptr))
            return false;
        target.boards().swap(boards);
        return true;
    }

    // The same on up to `how.threads` threads: the model read is the one-thread read's. A
    // reader that cannot be read apart reads on the calling thread.
    template <class R> static bool read(R& r, Model& target, const cad2_reading& how) {
        if constexpr (cad2_io_detail::reads_apart<R>::value) {
            if (how.threads > 1)
                return read_apart(r, target, how);
        }
        return read(r, target);
    }

private:
    template <class R> static bool read_apart(R& r, Model& target, const cad2_reading& how) {
        typename Model::boards_type boards;
        run_walk walk{utility::helper_queue<pattern_run>(how.threads - 1, &decode<R>),
                      how.least_helper_patterns, how.threads};
        bool read = false;
        try {
            read = read_boards(r, boards, &walk);
        } catch (...) { // a lack of memory: refused like a damaged body
            read = false;
        }
        // Every slot holds a pattern before anything else happens to the layers being built.
        if (!read)
            construct_unhanded(walk.layers);
        std::deque<pattern_run>& runs = walk.queue.finish();
        if (!read || !install(runs, walk.layers, boards)) {
            r.fail();
            return false;
        }
        target.boards().swap(boards);
        return true;
    }

    template <class R>
    static bool read_boards(R& r, typename Model::boards_type& boards, run_walk* walk) {
        std::size_t board = 0;
        auto read_board = [&r, &board, walk](board_type& b) {
            if (walk != nullptr)
                walk->board = board++;
            return read(r, b, walk);
        };
        return r.read_version() && cad2_io_detail::read_sequence(r, boards, read_board);
    }

    // A layer's `count` patterns: read where they lie, or for a large layer of a walk handed to
    // a helper.
    template <class R, class Elements>
    static bool read_patterns(R& r, std::int32_t count, Elements& patterns,
                              std::uint64_t& pens_needed, run_walk* walk) {
        if constexpr (cad2_io_detail::reads_apart<R>::value) {
            if (walk != nullptr && count >= walk->least_patterns)
                return hand_over(r, count, *walk);
        }
        return cad2_io_detail::read_elements_into(
            r, count, patterns,
            [&r, &pens_needed](auto& items) { return append(r, items, pens_needed); },
            cad2_io_detail::pattern_min_bytes);
    }

    // Makes room for the layer's patterns, left unconstructed, and hands them to helpers in runs
    // (about one per thread, at least `least_patterns` each), stepping over each run to where
    // the next starts. A count the rest of the body cannot hold fails before any room is made.
    template <class R> static bool hand_over(R& r, std::int32_t count, run_walk& walk) {
        const auto total = static_cast<std::size_t>(count);
        if (total > r.remaining() / cad2_io_detail::pattern_min_bytes) {
            r.fail();
            return false;
        }
        layer_build& build = walk.layers.emplace_back();
        build.board = walk.board;
        build.layer = walk.layer;
        build.patterns.reserve(total);
        platform::advise_large_pages(build.patterns.data(), total * sizeof(pattern_type));
        {
            const utility::left_unconstructed<pattern_type> room;
            build.patterns.resize(total);
        }
        const std::size_t per_thread = (total + walk.threads - 1) / walk.threads;
        const std::size_t run_length =
            std::max<std::size_t>(per_thread, static_cast<std::size_t>(walk.least_patterns));
        for (std::size_t first = 0; first < total; first += run_length) {
            const std::size_t length = std::min(run_length, total - first);
            const std::string_view from = r.rest();
            pattern_run& run = walk.queue.push(
                pattern_run{from, build.patterns.data() + first, length, 0, 0, walk.board});
            build.handed = first + length;
            for (std::size_t i = 0; i < length; ++i) {
                if (!skip_pattern(r))
                    return false;
            }
            run.skipped = from.size() - r.remaining();
        }
        return true;
    }

    // The slots of layers being built that no run was handed, made default patterns: a walk
    // that failed leaves no storage unconstructed.
    static void construct_unhanded(std::deque<layer_build>& layers) {
        for (layer_build& build : layers) {
            for (std::size_t i = build.handed; i < build.patterns.size(); ++i)
                ::new (static_cast<void*>(build.patterns.data() + i)) pattern_type();
            build.handed = build.patterns.size();
        }
    }

    // Steps over a pattern record; only its figure is not read.
    template <class R> static bool skip_pattern(R& r) {
        std::uint32_t pen_index = 0;
        bool without_pen = true;
        std::int32_t story = 0;
        typename Model::pattern_prop_type prop;
        return r.read_version() && r.skip_figure() && r.read_uint32(pen_index) &&
               r.read_byte(without_pen) && r.read_int32(story) && r.read_prop(prop);
    }

    // A helper's job: the run's patterns built in their slots, first touched here. Every slot
    // holds a pattern afterwards, a default one from where a damaged record stopped the run.
    template <class R> static void decode(pattern_run& run) {
        std::size_t made = 0;
        try {
            R r(run.from);
            bool ok = true;
            while (made < run.count && ok) {
                pattern_type* p = ::new (static_cast<void*>(run.slots + made)) pattern_type();
                ++made; // constructed, whatever the read does
                ok = read_pattern(r, *p, run.pens_needed);
            }
            run.ok = ok;
            run.decoded = run.from.size() - r.remaining();
        } catch (...) {
            run.ok = false;
        }
        for (; made < run.count; ++made)
            ::new (static_cast<void*>(run.slots + made)) pattern_type();
    }

    // The layers built into their places, when every run was read whole, ended where the walk
    // stepped over it, and names only pens of its board.
    static bool install(const std::deque<pattern_run>& runs, std::deque<layer_build>& layers,
                        typename Model::boards_type& boards) {
        for (const pattern_run& run : runs) {
            const board_type& board = boards[run.board];
            if (!run.ok || run.decoded != run.skipped || run.pens_needed > board.pens().size())
                return false;
        }
        for (layer_build& build : layers)
            boards[build.board].layers()[build.layer].patterns().elements.swap(build.patterns);
        return true;
    }
};

} // namespace usrcl::geometric
