// The stored form of figures: every kind written and read back, groups and their counts,
// auxiliary figures left out, older flash records, and damaged records refused.

#include "model_samples.h"

#include "mware/figure_codec.h"

#include "usrcl/math/constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace mware_test;
using mware::body_reader;
using mware::body_writer;

std::string bytes_of(const figure& f) {
    std::string out;
    body_writer w(out);
    mware::write_record(w, f);
    EXPECT_TRUE(w.good());
    return out;
}

// Reads one figure that must fill the bytes exactly.
bool read_all(const std::string& bytes, figure& out) {
    body_reader r(bytes);
    return mware::read_record(r, out) && r.remaining() == 0;
}

figure text_figure(std::int64_t extra) {
    return figure(figure::text_type(point(10, 20), "QX-01", 2.0, 1.5, 1, 30.0, 0x5, 1, 2,
                                    point(11, 21), extra));
}

figure group_of(std::vector<figure> members) {
    figure::group_type group(members.begin(), members.end());
    return figure(group);
}

const figure& member(const figure& f, std::size_t i) {
    return static_cast<const figure&>(boost::get<figure::group_type>(f.variant).at(i));
}

std::int32_t int_at(const std::string& bytes, std::size_t offset) {
    std::int32_t v = 0;
    body_reader r(std::string_view(bytes).substr(offset));
    r.read_int32(v);
    return v;
}

figure polygon_figure() {
    const std::vector<point> points = {point(0, 0), point(4, 0), point(4, 3)};
    return figure(figure::polygon_type(points.begin(), points.end(), true, true, true));
}

// Every kind survives a write and a read: writing what was read gives the same bytes.
TEST(FigureCodec, EveryKindReadsBackAsWritten) {
    const struct {
        const char* name;
        figure f;
        int tag;
    } cases[] = {
        {"circle", circle_figure(1, 2, 3), figure::circle_kind},
        {"chain", chain_figure(3, true), figure::polyarc_kind},
        {"polygon", polygon_figure(), figure::polygon_kind},
        {"flash", flash_figure(3, 4, 0.75), figure::flush_kind},
        {"text", text_figure(0), figure::text_kind},
        {"empty group", figure(), figure::group_kind},
        {"nested group",
         group_of({circle_figure(0, 0, 1), group_of({flash_figure(1, 1, 0)}), text_figure(0)}),
         figure::group_kind},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string written = bytes_of(c.f);
        EXPECT_EQ(int_at(written, 4), c.tag);
        figure read;
        ASSERT_TRUE(read_all(written, read));
        EXPECT_EQ(read.variant.which(), c.f.variant.which());
        EXPECT_EQ(bytes_of(read), written);
    }
}

TEST(FigureCodec, GroupCountsItsDirectMembers) {
    const figure f =
        group_of({circle_figure(0, 0, 1), group_of({circle_figure(1, 1, 1), flash_figure(2, 2, 0)}),
                  text_figure(0)});
    const std::string written = bytes_of(f);
    EXPECT_EQ(int_at(written, 8), 3);
    // The inner group follows the 42-byte circle: version, tag 0, its count.
    EXPECT_EQ(int_at(written, 12 + 42 + 4), 0);
    EXPECT_EQ(int_at(written, 12 + 42 + 8), 2);
}

TEST(FigureCodec, AuxiliaryMembersAreLeftOut) {
    const std::string written = bytes_of(group_of({circle_figure(0, 0, 1), aux_figure()}));
    EXPECT_EQ(int_at(written, 8), 1);
    figure read;
    ASSERT_TRUE(read_all(written, read));
    const auto& members = boost::get<figure::group_type>(read.variant);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].variant.which(), figure::circle_kind);

    std::string out;
    body_writer w(out);
    mware::write_record(w, aux_figure());
    EXPECT_FALSE(w.good());
    EXPECT_TRUE(out.empty());
}

TEST(FigureCodec, GroupOfOneStaysAGroup) {
    figure read;
    ASSERT_TRUE(read_all(bytes_of(group_of({circle_figure(0, 0, 1)})), read));
    EXPECT_EQ(read.variant.which(), figure::group_kind);
    EXPECT_EQ(member(read, 0).variant.which(), figure::circle_kind);
}

TEST(FigureCodec, FlashVersions) {
    const std::string older =
        i32(0) + i32(figure::flush_kind) + i32(0) + point_rec(3, 4) + byte(true);
    figure read;
    ASSERT_TRUE(read_all(older, read));
    const auto& flash = boost::get<figure::flush_type>(read.variant);
    EXPECT_EQ(flash.point, point(3, 4));
    EXPECT_EQ(flash.angle, 0.0);
    EXPECT_TRUE(flash.negative);

    const std::string unknown =
        i32(0) + i32(figure::flush_kind) + i32(2) + point_rec(3, 4) + f64(1) + byte(true);
    figure untouched = circle_figure(9, 9, 9);
    EXPECT_FALSE(read_all(unknown, untouched));
    EXPECT_EQ(boost::get<geo::circle2<double>>(untouched.variant).radius, 9.0);
}

// The drawing origin is computed again from the stored fields; the extra value is not stored.
TEST(FigureCodec, TextRebuildsItsOriginAndDropsTheExtraValue) {
    figure read;
    ASSERT_TRUE(read_all(bytes_of(text_figure(77)), read));
    const auto& text = boost::get<figure::text_type>(read.variant);
    const figure unchanged = text_figure(0);
    const auto& expected = boost::get<figure::text_type>(unchanged.variant);
    EXPECT_EQ(text.extra(), 0);
    EXPECT_EQ(text.text(), "QX-01");
    EXPECT_EQ(text.origin(), expected.origin());
    EXPECT_EQ(text.style(), 1);
    EXPECT_EQ(text.flags(), 5);
}

TEST(FigureCodec, LongChainReadsBackOnTheHeapInOrder) {
    const figure f = chain_figure(5);
    figure read;
    ASSERT_TRUE(read_all(bytes_of(f), read));
    const auto& chain = boost::get<figure::polyarc_type>(read.variant);
    const auto& original = boost::get<figure::polyarc_type>(f.variant);
    EXPECT_TRUE(chain.arcs.is_dynamic());
    ASSERT_EQ(chain.arcs.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(chain.arcs[i], original.arcs[i]) << i;
}

TEST(FigureCodec, VertexStoresCentreRadiusAnglesAndRecomputesItsEnds) {
    const double half_pi = usrcl::math::pi<double> / 2;
    figure::polyarc_type::arcs_type arcs;
    arcs.push_back(geo::arc2<double>(point(1, 1), 2, 0, half_pi));
    figure::polyarc_type chain;
    chain.assign(arcs, false, false, false);
    const std::string expected = i32(0) + i32(figure::polyarc_kind) + i32(0) + i32(1) + i32(0) +
                                 point_rec(1, 1) + f64(2) + f64(0) + f64(half_pi) + byte(false) +
                                 byte(false) + byte(false);
    EXPECT_EQ(bytes_of(figure(chain)), expected);

    figure read;
    ASSERT_TRUE(read_all(expected, read));
    const auto& arc = boost::get<figure::polyarc_type>(read.variant).arcs[0];
    EXPECT_NEAR(arc.point0().x(), 3, 1e-12);
    EXPECT_NEAR(arc.point0().y(), 1, 1e-12);
    EXPECT_NEAR(arc.point1().x(), 1, 1e-12);
    EXPECT_NEAR(arc.point1().y(), 3, 1e-12);
}

// Whatever is cut or damaged, the reader fails and the target keeps its figure.
TEST(FigureCodec, DamagedRecordsLeaveTheTargetAlone) {
    const std::string good = bytes_of(
        group_of({chain_figure(6), polygon_figure(), text_figure(0), flash_figure(1, 2, 3)}));
    std::vector<std::string> damaged;
    for (std::size_t n = 0; n < good.size(); ++n)
        damaged.push_back(good.substr(0, n));
    damaged.push_back(i32(1) + good.substr(4));                  // version
    damaged.push_back(i32(0) + i32(6) + i32(0));                 // aux tag
    damaged.push_back(i32(0) + i32(-1));                         // tag
    damaged.push_back(i32(0) + i32(0) + i32(-1));                // group count
    damaged.push_back(i32(0) + i32(0) + i32(0x7FFFFFFF) + good); // huge count
    damaged.push_back(i32(0) + i32(figure::polyarc_kind) + i32(0) + i32(0x10000000) + good);
    damaged.push_back(i32(0) + i32(figure::text_kind) + i32(0) + point_rec(0, 0) + i32(1 << 30));
    for (const std::string& bytes : damaged) {
        figure target = circle_figure(9, 9, 9);
        body_reader r(bytes);
        EXPECT_FALSE(mware::read_record(r, target)) << bytes.size();
        EXPECT_FALSE(r.good());
        ASSERT_EQ(target.variant.which(), figure::circle_kind);
        EXPECT_EQ(boost::get<geo::circle2<double>>(target.variant).radius, 9.0);
    }
}

std::string nested_groups(int depth) {
    std::string bytes;
    for (int i = 0; i < depth; ++i)
        bytes += i32(0) + i32(figure::group_kind) + i32(1);
    return bytes + i32(0) + i32(figure::group_kind) + i32(0);
}

TEST(FigureCodec, NestingDepthIsBounded) {
    figure read;
    EXPECT_TRUE(read_all(nested_groups(100), read));
    EXPECT_FALSE(read_all(nested_groups(mware::max_group_depth + 1), read));
}

} // namespace
