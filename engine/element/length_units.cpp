/*
 * Converts lengths between mm and a display unit through one factor table, and builds text output
 * and parsing on top of those conversions. Formatting divides by the unit's factor, prints, trims
 * zeros and copies into the caller's buffer; parsing evaluates the expression first and then
 * multiplies by the factor. Failures are returned as status codes, with the output reset before
 * the work that can fail.
 */
#include "engine/element/length_units.h"

#include "engine/base/strings.h"
#include "engine/element/number_expression.h"

#include <cstdio>
#include <cstring>

namespace {

struct lunit_t {
    const char* name;
    double mm; // one unit in mm
};

const lunit_t* lunit_of(int32_t unit) {
    // The order is the unit code itself, since the code indexes this table directly.
    static const lunit_t units[] = {{"mm", 1.0},  {"inch", 25.4}, {"mil", 0.0254},
                                    {"cm", 10.0}, {"um", 0.001},  {"nm", 0.000001}};
    if (unit == -1)
        unit = 0;
    return unit >= 0 && unit <= 5 ? &units[unit] : nullptr;
}

// snprintf returns the full length without the terminator, so a result equal to the size already
// means a cut: "25.4" into 4 bytes leaves "25.".
int32_t copy_out(const char* text, char* out, size_t size) {
    if (std::snprintf(out, size, "%s", text) >= static_cast<int>(size))
        return kern_err_raise(ST_RANGE);
    return 0;
}

} // namespace

const char* lunit_name(int32_t unit, int32_t bracket) {
    static char name[16];
    const lunit_t* u = lunit_of(unit);
    std::snprintf(name, sizeof name, bracket ? "[%s]" : "%s", u ? u->name : "??");
    return name;
}

// value * factor, or 0 and 0xF001 for an unknown unit; `to_mm` picks the direction.
static int32_t lunit_convert(int32_t unit, double value, bool to_mm, double* out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = 0.0;
    const lunit_t* u = lunit_of(unit);
    // The output is already zero here, so an unknown unit never leaves a stale value.
    if (u == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = to_mm ? value * u->mm : value / u->mm;
    return 0;
}

int32_t mm_to_lunit(int32_t unit, double mm, double* out) {
    return lunit_convert(unit, mm, false, out);
}

int32_t lunit_to_mm(int32_t unit, double value, double* out) {
    return lunit_convert(unit, value, true, out);
}

int32_t len_text(int32_t unit, double mm, char* out, size_t size) {
    if (out == nullptr || size == 0)
        return kern_err_raise(ST_BAD_ARG);
    *out = '\0';
    double value = 0.0;
    if (int32_t st = mm_to_lunit(unit, mm, &value))
        return st;
    char text[352]; // room for the widest double in "%.6f"
    // For example, 1 mm in mil prints as "39.370" and is trimmed to "39.37".
    std::snprintf(text, sizeof text, unit == 2 ? "%.3f" : "%.6f", value);
    str_trim_zeros(text);
    return copy_out(text, out, size);
}

int32_t xy_text(int32_t unit, double x, double y, char* out, size_t size) {
    if (out == nullptr || size == 0)
        return kern_err_raise(ST_BAD_ARG);
    *out = '\0';
    // Both texts are built locally first, so a failing coordinate leaves the caller's buffer
    // empty, not half filled.
    char tx[352], ty[352];
    if (int32_t st = len_text(unit, x, tx, sizeof tx))
        return st;
    if (int32_t st = len_text(unit, y, ty, sizeof ty))
        return st;
    if (std::snprintf(out, size, "%s,%s", tx, ty) >= static_cast<int>(size))
        return kern_err_raise(ST_RANGE);
    return 0;
}

int32_t len_parse(int32_t unit, const char* text, double* out) {
    if (out == nullptr || text == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = 0.0;
    double value = 0.0;
    if (int32_t st = expr_eval(text, &value))
        return st;
    return lunit_to_mm(unit, value, out);
}
