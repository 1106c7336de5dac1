#include "mware/model_codec.h"

#include "mware/figure_codec.h"
#include "mware/record_codec.h"

#include "usrcl/geometric2/cad2_io.h"

#include "platform/processor_count.h"

#include <algorithm>
#include <cstdint>

namespace mware {

namespace {

namespace geo = usrcl::geometric;

using model_io = geo::cad2_io<db_cad2>;

// The value writers that the level writers call.
class model_writer {
public:
    explicit model_writer(body_writer& w) : w_(w) {}

    bool good() const { return w_.good(); }
    void write_version(std::int32_t v) { w_.write_version(v); }
    void write_int32(std::int32_t v) { w_.write_int32(v); }
    void write_uint32(std::uint32_t v) { w_.write_uint32(v); }
    void write_byte(bool v) { w_.write_byte(v); }
    void write_figure(const figure2& f) { write_record(w_, f); }
    void write_circle(const geo::circle2<double>& c) { write_record(w_, c); }
    void write_rect(const geo::rect2<double>& r) { write_record(w_, r); }
    template <class Prop> void write_prop(const Prop& p) { write_record(w_, p); }

private:
    body_writer& w_;
};

// The value readers that the level readers call. The levels themselves are at version 0.
class model_reader {
public:
    explicit model_reader(body_reader& r) : r_(r) {}
    // A reader of its own over `bytes`, for the patterns a helper thread decodes.
    explicit model_reader(std::string_view bytes) : own_(bytes), r_(own_) {}
    model_reader(const model_reader&) = delete;
    model_reader& operator=(const model_reader&) = delete;

    bool good() const { return r_.good(); }
    std::size_t remaining() const { return r_.remaining(); }
    std::string_view rest() const { return r_.rest(); }
    bool skip_figure() { return skip_figure_record(r_); }
    void fail() { r_.fail(); }
    bool read_version() {
        std::int32_t version = 0;
        return r_.read_version(version, 0, 0);
    }
    bool read_int32(std::int32_t& v) { return r_.read_int32(v); }
    bool read_uint32(std::uint32_t& v) { return r_.read_uint32(v); }
    bool read_byte(bool& v) { return r_.read_byte(v); }
    bool read_figure(figure2& f) { return read_record(r_, f); }
    bool read_new_figure(figure2& f) { return read_new_record(r_, f); }
    bool read_circle(geo::circle2<double>& c) { return read_record(r_, c); }
    bool read_rect(geo::rect2<double>& r) { return read_record(r_, r); }
    template <class Prop> bool read_prop(Prop& p) { return read_record(r_, p); }

private:
    body_reader own_{std::string_view()};
    body_reader& r_;
};

bool keeps_every_layer(const db_cad2::board_type& board) {
    return std::all_of(board.layers().begin(), board.layers().end(),
                       [](const db_cad2::layer_type& l) { return is_stored_layer(l.prop()); });
}

// A copy of the board without the layers that the document does not keep. Their property
// records are left out by the board property writer.
db_cad2::board_type stored_part(const db_cad2::board_type& board) {
    db_cad2::board_type copy;
    for (const db_cad2::layer_type& layer : board.layers()) {
        if (is_stored_layer(layer.prop()))
            copy.layers().push_back(layer);
    }
    copy.pens() = board.pens();
    copy.prop() = board.prop();
    return copy;
}

// The most threads a body is decoded on: beyond eight, the first touch of the new model's
// memory (bound by the memory's bandwidth) leaves nothing to gain, and more threads only spend
// processor time waiting on their page faults (200 000 patterns: 7-9 ms on eight and on
// fifteen, 36-43 and 44-52 ms of processor time).
constexpr int most_decoding_threads = 8;

} // namespace

model_reading document_reading(std::size_t body_bytes) {
    model_reading how;
    const std::size_t most_patterns = body_bytes / geo::cad2_io_detail::pattern_min_bytes;
    if (most_patterns >= static_cast<std::size_t>(how.least_helper_patterns))
        how.threads = std::min<int>(platform::cpu_usable_count(), most_decoding_threads);
    return how;
}

void write_record(body_writer& w, const db_cad2& model) {
    model_writer mw(w);
    w.write_version(0);
    w.write_count(model.boards().size());
    for (const db_cad2::board_type& board : model.boards()) {
        if (keeps_every_layer(board))
            model_io::write(mw, board);
        else
            model_io::write(mw, stored_part(board));
    }
}

bool read_record(body_reader& r, db_cad2& model, const model_reading& how) {
    model_reader mr(r);
    return model_io::read(mr, model, how);
}

} // namespace mware
