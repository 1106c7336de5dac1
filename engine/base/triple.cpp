#include "engine/base/triple.h"

#include "engine/base/fields.h"

#include <cstdio>

int32_t triple_default(triple_t* t) {
    return triple_fill(t, 3);
}

int32_t triple_set(int32_t a, int32_t b, int32_t c, triple_t* t) {
    if (t)
        *t = triple_t{a, b, c};
    return 0;
}

int32_t triple_fill(triple_t* t, int32_t v) {
    return triple_set(v, v, v, t);
}

int32_t triple_first(const triple_t* t) {
    return t ? t->a : -1;
}

int32_t triple_parse(const char* text, triple_t* t) {
    if (!t)
        return 0;
    int32_t* fields[] = {&t->a, &t->b, &t->c};
    const int32_t items = fld_item_count(text, ',');
    for (int32_t i = 0; i < 3; ++i) {
        *fields[i] = 0;
        if (i < items)
            fld_item_int(text, ',', i, fields[i]);
    }
    return 0;
}

int32_t triple_format(const triple_t* t, char* out) {
    if (t && out)
        std::snprintf(out, TRIPLE_TEXT_SIZE, "%d,%d,%d", t->a, t->b, t->c);
    return 0;
}

int32_t triple_term(triple_t*) {
    return 0;
}
