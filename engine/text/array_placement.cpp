/*
 * Converts an array placement to comma-separated text and back. Reading begins with the defaults
 * and overwrites them item by item, and the transform takes the whole tail after the fourth comma
 * because its own fields contain commas too.
 */
#include "engine/text/array_placement.h"

#include "engine/base/fields.h"
#include "engine/base/number_text.h"

#include <cstdio>
#include <cstring>

namespace {

// The text after the n-th comma; null when the text has fewer.
const char* after_commas(const char* text, int32_t n) {
    // With n = 2, "4,3,1.5" gives "1.5"; "4" has no comma, so text turns null and ends the loop.
    for (; n > 0 && text; --n) {
        text = std::strchr(text, ',');
        if (text)
            ++text;
    }
    return text;
}

} // namespace

arrpl_t arrpl_default() {
    return {1, 1, 0.0, 0.0, xform_identity()};
}

void arrpl_to_text(const arrpl_t* placement, char* out, size_t size) {
    if (!out || size == 0)
        return;
    // Written before the placement is checked, so a null placement still leaves a terminated
    // string.
    out[0] = '\0';
    if (!placement)
        return;
    char transform[TXT_SCRATCH_SIZE];
    xform_to_text(&placement->transform, transform, sizeof transform);
    std::snprintf(out, size, "%d,%d,%s,%s,%s", placement->columns, placement->rows,
                  txt_real(placement->step_x), txt_real(placement->step_y), transform);
}

void arrpl_from_text(const char* text, arrpl_t* placement) {
    if (!placement)
        return;
    *placement = arrpl_default();
    if (!text)
        return;
    // A missing or bad item leaves the value as it was.
    (void)fld_item_int_keep(text, ',', 0, &placement->columns);
    (void)fld_item_int_keep(text, ',', 1, &placement->rows);
    (void)fld_item_real_keep(text, ',', 2, &placement->step_x);
    (void)fld_item_real_keep(text, ',', 3, &placement->step_y);
    xform_from_text(after_commas(text, 4), &placement->transform);
}
