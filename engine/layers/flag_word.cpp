#include "engine/layers/flag_word.h"

int32_t flagword_test(const uint32_t* word, uint32_t bits) {
    return word && (*word & bits) ? 1 : 0;
}

void flagword_set(uint32_t* word, uint32_t bits) {
    if (word)
        *word |= bits;
}

void flagword_clear(uint32_t* word, uint32_t bits) {
    if (word)
        *word &= ~bits;
}

int32_t is_deleted(const uint32_t* word) {
    return word ? flagword_test(word, 0x1) : 1;
}

void mark_deleted(uint32_t* word) {
    flagword_set(word, 0x1);
}

void unmark_deleted(uint32_t* word) {
    flagword_clear(word, 0x1);
}

int32_t is_marked_20(const uint32_t* word) {
    return flagword_test(word, 0x20);
}

void mark_20(uint32_t* word) {
    flagword_set(word, 0x20);
}

void unmark_20(uint32_t* word) {
    flagword_clear(word, 0x20);
}

int32_t is_marked_400(const uint32_t* word) {
    return flagword_test(word, 0x400);
}

void mark_400(uint32_t* word) {
    flagword_set(word, 0x400);
}

void unmark_400(uint32_t* word) {
    flagword_clear(word, 0x400);
}

int32_t is_marked_2(const uint32_t* word) {
    return flagword_test(word, 0x2);
}

void mark_2(uint32_t* word) {
    flagword_set(word, 0x2);
}

void unmark_2(uint32_t* word) {
    flagword_clear(word, 0x2);
}

void mark_4(uint32_t* word) {
    flagword_set(word, 0x4);
}

void mark_8(uint32_t* word) {
    flagword_set(word, 0x8);
}
