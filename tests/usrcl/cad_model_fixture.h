#pragma once

// A CAD model instance over small property records, and a codec that keeps the written values
// as a list of tokens, for the tests of the model container and its level-by-level reading.

#include "usrcl/geometric2/cad2.h"
#include "usrcl/geometric2/cad2_io.h"

#include <boost/variant.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace cad_test {

using namespace usrcl::geometric;

struct board_prop {
    std::string name;
};
struct layer_prop {
    int handle = 0;
};
struct pattern_prop {
    int id = 0;
};
struct pen_prop {
    int reserved = 0;
};

using model = cad2<double, board_prop, layer_prop, pattern_prop, pen_prop>;
using io = cad2_io<model>;
using pattern = model::pattern_type;
using layer = model::layer_type;
using board = model::board_type;
using pen = model::pen_type;

using token = boost::variant<std::int64_t, bool, std::string, dcomposite2, dcircle2, drect2>;

struct writer {
    bool good() const { return true; }
    void write_version(std::int32_t v) { tokens.push_back(std::int64_t(v)); }
    void write_int32(std::int32_t v) { tokens.push_back(std::int64_t(v)); }
    void write_uint32(std::uint32_t v) { tokens.push_back(std::int64_t(v)); }
    void write_byte(bool v) { tokens.push_back(v); }
    void write_figure(const dcomposite2& f) { tokens.push_back(f); }
    void write_circle(const dcircle2& c) { tokens.push_back(c); }
    void write_rect(const drect2& r) { tokens.push_back(r); }
    void write_prop(const board_prop& p) { tokens.push_back(p.name); }
    void write_prop(const layer_prop& p) { tokens.push_back(std::int64_t(p.handle)); }
    void write_prop(const pattern_prop& p) { tokens.push_back(std::int64_t(p.id)); }
    void write_prop(const pen_prop& p) { tokens.push_back(std::int64_t(p.reserved)); }
    std::vector<token> tokens;
};

struct reader {
    explicit reader(std::vector<token> tokens) : tokens(std::move(tokens)) {}

    bool good() const { return !failed; }
    void fail() { failed = true; }
    bool read_version() {
        std::int64_t v = -1;
        if (!take(v))
            return false;
        if (v != 0)
            fail();
        return good();
    }
    bool read_int32(std::int32_t& v) { return take_number(v); }
    bool read_uint32(std::uint32_t& v) { return take_number(v); }
    bool read_byte(bool& v) { return take(v); }
    bool read_figure(dcomposite2& f) { return take(f); }
    bool read_new_figure(dcomposite2& f) { return take(f); }
    bool read_circle(dcircle2& c) { return take(c); }
    bool read_rect(drect2& r) { return take(r); }
    bool read_prop(board_prop& p) { return take(p.name); }
    bool read_prop(layer_prop& p) { return take_number(p.handle); }
    bool read_prop(pattern_prop& p) { return take_number(p.id); }
    bool read_prop(pen_prop& p) { return take_number(p.reserved); }

    template <class N> bool take_number(N& v) {
        std::int64_t n = 0;
        if (!take(n))
            return false;
        v = static_cast<N>(n);
        return true;
    }
    template <class V> bool take(V& v) {
        if (failed || next >= tokens.size() || boost::get<V>(&tokens[next]) == nullptr) {
            fail();
            return false;
        }
        v = boost::get<V>(tokens[next++]);
        return true;
    }

    std::vector<token> tokens;
    std::size_t next = 0;
    bool failed = false;
};

} // namespace cad_test
