#include "engine/base/triple.h"

#include "engine/base/fields.h"

#include <cstdio>

void triple_default(triple_t* t) {
    triple_fill(t, 3);
}

void triple_set(int32_t a, int32_t b, int32_t c, triple_t* t) {
    if (t)
        *t = triple_t{a, b, c};
}

void triple_fill(triple_t* t, int32_t v) {
    triple_set(v, v, v, t);
}

int32_t triple_first(const triple_t* t) {
    return t ? t->a : -1;
}

void triple_parse(const char* text, triple_t* t) {
    if (!t)
        return;
    int32_t* fields[] = {&t->a, &t->b, &t->c};
    const int32_t items = fld_item_count(text, ',');
    for (int32_t i = 0; i < 3; ++i) {
        *fields[i] = 0;
        // An item that is not a number leaves its field 0.
        if (i < items)
            (void)fld_item_int(text, ',', i, fields[i]);
    }
}

void triple_format(const triple_t* t, char* out) {
    if (t && out)
        std::snprintf(out, TRIPLE_TEXT_SIZE, "%d,%d,%d", t->a, t->b, t->c);
}

void triple_term(triple_t*) {}
