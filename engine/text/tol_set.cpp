#include "engine/text/tol_set.h"

#include "engine/base/fields.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

int32_t tol_init(tol_t* tol) {
    if (tol == nullptr)
        return err_raise(ST_BAD_ARG);
    *tol = tol_t{0.0001, 0.005, 0.001, 0.0, 0.0, 0.0, 0.0};
    return ST_OK;
}

void tol_parse(const char* text, tol_t* tol) {
    if (tol == nullptr)
        return;
    (void)tol_init(tol); // tol is not null
    if (text == nullptr)
        return;
    // A missing item, one that is no number, or a negative one (no distance can be) keeps the
    // field's default.
    double* const stored[] = {&tol->line_tol, &tol->arc_tol, &tol->circle_tol, &tol->arc_piece_max};
    const std::vector<std::string> items = fld_items(text, ',');
    for (size_t i = 0; i < 4 && i < items.size(); ++i) {
        double value = 0.0;
        if (std::sscanf(items[i].c_str(), "%lf", &value) == 1 && std::isfinite(value) &&
            value >= 0.0)
            *stored[i] = value;
    }
}

void tol_format(const tol_t* tol, char* buffer) {
    if (buffer == nullptr)
        return;
    tol_t defaults;
    if (tol == nullptr) {
        (void)tol_init(&defaults); // a local record is never null
        tol = &defaults;
    }
    // txt_real hands out scratch texts that later calls may reuse: keep each one at once.
    std::string line = txt_real(tol->line_tol);
    for (double v : {tol->arc_tol, tol->circle_tol, tol->arc_piece_max}) {
        line += ',';
        line += txt_real(v);
    }
    std::snprintf(buffer, TOL_TEXT_SIZE, "%s", line.c_str());
}
