/*
 * Allocates and releases small zeroed blocks through the kernel allocator and reads a record's
 * leading word.
 */
#include "engine/kernel/small_blocks.h"

#include "engine/element/kernel_base.h"

#include <cstring>

int32_t block16_new(int32_t** out) {
    if (!out)
        return 0;
    *out = static_cast<int32_t*>(mem_realloc(nullptr, 4 * static_cast<int32_t>(sizeof(int32_t))));
    if (!*out)
        return kern_err_raise(ST_NO_MEMORY);
    std::memset(*out, 0, 4 * sizeof(int32_t));
    return 0;
}

void block_free(void* block) {
    mem_release(block);
}

int32_t rec_word(const void* record) {
    if (!record)
        return 0;
    int32_t word = 0;
    // Copying the bytes works whatever the record's type or alignment.
    std::memcpy(&word, record, sizeof word);
    return word;
}
