/*
 * Reduces the current model and the database's drawing settings to one 64-bit number by feeding
 * their values, in a fixed order, into a running hash. Settings go in first on the calling thread.
 * The patterns of visible layers are then cut into pieces, each hashed on the band threads from a
 * fresh state. Last, the calling thread walks boards and layers again and mixes in the finished
 * piece digests in the order they were cut, so thread timing can't change the result. Both walks
 * must visit and skip the same boards and layers.
 */
#include "app/view_drawing_key.h"

#include <algorithm>
#include <boost/variant.hpp>
#include <cstring>
#include <string>
#include <type_traits>

#include "app/text_outline_service.h"
#include "app/view_drawing_bands.h"
#include "mware/layer_walk.h"
#include "usrcl/geometric2/point_mark.h"

namespace view {

namespace {

namespace ug = usrcl::geometric;
using figure_type = mware::db_cad2::figure_type;

// Word-wise mixing: the digest is taken every frame, so it has to run at memory speed over
// tens of thousands of figures (and does on several threads, a piece of patterns each).
class Digest {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::uint64_t word = 0;
        for (; size >= 8; size -= 8, p += 8) {
            std::memcpy(&word, p, 8);
            Word(word);
        }
        word = 0;
        std::memcpy(&word, p, size);
        // The 0 to 7 bytes left over sit in a zeroed word with their count in its top byte, which
        // seven bytes can't reach on a little-endian machine. The int 1 and the bool true thus
        // digest differently, by their counts 4 and 1.
        Word(word ^ (size << 56));
    }
    // Hashes the bytes as stored, not the value's meaning: 0.0 and -0.0 compare equal yet give
    // different digests.
    template <class T> void Value(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
    }
    // The elements of a vector of plain numbers (points, arcs) in one pass over their memory.
    template <class V> void Array(const V& v) {
        using element = typename V::value_type;
        static_assert(std::is_trivially_copyable_v<element> && sizeof(element) % 8 == 0);
        Value(v.size());
        // An empty vector has no first element to take the address of; its size, already added,
        // still marks it.
        if (v.size() != 0)
            Bytes(&*v.begin(), v.size() * sizeof(element));
    }
    // The length goes first so that neighbouring strings can't run together: "ab", "c" differs
    // from "a", "bc".
    void Text(const std::string& s) {
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    std::uint64_t Result() const { return h_ ^ (h_ >> 29); }

private:
    void Word(std::uint64_t w) {
        // Each word is mixed into the state left by the ones before, so the same words in another
        // order generally give another digest. The multiplier is odd, so the multiplication loses
        // no bits of the state.
        h_ = (h_ ^ w) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 32;
    }
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

void add_point(Digest& d, const ug::point2<double>& p) {
    d.Value(p.x());
    d.Value(p.y());
}

// Array reads raw memory, so a member or padding added to these types would be hashed unnoticed;
// the build stops here instead.
static_assert(sizeof(ug::arc2<double>) == 9 * sizeof(double), "arcs hashed as plain numbers");
static_assert(sizeof(ug::point2<double>) == 2 * sizeof(double), "points hashed as plain numbers");

// Each shape adds its own number before its fields, keeping apart kinds whose fields have the same
// bytes. PenDigest goes on with 7 and 8, so a new shape needs a number used in neither.
struct FigureDigest : boost::static_visitor<void> {
    explicit FigureDigest(Digest& d) : d(d) {}
    void operator()(const figure_type::group_type& group) const {
        d.Value(group.size());
        for (const auto& member : group)
            boost::apply_visitor(*this, member.variant);
    }
    void operator()(const ug::circle2<double>& c) const {
        d.Value(1);
        add_point(d, c.center);
        d.Value(c.radius);
        d.Value(c.filled);
        d.Value(c.negative);
    }
    void operator()(const figure_type::polyarc_type& chain) const {
        d.Value(2);
        d.Array(chain.arcs);
        d.Value(chain.closed);
        d.Value(chain.filled);
        d.Value(chain.negative);
    }
    void operator()(const figure_type::polygon_type& polygon) const {
        d.Value(3);
        d.Array(polygon.points);
        d.Value(polygon.closed);
        d.Value(polygon.filled);
        d.Value(polygon.negative);
    }
    void operator()(const ug::flush2<double>& f) const {
        d.Value(4);
        add_point(d, f.point);
        d.Value(f.angle);
        d.Value(f.negative);
    }
    void operator()(const ug::text2<double>& t) const {
        d.Value(5);
        add_point(d, t.point());
        d.Text(t.text());
        d.Value(t.height());
        d.Value(t.width());
        d.Value(t.style());
        d.Value(t.angle());
        d.Value(t.flags());
        d.Value(t.valign());
        d.Value(t.halign());
        add_point(d, t.align_point());
        add_point(d, t.origin());
    }
    void operator()(const ug::aux2<double>& aux) const {
        d.Value(6);
        // Only a point mark's fields are added; any other payload leaves just the 6.
        if (const auto* mark = aux.payload_as<::Usrgeoms2::TPointMark<double>>()) {
            add_point(d, mark->point);
            d.Value(mark->size);
            d.Value(mark->kind);
            d.Value(mark->colour);
        }
    }
    Digest& d;
};

struct PenDigest : boost::static_visitor<void> {
    explicit PenDigest(Digest& d) : d(d) {}
    void operator()(const ug::circle2<double>& c) const { FigureDigest{d}(c); }
    void operator()(const ug::rect2<double>& r) const {
        d.Value(7);
        add_point(d, r.corner0());
        add_point(d, r.corner1());
    }
    void operator()(const figure_type& f) const {
        d.Value(8);
        boost::apply_visitor(FigureDigest(d), f.variant);
    }
    Digest& d;
};

// How many patterns one thread digests at a time.
constexpr std::size_t kDigestedTogether = 2048;

// A piece of a layer's patterns and its digest: the patterns of a large board are digested on
// the band threads, a piece each, and the pieces' digests go into the document's in order.
struct PatternPiece {
    // Points into the model, which must stay unchanged until the key is made; the address also
    // tells add_layer whose piece this is.
    const mware::patterns_type* patterns;
    std::size_t begin, end;
    std::uint64_t digest = 0;
};

// Asked both when cutting pieces and when taking them up. If the two places disagreed, next would
// stop at a piece no later layer claims, and the digests after it would be left out.
bool digests_patterns(const mware::db_cad2::layer_type& layer) {
    return mware::is_live(layer.prop()) && layer.prop().visible;
}

std::vector<PatternPiece> pattern_pieces(const mware::db_cad2& model) {
    std::vector<PatternPiece> pieces;
    for (const mware::db_cad2::board_type& board : model.boards()) {
        if (!mware::is_live(board.prop()))
            continue;
        for (const mware::db_cad2::layer_type& layer : board.layers()) {
            if (!digests_patterns(layer))
                continue;
            const std::size_t n = layer.patterns().size();
            // 5000 patterns give 0-2048, 2048-4096 and 4096-5000; an empty layer gives no piece.
            // The cuts depend on the pattern count alone, not on the number of threads.
            for (std::size_t i = 0; i < n; i += kDigestedTogether)
                pieces.push_back({&layer.patterns(), i, std::min(n, i + kDigestedTogether)});
        }
    }
    return pieces;
}

std::uint64_t piece_digest(const PatternPiece& piece) {
    // A state of its own for each piece lets threads work without sharing anything.
    Digest d;
    for (std::size_t i = piece.begin; i < piece.end; ++i) {
        const mware::db_cad2::pattern_type& pattern = (*piece.patterns)[i];
        d.Value(pattern.prop().state);
        d.Value(pattern.without_pen());
        d.Value(pattern.pen_index());
        boost::apply_visitor(FigureDigest(d), pattern.figure().variant);
    }
    return d.Result();
}

// The layer's properties, then the digests of its pieces (taken from next on).
void add_layer(Digest& d, const mware::db_cad2::layer_type& layer, const PatternPiece*& next) {
    const mware::Prop_Layer& prop = layer.prop();
    d.Value(mware::is_live(prop));
    d.Value(prop.visible);
    d.Value(prop.on_top);
    d.Value(prop.line_color);
    d.Value(prop.fill_color);
    d.Value(prop.clear_color);
    d.Value(prop.draw_style);
    d.Value(prop.layer_type);
    d.Value(layer.patterns().size());
    // No pieces were cut for such a layer, so next stays where it is. Its patterns count only by
    // their number.
    if (!digests_patterns(layer))
        return;
    for (; next->patterns == &layer.patterns() && next->begin < layer.patterns().size(); ++next)
        d.Value(next->digest);
}

void add_settings(Digest& d, const mware::mware_basis& db) {
    d.Value(db.current_model);
    d.Value(db.draw_style);
    d.Value(db.fill_alpha);
    d.Value(db.system_palette.size());
    d.Bytes(db.system_palette.data(), db.system_palette.size() * sizeof(TColor));
    d.Value(db.system_color_index);
    d.Value(db.grid_shown);
    d.Value(db.grid);
    d.Value(db.rainbow_top);
    d.Value(db.rainbow_bottom);
    d.Value(db.rainbow_colors.size());
    d.Bytes(db.rainbow_colors.data(), db.rainbow_colors.size() * sizeof(TColor));
    const mware::TBackgroundPicture& picture = db.background_picture;
    d.Value(picture.mode);
    d.Value(picture.width);
    d.Value(picture.height);
    d.Value(picture.size_x);
    d.Value(picture.size_y);
    d.Value(picture.x);
    d.Value(picture.y);
    // Pixels of a picture that isn't shown are left out, which spares reading them every frame.
    if (picture.shown()) {
        d.Value(picture.pixels.size());
        d.Bytes(picture.pixels.data(), picture.pixels.size() * sizeof(std::uint32_t));
    }
    const Usrvcl::TextOutlines::TFontNames fonts = DocumentFonts(db);
    for (const std::string& name : fonts.names)
        d.Text(name);
    d.Text(fonts.current);
}

} // namespace

std::uint64_t DocumentDrawingKey(mware::mware_basis& db) {
    Digest d;
    add_settings(d, db);
    const mware::db_cad2& model = db.CurrentModel();
    std::vector<PatternPiece> pieces = pattern_pieces(model);
    // Returns once all pieces are done. Each call writes only its own element, and the vector must
    // not grow meanwhile.
    RunOnBandThreads(pieces.size(),
                     [&pieces](std::size_t i) { pieces[i].digest = piece_digest(pieces[i]); });
    // An end no layer's patterns are.
    pieces.push_back({nullptr, 0, 0});
    // Taken after the end piece is added, since adding it may move the vector's memory.
    const PatternPiece* next = pieces.data();
    d.Value(model.boards().size());
    for (const mware::db_cad2::board_type& board : model.boards()) {
        d.Value(mware::is_live(board.prop()));
        d.Value(board.layers().size());
        // pattern_pieces passes over the same boards, so next still points at the following live
        // board's pieces.
        if (!mware::is_live(board.prop()))
            continue;
        d.Value(board.pens().size());
        for (const auto& pen : board.pens())
            boost::apply_visitor(PenDigest(d), pen.figure());
        for (const mware::db_cad2::layer_type& layer : board.layers())
            add_layer(d, layer, next);
    }
    return d.Result();
}

} // namespace view
