// Aperture definitions (AD) and aperture macros (AM): the standard shapes, the evaluation of
// macro expressions with the aperture's variables, the outlines of the macro primitives, and
// the rescaling of macro lines from inch to millimetres.

#include "Utils/gerber274x.h"

#include "Utils/stringutils.h"

#include "platform/sysutils.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace cutils {

namespace {

using Point = TPolygonPoint<double>;
using Polygon = TMacroPolygon<double>;

constexpr double kPiD = usrcl::math::kPi;
// Signs and parentheses both use up a level, so "-(-1)" reaches depth 3. The limit bounds the
// recursion, and with it the stack that a long run of "(" or "-" could take.
constexpr int kMaxNesting = 32;

// Syntax errors, nesting that is too deep and results that are not finite end here; division by
// zero raises the same exception type with its own message.
[[noreturn]] void expression_error(std::string_view expression) {
    throw EConvertError("TGerber274::GetMacroCode() : illigal sentens or token in macro data(" +
                        std::string(expression) + ")");
}

// Recursive descent over one macro expression: + and - below x (or X) and /, signs and
// parentheses, decimal numbers and $n variables.
class MacroExpression {
public:
    // Keeps a view of the text and a reference to the variables, so both must outlive the object.
    MacroExpression(std::string_view text, const std::vector<double>& variables)
        : text_(text), variables_(variables) {}

    // The whole text must be used up: "1 2" stops after the 1 and raises the error rather than
    // giving 1. An overflow to infinity is refused as well.
    double evaluate() {
        const double v = sum(0);
        skip_blanks();
        if (pos_ != text_.size() || !std::isfinite(v))
            expression_error(text_);
        return v;
    }

private:
    void skip_blanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
    }
    // The '\0' given at the end matches no operator, which is what ends the loops in sum and
    // product. Blanks are skipped for good, so pos_ then stands on the character returned.
    char peek() {
        skip_blanks();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    // Operators of one rank are taken from left to right: "5-2-1" is 3 - 1 = 2. The operands come
    // from product, which makes x and / bind tighter than + and -.
    double sum(int depth) {
        double v = product(depth);
        for (char c = peek(); c == '+' || c == '-'; c = peek()) {
            ++pos_;
            const double r = product(depth);
            v = c == '+' ? v + r : v - r;
        }
        return v;
    }
    // Multiplication and division share one rank, so "6/2x3" is 3 x 3 = 9. The operands come from
    // unary, which lets a sign follow an operator, as in "2x-3" = -6.
    double product(int depth) {
        double v = unary(depth);
        for (char c = peek(); c == 'x' || c == 'X' || c == '/'; c = peek()) {
            ++pos_;
            const double r = unary(depth);
            if (c == '/') {
                if (r == 0.0)
                    throw EConvertError(
                        "TGerber274::GetMacroCode() : division by zero in macro data(" +
                        std::string(text_) + ")");
                v /= r;
            } else {
                v *= r;
            }
        }
        return v;
    }
    // The depth test sits here because nested signs and parentheses both pass through this method.
    double unary(int depth) {
        if (depth > kMaxNesting)
            expression_error(text_);
        const char c = peek();
        if (c == '-' || c == '+') {
            ++pos_;
            const double v = unary(depth + 1);
            return c == '-' ? -v : v;
        }
        return primary(depth);
    }
    double primary(int depth) {
        const char c = peek();
        if (c == '(') {
            ++pos_;
            // Starts again at the lowest rank, so a parenthesis may hold a complete expression;
            // the closing one is checked and consumed here, not in sum.
            const double v = sum(depth + 1);
            if (peek() != ')')
                expression_error(text_);
            ++pos_;
            return v;
        }
        if (c == '$') {
            ++pos_;
            std::size_t start = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
                ++pos_;
            // A "$" without digits is an error, and six digits at most keep the number well within
            // the range of strtoul.
            if (pos_ == start || pos_ - start > 6)
                expression_error(text_);
            const std::size_t n =
                std::strtoul(std::string(text_.substr(start, pos_ - start)).c_str(), nullptr, 10);
            // A variable the aperture does not give is 0, as the format defines.
            return n >= 1 && n <= variables_.size() ? variables_[n - 1] : 0.0;
        }
        // The scan is looser than a number's real form, and strtod decides. "1e3" is taken whole
        // and gives 1000, while "1.2.3" is scanned whole but converted only up to "1.2", so the
        // end test raises the error.
        std::size_t start = pos_;
        while (pos_ < text_.size() &&
               ((text_[pos_] >= '0' && text_[pos_] <= '9') || text_[pos_] == '.' ||
                ((text_[pos_] == 'e' || text_[pos_] == 'E') && pos_ > start)))
            ++pos_;
        if (pos_ == start)
            expression_error(text_);
        char* end = nullptr;
        const std::string number(text_.substr(start, pos_ - start));
        const double v = std::strtod(number.c_str(), &end);
        if (end != number.c_str() + number.size())
            expression_error(text_);
        return v;
    }

    std::string_view text_;
    const std::vector<double>& variables_;
    std::size_t pos_ = 0;
};

double evaluate(std::string_view text, const std::vector<double>& variables) {
    return MacroExpression(text, variables).evaluate();
}

// Gives at least one field, even for an empty text, so callers may read the first one unchecked.
// Neighbouring separators give empty fields: "1,,2" makes three. The fields are views and last
// only as long as the text behind them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos)
            return out;
        start = at + 1;
    }
}

// "NA" and an empty text leave the value at 0.
bool shape_value(std::string_view text, double& value) {
    value = 0.0;
    return text.empty() || text == "NA" || ReadGerberNumber(text, value);
}

// Turns a point about the origin of the macro, not about the centre of its shape; positive angles
// run counter-clockwise, so (1, 0) by 90 degrees lands on (0, 1). An angle of 0 skips the
// trigonometry and keeps the coordinates exact.
Point rotated(double x, double y, double degrees) {
    if (degrees == 0.0)
        return Point(x, y, 0, 0, 0);
    const double a = degrees * kPiD / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return Point(x * c - y * s, x * s + y * c, 0, 0, 0);
}

// An arc element is a point that holds the centre, with a radius and two angles in radians.
// Turning it moves the centre and adds the same turn to both angles, so the sweep is kept: 0 to
// pi/2 turned by 90 degrees becomes pi/2 to pi. The angles are not brought back below 2 pi.
Point rotated_arc(double cx, double cy, double radius, double a0, double a1, double degrees) {
    Point p = rotated(cx, cy, degrees);
    const double turn = degrees * kPiD / 180.0;
    p.radius = radius;
    p.start_angle = a0 + turn;
    p.end_angle = a1 + turn;
    return p;
}

// A circle is one arc element with a full sweep, so it needs no corner points.
Polygon circle_polygon(bool exposure, double cx, double cy, double diameter, double degrees) {
    Polygon p;
    p.exposure = exposure;
    p.points.push_back(rotated_arc(cx, cy, diameter / 2, 0.0, 2 * kPiD, degrees));
    return p;
}

// The closed corner list of a rectangle given by its corners, rotated.
Polygon corner_polygon(bool exposure, const double (*corners)[2], int count, double degrees) {
    Polygon p;
    p.exposure = exposure;
    for (int k = 0; k < count; ++k)
        p.points.push_back(rotated(corners[k][0], corners[k][1], degrees));
    // Repeating the first corner closes the outline, so four corners give five points. At least
    // one corner is required.
    p.points.push_back(p.points.front());
    return p;
}

// The rectangle is built around its centre and then turned about the macro's origin, so the centre
// moves too: centred at (3, 0) and turned by 90 degrees, it ends up centred at (0, 3).
Polygon centred_rectangle(bool exposure, double w, double h, double cx, double cy, double degrees) {
    const double c[4][2] = {{cx - w / 2, cy - h / 2},
                            {cx + w / 2, cy - h / 2},
                            {cx + w / 2, cy + h / 2},
                            {cx - w / 2, cy + h / 2}};
    return corner_polygon(exposure, c, 4, degrees);
}

// The evaluation of one instantiation: the aperture's working variables, the running
// exposure for the toggling exposure code 2, and the polygons made.
struct MacroRun {
    // Both members refer to the caller's vectors: a variable defined between two primitives is
    // seen by the second, and polygons go straight into the aperture.
    std::vector<double>& variables;
    std::vector<Polygon>& polygons;
    bool exposure = true;

    // A field that is absent or empty counts as 0, which is how a circle may leave out its
    // rotation. A malformed expression raises EConvertError instead.
    double field(const std::vector<std::string_view>& fields, std::size_t k) const {
        return k < fields.size() && !fields[k].empty() ? evaluate(fields[k], variables) : 0.0;
    }
    // The exposure field: 1 on, 0 off, 2 the opposite of the last; false for anything else.
    bool take_exposure(const std::vector<std::string_view>& fields) {
        const double e = field(fields, 1);
        if (e == 1.0)
            exposure = true;
        else if (e == 0.0)
            exposure = false;
        else if (e == 2.0)
            exposure = !exposure;
        else
            return false;
        return true;
    }
    bool primitive(int code, const std::vector<std::string_view>& f);
};

// f[0] is the code itself, so parameters start at f[1]. False stands for an unknown code or
// unusable parameters and ends the instantiation.
bool MacroRun::primitive(int code, const std::vector<std::string_view>& f) {
    switch (code) {
    case 1: { // circle: exposure, diameter, x, y [, rotation]
        if (!take_exposure(f))
            return false;
        // The line "1,1,0.5,1,2" gives a circle of diameter 0.5 centred at (1, 2), with the
        // missing rotation read as 0.
        polygons.push_back(
            circle_polygon(exposure, field(f, 3), field(f, 4), field(f, 2), field(f, 5)));
        return true;
    }
    case 2:
    case 20: { // vector line: exposure, width, start x, start y, end x, end y, rotation
        if (!take_exposure(f))
            return false;
        const double w = field(f, 2), sx = field(f, 3), sy = field(f, 4), ex = field(f, 5),
                     ey = field(f, 6), rot = field(f, 7);
        const double length = std::hypot(ex - sx, ey - sy);
        // The exposure has already been taken, so a code 2 on a following line toggles against
        // this line too. Leaving here also avoids dividing by a length of 0 below.
        if (!(length > 0.0))
            return true; // a line of no length covers nothing
        // (nx, ny) is half the width, at a right angle to the line. From (0, 0) to (4, 0) with
        // width 2 it is (0, 1), which gives the corners (0, -1), (4, -1), (4, 1) and (0, 1); the
        // ends are cut square at the end points.
        const double nx = -(ey - sy) / length * w / 2, ny = (ex - sx) / length * w / 2;
        const double c[4][2] = {
            {sx - nx, sy - ny}, {ex - nx, ey - ny}, {ex + nx, ey + ny}, {sx + nx, sy + ny}};
        polygons.push_back(corner_polygon(exposure, c, 4, rot));
        return true;
    }
    case 21: { // centre line: exposure, width, height, centre x, centre y, rotation
        if (!take_exposure(f))
            return false;
        polygons.push_back(centred_rectangle(exposure, field(f, 2), field(f, 3), field(f, 4),
                                             field(f, 5), field(f, 6)));
        return true;
    }
    case 22: { // lower-left line: exposure, width, height, x, y, rotation
        if (!take_exposure(f))
            return false;
        const double w = field(f, 2), h = field(f, 3), x = field(f, 4), y = field(f, 5);
        // x and y name the corner from which width and height extend, but the rotation still turns
        // about the macro's origin.
        const double c[4][2] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
        polygons.push_back(corner_polygon(exposure, c, 4, field(f, 6)));
        return true;
    }
    case 4: { // outline: exposure, n, n + 1 points, rotation
        if (!take_exposure(f))
            return false;
        const double count = field(f, 2);
        // The test asks for three leading fields, n pairs and the rotation: 12 fields for n = 4,
        // where a line that repeats its first point has 14. The limits on count come first, so
        // that the conversion to an integer is in range.
        if (!(count >= 1.0) || count > 1e6 ||
            f.size() < 3 + 2 * static_cast<std::size_t>(count) + 1)
            return false;
        const int n = static_cast<int>(count);
        // The rotation is taken from the end of the line, so its place does not depend on whether
        // the closing point is written.
        const double rot = field(f, f.size() - 1);
        Polygon p;
        p.exposure = exposure;
        // Reads the first n points only; the closing repetition is not stored.
        for (int k = 0; k < n; ++k)
            p.points.push_back(rotated(field(f, 3 + 2 * k), field(f, 4 + 2 * k), rot));
        polygons.push_back(std::move(p));
        return true;
    }
    case 5: { // regular polygon: exposure, n, centre x, centre y, diameter, rotation
        if (!take_exposure(f))
            return false;
        const double count = field(f, 2);
        // From 3 to 12 corners are accepted; a fraction is cut off below, so 6.5 makes 6.
        if (!(count >= 3.0) || count > 12.0)
            return false;
        const int n = static_cast<int>(count);
        const double cx = field(f, 3), cy = field(f, 4), r = field(f, 5) / 2, rot = field(f, 6);
        Polygon p;
        p.exposure = exposure;
        for (int k = 0; k < n; ++k) {
            // The first corner lies to the right of the centre before the rotation. The diameter
            // is that of the circle through the corners.
            const double a = 2 * kPiD * k / n;
            p.points.push_back(rotated(cx + r * std::cos(a), cy + r * std::sin(a), rot));
        }
        polygons.push_back(std::move(p));
        return true;
    }
    // This primitive has no exposure field and leaves the running exposure as it was.
    case 6: { // moire: x, y, outer d, ring thickness, gap, count, cross thickness, length, rot
        const double cx = field(f, 1), cy = field(f, 2), thickness = field(f, 4), gap = field(f, 5),
                     count = field(f, 6), bar = field(f, 7), bar_length = field(f, 8),
                     rot = field(f, 9);
        if (!(count >= 0.0) || count > 1000.0)
            return false;
        double r = field(f, 3) / 2;
        // The rings are painted as full discs of falling radius, dark and clear in turn, so the
        // order of the polygons matters. With outer diameter 10, thickness 1 and gap 0.5 the
        // series starts with radius 5 dark, 4 clear, 3.5 dark. It also ends when the radius is
        // used up.
        for (int k = 0; k < static_cast<int>(count) && r > 0.0; ++k) {
            const bool dark = k % 2 == 0;
            polygons.push_back(circle_polygon(dark, cx, cy, 2 * r, rot));
            r -= dark ? thickness : gap;
        }
        // The two bars of the cross come after the discs, so that the clear ones do not cut them.
        polygons.push_back(centred_rectangle(true, bar, bar_length, cx, cy, rot));
        polygons.push_back(centred_rectangle(true, bar_length, bar, cx, cy, rot));
        return true;
    }
    case 7: { // thermal: x, y, outer d, inner d, gap, rotation
        const double cx = field(f, 1), cy = field(f, 2), outer = field(f, 3) / 2,
                     inner = field(f, 4) / 2, gap = field(f, 5), rot = field(f, 6);
        // These conditions keep both radii above half the gap, so the arcsines below have
        // arguments under 1.
        if (!(outer > inner && inner > gap / 2 && gap >= 0.0))
            return false;
        // Half the gap seen as an angle from the centre, which is larger on the smaller radius: a
        // gap of 1 gives about 0.100 at radius 5 and 0.201 at radius 2.5. This keeps the sides of
        // the gap parallel.
        const double a = std::asin(gap / 2 / outer), b = std::asin(gap / 2 / inner);
        for (int q = 0; q < 4; ++q) {
            const double base = q * kPiD / 2;
            Polygon p;
            p.points.push_back(rotated_arc(cx, cy, outer, base + a, base + kPiD / 2 - a, rot));
            // The inner arc runs backwards, from the end of the quarter to its start, so that the
            // two arcs form one loop around the piece.
            p.points.push_back(rotated_arc(cx, cy, inner, base + kPiD / 2 - b, base + b, rot));
            polygons.push_back(std::move(p));
        }
        return true;
    }
    // Accepted without drawing anything; lines after it are still carried out.
    case 3:
        return true;
    default:
        return false;
    }
}

// The code of a primitive line: its first field as a whole number; -1 when it is not one.
int primitive_code(std::string_view field) {
    // Two digits at most, so a code lies between 0 and 99, and a leading zero is allowed: "01" is
    // 1.
    if (field.empty() || field.size() > 2)
        return -1;
    int n = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Takes off spaces at both ends only; tabs and inner spaces stay. The result is a string of its
// own, so views split from it must not outlive it.
std::string trimmed(std::string_view text) {
    std::size_t a = 0, b = text.size();
    while (a < b && text[a] == ' ')
        ++a;
    while (b > a && text[b - 1] == ' ')
        --b;
    return std::string(text.substr(a, b - a));
}

} // namespace

// The result is always true: a failure leaves as an exception, and value then keeps what it held.
bool GetMacroCode(const std::string& expression, const TAperture& aperture, double& value) {
    value = evaluate(expression, aperture.variables);
    return true;
}

// Everything is gathered in a local aperture that is moved out at the end, so the caller's one is
// unchanged on failure. "D10C,0.5X0.2" gives number 10, a circle of size 0.5 and a first hole size
// of 0.2.
bool TGerber274x::ParseApertureDefinition(const std::string& value, TAperture& aperture) {
    if (value.size() < 2 || value[0] != 'D')
        return false;
    std::size_t pos = 1;
    long number = 0;
    // The loop stops once the number passes 32767, before more digits could overflow it; the test
    // below then refuses it. That limit is also the largest number a block record's 16-bit
    // aperture field holds.
    while (pos < value.size() && value[pos] >= '0' && value[pos] <= '9' && number <= 32767)
        number = number * 10 + (value[pos++] - '0');
    if (pos == 1 || number <= 0 || number > 32767)
        return false;
    const std::string_view shape = std::string_view(value).substr(pos);
    TAperture a;
    a.number = static_cast<std::int32_t>(number);
    // A comma in second place marks a standard shape; a longer name, or one without values, is
    // taken as a macro. A single letter other than the four below is refused here, not looked up
    // as a macro.
    if (shape.size() >= 2 && shape[1] == ',') {
        switch (shape[0]) {
        case 'C':
            a.kind = apCircle;
            break;
        case 'R':
            a.kind = apRectangle;
            break;
        case 'O':
            a.kind = apOblong;
            break;
        case 'P':
            a.kind = apPolygon;
            break;
        default:
            return false;
        }
        const std::string_view values_text = shape.substr(2);
        if (values_text.empty())
            return false;
        const std::vector<std::string_view> values = split(values_text, 'X');
        double v[5] = {0, 0, 0, 0, 0};
        // Values not given stay 0, and those after the fifth are ignored.
        for (std::size_t k = 0; k < values.size() && k < 5; ++k)
            if (!shape_value(values[k], v[k]))
                return false;
        if (!(v[0] >= 0.0))
            return false;
        a.size1 = v[0];
        if (a.kind == apCircle) {
            a.hole1 = v[1];
            a.hole2 = v[2];
        } else if (a.kind == apPolygon) {
            // The range is checked before the conversion to int. Counts below 3 are then raised to
            // 3.
            if (!(v[1] >= 0.0 && v[1] <= 1000.0))
                return false;
            a.vertices = std::max(3, static_cast<int>(v[1]));
            // For a polygon size2 is the rotation in degrees, not a second dimension, so the hole
            // sizes come one place later than for a rectangle.
            a.size2 = v[2];
            a.hole1 = v[3];
            a.hole2 = v[4];
            Polygon p;
            for (int k = 0; k < a.vertices; ++k) {
                // The corners lie on a circle of diameter v[0], the first at the rotation angle:
                // "P,2X4X45" puts four at radius 1, at 45, 135, 225 and 315 degrees.
                const double angle = (v[2] + 360.0 * k / a.vertices) * kPiD / 180.0;
                p.points.emplace_back(v[0] / 2 * std::cos(angle), v[0] / 2 * std::sin(angle), 0.0,
                                      0.0, 0.0);
            }
            a.polygons.push_back(std::move(p));
        } else {
            a.size2 = v[1];
            a.hole1 = v[2];
            a.hole2 = v[3];
        }
        aperture = std::move(a);
        return true;
    }
    a.kind = apMacro;
    const std::size_t comma = shape.find(',');
    // Without a comma the count is npos, and the whole rest becomes the name.
    a.macro_name = std::string(shape.substr(0, comma));
    if (a.macro_name.empty())
        return false;
    if (comma != std::string_view::npos) {
        for (std::string_view field : split(shape.substr(comma + 1), 'X')) {
            std::string text;
            for (char c : field)
                if (c != '*')
                    text.push_back(c);
            const double v = StringToDouble(text.c_str());
            // The given values are stored twice: InstantiateMacro starts from parameters,
            // GetMacroCode reads variables.
            a.parameters.push_back(v);
            a.variables.push_back(v);
        }
    }
    aperture = std::move(a);
    return true;
}

// Carries out the macro's lines in order and appends to the aperture's polygons without clearing
// them first, so a second call would add the shapes again. Polygons made before a failing line
// stay in the aperture.
bool TGerber274x::InstantiateMacro(TAperture& aperture, const TGBMacroAperture& macro) {
    // Definitions in the macro change this working copy only; the aperture keeps the values it was
    // given.
    std::vector<double> variables = aperture.parameters;
    MacroRun run{variables, aperture.polygons};
    for (const std::string& raw : macro.lines) {
        const std::string line = trimmed(raw);
        if (line.empty())
            continue;
        if (line[0] == '$') {
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos)
                return false;
            const std::string_view name = std::string_view(line).substr(1, eq - 1);
            const int n = primitive_code(trimmed(name).size() <= 2 ? trimmed(name) : "x");
            if (n < 1)
                return false;
            // The right side is evaluated before the variable is set, so "$1=$1x2" doubles the old
            // value. With the single parameter 0.5, "$3=$1x2" leaves 0.5, 0 and 1: the skipped $2
            // is filled with 0.
            const double v = evaluate(std::string_view(line).substr(eq + 1), variables);
            if (variables.size() < static_cast<std::size_t>(n))
                variables.resize(n, 0.0);
            variables[n - 1] = v;
            continue;
        }
        // The fields are views into line, which lives for this pass of the loop.
        const std::vector<std::string_view> fields = split(line, ',');
        const int code = primitive_code(fields[0]);
        if (code == 0)
            continue; // a comment
        if (!run.primitive(code, fields))
            return false;
    }
    return true;
}

namespace {

// Field ranges scaled per primitive code: [first, last] inclusive, last < 0 counting from the
// end (-2 the second-last field).
struct ScaleRule {
    int code;
    int first;
    int last;
    // A second range, for a primitive whose lengths are interrupted by another value. A last field
    // of -100 marks a range as unused.
    int first2;
    int last2;
};

// Fields are counted with the code as 0. Exposures, counts and rotations are left out because they
// are not lengths: the moire scales 1 to 5 and 7 to 8, passing over its count in 6.
const ScaleRule* scale_rule(int code) {
    static const ScaleRule rules[] = {
        {1, 2, 4, 0, -100},  {2, 2, 6, 0, -100},    {20, 2, 6, 0, -100}, {21, 2, 5, 0, -100},
        {22, 2, 5, 0, -100}, {3, 0, -100, 0, -100}, {4, 3, -2, 0, -100}, {5, 3, 5, 0, -100},
        {6, 1, 5, 7, 8},     {7, 1, 5, 0, -100},
    };
    for (const ScaleRule& r : rules)
        if (r.code == code)
            return &r;
    return nullptr;
}

// The expression of a field that an earlier scaling wrapped as "(expression)x factor", when
// scaling it by `factor` takes that scaling back (an inch macro converted to millimetres and
// written as inch again); empty otherwise.
std::string unwrapped_field(const std::string& text, double factor) {
    // The last ")x" is the one that scaling added, since the expression inside may hold others.
    const std::size_t close = text.rfind(")x");
    if (text.empty() || text[0] != '(' || close == std::string::npos)
        return std::string();
    double earlier = 0.0;
    if (!ReadGerberNumber(std::string_view(text).substr(close + 2), earlier))
        return std::string();
    // The factor was written with six significant digits.
    if (!(std::fabs(earlier * factor - 1.0) < 1e-5))
        return std::string();
    const std::string inner = text.substr(1, close - 1);
    // The parentheses must enclose the whole expression, not "(a)+(b)".
    int depth = 0;
    // For "(a)+(b)" the text between the outer characters is "a)+(b", where the depth falls below
    // 0 at once.
    for (char c : inner) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth < 0)
            return std::string();
    }
    return depth == 0 ? inner : std::string();
}

std::string scaled_field(std::string_view field, double factor) {
    const std::string text = trimmed(field);
    if (text.empty())
        return text;
    // A field with variables has no value yet, so the factor is written into it: "$1+0.1" becomes
    // "($1+0.1)x25.4". The parentheses are needed because x binds tighter than +. A constant is
    // worked out at once, 0.1 becoming 2.54.
    if (text.find('$') != std::string::npos) {
        const std::string earlier = unwrapped_field(text, factor);
        return earlier.empty() ? "(" + text + ")x" + double_to_string(factor) : earlier;
    }
    static const std::vector<double> none;
    return double_to_string(evaluate(text, none) * factor);
}

} // namespace

bool TGerber274x::ScaleMacroLine(const std::string& line, std::string& out, double factor) {
    const std::string text = trimmed(line);
    if (text.empty())
        return false;
    // Variables keep their unscaled values, because the factor is applied where a primitive uses
    // them; scaling the definition too would apply it twice.
    if (text[0] == '$') {
        out = text;
        return true;
    }
    // A digit after the 0 means a code with a leading zero, such as "01", which goes on as a
    // primitive.
    if (text[0] == '0' && (text.size() == 1 || text[1] < '0' || text[1] > '9')) {
        out = text; // a comment
        return true;
    }
    std::vector<std::string_view> fields = split(text, ',');
    const int code = primitive_code(fields[0]);
    const ScaleRule* rule = scale_rule(code);
    if (!rule)
        return false;
    const int count = static_cast<int>(fields.size());
    const auto scaled = [&](int k) {
        const auto within = [&](int a, int b) {
            // A negative end counts back from the number of fields. An outline of 14 fields turns
            // -2 into 12, so fields 3 to 12 are scaled and the rotation in 13 is not. The unused
            // mark -100 stays as it is and matches no field.
            if (b < 0 && b > -100)
                b = count + b;
            return k >= a && k <= b;
        };
        return within(rule->first, rule->last) || within(rule->first2, rule->last2);
    };
    std::string result;
    for (int k = 0; k < count; ++k) {
        if (k > 0)
            result += ',';
        result += k > 0 && scaled(k) ? scaled_field(fields[k], factor) : trimmed(fields[k]);
    }
    // Set only once the whole line is done, so a field that raises an error leaves out unchanged.
    out = result;
    return true;
}

} // namespace cutils
