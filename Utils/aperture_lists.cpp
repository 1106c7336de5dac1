// The line formats of the fourteen CAD systems' aperture and drill lists. Every format works on
// the Shift-JIS bytes of one line; its shape words are compared in that encoding.

#include "Utils/aperture_lists.h"
#include "Utils/aperture_list_tokens.h"
#include "Utils/inch_factor.h"

#include "platform/file_io.h"
#include "platform/sysutils.h"
#include "platform/text_encoding.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace cutils {

namespace {

constexpr const char* kSpace = "";
constexpr const char* kComma = ",";
constexpr const char* kBar = "|";

// kSkip passes over the line and reading goes on, which is how headings and rules drop out. kAbort
// ends the reading and empties the caller's list.
enum class LineResult { kSkip, kAccept, kAbort };

// What a list does with the records read when the file ends.
enum class Ending {
    kReplace,           // the list becomes the records read
    kReplaceIfMarker,   // only when a marker line was seen; else the list stays
    kEmptyUnlessMarker, // the records read when a marker line was seen, else nothing
};

// A line parser: the cursor on the line, the unit factor (a drill list may change its own
// copy), the record out.
using LineParser = LineResult (*)(TAplistCursor&, double&, TAperture&);
using MarkerTest = bool (*)(std::string_view line);

// The defaults let a table entry name just its parser: such a list is replaced by whatever was
// read and needs no marker line.
struct ListFormat {
    LineParser parse;
    Ending ending = Ending::kReplace;
    MarkerTest marker = nullptr;
};

// The Shift-JIS form of a word written here in UTF-8.
std::string sjis(const char* utf8) {
    return platform::utf8_to_shift_jis(utf8);
}

struct ShapeWord {
    std::string word;
    int kind;
};

// Words are compared byte for byte, with their case. apNone doubles as "no match", so it cannot be
// used as the kind of a listed shape.
int kind_of(const std::string& word, std::initializer_list<ShapeWord> shapes) {
    for (const ShapeWord& shape : shapes) {
        if (word == shape.word)
            return shape.kind;
    }
    return apNone;
}

// The remaining fields keep their defaults: no holes, vertices, macro name or outlines.
TAperture aperture(int number, int kind, double size1, double size2) {
    TAperture a;
    a.number = number;
    a.kind = kind;
    a.size1 = size1;
    a.size2 = size2;
    return a;
}

LineResult accept(TAperture& out, int number, int kind, double size1, double size2) {
    out = aperture(number, kind, size1, size2);
    return LineResult::kAccept;
}

// A hole is stored as a circle whose diameter is in size1, with size2 left at 0.
LineResult drill(TAperture& out, int number, double diameter) {
    return accept(out, number, apCircle, diameter, 0.0);
}

// Whole-field conversions of box-drawn cells.
bool field_int(const std::string& field, int& value) {
    // aplist_int already passes white space after the number, so at_end fails only when more text
    // follows: "12 " is accepted, "1 2" and an empty cell are not.
    TAplistCursor c(field);
    return aplist_int(c, kSpace, value) && c.at_end();
}

bool field_double(const std::string& field, double& value) {
    TAplistCursor c(field);
    return aplist_double(c, kSpace, value) && c.at_end();
}

// Used for table rows that open with a delimiter: in "| 1 | D10 |" the text before the first bar
// is an empty token, and reading it steps past the bar. Text in front of the bar makes the test
// fail.
bool empty_field(TAplistCursor& c, const char* delimiters) {
    std::string token;
    return aplist_token(c, delimiters, true, token) && token.empty();
}

// Aperture lists -----------------------------------------------------------------------------

// D code, shape word, two sizes.
LineResult code_shape_sizes(TAplistCursor& c, double f, const char* delimiters,
                            std::initializer_list<ShapeWord> shapes, TAperture& out) {
    // The fields are read strictly in this order, and text after the second size is ignored. With
    // the factor 25.4 a round shape of 0.5 by 0.5 is stored as a circle with both sizes 12.7.
    int d = 0;
    std::string shape;
    double a = 0;
    double b = 0;
    if (!aplist_d_code(c, delimiters, d) || !aplist_token(c, delimiters, false, shape) ||
        !aplist_double(c, delimiters, a) || !aplist_double(c, delimiters, b))
        return LineResult::kSkip;
    const int kind = kind_of(shape, shapes);
    // An unlisted shape drops the line without an error, just as a line of another form does.
    if (kind == apNone)
        return LineResult::kSkip;
    return accept(out, d, kind, a * f, b * f);
}

LineResult orcad_aperture(TAplistCursor& c, double& f, TAperture& out) {
    return code_shape_sizes(c, f, kSpace,
                            {{"Round", apCircle},
                             {"Square", apRectangle},
                             {"Rectangle", apRectangle},
                             {"Oblong", apOblong}},
                            out);
}

LineResult orcad_r103_aperture(TAplistCursor& c, double& f, TAperture& out) {
    std::string shape;
    if (!aplist_token(c, kSpace, false, shape))
        return LineResult::kSkip;
    // These flags decide how many fields lie between the shape and the D code, which comes last in
    // this format.
    const bool circle = shape == "LINE" || shape == "CIRCLE";
    const bool square = shape == "SQUARE";
    const int kind = kind_of(shape, {{"LINE", apCircle},
                                     {"CIRCLE", apCircle},
                                     {"SQUARE", apRectangle},
                                     {"RECTANGLE", apRectangle},
                                     {"OBLONG", apOblong}});
    double a = 0;
    double b = 0;
    std::string unused;
    int d = 0;
    // The conditions rely on short-circuit order, since each call consumes a token. A circle has
    // one size and then the code; a square has one size, an unused token and the code; the other
    // shapes have two sizes, an unused token and the code.
    if (kind == apNone || !aplist_double(c, kSpace, a) ||
        (!circle && !square && !aplist_double(c, kSpace, b)) ||
        (!circle && !aplist_token(c, kSpace, false, unused)) || !aplist_d_code(c, kSpace, d))
        return LineResult::kSkip;
    // The line gives a square one side only; without this its second size would stay 0. Circles do
    // keep 0.
    if (square)
        b = a;
    return accept(out, d, kind, a * f, b * f);
}

LineResult zuken_aperture(TAplistCursor& c, double& f, TAperture& out) {
    // Converted on the first call and kept, so the words are not encoded again for every line.
    static const std::string round = sjis("円形");
    static const std::string square = sjis("角形");
    int index = 0;
    int d = 0;
    std::string shape;
    double size = 0;
    // The index is read only to check the form of the row. The shape is read with full-width
    // spaces as white space, so padding of that kind around the word does not spoil the
    // comparison.
    if (!empty_field(c, kBar) || !aplist_int(c, kBar, index) || !aplist_d_code(c, kBar, d) ||
        !aplist_token(c, kBar, true, shape) || !aplist_double(c, kBar, size))
        return LineResult::kSkip;
    const int kind = kind_of(shape, {{round, apCircle}, {square, apRectangle}});
    if (kind == apNone)
        return LineResult::kSkip;
    // The row holds a single size, which serves as both width and height.
    return accept(out, d, kind, size * f, size * f);
}

LineResult zuken_bd_aperture(TAplistCursor& c, double& f, TAperture& out) {
    // Each cell needs its closing vertical line, so a row with fewer than seven of them is
    // skipped. The first cell is the text before the opening line and must be empty; the fourth is
    // never looked at.
    std::string fields[7];
    for (std::string& field : fields) {
        if (!aplist_box_field(c, field))
            return LineResult::kSkip;
    }
    int index = 0;
    int d = 0;
    double size = 0;
    // Both cursors only view the strings in fields, which therefore have to stay unchanged while
    // they are in use.
    TAplistCursor code(fields[2]);
    TAplistCursor shape_field(fields[4]);
    std::string shape;
    if (!fields[0].empty() || !field_int(fields[1], index) || !aplist_d_code(code, kSpace, d) ||
        !aplist_token(shape_field, kSpace, false, shape) || !field_double(fields[5], size))
        return LineResult::kSkip;
    const int kind = kind_of(shape, {{"CI", apCircle},
                                     {"DO", apCircle},
                                     {"RT", apCircle},
                                     {"CU", apCircle},
                                     {"SQ", apRectangle},
                                     {"RE", apRectangle},
                                     {"ST", apRectangle}});
    // A last cell that starts with '-' stands for "no second size", and the first one is kept for
    // both: "0.5" and "-" give 0.5 by 0.5. Any other text there must be a number, so an empty cell
    // drops the row.
    double second = size;
    if (kind == apNone || (fields[6].rfind('-', 0) != 0 && !field_double(fields[6], second)))
        return LineResult::kSkip;
    return accept(out, d, kind, size * f, second * f);
}

LineResult protel_aperture(TAplistCursor& c, double& f, TAperture& out) {
    int d = 0;
    std::string shape;
    double a = 0;
    double b = 0;
    if (!aplist_d_code(c, kSpace, d) || !aplist_token(c, kSpace, false, shape) ||
        !aplist_double(c, kSpace, a) || !aplist_double(c, kSpace, b))
        return LineResult::kSkip;
    // The sides are compared in list units, before the factor is applied: 0.06 by 0.03 becomes an
    // oblong, 0.06 by 0.06 a circle that keeps both sizes.
    if (shape == "ROUNDED" || shape == "OCTAGONAL") {
        // A round aperture of unequal sides is an oblong.
        const int kind = std::fabs(a - b) > 0.0001 ? apOblong : apCircle;
        return accept(out, d, kind, a * f, b * f);
    }
    if (shape == "RECTANGULAR")
        return accept(out, d, apRectangle, a * f, b * f);
    return LineResult::kSkip;
}

LineResult padds_aperture(TAplistCursor& c, double& f, TAperture& out) {
    int number = 0;
    double a = 0;
    double b = 0;
    std::string shape;
    // The number is a bare integer here, not a D code. The shape follows the sizes, so both sizes
    // must be present even for shapes that use only the first.
    if (!aplist_int(c, kSpace, number) || number < 0 || !aplist_double(c, kSpace, a) ||
        !aplist_double(c, kSpace, b) || !aplist_token(c, kSpace, false, shape))
        return LineResult::kSkip;
    if (shape == "LINE" || shape == "RND")
        return accept(out, number, apCircle, a * f, 0.0);
    // The second number is ignored for squares; the first serves as both sides.
    if (shape == "SQR" || shape == "SQRL")
        return accept(out, number, apRectangle, a * f, a * f);
    const int kind = kind_of(shape, {{"RECT", apRectangle}, {"OVAL", apOblong}});
    if (kind == apNone)
        return LineResult::kSkip;
    return accept(out, number, kind, a * f, b * f);
}

LineResult axcel_aperture(TAplistCursor& c, double& f, TAperture& out) {
    int d = 0;
    // Lines that do not start with a D code, such as headings, are still only skipped.
    if (!aplist_d_code(c, kComma, d))
        return LineResult::kSkip;
    // From here on a line that does not fit ends the whole list.
    std::string shape;
    if (!aplist_token(c, kComma, false, shape))
        return LineResult::kAbort;
    // An unquoted name is split at its space, so the second word is fetched and the two are joined
    // again; in quotes the name arrives as one token and goes straight to the lookup.
    if (shape == "Rounded") {
        std::string rest;
        if (!aplist_token(c, kComma, false, rest) || rest != "Rectangle")
            return LineResult::kAbort;
        shape = "Rounded Rectangle";
    }
    const int kind = kind_of(
        shape,
        {{"Ellipse", apOblong}, {"Rectangle", apRectangle}, {"Rounded Rectangle", apRectangle}});
    double a = 0;
    double b = 0;
    if (kind == apNone || !aplist_double(c, kComma, a) || !aplist_double(c, kComma, b))
        return LineResult::kAbort;
    // Ellipses start out as oblongs. Equal axes, within 0.00001 list units, make a circle: 0.05 by
    // 0.05 is stored with diameter 0.05 times the factor and second size 0. If the first axis is
    // not positive, the second replaces it, so 0 by 0.05 stays an oblong of 0.05 by 0.05.
    if (kind == apOblong) {
        if (std::fabs(a - b) < 0.00001)
            return accept(out, d, apCircle, a * f, 0.0);
        if (a <= 0)
            a = b;
    }
    return accept(out, d, kind, a * f, b * f);
}

LineResult trucs_aperture(TAplistCursor& c, double& f, TAperture& out) {
    return code_shape_sizes(
        c, f, kSpace,
        {{"Circular", apCircle}, {"Rectangular", apRectangle}, {"RoundRect", apRectangle}}, out);
}

LineResult ewb_aperture(TAplistCursor& c, double& f, TAperture& out) {
    return code_shape_sizes(
        c, f, kComma, {{"Round", apCircle}, {"Rectangle", apRectangle}, {"ObLong", apOblong}}, out);
}

LineResult eagle_aperture(TAplistCursor& c, double& f, TAperture& out) {
    int d = 0;
    std::string shape;
    if (!aplist_d_code(c, kSpace, d) || !aplist_token(c, kSpace, false, shape))
        return LineResult::kSkip;
    double a = 0;
    double b = 0;
    // The sizes are stored as the unit readers return them and not multiplied by f, which only
    // tells those readers whether to convert. If the size cannot be read, control falls through to
    // the kSkip at the end.
    if (shape == "draw" || shape == "round") {
        if (aplist_value_with_unit(c, kSpace, f, a))
            return accept(out, d, apCircle, a, 0.0);
    } else if (shape == "square") {
        if (aplist_value_with_unit(c, kSpace, f, a))
            return accept(out, d, apRectangle, a, a);
    } else if (shape == "oval" || shape == "rectangle") {
        if (aplist_pair_with_unit(c, kSpace, f, a, b))
            return accept(out, d, shape == "oval" ? apOblong : apRectangle, a, b);
    }
    return LineResult::kSkip;
}

// A number with its unit word when the factor is not above 0: inch unless "mm".
bool scaled_number(TAplistCursor& c, double f, double& value) {
    double v = 0;
    if (!aplist_double(c, kSpace, v, true))
        return false;
    // With a positive factor the unit word stays unread on the cursor; neither caller reads on
    // after this.
    if (f > 0) {
        value = v * f;
        return true;
    }
    std::string unit;
    if (!aplist_token(c, kSpace, true, unit))
        return false;
    // Number and unit must be separate tokens: "10 mm" gives 10 and "0.5 inch" gives 12.7. At the
    // end of the line the unit is an empty token, which counts as inch as well.
    value = unit == "mm" ? v : v * kMillimetresPerInch;
    return true;
}

LineResult pcb_e_aperture(TAplistCursor& c, double& f, TAperture& out) {
    static const std::string round = sjis("丸アパーチャー");
    static const std::string square = sjis("角アパーチャー");
    static const std::string line_use = sjis("ライン用");
    static const std::string diameter_mark = sjis(":φ");
    static const std::string square_mark = sjis(":□");
    std::string shape;
    std::string use;
    std::string mark;
    int d = 0;
    double size = 0;
    // The line must run shape, use, D code, mark, number. Either mark is accepted with either
    // shape; the shape word alone decides the kind.
    if (!aplist_token(c, kSpace, true, shape) || !aplist_token(c, kSpace, true, use) ||
        use != line_use || !aplist_d_code(c, kSpace, d, true) ||
        !aplist_token(c, kSpace, true, mark) || (mark != diameter_mark && mark != square_mark) ||
        !scaled_number(c, f, size))
        return LineResult::kSkip;
    const int kind = kind_of(shape, {{round, apCircle}, {square, apRectangle}});
    if (kind == apNone)
        return LineResult::kSkip;
    // scaled_number has already applied the factor or the unit, so the size is stored as it is.
    return accept(out, d, kind, size, size);
}

LineResult opuser_aperture(TAplistCursor& c, double& f, TAperture& out) {
    std::string code;
    std::string shape;
    std::string unused;
    double size = 0;
    int d = 0;
    // "D10*" loses its first and last character before conversion, leaving "10". The minimum
    // length of 3 guarantees at least one character between them.
    if (!aplist_token(c, kComma, false, code) || code.size() < 3 || code.front() != 'D' ||
        code.back() != '*' || !field_int(code.substr(1, code.size() - 2), d) || d < 0 ||
        !aplist_token(c, kComma, false, shape) || !aplist_token(c, kComma, false, unused) ||
        !aplist_double(c, kComma, size))
        return LineResult::kSkip;
    // A factor of 0 or less leaves the size as written, since this format has no unit word to go
    // by.
    const double scaled = size * (f > 0 ? f : 1.0);
    // A token that does not begin with a quote keeps any quote inside it, which is why the shape
    // words are compared with a trailing one.
    if (shape == "Line\"" || shape == "Rnd.Pad\"")
        return accept(out, d, apCircle, scaled, 0.0);
    if (shape == "Sqr.Pad\"")
        return accept(out, d, apRectangle, scaled, scaled);
    return LineResult::kSkip;
}

LineResult winpcb_aperture(TAplistCursor& c, double& f, TAperture& out) {
    int d = 0;
    std::string shape;
    double a = 0;
    double b = 0;
    // Both sizes come from a single token such as "1.2:0.8"; a circle keeps the second one too.
    if (!aplist_d_code(c, kSpace, d) || !aplist_token(c, kSpace, false, shape) ||
        !aplist_size_pair(c, kSpace, a, b))
        return LineResult::kSkip;
    const int kind = kind_of(shape, {{"CIRCLE", apCircle}, {"RECT", apRectangle}});
    if (kind == apNone)
        return LineResult::kSkip;
    return accept(out, d, kind, a * f, b * f);
}

LineResult cadlus_aperture(TAplistCursor& c, double& f, TAperture& out) {
    static const std::string round = sjis("円");
    static const std::string square = sjis("四角");
    int d = 0;
    std::string shape;
    double a = 0;
    double b = 0;
    if (!aplist_d_code(c, kSpace, d) || !aplist_token(c, kSpace, true, shape))
        return LineResult::kSkip;
    // The size is read only after its shape matched, because circles carry one number and
    // rectangles a colon pair. A circle whose number does not convert fails the next test as well
    // and is skipped.
    if (shape == round && aplist_double(c, kSpace, a))
        return accept(out, d, apCircle, a * f, 0.0);
    if (shape == square && aplist_size_pair(c, kSpace, a, b))
        return accept(out, d, apRectangle, a * f, b * f);
    return LineResult::kSkip;
}

// Drill lists --------------------------------------------------------------------------------

// A number (a plain one, or a T or D code) and a diameter in list units.
using NumberReader = bool (*)(TAplistCursor&, const char*, int&);

bool plain_number(TAplistCursor& c, const char* delimiters, int& number) {
    // On a negative value number has already been written and the cursor moved, so callers must
    // give up the line on false, as numbered_diameter does.
    return aplist_int(c, delimiters, number) && number >= 0;
}

bool signed_number(TAplistCursor& c, const char* delimiters, int& number) {
    // Accepts negative numbers too, unlike the other readers used for drill lists.
    return aplist_int(c, delimiters, number);
}

bool tool_number(TAplistCursor& c, const char* delimiters, int& number) {
    return aplist_t_code(c, delimiters, number);
}

LineResult numbered_diameter(TAplistCursor& c, double f, const char* delimiters,
                             NumberReader read_number, TAperture& out) {
    int number = 0;
    double diameter = 0;
    // The reader passed in fixes how the number is written, and both fields share the delimiters.
    // "T1 0.8" read with tool_number and the factor 1 gives tool 1 with diameter 0.8.
    if (!read_number(c, delimiters, number) || !aplist_double(c, delimiters, diameter))
        return LineResult::kSkip;
    return drill(out, number, diameter * f);
}

// "INCH" switches the rest of the file to inch; tool lines are T01C0.035.
LineResult orcad_drill(TAplistCursor& c, double& f, TAperture& out) {
    std::string first;
    if (!aplist_token(c, kComma, false, first))
        return LineResult::kSkip;
    if (first == "INCH") {
        // f refers to the copy held by read_list, so the change lasts for the following lines but
        // does not reach the caller. After it, T01C0.035 is stored as 0.889. Tool lines ahead of
        // this word keep the factor passed in.
        f = kMillimetresPerInch;
        return LineResult::kSkip;
    }
    TAplistCursor tool(first);
    int number = 0;
    double diameter = 0;
    // The test for an empty token comes first, so that first[0] is read only when there is a
    // character.
    if (first.empty() || first[0] != 'T' || !aplist_tool_and_diameter(tool, number, diameter))
        return LineResult::kSkip;
    return drill(out, number, diameter * f);
}

LineResult zuken_drill(TAplistCursor& c, double& f, TAperture& out) {
    // Steps past the bar that opens the row; a line with text before it is skipped.
    if (!empty_field(c, kBar))
        return LineResult::kSkip;
    return numbered_diameter(c, f, kBar, aplist_t_or_d_code, out);
}

LineResult zuken_bd_drill(TAplistCursor& c, double& f, TAperture& out) {
    // The first cell must be empty, the second holds an index that is only checked, the third the
    // T code and the sixth the diameter. The fourth and fifth are not read.
    std::string fields[6];
    for (std::string& field : fields) {
        if (!aplist_box_field(c, field))
            return LineResult::kSkip;
    }
    int index = 0;
    int number = 0;
    double diameter = 0;
    TAplistCursor code(fields[2]);
    // Here the T code has to fill its cell: text after it makes code.at_end() false and drops the
    // row.
    if (!fields[0].empty() || !field_int(fields[1], index) ||
        !aplist_t_code(code, kSpace, number) || !code.at_end() ||
        !field_double(fields[5], diameter))
        return LineResult::kSkip;
    return drill(out, number, diameter * f);
}

// "0.813mm", or another token followed by "(0.813mm)": millimetres as written.
LineResult protel_drill(TAplistCursor& c, double&, TAperture& out) {
    int number = 0;
    std::string size;
    if (!aplist_t_code(c, kSpace, number) || !aplist_token(c, kSpace, false, size))
        return LineResult::kSkip;
    double diameter = 0;
    // If the number before "mm" does not convert, control goes on to the bracketed form in the
    // next token instead of skipping at once.
    if (size.size() > 2 && size.compare(size.size() - 2, 2, "mm") == 0 &&
        field_double(size.substr(0, size.size() - 2), diameter))
        return drill(out, number, diameter);
    // Four characters are cut off in all, the opening bracket and "mm)": "(0.813mm)" has 9 and
    // leaves the 5 of "0.813". The shortest text that can match is 5 long, as in "(1mm)", which
    // also keeps the subtractions from wrapping.
    if (!aplist_token(c, kSpace, false, size) || size.size() < 5 || size.front() != '(' ||
        size.compare(size.size() - 3, 3, "mm)") != 0 ||
        !field_double(size.substr(1, size.size() - 4), diameter))
        return LineResult::kSkip;
    return drill(out, number, diameter);
}

LineResult padds_drill(TAplistCursor& c, double& f, TAperture& out) {
    return numbered_diameter(c, f, kSpace, plain_number, out);
}

LineResult trucs_drill(TAplistCursor& c, double& f, TAperture& out) {
    return numbered_diameter(c, f, kSpace, tool_number, out);
}

LineResult ewb_drill(TAplistCursor& c, double& f, TAperture& out) {
    return numbered_diameter(c, f, kComma, signed_number, out);
}

LineResult eagle_drill(TAplistCursor& c, double& f, TAperture& out) {
    int number = 0;
    double diameter = 0;
    // The diameter comes back with its unit dealt with, so no factor is applied when it is stored.
    if (!aplist_t_code(c, kSpace, number) || !aplist_value_with_unit(c, kSpace, f, diameter))
        return LineResult::kSkip;
    return drill(out, number, diameter);
}

LineResult pcb_e_drill(TAplistCursor& c, double& f, TAperture& out) {
    static const std::string diameter_mark = sjis(":φ");
    int number = 0;
    std::string mark;
    double diameter = 0;
    // Full-width spaces separate the fields here, and the diameter mark must be a token of its own
    // ahead of the number.
    if (!aplist_t_code(c, kSpace, number, true) || !aplist_token(c, kSpace, true, mark) ||
        mark != diameter_mark || !scaled_number(c, f, diameter))
        return LineResult::kSkip;
    return drill(out, number, diameter);
}

// "T1-0.8 / 0.8": the diameter after the slash, as written.
LineResult opuser_drill(TAplistCursor& c, double&, TAperture& out) {
    std::string tool;
    std::string slash;
    double diameter = 0;
    if (!aplist_token(c, kSpace, false, tool) || !aplist_token(c, kSpace, false, slash) ||
        slash != "/" || !aplist_double(c, kSpace, diameter))
        return LineResult::kSkip;
    // The search starts behind the T. For "T1-0.8" the dash is at 2, so the number is "1" and the
    // size "0.8". That size is only checked to be a number; the stored diameter is the one after
    // the slash.
    const std::size_t dash = tool.find('-', 1);
    int number = 0;
    double size = 0;
    if (tool.size() < 2 || tool[0] != 'T' || dash == std::string::npos ||
        !field_int(tool.substr(1, dash - 1), number) || number < 0 ||
        !field_double(tool.substr(dash + 1), size))
        return LineResult::kSkip;
    return drill(out, number, diameter);
}

LineResult cadlus_drill(TAplistCursor& c, double& f, TAperture& out) {
    return numbered_diameter(c, f, kComma, tool_number, out);
}

bool padds_report_title(std::string_view line) {
    static const std::string titles[] = {"Drill Sizes Report", sjis("ドリル径寸法レポート"),
                                         sjis("ﾄﾞﾘﾙ形の大きさのﾚﾎﾟｰﾄ")};
    // The whole line has to equal a title, so leading or trailing blanks prevent a match. Lines
    // arrive here in Shift-JIS, which is why the Japanese titles are converted too.
    return std::any_of(std::begin(titles), std::end(titles),
                       [&](const std::string& title) { return line == title; });
}

bool trucs_rule(std::string_view line) {
    // substr with position 0 is valid for lines shorter than two characters, which simply do not
    // match.
    return line.substr(0, 2) == "--";
}

bool ewb_tool_heading(std::string_view line) {
    TAplistCursor c(line);
    std::string first;
    // Only the text up to the first comma or white space counts, so the other column headings may
    // vary.
    return aplist_token(c, kComma, false, first) && (first == "TOOL" || first == "tool");
}

// Indexed by the CAD number, in the same order as kDrillFormats and kSections below; a new system
// needs an entry at the same place in all three. An entry left out at the end would have a null
// parser, which read_list would call.
const ListFormat kApertureFormats[kOtherCadCount] = {
    {orcad_aperture},  {orcad_r103_aperture}, {zuken_aperture},      {zuken_bd_aperture},
    {protel_aperture}, {padds_aperture},      {axcel_aperture},      {trucs_aperture},
    {ewb_aperture},    {eagle_aperture},      {pcb_e_aperture},      {opuser_aperture},
    {winpcb_aperture}, {cadlus_aperture},     {orcad_r103_aperture},
};

// Several systems share a parser: the first Orcad one also serves entries 1, 6 and 14, and the
// Protel one entry 12. Only three entries depend on a marker line.
const ListFormat kDrillFormats[kOtherCadCount] = {
    {orcad_drill},
    {orcad_drill},
    {zuken_drill},
    {zuken_bd_drill},
    {protel_drill},
    {padds_drill, Ending::kReplaceIfMarker, padds_report_title},
    {orcad_drill},
    {trucs_drill, Ending::kReplaceIfMarker, trucs_rule},
    {ewb_drill, Ending::kEmptyUnlessMarker, ewb_tool_heading},
    {eagle_drill},
    {pcb_e_drill},
    {opuser_drill},
    {protel_drill},
    {cadlus_drill},
    {orcad_drill},
};

// The file's lines in Shift-JIS, the encoding the formats are written in.
std::vector<std::string> read_lines(const std::string& file_name) {
    std::string bytes;
    // An unreadable file raises the exception before the caller's list has been touched.
    if (!platform::read_file(file_name, bytes))
        throw EConvertError(file_name);
    // Plain ASCII is passed on as it is. Other text is converted if it is valid UTF-8 and
    // otherwise taken to be Shift-JIS already.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii && platform::is_valid_utf8(bytes))
        bytes = platform::utf8_to_shift_jis(bytes);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        // A last line without a line feed still counts; start then moves beyond the size and the
        // loop ends.
        if (end == std::string::npos)
            end = bytes.size();
        std::size_t stop = end;
        // Drops one carriage return, so "a\r\nb" gives "a" and "b". The comparison with start
        // keeps an empty line from looking at the byte before it.
        if (stop > start && bytes[stop - 1] == '\r')
            --stop;
        lines.push_back(bytes.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

void read_list(const ListFormat& format, const std::string& file_name, double factor,
               std::vector<TAperture>& list) {
    const std::vector<std::string> lines = read_lines(file_name);
    // Records are collected apart from the caller's list, which must survive when a required
    // marker never turns up.
    std::vector<TAperture> read;
    bool marker = false;
    for (const std::string& line : lines) {
        // A marker line is still given to the parser. The marker may stand anywhere in the file,
        // since it is evaluated only at the end and records ahead of it count too.
        if (format.marker != nullptr && format.marker(line))
            marker = true;
        TAplistCursor cursor(line);
        // A fresh record for each line keeps values of an earlier one from leaking into it.
        TAperture record;
        switch (format.parse(cursor, factor, record)) {
        case LineResult::kAccept:
            aplist_add_or_replace(read, record);
            break;
        case LineResult::kAbort:
            // An abort also discards what the list held before the call, whatever the format's
            // ending says.
            list.clear();
            return;
        case LineResult::kSkip:
            break;
        }
    }
    switch (format.ending) {
    case Ending::kReplace:
        // A file without a single matching line therefore leaves the list empty.
        list.swap(read);
        break;
    case Ending::kReplaceIfMarker:
        if (marker)
            list.swap(read);
        break;
    case Ending::kEmptyUnlessMarker:
        if (!marker)
            read.clear();
        list.swap(read);
        break;
    }
}

const ListFormat& format_of(const ListFormat (&formats)[kOtherCadCount], int cad,
                            const std::string& file_name) {
    // Runs while the arguments of read_list are evaluated, so a bad number raises the exception
    // before the file is opened.
    if (cad < 0 || cad >= kOtherCadCount)
        throw EConvertError(file_name + ": unknown CAD system " + IntToStr(cad));
    return formats[cad];
}

} // namespace

std::string other_cad_section(int cad) {
    static const char* const kSections[kOtherCadCount] = {
        "ORCAD", "ORCADR103", "ZUKEN", "ZUKENBD", "PROTEL", "PADDS",  "AXCEL",    "TRUCS",
        "EWB",   "EAGLE",     "PCB_E", "OPUSER",  "WINPCB", "CADLUS", "ORCADR103"};
    // An unknown number gives an empty name here, whereas the two readers below raise an exception
    // for it.
    return cad >= 0 && cad < kOtherCadCount ? kSections[cad] : std::string();
}

void read_aperture_list(int cad, const std::string& file_name, double factor,
                        std::vector<TAperture>& list) {
    // The factor is passed by value, so a parser that changes it cannot affect the next list.
    read_list(format_of(kApertureFormats, cad, file_name), file_name, factor, list);
}

void read_drill_list(int cad, const std::string& file_name, double factor,
                     std::vector<TAperture>& list) {
    read_list(format_of(kDrillFormats, cad, file_name), file_name, factor, list);
}

} // namespace cutils
