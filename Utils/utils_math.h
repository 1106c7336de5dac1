#pragma once

// Number and angle utilities: rounding through text, coordinates with an implied decimal point,
// angle conversion and normalisation, rotation, points on circles, distances, arc lengths,
// tolerance tests, the typed-expression evaluator and the angle pair of an arc.
//
// Coordinates are millimetres; angles are radians growing counter-clockwise in a y-up plane
// unless a name says degrees. A bool result tells whether the outputs were written.

#include "usrcl/geometric2/arc_angles.h"
#include "usrcl/geometric2/point_distance.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <cstddef>
#include <string>

namespace cutils {

// 3.141592653589793 and 6.283185307179586; every comparison with a full turn is an exact
// comparison with this double.
constexpr double kPi = usrcl::math::pi<double>;
constexpr double kTwoPi = usrcl::math::two_pi<double>;
static_assert(kTwoPi == 6.283185307179586, "a full turn must be this double");

// Rounding and number texts ---------------------------------------------------------------------

// out = value first; rounds to digits decimals through "%.*f" and back. Returns 0, or 1 for no
// digits and 2 for more than 1023 (out then stays value).
int calc_round_decimals(const double& value, unsigned digits, double& out);

// The last count digits of the value rounded to an integer, read backwards (units digit
// first), as a number: 1234.6 and 2 give 53. A count above 100, or of 0 or less, gives 0.
// Raises EConvertError when a minus sign falls among the characters taken.
int calc_reverse_digits(const double& value, int count);

// The shortest decimal text of a value with at most six significant digits, as an output
// string stream writes it by default; a zero is "0" whatever its sign.
std::string double_to_string(double value);
// The same text into a buffer (cut and NUL ended as snprintf would); its length.
std::size_t print_short(double value, char* out, std::size_t capacity);

// The characters std::snprintf(out, capacity, "%.*f", decimals, value) writes in the C
// locale (decimals of 0 to 1023), cut to capacity - 1 and ended with a NUL the same way, but
// without the format machinery; the length written. Files with many coordinates are written
// through these.
std::size_t print_fixed(double value, int decimals, char* out, std::size_t capacity);
// The same for "%g": six significant digits, fixed or exponent form as printf chooses.
std::size_t print_general(double value, char* out, std::size_t capacity);

// Zero forms of coordinate_text_to_double.
constexpr int kLeadingZerosOmitted = 1;
constexpr int kTrailingZerosOmitted = 2;

// A Gerber or drill coordinate written with integer_digits before and decimal_digits after an
// implied decimal point ("12345" in 2.4 form is 1.2345 with leading zeros omitted, 12.345
// with trailing zeros omitted). A text with a "." is read as written. A leading "-" negates;
// "+" is skipped. False, value 0, when the text is not a number.
bool coordinate_text_to_double(const std::string& text, int integer_digits, int decimal_digits,
                               int zero_form, double& value);

// Evaluates a line of arithmetic typed into a numeric field: numbers, + - * / with the usual
// precedence, signs that stick to numbers (5*-2 is -10), parentheses. The caller sets
// position, depth and value to 0. Of two numbers in a row the second starts over ("2 3" is 3);
// a trailing operator is ignored. A ")" without its "(" ends the evaluation there and leaves
// depth at -1; an unclosed "(" is closed by the end of the text and leaves depth above 0, so a
// caller that needs balanced parentheses tests depth == 0. False, value untouched, on two
// signs in a row, an operator without a left operand, a sign followed by a blank or by nothing,
// a token that is not a number, and a result that is not finite (a division by zero).
bool calc_expression(const std::string& text, unsigned& position, int& depth, double& value);

// Angles -----------------------------------------------------------------------------------------

double calc_radian(const double& degrees);
// Radians to degrees; a negative angle gains one turn (-pi/2 is 270), a large one is not
// reduced (3 pi is 540).
double calc_degree360(const double& radians);
// The angle in [0, 2 pi).
double calc_normalize_radian(double radians);

// Counter-clockwise rotation about the origin; an angle of exactly 0 copies the point.
void calc_rotate_point(const double& x, const double& y, const double& angle, double& out_x,
                       double& out_y);
// The same in degrees; below 0.0001 degree the point is copied.
void calc_rotate_point_deg(const double& x, const double& y, const double& degrees, double& out_x,
                           double& out_y);

// The point at the angle on the circle of radius about (center_x, center_y).
void calc_arc_point(const double& radius, const double& center_x, const double& center_y,
                    double angle, double& out_x, double& out_y);

// The angle from the direction (x1, y1) to the direction (x2, y2) seen from the centre,
// atan2(second) - atan2(first), in (-2 pi, 2 pi). Points equal within 1e-5 give 0 and true; a
// point on the centre within 1e-5 gives false. out is 0 in every case it is not computed.
bool calc_vector_angle(const double& center_x, const double& center_y, const double& x1,
                       const double& y1, const double& x2, const double& y2, double& out);

// The arc angle pair (calc_se_angles, normalize_se_angles), the arc length (calc_arc_length)
// and the distance of two points (calc_distance) belong to the geometry templates, which build
// on them; they are named here as well.
using usrcl::geometric::calc_arc_length;
using usrcl::geometric::calc_distance;
using usrcl::geometric::calc_se_angles;
using usrcl::geometric::normalize_se_angles;

// Tolerance tests --------------------------------------------------------------------------------

// Exactly equal, or closer than tolerance (strict). (Inline: the searches ask it in their
// innermost loops.)
inline bool is_same_value(const double& a, const double& b, const double& tolerance) {
    return a == b || std::fabs(a - b) < tolerance;
}
// Both coordinates the same value (a square, not a circle).
inline bool is_same_point(const double& ax, const double& ay, const double& bx, const double& by,
                          const double& tolerance) {
    if (ax == bx && ay == by)
        return true;
    return std::fabs(bx - ax) < tolerance && std::fabs(by - ay) < tolerance;
}
// Strictly inside (center - half_width, center + half_width), or the same value as either end.
bool is_in_range(const double& value, const double& center, const double& half_width,
                 const double& tolerance);

// Parameters along a segment or an arc, 0 at its start and 1 at its end -----------------------

// t on the piece, both ends included.
bool is_unit_parameter(double t);
// t within tolerance (strict) of 0 or of 1 becomes exactly that end; other values pass as they are.
double snap_unit_parameter(double t, double tolerance);

} // namespace cutils
