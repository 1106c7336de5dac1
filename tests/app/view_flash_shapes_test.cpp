// A flash's area moved from its pen's shape traced once is the area traced for the flash
// itself: the same loops, corner for corner, within rounding far below a pixel, for every kind
// of pen, turned or not, in a view fitted to a board and in one zoomed far from its origin.

#include <gtest/gtest.h>

#include <cmath>

#include "app/view_flash_shapes.h"

namespace {

namespace ug = usrcl::geometric;
using Usrvcl::point2;

// A pad with rounded corners: straight sides and quarter arcs, as aperture macros make them.
view::pen_figure RoundedPad() {
    using arc = ug::arc2<double>;
    const double h = 0.8, v = 0.5, r = 0.2, q = 1.5707963267948966;
    const arc corners[] = {ug::corner(point2(-h + r, -v)),
                           ug::corner(point2(h - r, -v)),
                           arc(point2(h - r, -v + r), r, -q, 0),
                           ug::corner(point2(h, v - r)),
                           arc(point2(h - r, v - r), r, 0, q),
                           ug::corner(point2(-h + r, v)),
                           arc(point2(-h + r, v - r), r, q, 2 * q),
                           ug::corner(point2(-h, -v + r)),
                           arc(point2(-h + r, -v + r), r, 2 * q, 3 * q)};
    return view::figure2(view::polyarc2(std::begin(corners), std::end(corners), true, true, false));
}

TEST(FlashShapes, MovedShapeIsTheFlashTracedItself) {
    const view::pen_figure pens[] = {view::circle2(point2(0, 0), 0.4, true, false),
                                     Usrvcl::rect2(point2(-0.8, -0.5), point2(0.8, 0.5)),
                                     RoundedPad()};
    const struct {
        const char* view;
        view::trsm2 t;
    } views[] = {
        {"fitted", view::trsm2(point2(12, 1070), 0, point2(11.9, -11.9))},
        {"zoomed far out of the origin", view::trsm2(point2(-2.4e5, 3.1e5), 0, point2(190, -190))},
        {"turned", view::trsm2(point2(400, 500), 0.3, point2(25, -25))},
    };
    const point2 places[] = {point2(3.25, 7.5), point2(101.6, 55.88), point2(158.3, 0.02)};
    for (const auto& v : views) {
        view::FlashShapes shapes(v.t);
        for (const view::pen_figure& pen : pens) {
            for (const double angle : {0.0, 0.5}) {
                for (const point2& at : places) {
                    const ug::flush2<double> flash(at, angle, false);
                    view::Loops traced, moved;
                    view::TraceCoveredArea(v.t, view::figure2(flash), &pen, traced);
                    shapes.Trace(flash, pen, moved);
                    ASSERT_EQ(traced.size(), moved.size()) << v.view;
                    ASSERT_FALSE(traced.empty()) << v.view;
                    for (std::size_t l = 0; l < traced.size(); ++l) {
                        ASSERT_EQ(traced[l].size(), moved[l].size()) << v.view;
                        for (int i = 0; i < traced[l].size(); ++i) {
                            EXPECT_NEAR(traced[l][i].x(), moved[l][i].x(), 1e-6) << v.view;
                            EXPECT_NEAR(traced[l][i].y(), moved[l][i].y(), 1e-6) << v.view;
                        }
                    }
                }
            }
        }
    }
}

} // namespace
