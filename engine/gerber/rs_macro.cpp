/*
 * Keeps aperture macros as linked lists of text lines and turns them into geometry or back into
 * "%AM" text. Parsing splits a line into modifier texts without calculating anything, so
 * expressions such as "$1x2" stay as written until a call supplies values. Evaluation then walks
 * the lines in order, carrying variable values and the exposure state from one line to the next,
 * and appends circles and point arrays to the call's element list. That list can be copied into a
 * shape, and a list of elements can also be converted into macro lines for writing. Lists own
 * their macros, macros own their lines, and lines own their texts.
 */
#include "engine/gerber/rs_macro.h"

#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/apt_record.h"
#include "engine/element/arc.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/elist.h"
#include "engine/element/loop.h"
#include "engine/element/number_expression.h"
#include "engine/gerber/rs_writer.h"
#include "engine/kernel/shape.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using usrcl::math::kPi;
constexpr int32_t kMaxVertices = 100000; // more vertices than any aperture needs: refused

// Releases just the first count texts, so it also works on a line that mline_append has filled
// only partly.
void mline_free(rs_mline_t* line) {
    for (int32_t i = 0; i < line->count; ++i)
        mem_release(line->texts[i]);
    mem_release(line->texts);
    mem_release(line);
}

// Copies the texts into a new line at the macro's tail. The line is linked in after its last copy
// has succeeded, so running out of memory leaves the macro as it was.
int32_t mline_append(rs_macro_t* macro, int32_t kind, int32_t number,
                     const std::vector<std::string>& texts) {
    auto* line = mem_new_zeroed<rs_mline_t>();
    if (!line)
        return err_raise(ST_NO_MEMORY);
    line->kind = kind;
    line->number = number;
    // One slot more than there are texts keeps the requested size above zero for a line without
    // modifiers.
    line->texts = static_cast<char**>(
        mem_realloc(nullptr, static_cast<int32_t>(sizeof(char*) * (texts.size() + 1))));
    if (!line->texts) {
        mem_release(line);
        return err_raise(ST_NO_MEMORY);
    }
    for (const std::string& text : texts) {
        char* copy =
            static_cast<char*>(mem_realloc(nullptr, static_cast<int32_t>(text.size() + 1)));
        if (!copy) {
            mline_free(line);
            return err_raise(ST_NO_MEMORY);
        }
        std::memcpy(copy, text.c_str(), text.size() + 1);
        // The count grows after the copy is stored, which lets mline_free clean up correctly if a
        // later copy fails.
        line->texts[line->count++] = copy;
    }
    line->prev = macro->tail;
    if (macro->tail)
        macro->tail->next = line;
    else
        macro->head = line;
    macro->tail = line;
    ++macro->count;
    return 0;
}

// Cuts at commas and drops blanks, even inside an item: "21, 1,,0.5" gives "21", "1", "" and
// "0.5". An empty item keeps its place, so later modifiers don't shift. The result has at least
// one item, even for an empty text.
std::vector<std::string> split_items(const char* text) {
    std::vector<std::string> items;
    std::string item;
    for (const char* p = text; *p; ++p) {
        if (*p == ',') {
            items.push_back(item);
            item.clear();
        } else if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
            item += *p;
        }
    }
    items.push_back(item);
    return items;
}

// Turns counter-clockwise about the origin: (1, 0) by 90 degrees becomes (0, 1). Angles under 1e-6
// degrees leave the point exactly as it was, without rounding from the cosine and sine.
void rotate_point(pt_t* p, double degrees) {
    if (std::fabs(degrees) < 1e-6)
        return;
    const double a = degrees * kPi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Both coordinates are calculated from the old point before it is overwritten; assigning x
    // first would spoil y.
    const pt_t q{p->x * c - p->y * s, p->x * s + p->y * c};
    *p = q;
}

// Sums the cross products of neighbouring points, with the last joined to the first. The result is
// positive for counter-clockwise points: (0,0), (1,0), (1,1), (0,1) gives 1, and the reverse order
// gives -1.
double signed_area(const std::vector<pt_t>& pts) {
    double area = 0;
    for (size_t k = 0; k < pts.size(); ++k) {
        const pt_t& a = pts[k];
        const pt_t& b = pts[(k + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// A closed point array with the exposure in its first word: dark counter-clockwise, clear
// clockwise.
void add_polygon(elist_t* out, int32_t exposure, std::vector<pt_t> pts, double rotation) {
    if (pts.size() < 3)
        return;
    for (pt_t& p : pts)
        rotate_point(&p, rotation);
    const double area = signed_area(pts);
    // Mirrors the point order when the sign of the area disagrees with the exposure, so callers
    // may pass their points in either direction. An area of zero is left alone.
    if ((exposure == 1 && area < 0) || (exposure != 1 && area > 0))
        std::reverse(pts.begin(), pts.end());
    parray_t array{exposure, static_cast<int32_t>(pts.size()), pts.data()};
    (void)elist_append(out, ELEM_PARRAY, &array); // out of memory is recorded as the last status
}

void add_circle(elist_t* out, int32_t code, pt_t centre, double radius) {
    circle_t circle{code, centre, radius};
    (void)elist_append(out, ELEM_CIRCLE, &circle); // out of memory is recorded as the last status
}

// A rectangle centred at (cx, cy), turned by `turn` degrees about its centre, then by
// `rotation` about the origin.
void add_rect(elist_t* out, int32_t exposure, double cx, double cy, double w, double h, double turn,
              double rotation) {
    // The corners lie around the origin first, so that the turn below acts about the rectangle's
    // own centre. Shifting them to (cx, cy) before the turn would swing the rectangle around the
    // origin instead.
    std::vector<pt_t> pts = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    for (pt_t& p : pts) {
        rotate_point(&p, turn);
        p.x += cx;
        p.y += cy;
    }
    add_polygon(out, exposure, pts, rotation);
}

// Evaluation of one primitive; `running` is the exposure state carried from line to line.
struct prim_eval_t {
    const rs_mline_t* line;
    const double* values;
    int32_t count;
    // Scales lengths and coordinates from macro units to the units of the elements. Counts, angles
    // and exposure are read through num, which leaves them unscaled.
    double factor;
    // Points to one variable in rs_macro_eval that every primitive of the macro shares, so a
    // toggled exposure depends on the primitives before it.
    int32_t* running;
    elist_t* out;

    // Indexes the texts without a check: rs_macro_eval has compared the line's count with
    // needed_modifiers beforehand. Modifiers that may be absent go through opt, which gives 0 for
    // them.
    double len(int32_t k) const { return rs_macro_expr(line->texts[k], values, count, factor); }
    double num(int32_t k) const { return rs_macro_expr(line->texts[k], values, count, 1.0); }
    double opt(int32_t k) const { return k < line->count ? num(k) : 0.0; }
    // Returns 1 for dark and 2 for clear. The modifier 0 selects clear, 1 selects dark, and other
    // values flip the current state. Because the call changes that state, it must be made exactly
    // once per primitive; a second call would undo a flip.
    int32_t exposure() const {
        const int32_t e = static_cast<int32_t>(std::lround(num(0)));
        if (e == 0)
            *running = 2;
        else if (e == 1)
            *running = 1;
        else
            *running = *running == 1 ? 2 : 1;
        return *running;
    }
};

void eval_circle(const prim_eval_t& p) {
    const int32_t e = p.exposure();
    pt_t centre{p.len(2), p.len(3)};
    // The rotation moves the centre about the origin; the circle itself looks the same at any
    // angle.
    rotate_point(&centre, p.opt(4));
    add_circle(p.out, e, centre, p.len(1) / 2);
}

// Draws the line as a rectangle with square ends, centred on the midpoint. From (0, 0) to (3, 4)
// the length is 5, the centre (1.5, 2) and the turn about 53.13 degrees, to which the optional
// rotation about the origin is added afterwards.
void eval_vector_line(const prim_eval_t& p) {
    const int32_t e = p.exposure();
    const double w = p.len(1);
    const pt_t a{p.len(2), p.len(3)};
    const pt_t b{p.len(4), p.len(5)};
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double turn = std::atan2(b.y - a.y, b.x - a.x) * 180.0 / kPi;
    add_rect(p.out, e, (a.x + b.x) / 2, (a.y + b.y) / 2, length, w, turn, p.opt(6));
}

void eval_centre_line(const prim_eval_t& p, bool lower_left) {
    const int32_t e = p.exposure();
    const double w = p.len(1);
    const double h = p.len(2);
    double cx = p.len(3);
    double cy = p.len(4);
    // Here the given point is the lower left corner, so half the size is added to reach the
    // centre. With width 2 and height 1 at (0, 0) the centre is (1, 0.5). This happens before the
    // rotation, which acts about the origin.
    if (lower_left) {
        cx += w / 2;
        cy += h / 2;
    }
    add_rect(p.out, e, cx, cy, w, h, 0, p.opt(5));
}

// The count n leaves out the start point, so n + 1 coordinate pairs follow it. For n = 4 the pairs
// take modifiers 2 to 11, at least 12 modifiers are needed, and the optional rotation is modifier
// 12. An outline refused for its count has still updated the exposure state.
void eval_outline(const prim_eval_t& p) {
    const int32_t e = p.exposure();
    const int32_t n = static_cast<int32_t>(std::lround(p.num(1)));
    if (n < 1 || n > kMaxVertices || p.line->count < 2 + 2 * (n + 1))
        return;
    std::vector<pt_t> pts;
    for (int32_t k = 0; k <= n; ++k)
        pts.push_back({p.len(2 + 2 * k), p.len(3 + 2 * k)});
    // The closing point repeats the first one. It is dropped because the point array is closed
    // implicitly; an outline that doesn't return to its start keeps its last point.
    if (std::fabs(pts.back().x - pts.front().x) < 1e-6 &&
        std::fabs(pts.back().y - pts.front().y) < 1e-6)
        pts.pop_back();
    add_polygon(p.out, e, pts, p.opt(4 + 2 * n));
}

// Places the first vertex to the right of the centre and goes counter-clockwise. With n = 4 and a
// diameter of 2 around the origin the vertices are (1, 0), (0, 1), (-1, 0) and (0, -1), before the
// optional rotation.
void eval_polygon(const prim_eval_t& p) {
    const int32_t e = p.exposure();
    const int32_t n = static_cast<int32_t>(std::lround(p.num(1)));
    if (n < 3 || n > kMaxVertices)
        return;
    const pt_t centre{p.len(2), p.len(3)};
    const double r = p.len(4) / 2;
    std::vector<pt_t> pts;
    for (int32_t k = 0; k < n; ++k) {
        const double a = 2 * kPi * k / n;
        pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    add_polygon(p.out, e, pts, p.opt(5));
}

void eval_moire(const prim_eval_t& p) {
    const pt_t centre{p.len(0), p.len(1)};
    double r = p.len(2) / 2;
    const double t = p.len(3);
    const double g = p.len(4);
    const int32_t rings = static_cast<int32_t>(std::lround(p.num(5)));
    const double cross_t = p.len(6);
    const double cross_l = p.len(7);
    const double rotation = p.opt(8);
    // The radius shrinks by thickness plus gap per ring. With outer diameter 10, thickness 1 and
    // gap 1, the outer radii are 5, 3 and 1, and a fourth ring is not drawn because its radius
    // would be -1. The limit of 1000 bounds the work when the ring count is huge and the steps are
    // tiny or zero.
    for (int32_t made = 0; made < rings && made < 1000 && (made == 0 || r > 0); ++made) {
        if (cross_t > 1e-6) {
            // The outer diameter is the outer edge of the first ring; each ring is t thick
            // inwards from its outer edge, as Gerber viewers draw it.
            add_circle(p.out, 1, centre, r);
            // A dark disc followed by a smaller clear one makes a ring, so the rings must go from
            // outside to inside. When the thickness reaches the centre, the dark disc stays whole.
            if (r - t > 0)
                add_circle(p.out, 2, centre, r - t);
        } else {
            add_circle(p.out, 3, centre, made == 0 ? r : r + t / 2);
        }
        r -= t + g;
    }
    // The cross comes after the rings, since the clear discs would otherwise cut it away.
    if (cross_t > 1e-6) {
        add_rect(p.out, 1, centre.x, centre.y, cross_t, cross_l, rotation, 0);
        add_rect(p.out, 1, centre.x, centre.y, cross_l, cross_t, rotation, 0);
    }
}

// The dimensions of the thermal evaluated last, with the lengths already scaled and the rotation
// in degrees. rs_macro_eval hands them to the call when the macro is a single thermal.
struct thermal_t {
    double outer;
    double inner;
    double gap;
    double rotation;
};

void eval_thermal(const prim_eval_t& p, thermal_t* last) {
    const pt_t centre{p.len(0), p.len(1)};
    const double outer = p.len(2);
    const double inner = p.len(3);
    const double gap = p.len(4);
    const double rotation = p.opt(5);
    // The order matters: a dark disc, a clear disc for the hole, then two clear bars that cut the
    // ring into four parts. The bars are 1.1 times the outer diameter long so that they pass
    // beyond the ring's edge.
    add_circle(p.out, 1, centre, outer / 2);
    add_circle(p.out, 2, centre, inner / 2);
    add_rect(p.out, 2, centre.x, centre.y, 1.1 * outer, gap, 0, rotation);
    add_rect(p.out, 2, centre.x, centre.y, gap, 1.1 * outer, 0, rotation);
    *last = thermal_t{outer, inner, gap, rotation};
}

// The fewest modifiers the evaluation reads without a check, leaving out optional rotations. For
// an outline 8 covers the exposure, the count and three points; eval_outline checks longer ones
// against their own count.
int32_t needed_modifiers(int32_t code) {
    switch (code) {
    case 1:
        return 4;
    case 2:
    case 20:
        return 6;
    case 21:
    case 22:
        return 5;
    case 4:
        return 8;
    case 5:
        return 5;
    case 6:
        return 8;
    case 7:
        return 5;
    default:
        // A number that no real line reaches, so primitives with an unknown code are skipped
        // during evaluation.
        return 1 << 30;
    }
}

} // namespace

// Overwrites the list without releasing anything, so it is meant for a new list; one that holds
// macros has to go through rs_macro_list_clear.
int32_t rs_macro_list_init(rs_macro_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    *list = rs_macro_list_t{};
    return 0;
}

int32_t rs_macro_list_clear(rs_macro_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    for (rs_macro_t* m = list->head; m;) {
        rs_macro_t* next = m->next;
        rs_macro_free(m);
        m = next;
    }
    *list = rs_macro_list_t{};
    return 0;
}

// Appends an empty macro that the list owns; the caller gets a pointer to fill in and must not
// free it while it is linked. On failure after the argument check, *out is null.
int32_t rs_macro_add(rs_macro_list_t* list, rs_macro_t** out) {
    if (!list || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    auto* macro = mem_new_zeroed<rs_macro_t>();
    if (!macro)
        return err_raise(ST_NO_MEMORY);
    (void)rs_macro_init(macro); // not null: allocated above
    macro->prev = list->tail;
    if (list->tail)
        list->tail->next = macro;
    else
        list->head = macro;
    list->tail = macro;
    ++list->count;
    *out = macro;
    return 0;
}

int32_t rs_macro_init(rs_macro_t* macro) {
    if (!macro)
        return err_raise(ST_BAD_ARG);
    macro->id = -1;
    macro->name[0] = 0;
    macro->count = 0;
    macro->head = macro->tail = nullptr;
    return 0;
}

// Releases the lines but keeps the id, the name and the links to neighbouring macros, so a macro
// inside a list can be filled again.
int32_t rs_macro_clear(rs_macro_t* macro) {
    if (!macro)
        return err_raise(ST_BAD_ARG);
    for (rs_mline_t* line = macro->head; line;) {
        rs_mline_t* next = line->next;
        mline_free(line);
        line = next;
    }
    macro->head = macro->tail = nullptr;
    macro->count = 0;
    return 0;
}

// Doesn't take the macro out of a list: its neighbours would keep pointing to it.
// rs_macro_list_clear can use it because it frees the whole list and then resets it.
void rs_macro_free(rs_macro_t* macro) {
    if (!macro)
        return;
    (void)rs_macro_clear(macro); // not null: checked above
    mem_release(macro);
}

// Compares names exactly, including case. When two macros share a name, the one added first is
// found.
rs_macro_t* rs_macro_find(const rs_macro_list_t* list, const char* name) {
    if (!list || !name)
        return nullptr;
    for (rs_macro_t* m = list->head; m; m = m->next)
        if (std::strcmp(m->name, name) == 0)
            return m;
    return nullptr;
}

// Stores what follows the first "=": "$3=$1x2" with number 3 keeps the text "$1x2". Without a "="
// the stored text is empty.
int32_t rs_mline_add_var(rs_macro_t* macro, int32_t number, const char* text) {
    if (!macro || !text)
        return err_raise(ST_BAD_ARG);
    const char* eq = std::strchr(text, '=');
    return mline_append(macro, RS_MLINE_VARIABLE, number, {eq ? eq + 1 : ""});
}

int32_t rs_mline_add_prim(rs_macro_t* macro, int32_t code, const char* text) {
    if (!macro || !text)
        return err_raise(ST_BAD_ARG);
    std::vector<std::string> items = split_items(text);
    // The first item is the primitive code, which is passed separately; "1,1,0.5,0,0" keeps four
    // modifiers. split_items returns at least one item, so there is something to erase.
    items.erase(items.begin());
    return mline_append(macro, RS_MLINE_PRIMITIVE, code, items);
}

int32_t rs_mline_parse(rs_macro_t* macro, const char* line) {
    if (!macro || !line)
        return err_raise(ST_BAD_ARG);
    while (*line == ' ' || *line == '\t')
        ++line;
    if (*line == '$') {
        return rs_mline_add_var(macro, std::atoi(line + 1), line);
    }
    // strchr also finds the terminating zero, so the second test is what keeps an empty line out.
    // The first digit just admits the line; atoi then reads the whole code, for example 21. Other
    // lines, including those that start with "0", return 0 without being stored.
    if (std::strchr("124567", *line) && *line) {
        const int32_t code = std::atoi(line);
        return rs_mline_add_prim(macro, code, line);
    }
    return 0;
}

namespace {

// The values of a macro's variables as names in its expressions: $n is the n-th value written
// to 6 decimals (0 for a number outside the values).
struct macro_values_t {
    const double* values;
    int32_t count;
};

bool starts_variable(char first, char second) {
    return first == '$' && second >= '0' && second <= '9';
}

// Expects name to stand on a "$" that starts_variable has accepted. It takes all the digits that
// follow, so "$12" is variable 12 and not variable 1 followed by a 2, and sets *end behind them.
double variable_value(const macro_values_t& vars, const char* name, const char** end) {
    char* after = nullptr;
    const long n = std::strtol(name + 1, &after, 10);
    *end = after;
    return n >= 1 && n <= vars.count && vars.values ? vars.values[n - 1] : 0.0;
}

// Room for the brackets of the written group besides the text and its zero.
constexpr size_t kVariableRoom = 62;

// The callback through which expr_eval_named gets a variable as text. *p moves past the name even
// when false is returned because the room is too small or the number doesn't fit.
bool read_variable(const void* user, const char** p, char* text, size_t room) {
    const double v = variable_value(*static_cast<const macro_values_t*>(user), *p, p);
    return room >= kVariableRoom && txt_fixed(text, kVariableRoom, v, 6);
}

} // namespace

// The factor multiplies the finished result, while the variables go in unscaled; this way a length
// built from several variables is scaled once.
double rs_macro_expr(const char* text, const double* values, int32_t count, double factor) {
    if (!text)
        return 0;
    // Without variables the text is evaluated directly, with "x" turned into "*". If that fails,
    // strtod takes the number at the start of the original text, or 0 when there is none.
    if (!std::strchr(text, '$')) {
        std::string copy;
        for (const char* p = text; *p; ++p)
            copy += (*p == 'x' || *p == 'X') ? '*' : *p;
        double v = 0;
        if (expr_eval(copy.c_str(), &v))
            v = std::strtod(text, nullptr);
        return v * factor;
    }
    // Nearly every expression is read without writing the variables' values into it.
    const macro_values_t vars{values, count};
    const expr_names_t names{starts_variable, read_variable, &vars};
    double direct = 0;
    if (expr_eval_named(text, &names, &direct))
        return direct * factor;
    // The fallback writes the values into the text and evaluates that. With $1 = 0.75, "$1x2"
    // becomes "(0.750000)*2", which is 1.5. The brackets keep a negative value together: "5-$1"
    // with $1 = -2 becomes "5-(-2.000000)".
    std::string built;
    for (const char* p = text; *p;) {
        if (starts_variable(p[0], p[1])) {
            const double v = variable_value(vars, p, &p);
            char number[64] = "(";
            // Room for the closing bracket and the zero; a longer text is cut as printf cuts it.
            if (txt_fixed(number + 1, kVariableRoom, v, 6))
                std::strcat(number, ")");
            else
                std::snprintf(number, sizeof number, "(%.6f)", v);
            built += number;
        } else {
            built += (*p == 'x' || *p == 'X') ? '*' : *p;
            ++p;
        }
    }
    double v = 0;
    (void)expr_eval(built.c_str(), &v); // a text that is no expression gives the value 0
    return v * factor;
}

void rs_macro_call_init(rs_macro_call_t* call) {
    *call = rs_macro_call_t{};
    (void)elist_init(&call->elements); // a member, never null
}

// Releases the argument values and the elements, which belong to the call. The size, gap and angle
// keep their last results.
void rs_macro_call_clear(rs_macro_call_t* call) {
    mem_release(call->values);
    call->values = nullptr;
    call->value_count = 0;
    (void)elist_clear(&call->elements); // a member, never null
}

// Appends to the call's elements without emptying them first, so elements already there would
// count towards the size calculated at the end.
int32_t rs_macro_eval(const rs_macro_t* macro, rs_macro_call_t* call, int32_t* thermal,
                      double factor) {
    if (!macro || !call)
        return err_raise(ST_BAD_ARG);
    if (thermal)
        *thermal = 0;
    // Works on a copy, so that variables assigned inside the macro don't change the call's own
    // arguments.
    std::vector<double> values(call->values, call->values + call->value_count);
    // Makes room for variables the macro defines beyond its arguments. With two arguments and a
    // line "$5=...", the copy grows to five values and $3 and $4 read as 0. Numbers from 10000 up
    // don't enlarge it, and the bounds check below then ignores assignments to them that don't
    // fit.
    for (const rs_mline_t* line = macro->head; line; line = line->next)
        if (line->kind == RS_MLINE_VARIABLE && line->number > static_cast<int32_t>(values.size()) &&
            line->number < 10000)
            values.resize(static_cast<size_t>(line->number), 0.0);
    // Starts as clear, so a first primitive that toggles the exposure comes out dark.
    int32_t running = 2;
    int32_t thermals = 0;
    int32_t others = 0;
    thermal_t last{};
    for (const rs_mline_t* line = macro->head; line; line = line->next) {
        if (line->kind == RS_MLINE_VARIABLE) {
            // The expression is evaluated before the result is stored, so "$1=$1x2" doubles the
            // old value. Primitives above this line have used the old value and those below use
            // the new one. The factor is 1.0 here because lengths are scaled when a primitive
            // reads them.
            if (line->number >= 1 && line->number <= static_cast<int32_t>(values.size()))
                values[static_cast<size_t>(line->number - 1)] = rs_macro_expr(
                    line->texts[0], values.data(), static_cast<int32_t>(values.size()), 1.0);
            continue;
        }
        // Lines with too few modifiers are skipped before anything indexes their texts, and they
        // count neither as a thermal nor as another primitive.
        if (line->kind != RS_MLINE_PRIMITIVE || line->count < needed_modifiers(line->number))
            continue;
        const prim_eval_t p{line,   values.data(), static_cast<int32_t>(values.size()),
                            factor, &running,      &call->elements};
        switch (line->number) {
        case 1:
            eval_circle(p);
            break;
        case 2:
        case 20:
            eval_vector_line(p);
            break;
        case 21:
            eval_centre_line(p, false);
            break;
        case 22:
            eval_centre_line(p, true);
            break;
        case 4:
            eval_outline(p);
            break;
        case 5:
            eval_polygon(p);
            break;
        case 6:
            eval_moire(p);
            break;
        case 7:
            eval_thermal(p, &last);
            break;
        default:
            continue;
        }
        if (line->number == 7)
            ++thermals;
        else
            ++others;
    }
    // For a macro that is exactly one thermal, size_x and size_y hold the outer and inner diameter
    // instead of a width and height. The elements drawn for it stay in the list.
    if (thermals == 1 && others == 0) {
        if (thermal)
            *thermal = 1;
        call->size_x = last.outer;
        call->size_y = last.inner;
        call->gap = last.gap;
        call->angle = last.rotation;
        return 0;
    }
    // Otherwise the size is that of the box around the elements, clear ones included. Dark circles
    // of diameter 2 at (0, 0) and (3, 0) give 5 by 2. With no elements the size is 0 by 0.
    box_t box{};
    bool first = true;
    for (enode_t* n = call->elements.head; n; n = n->next) {
        box_t b{};
        if (elem_box(n->elem.flags, n->elem.data, &b))
            continue;
        // Starting from the first real box keeps the zero-filled one from pulling the origin into
        // the result.
        if (first)
            box = b;
        box.xmin = std::fmin(box.xmin, b.xmin);
        box.ymin = std::fmin(box.ymin, b.ymin);
        box.xmax = std::fmax(box.xmax, b.xmax);
        box.ymax = std::fmax(box.ymax, b.ymax);
        first = false;
    }
    call->size_x = box.xmax - box.xmin;
    call->size_y = box.ymax - box.ymin;
    return 0;
}

// Adds the elements in list order, so that clear ones follow the dark ones they cut. Kinds without
// a case are passed over. A failing element ends the loop at once: those before it stay in the
// shape, and its box is not updated.
int32_t rs_elements_to_shape(const elist_t* elements, shape_t* shape, int32_t) {
    if (!elements || !shape)
        return err_raise(ST_BAD_ARG);
    for (const enode_t* n = elements->head; n; n = n->next) {
        const elem_t& e = n->elem;
        switch (elem_kind(e.flags)) {
        case ELEM_LINE:
            if (const int32_t status = shape_add_flash(shape, SHAPE_DARK, nullptr, &e))
                return status;
            break;
        case ELEM_CIRCLE: {
            const auto* c = static_cast<const circle_t*>(e.data);
            if (const int32_t status =
                    shape_add_round_flash(shape, c->dir_code, &c->centre, c->radius))
                return status;
            break;
        }
        case ELEM_PARRAY: {
            const auto* a = static_cast<const parray_t*>(e.data);
            if (const int32_t status = shape_add_polygon(shape, a->code, a->count, a->pts))
                return status;
            break;
        }
        default:
            break;
        }
    }
    shape_update_box(shape);
    return 0;
}

// Writes the stored texts without evaluating them, so variables survive. A macro named A could
// come out as "%AMA*", "$2=$1x2*" and "1,1,$2,0,0*%"; the last line carries the "%" that closes
// the block.
int32_t rs_write_macro(rs_ctx_t* ctx, const rs_macro_t* macro) {
    if (!macro)
        return err_raise(ST_BAD_ARG);
    std::string text = "%AM";
    text += macro->name;
    text += "*";
    (void)rs_write_raw(ctx, text.c_str()); // faults show when the output is finished
    // Without lines no "*%" follows from the loop, so the block is closed here.
    if (!macro->head) {
        (void)rs_write_raw(ctx, "%"); // faults show when the output is finished
        return 0;
    }
    for (const rs_mline_t* line = macro->head; line; line = line->next) {
        const char* end = line->next ? "*" : "*%";
        if (line->kind == RS_MLINE_VARIABLE) {
            text = "$" + std::to_string(line->number) + "=" +
                   (line->count ? std::string(line->texts[0]).substr(0, 2000) : std::string());
        } else if (line->kind == RS_MLINE_COMMENT) {
            text =
                "0 " + (line->count ? std::string(line->texts[0]).substr(0, 2000) : std::string());
        } else {
            text = std::to_string(line->number);
            for (int32_t k = 0; k < line->count; ++k) {
                // A long primitive, such as an outline with many points, goes out in pieces
                // instead of growing into one large string. The cut falls before a comma, so no
                // number is split.
                if (text.size() > 256) {
                    // Faults show when the output is finished.
                    (void)rs_write_raw(ctx, text.c_str());
                    text.clear();
                }
                text += ",";
                text += line->texts[k];
            }
        }
        text += end;
        (void)rs_write_raw(ctx, text.c_str()); // faults show when the output is finished
    }
    return 0;
}

int32_t rs_write_macros(rs_ctx_t* ctx, const rs_macro_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    for (const rs_macro_t* m = list->head; m; m = m->next)
        if (const int32_t status = rs_write_macro(ctx, m))
            return status;
    return 0;
}

// Appends to whatever lines the macro already holds. If memory runs out, the lines added so far
// remain.
int32_t rs_shape_to_macro(rs_macro_t* macro, const char* name, int32_t, const elist_t* elements,
                          double) {
    if (!macro || !name || !elements)
        return err_raise(ST_BAD_ARG);
    (void)str_copy(macro->name, sizeof macro->name, name); // cut to the name's room
    for (const enode_t* n = elements->head; n; n = n->next) {
        const elem_t& e = n->elem;
        std::vector<std::string> mods;
        int32_t code = 0;
        switch (elem_kind(e.flags)) {
        case ELEM_LINE: {
            const auto* l = static_cast<const line_t*>(e.data);
            code = 2;
            mods = {"1",
                    "0",
                    txt_real(l->start.x),
                    txt_real(l->start.y),
                    txt_real(l->end.x),
                    txt_real(l->end.y),
                    "0"};
            break;
        }
        case ELEM_CIRCLE: {
            const auto* c = static_cast<const circle_t*>(e.data);
            code = 1;
            // The macro holds a diameter, which eval_circle halves again. Only code 2 is written
            // as clear; other codes become dark.
            mods = {c->dir_code != 2 ? "1" : "0", txt_real(2 * c->radius), txt_real(c->centre.x),
                    txt_real(c->centre.y)};
            break;
        }
        case ELEM_RECT:
        case ELEM_RECT2: {
            // The primitive turns about the origin, not about its centre: the centre is written
            // turned back, so that the turn brings it to where the rectangle is.
            const auto* r = static_cast<const rect_t*>(e.data);
            // The element's angle is in radians and the macro's in degrees. A centre at (1, 0)
            // with a quarter turn is written as (0, -1), which the primitive's 90 degrees bring
            // back to (1, 0).
            pt_t at = r->centre;
            if (std::fabs(r->angle) >= 1e-6)
                vec_rotate(r->centre.x, r->centre.y, -r->angle, &at);
            code = 21;
            mods = {r->code != 2 ? "1" : "0", txt_real(r->width), txt_real(r->height),
                    txt_real(at.x),           txt_real(at.y),     txt_real(r->angle * 180.0 / kPi)};
            break;
        }
        case ELEM_PARRAY: {
            const auto* a = static_cast<const parray_t*>(e.data);
            // Leaves out an empty array, for which the remainder by the count below would divide
            // by zero.
            if (a->count < 1)
                continue;
            code = 4;
            mods = {a->code != 2 ? "1" : "0", std::to_string(a->count)};
            // Runs one past the count so that the first point is repeated at the end, as
            // eval_outline expects. A triangle gets the count 3, four pairs and the rotation, 11
            // modifiers in all.
            for (int32_t k = 0; k <= a->count; ++k) {
                const pt_t& p = a->pts[k % a->count];
                mods.push_back(txt_real(p.x));
                mods.push_back(txt_real(p.y));
            }
            // The rotation closes every outline primitive: readers take it as required.
            mods.push_back("0");
            break;
        }
        // Kinds without a case are left out of the macro; continue goes on to the next element and
        // so skips the append below.
        default:
            continue;
        }
        if (int32_t status = mline_append(macro, RS_MLINE_PRIMITIVE, code, mods))
            return status;
    }
    return 0;
}
