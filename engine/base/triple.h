#pragma once

// The three-integer record of the layer settings, written as "a,b,c".

#include <cstdint>

struct triple_t {
    int32_t a;
    int32_t b;
    int32_t c;
};

constexpr int32_t TRIPLE_TEXT_SIZE = 36;

void triple_default(triple_t* t);
void triple_set(int32_t a, int32_t b, int32_t c, triple_t* t);
void triple_fill(triple_t* t, int32_t v);
int32_t triple_first(const triple_t* t);
// Items 0 to 2 of a ','-separated text; a missing item gives 0.
void triple_parse(const char* text, triple_t* t);
// "%d,%d,%d" into a buffer of at least TRIPLE_TEXT_SIZE characters.
void triple_format(const triple_t* t, char* out);
void triple_term(triple_t* t);
