// The stored form of whole models: boards, layers with their patterns, pens, and what reading
// rebuilds or refuses.

#include "model_samples.h"

#include "mware/model_codec.h"

#include <gtest/gtest.h>

namespace {

using namespace mware_test;
using mware::body_reader;
using mware::body_writer;

std::string bytes_of(const mware::db_cad2& model) {
    std::string out;
    body_writer w(out);
    mware::write_record(w, model);
    EXPECT_TRUE(w.good());
    return out;
}

bool read_all(const std::string& bytes, mware::db_cad2& out) {
    body_reader r(bytes);
    return mware::read_record(r, out) && r.remaining() == 0;
}

mware::db_cad2 round_trip(const mware::db_cad2& model) {
    mware::db_cad2 read;
    EXPECT_TRUE(read_all(bytes_of(model), read));
    return read;
}

mware::db_cad2 one_layer_model(const std::vector<pattern>& patterns) {
    mware::db_cad2 model = worked_example_model();
    mware::patterns_type& target = model.boards()[0].layers()[0].patterns();
    target.clear();
    for (const pattern& p : patterns)
        target.push_back(p);
    return model;
}

TEST(ModelCodec, ModelReadsBackAsWritten) {
    const mware::db_cad2 model = rich_model();
    const std::string written = bytes_of(model);
    const mware::db_cad2 read = round_trip(model);
    EXPECT_EQ(bytes_of(read), written);
    ASSERT_EQ(read.boards().size(), 2u);
    const board& b = read.boards()[1];
    EXPECT_EQ(b.prop().name, "Process");
    ASSERT_EQ(b.layers().size(), 3u);
    EXPECT_EQ(b.layers()[1].prop().layer_type, mware::tcProcsTop);
    EXPECT_EQ(b.layers()[2].extra_int(), 4);
    EXPECT_TRUE(b.layers()[2].extra_flag());
    ASSERT_EQ(b.pens().size(), 3u);
    EXPECT_EQ(b.pens()[1].figure().which(), 1);
    EXPECT_EQ(b.pens()[1].prop().reserved_a, 7);
    EXPECT_EQ(b.pens()[1].prop().reserved_b, -7);
    EXPECT_EQ(b.pens()[2].figure().which(), 2);
    const pattern& flash = b.layers()[0].patterns()[2];
    EXPECT_EQ(flash.story(), -1);
    EXPECT_EQ(flash.pen_index(), 2u);
    EXPECT_EQ(flash.prop().Id(), 3u);
    // A pattern read with pen finds its board's pens: its caches can be computed.
    geo::rect2<double> box;
    EXPECT_TRUE(b.layers()[0].patterns()[1].get_rect_hull(box));
}

TEST(ModelCodec, AuxiliaryPatternsAreNotStored) {
    const mware::db_cad2 model =
        one_layer_model({pattern(circle_figure(0, 0, 1), {}), pattern(aux_figure(), {}),
                         pattern(flash_figure(1, 1, 0), 0, {})});
    const std::string written = bytes_of(model);
    // model version, board count, board version, layer count, layer version, pattern count
    body_reader r(std::string_view(written).substr(20));
    std::int32_t count = 0;
    r.read_int32(count);
    EXPECT_EQ(count, 2);
    const mware::db_cad2 read = round_trip(model);
    const mware::patterns_type& patterns = read.boards()[0].layers()[0].patterns();
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_EQ(patterns[1].figure().variant.which(), figure::flush_kind);
}

TEST(ModelCodec, StoryAlwaysMeansAPatternWithPen) {
    pattern hatch(-1, circle_figure(0, 0, 1), 0, {});
    hatch.without_pen() = true;
    pattern plain(circle_figure(0, 0, 1), {});
    plain.pen_index_for_change() = 5; // meaningless without pen, and not kept
    const mware::db_cad2 read = round_trip(one_layer_model({hatch, plain}));
    const mware::patterns_type& patterns = read.boards()[0].layers()[0].patterns();
    EXPECT_FALSE(patterns[0].without_pen());
    EXPECT_EQ(patterns[0].story(), -1);
    EXPECT_TRUE(patterns[1].without_pen());
    EXPECT_EQ(patterns[1].pen_index(), 0u);
}

// Layers of a kind the document does not keep go with their property records, so both lists
// still match on reading.
TEST(ModelCodec, LayersNotKeptAreLeftOutWithTheirProperties) {
    mware::db_cad2 model = rich_model();
    board& b = model.boards()[0];
    b.layers()[1].prop().layer_type = mware::tcNotStored;
    b.prop().layer_props[1].layer_type = mware::tcNotStored;
    const mware::db_cad2 read = round_trip(model);
    const board& rb = read.boards()[0];
    ASSERT_EQ(rb.layers().size(), 2u);
    ASSERT_EQ(rb.prop().layer_props.size(), 2u);
    EXPECT_EQ(rb.layers()[1].prop().name, "layer 4");
    EXPECT_EQ(rb.prop().layer_props[1].name, "layer 4");
    EXPECT_EQ(model.boards()[0].layers().size(), 3u);
}

// A cut or corrupt model is refused as a whole and the target keeps what it held.
TEST(ModelCodec, DamagedModelsLeaveTheTargetAlone) {
    const std::string good = bytes_of(rich_model());
    std::vector<std::string> damaged;
    for (std::size_t n = 0; n < good.size(); n += 7)
        damaged.push_back(good.substr(0, n));
    damaged.push_back(good.substr(0, good.size() - 1));

    // The first pen's kind (after the three layers) set to 3.
    const std::string one_board = bytes_of(worked_example_model());
    const std::size_t pen_kind_at = 8 + 8 + 147 + 4 + 4;
    damaged.push_back(one_board.substr(0, pen_kind_at) + i32(3) +
                      one_board.substr(pen_kind_at + 4));
    // The pattern's pen index (after the 42-byte figure) names no pen.
    const std::size_t pen_index_at = 8 + 8 + 8 + 4 + 42;
    damaged.push_back(one_board.substr(0, pen_index_at) + i32(1) +
                      one_board.substr(pen_index_at + 4));
    for (const std::string& bytes : damaged) {
        mware::db_cad2 target = worked_example_model();
        body_reader r(bytes);
        EXPECT_FALSE(mware::read_record(r, target)) << bytes.size();
        EXPECT_EQ(bytes_of(target), one_board);
    }
}

// A pen index must name a pen of the pattern's own board, in whichever of its layers the
// pattern lies; a board with one pen too few is refused as a whole.
TEST(ModelCodec, PenIndexesAreCheckedInEveryLayerOfTheirBoard) {
    struct Case {
        std::size_t board, layer;
        std::uint32_t pen_index;
        bool reads;
    } cases[] = {
        {0, 0, 2, true},  {0, 0, 3, false},          {1, 2, 3, false},
        {1, 1, 2, true},  {0, 2, 0xFFFFFFFFu, false}, {1, 0, 0xFFFFFFFFu, false},
    };
    const std::string kept = bytes_of(worked_example_model());
    for (const Case& c : cases) {
        mware::db_cad2 model = rich_model(); // three pens on each board
        model.boards()[c.board].layers()[c.layer].patterns()[1].pen_index_for_change() =
            c.pen_index;
        mware::db_cad2 target = worked_example_model();
        EXPECT_EQ(read_all(bytes_of(model), target), c.reads) << c.board << c.layer;
        EXPECT_EQ(bytes_of(target), c.reads ? bytes_of(model) : kept) << c.board << c.layer;
    }
}

// Any single damaged byte either still reads as some model or is refused with the target
// untouched; it never ends the program or asks for a huge allocation.
TEST(ModelCodec, CorruptBytesNeverGetPastTheReader) {
    mware::db_cad2 one_board = rich_model();
    one_board.boards().pop_back();
    const std::string good = bytes_of(one_board);
    const std::string kept = bytes_of(worked_example_model());
    for (std::size_t at = 0; at < good.size(); ++at) {
        std::string bytes = good;
        bytes[at] = at % 2 == 0 ? '\xFF' : '\x80';
        mware::db_cad2 target = worked_example_model();
        body_reader r(bytes);
        if (!mware::read_record(r, target)) {
            ASSERT_EQ(bytes_of(target), kept) << at;
        }
    }
}

// Whether the model record was read, and the bytes it left.
std::pair<bool, std::size_t> read_on(const mware::model_reading& how, const std::string& bytes,
                                     mware::db_cad2& out) {
    body_reader r(bytes);
    const bool read = mware::read_record(r, out, how);
    return {read, r.remaining()};
}

// Layers decoded on helper threads make the model of the one-thread read: every stored field
// (the model written again), and every pattern in its layer, finding its board's pens.
TEST(ModelCodec, LayersReadOnHelpersMakeTheOneThreadModel) {
    const mware::db_cad2 model = many_layer_model(2, 5, 40);
    const std::string written = bytes_of(model);
    const mware::model_reading cases[] = {{2, 1}, {4, 1}, {16, 1}, {4, 40}, {4, 41}};
    for (const mware::model_reading& how : cases) {
        mware::db_cad2 read;
        ASSERT_EQ(read_on(how, written, read), std::make_pair(true, std::size_t(0)))
            << how.threads << " " << how.least_helper_patterns;
        EXPECT_EQ(bytes_of(read), written) << how.threads << " " << how.least_helper_patterns;
        for (const board& b : read.boards()) {
            ASSERT_EQ(b.layers().size(), 5u);
            for (const layer& l : b.layers()) {
                ASSERT_EQ(l.patterns().size(), 40u);
                const pattern& with_pen = l.patterns()[3];
                EXPECT_EQ(with_pen.pen(), &b.pens()[1]);
                geo::rect2<double> box;
                EXPECT_TRUE(with_pen.get_rect_hull(box));
            }
        }
    }
}

// Whatever byte of a model of many layers is damaged or wherever it is cut, the read on helper
// threads comes to the one-thread read's result: the same model, or refused with the target
// as it was.
TEST(ModelCodec, DamagedLayersOnHelpersEndAsTheOneThreadRead) {
    const std::string good = bytes_of(many_layer_model(2, 3, 7));
    const std::string kept = bytes_of(worked_example_model());
    const mware::model_reading helpers{4, 1};
    std::vector<std::string> damaged;
    for (std::size_t at = 0; at < good.size(); ++at) {
        std::string bytes = good;
        bytes[at] = at % 2 == 0 ? '\xFF' : '\x01';
        damaged.push_back(bytes);
        if (at % 5 == 0)
            damaged.push_back(good.substr(0, at));
    }
    int refused = 0;
    for (const std::string& bytes : damaged) {
        mware::db_cad2 alone = worked_example_model();
        mware::db_cad2 helped = worked_example_model();
        const std::pair<bool, std::size_t> read_alone =
            read_on(mware::model_reading(), bytes, alone);
        const std::pair<bool, std::size_t> read_helped = read_on(helpers, bytes, helped);
        ASSERT_EQ(read_helped.first, read_alone.first) << bytes.size();
        ASSERT_EQ(bytes_of(helped), bytes_of(alone)) << bytes.size();
        // Where a refused read stopped is of no account; a model read leaves the same bytes.
        if (read_alone.first) {
            ASSERT_EQ(read_helped.second, read_alone.second) << bytes.size();
        } else {
            ASSERT_EQ(bytes_of(helped), kept);
            ++refused;
        }
    }
    EXPECT_GT(refused, static_cast<int>(good.size() / 5));
}

} // namespace
