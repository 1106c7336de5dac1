#pragma once

// Three colour indices, as a layer's display pairs and the layer colour tables hold them; their
// text form is "c1,c2,c3".

#include <cstdint>

struct colour3_t {
    int32_t index[3];
};

// (3, 3, 3). Null does nothing.
void colour3_init(colour3_t* triple);
void colour3_set(colour3_t* triple, int32_t c1, int32_t c2, int32_t c3);
// All three equal to the value.
void colour3_fill(colour3_t* triple, int32_t value);
// The first index; -1 for null.
int32_t colour3_first(const colour3_t* triple);
// "%d,%d,%d" in a scratch text.
const char* colour3_text(const colour3_t* triple);
// The items of the text separated by commas; a missing or malformed item gives 0.
void colour3_parse(const char* text, colour3_t* triple);
