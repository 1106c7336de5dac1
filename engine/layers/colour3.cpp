/*
 * Sets, prints and parses colour triples, accepting null pointers throughout; colour3_init and
 * colour3_fill both end in colour3_set, which holds the null check for them.
 */
#include "engine/layers/colour3.h"

#include "engine/base/fields.h"
#include "engine/base/number_text.h"

#include <cstdio>

void colour3_init(colour3_t* triple) {
    colour3_fill(triple, 3);
}

void colour3_set(colour3_t* triple, int32_t c1, int32_t c2, int32_t c3) {
    if (triple)
        *triple = {{c1, c2, c3}};
}

void colour3_fill(colour3_t* triple, int32_t value) {
    colour3_set(triple, value, value, value);
}

int32_t colour3_first(const colour3_t* triple) {
    return triple ? triple->index[0] : -1;
}

const char* colour3_text(const colour3_t* triple) {
    char* text = txt_scratch();
    // A null triple prints as "0,0,0", although colour3_first gives -1 for it.
    const colour3_t zero{};
    const colour3_t& t = triple ? *triple : zero;
    std::snprintf(text, TXT_SCRATCH_SIZE, "%d,%d,%d", t.index[0], t.index[1], t.index[2]);
    return text;
}

void colour3_parse(const char* text, colour3_t* triple) {
    if (!triple)
        return;
    for (int32_t i = 0; i < 3; ++i) {
        // Cleared first, so the previous value never survives: "5,x" gives (5, 0, 0), and a null
        // text gives three zeros.
        triple->index[i] = 0;
        if (text)
            (void)fld_item_int(text, ',', i, &triple->index[i]); // a missing or bad item stays 0
    }
}
