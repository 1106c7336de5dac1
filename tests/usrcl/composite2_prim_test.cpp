// The flat figure record keeps the kind and the one figure it was made from; lists keep their
// name and the order of their figures.

#include "usrcl/io/composite2_prim.h"

#include "usrcl/geometric2/oval2.h"

#include <gtest/gtest.h>

namespace {

using cutils::TComposite2Prim;
namespace geo = usrcl::geometric;

TEST(Composite2Prim, KeepsTheKindAndTheFigureItWasMadeFrom) {
    EXPECT_EQ(TComposite2Prim().kind(), TComposite2Prim::kNone);

    const TComposite2Prim flash(geo::dflush2(geo::dpoint2(1.5, -2), 0.25, true));
    EXPECT_EQ(flash.kind(), TComposite2Prim::kFlash);
    EXPECT_EQ(flash.flash().point.x(), 1.5);
    EXPECT_EQ(flash.flash().point.y(), -2);
    EXPECT_TRUE(flash.flash().negative);

    const geo::oval2<double> stroke(geo::dpoint2(0, 0), geo::dpoint2(10, 0), 0.5, true, false, true,
                                    true);
    TComposite2Prim chain(stroke.polyarc());
    chain.set_number(7);
    const TComposite2Prim copy = chain;
    EXPECT_EQ(copy.kind(), TComposite2Prim::kChain);
    EXPECT_EQ(copy.number(), 7);
    EXPECT_EQ(copy.chain().arcs.size(), stroke.polyarc().arcs.size());
    EXPECT_TRUE(copy.chain().closed);
}

// A record made a chain where it lies (a flash before, kept number) reads as that chain alone.
TEST(Composite2Prim, AChainFilledWhereTheRecordLiesIsItsFigure) {
    TComposite2Prim record(geo::dflush2(geo::dpoint2(1, 1), 0.0, false));
    record.set_number(3);
    geo::dpolyarc2& chain = record.emplace_chain();
    EXPECT_TRUE(chain.arcs.empty());
    for (int k = 0; k < 6; ++k) // past the inline vertices
        chain.arcs.push_back(geo::darc2(geo::dpoint2(k, 2 * k), 0.0, 0.0, 0.0));
    chain.closed = true;
    EXPECT_EQ(record.kind(), TComposite2Prim::kChain);
    EXPECT_EQ(record.number(), 3);
    ASSERT_EQ(record.chain().arcs.size(), 6u);
    EXPECT_EQ(record.chain().arcs[5].points[0].y(), 10);
    EXPECT_TRUE(record.chain().closed);
    EXPECT_EQ(record.flash().point.x(), 0); // the flash is gone
}

TEST(Composite2Prim, ListsKeepTheirNameAndOrder) {
    cutils::TGeometricDatasComposite layer("drill layer");
    for (int i = 0; i < 3; ++i)
        layer.figures.emplace_back(i, false,
                                   TComposite2Prim(geo::dflush2(geo::dpoint2(i, 0), 0.0, false)));
    EXPECT_EQ(layer.name, "drill layer");
    ASSERT_EQ(layer.figures.size(), 3u);
    EXPECT_EQ(layer.figures[2].first, 2);
    EXPECT_EQ(layer.figures[2].third.flash().point.x(), 2);
}

} // namespace
