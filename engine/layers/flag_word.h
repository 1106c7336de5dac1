#pragma once
// The flag word of the layer database's records (items, shapes, layers, arrays): bit 0x1 marks a
// record deleted, 0x20, 0x400 and 0x2 are the commands' marks, 0x4 and 0x8 builders' marks. The
// helpers take the flag word itself (&item->flags), so they work on every record whatever its
// layout. A null word reads as 0, and as deleted for is_deleted; setting on null does nothing.
#include <cstdint>

int32_t flagword_test(const uint32_t* word, uint32_t bits);
void flagword_set(uint32_t* word, uint32_t bits);
void flagword_clear(uint32_t* word, uint32_t bits);

int32_t is_deleted(const uint32_t* word);
void mark_deleted(uint32_t* word);
void unmark_deleted(uint32_t* word);

int32_t is_marked_20(const uint32_t* word);
void mark_20(uint32_t* word);
void unmark_20(uint32_t* word);

int32_t is_marked_400(const uint32_t* word);
void mark_400(uint32_t* word);
void unmark_400(uint32_t* word);

int32_t is_marked_2(const uint32_t* word);
void mark_2(uint32_t* word);
void unmark_2(uint32_t* word);

void mark_4(uint32_t* word);
void mark_8(uint32_t* word);
