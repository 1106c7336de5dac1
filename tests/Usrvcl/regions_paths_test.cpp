/*
 * Tests regions and paths, two geometry types that can be written to a stream and read back. Both
 * store an empty object as four zero bytes, and a failed load must leave the object as it was.
 * Stream tests save, rewind and load into another object, or compare the bytes directly. Region
 * tests also cover combining, hulls and passing a handle between objects; path tests cover shared
 * data, flattening and widening.
 */
#include <gtest/gtest.h>

#include <QPainterPath>

#include "Usrvcl/Usrpaths.h"
#include "Usrvcl/Usrrgns.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/streams.h"

namespace Usrvcl {
namespace {

using Usrpaths::TPath;
using namespace Usrrgns;

// An open figure of three points, one move and two lines, used as known content that a load or an
// output must replace or keep.
TPath Triangle() {
    QPainterPath p;
    p.moveTo(0, 0);
    p.lineTo(10, 0);
    p.lineTo(5, 8);
    return TPath(p);
}

TEST(RegionTest, CombiningWithEmptyRegions) {
    const TRgn rect(0, 0, 10, 10);
    // Every non-empty result must equal the one shared rectangle. RGN_COPY keeps the region it is
    // called on, so an empty one stays empty even when the other has content.
    struct Case {
        int mode;
        bool this_empty;
        bool other_empty;
        bool result_empty;
    } cases[] = {
        {RGN_OR, true, false, false},  {RGN_XOR, true, false, false},  {RGN_AND, true, false, true},
        {RGN_DIFF, true, false, true}, {RGN_COPY, true, false, true},  {RGN_AND, false, true, true},
        {RGN_OR, false, true, false},  {RGN_DIFF, false, true, false},
    };
    for (const auto& c : cases) {
        TRgn a = c.this_empty ? TRgn() : rect;
        const TRgn b = c.other_empty ? TRgn() : rect;
        a.Combine(b, c.mode);
        EXPECT_EQ(a.GetEmpty(), c.result_empty) << "mode " << c.mode;
        if (!c.result_empty) {
            EXPECT_EQ(a, rect) << "mode " << c.mode;
        }
    }
}

TEST(RegionTest, CombineModesOnTwoRectangles) {
    TRgn a(0, 0, 10, 10);
    // Each step works on the result of the one before: the cut leaves x 0 to 5, the XOR takes out
    // y 0 to 5, and the AND with a larger rectangle changes nothing.
    a.Combine(TRgn(5, 0, 15, 10), RGN_DIFF);
    EXPECT_EQ(a, TRgn(0, 0, 5, 10));
    a.Combine(TRgn(0, 0, 5, 5), RGN_XOR);
    EXPECT_EQ(a, TRgn(0, 5, 5, 10));
    a.Combine(TRgn(0, 0, 100, 100), RGN_AND);
    EXPECT_EQ(a, TRgn(0, 5, 5, 10));
}

TEST(RegionTest, EmptyAndAreaLessRegionsCompareAsTheyShould) {
    EXPECT_EQ(TRgn(), TRgn());
    const TRgn no_area(3, 3, 3, 3);
    // A region built without area still counts as present, unlike the default one. The two regions
    // without area compare equal although their coordinates differ.
    EXPECT_FALSE(no_area.GetEmpty());
    EXPECT_NE(TRgn(), no_area);
    EXPECT_EQ(no_area, TRgn(5, 5, 5, 9));
}

TEST(RegionTest, RectHullOfTheEmptyRegionLeavesTheRectangle) {
    TRect r(1, 2, 3, 4);
    EXPECT_FALSE(TRgn().RectHull(r));
    EXPECT_EQ(r, TRect(1, 2, 3, 4));
    TRgn l(0, 0, 10, 2);
    l.Combine(TRgn(0, 0, 2, 10), RGN_OR);
    l.Offset(5, 5);
    ASSERT_TRUE(l.RectHull(r));
    EXPECT_EQ(r, TRect(5, 5, 15, 15));
}

TEST(RegionTest, StreamOfTheEmptyRegionIsFourZeroBytes) {
    TMemoryStream s;
    TRgn().SaveToStream(&s);
    EXPECT_EQ(s.Bytes(), std::string(4, '\0'));
    TRgn r(0, 0, 4, 4);
    s.SetPosition(0);
    // The region has content before, so this shows that loading a size of zero clears it.
    r.LoadFromStream(&s);
    EXPECT_TRUE(r.GetEmpty());
}

TEST(RegionTest, StreamHoldsRegionDataByteForByte) {
    TMemoryStream s;
    TRgn(1, 2, 3, 4).SaveToStream(&s);
    // The leading size does not include its own four bytes: 48 is 32 for the header with the
    // bounds plus 16 for one rectangle, and the stream holds 52.
    const unsigned char expected[] = {
        48, 0, 0, 0,                                      // size of the region data
        32, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 16, 0, 0, 0, // header, type, count, size
        1,  0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4,  0, 0, 0, // bounds
        1,  0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4,  0, 0, 0, // the rectangle
    };
    EXPECT_EQ(s.Bytes(), std::string(reinterpret_cast<const char*>(expected), sizeof expected));
}

TEST(RegionTest, PolygonRegionRoundTripsThroughAStream) {
    const TPoint star[] = {{10, 0}, {13, 20}, {0, 7}, {20, 7}, {7, 20}};
    for (int mode : {ALTERNATE, WINDING}) {
        const TRgn r(star, 5, mode);
        TMemoryStream s;
        r.SaveToStream(&s);
        s.SetPosition(0);
        TRgn back;
        back.LoadFromStream(&s);
        EXPECT_EQ(back, r);
        // The load must use up exactly what was saved, so that further data can follow in the same
        // stream.
        EXPECT_EQ(s.Position(), s.Size());
    }
    // The centre of the star is inside only with the winding rule.
    EXPECT_FALSE(TRgn(star, 5, ALTERNATE).Region().contains(QPoint(10, 10)));
    EXPECT_TRUE(TRgn(star, 5, WINDING).Region().contains(QPoint(10, 10)));
}

TEST(RegionTest, BadStreamsRaiseAndLeaveTheRegion) {
    // The lengths are given explicitly because the literals contain zero bytes, at which a string
    // built without a length would end.
    const std::string good_header("\x20\0\0\0\x01\0\0\0", 8);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"size beyond the stream", std::string("\x40\0\0\0", 4) + std::string(10, '\0')},
        {"negative size", std::string("\xF0\xFF\xFF\xFF", 4)},
        {"short size", std::string("\x01\0", 2)},
        {"not region data", std::string("\x20\0\0\0", 4) + std::string(32, '\x7F')},
        {"more rectangles than bytes", std::string("\x20\0\0\0", 4) + good_header +
                                           std::string("\x09\0\0\0", 4) + std::string(20, '\0')},
        // From the least to the greatest coordinate: wider than a rectangle can be.
        {"rectangle wider than the coordinates",
         std::string("\x30\0\0\0", 4) + good_header + std::string("\x01\0\0\0\x10\0\0\0", 8) +
             std::string(16, '\0') +
             std::string("\0\0\0\x80\0\0\0\0\xFF\xFF\xFF\x7F\x01\0\0\0", 16)},
        // Two rectangles each narrower than an int whose hull is wider.
        {"hull wider than the coordinates",
         std::string("\x40\0\0\0", 4) + good_header + std::string("\x02\0\0\0\x20\0\0\0", 8) +
             std::string(16, '\0') + std::string("\0\0\0\x80\0\0\0\0\x01\0\0\x80\x01\0\0\0", 16) +
             std::string("\xFE\xFF\xFF\x7F\0\0\0\0\xFF\xFF\xFF\x7F\x01\0\0\0", 16)},
    };
    for (const auto& c : cases) {
        TRgn r(0, 0, 4, 4);
        TMemoryStream s(c.bytes);
        EXPECT_ANY_THROW(r.LoadFromStream(&s)) << c.name;
        EXPECT_EQ(r, TRgn(0, 0, 4, 4)) << c.name;
    }
}

TEST(RegionTest, CopiesAreIndependentAndHandlesMoveOwnership) {
    TRgn a(0, 0, 5, 5);
    TRgn b(a);
    b.Offset(1, 1);
    EXPECT_NE(a, b);
    // The handle now belongs to the caller and must be passed on; attaching it makes the first
    // region its owner and replaces what that region held.
    void* handle = b.DetachHandle();
    EXPECT_TRUE(b.GetEmpty());
    a.AttachHandle(handle);
    EXPECT_EQ(a, TRgn(1, 1, 6, 6));
}

TEST(PathTest, ThreePointsAreSavedAsThirtyOneBytesAndLoadBackEqual) {
    const TPath p = Triangle();
    ASSERT_EQ(p.Count(), 3);
    TMemoryStream s;
    p.SaveToStream(&s);
    // This is 4 bytes for the count, 3 * 8 for the points and 3 for the types, which therefore
    // start at offset 28.
    EXPECT_EQ(s.Size(), 31);
    EXPECT_EQ(s.Bytes().substr(0, 12), std::string("\x03\0\0\0\0\0\0\0\0\0\0\0", 12));
    EXPECT_EQ(s.Bytes().substr(28), std::string("\x06\x02\x02", 3));
    s.SetPosition(0);
    TPath back;
    back.LoadFromStream(&s);
    EXPECT_EQ(back, p);
}

TEST(PathTest, EmptyAndNegativeCountsLoadTheEmptyPath) {
    for (const std::string& bytes : {std::string(4, '\0'), std::string("\xFF\xFF\xFF\xFF", 4)}) {
        TPath p = Triangle();
        TMemoryStream s(bytes);
        p.LoadFromStream(&s);
        EXPECT_TRUE(p.GetEmpty());
    }
    TMemoryStream s;
    TPath().SaveToStream(&s);
    EXPECT_EQ(s.Bytes(), std::string(4, '\0'));
}

TEST(PathTest, ShortStreamRaisesAndLeavesThePath) {
    TPath p = Triangle();
    // The count asks for far more points than 40 bytes can hold at 9 bytes a point. The load must
    // fail and keep the old path.
    TMemoryStream s(std::string("\x00\x00\x00\x10", 4) + std::string(40, '\0'));
    EXPECT_THROW(p.LoadFromStream(&s), EReadError);
    EXPECT_EQ(p, Triangle());
}

TEST(PathTest, AssignmentSharesAndClearingOneKeepsTheOther) {
    TPath a = Triangle();
    TPath b;
    b = a;
    EXPECT_EQ(a, b);
    // Equal addresses show that both paths use the same point data, so clearing one must only drop
    // its share.
    EXPECT_EQ(&a.Point(0), &b.Point(0));
    a.Clear();
    EXPECT_TRUE(a.GetEmpty());
    EXPECT_EQ(b, Triangle());
}

TEST(PathTest, FlattenTurnsCurvesIntoLinesAndLeavesOutputOfEmptyPath) {
    QPainterPath curve;
    curve.moveTo(0, 0);
    curve.cubicTo(0, 100, 100, 100, 100, 0);
    const TPath p(curve);
    ASSERT_EQ(p.Count(), 4);
    EXPECT_EQ(p.Type(1), Usrpaths::PT_BEZIERTO);
    TPath flat;
    p.Flatten(flat);
    EXPECT_GT(flat.Count(), 4);
    EXPECT_EQ(flat.Type(0), Usrpaths::PT_MOVETO);
    // The last point of a figure may carry the closing flag in its type, so the flag is masked out
    // before comparing.
    for (int i = 1; i < flat.Count(); ++i)
        EXPECT_EQ(flat.Type(i) & ~Usrpaths::PT_CLOSEFIGURE, Usrpaths::PT_LINETO);
    EXPECT_EQ(flat.Point(flat.Count() - 1), TPoint(100, 0));

    TPath out = Triangle();
    // An empty source must not touch the output, unlike a source with points.
    TPath().Flatten(out);
    EXPECT_EQ(out, Triangle());
    TPath().Widen(out);
    EXPECT_EQ(out, Triangle());
}

TEST(PathTest, WidenOutlinesTheStroke) {
    QPainterPath line;
    line.moveTo(0, 0);
    line.lineTo(100, 0);
    TPath wide;
    TPath(line).Widen(wide);
    ASSERT_GE(wide.Count(), 4);
    // A closed outline around the line, at most a pixel off it on either side.
    int min_y = 0, max_y = 0, max_x = 0;
    for (int i = 0; i < wide.Count(); ++i) {
        min_y = std::min(min_y, wide.Point(i).Y);
        max_y = std::max(max_y, wide.Point(i).Y);
        max_x = std::max(max_x, wide.Point(i).X);
    }
    EXPECT_LT(min_y, 0);
    EXPECT_GT(max_y, 0);
    EXPECT_LE(max_y - min_y, 2);
    EXPECT_GE(max_x, 100);
    EXPECT_TRUE(wide.Type(wide.Count() - 1) & Usrpaths::PT_CLOSEFIGURE);
}

} // namespace
} // namespace Usrvcl
