#include "engine/element/etext.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/kern_err.h"
#include "engine/element/loop.h"

namespace {

// Texts and glyph loops of the target become its own copies of the source's.
template <typename T> int32_t copy_owned_parts(const T& src, T* dst) {
    dst->text = str_dup(src.text);
    dst->alt_text = str_dup(src.alt_text);
    dst->glyphs = nullptr;
    if (!src.glyphs)
        return ST_OK;
    dst->glyphs = loops_new();
    if (!dst->glyphs)
        return kern_err_raise(ST_NO_MEMORY);
    return loops_copy(src.glyphs, dst->glyphs);
}

template <typename T> void clear_owned_parts(T* t) {
    if (!t)
        return;
    mem_release(t->text);
    mem_release(t->alt_text);
    loops_free(t->glyphs);
    t->text = nullptr;
    t->alt_text = nullptr;
    t->glyphs = nullptr;
}

} // namespace

int32_t etext_init(etext_t* t) {
    if (!t)
        return kern_err_raise(ST_BAD_ARG);
    *t = etext_t{};
    t->height = 2.54;
    t->width = 1.27;
    return ST_OK;
}

int32_t itext_init(itext_t* t) {
    if (!t)
        return kern_err_raise(ST_BAD_ARG);
    *t = itext_t{};
    t->height = 25400;
    t->width = 25400;
    return ST_OK;
}

void etext_clear(etext_t* t) {
    clear_owned_parts(t);
}

void itext_clear(itext_t* t) {
    clear_owned_parts(t);
}

int32_t etext_copy(const etext_t& src, etext_t* dst) {
    if (!dst)
        return kern_err_raise(ST_BAD_ARG);
    *dst = src;
    return copy_owned_parts(src, dst);
}

int32_t itext_copy(const itext_t& src, itext_t* dst) {
    if (!dst)
        return kern_err_raise(ST_BAD_ARG);
    *dst = src;
    return copy_owned_parts(src, dst);
}

int32_t etext_set_name(etext_t* t, const char* name) {
    if (!t)
        return kern_err_raise(ST_BAD_ARG);
    str_ncopy(t->name, sizeof t->name, name, ETEXT_NAME_SIZE - 1); // cutting is intended
    return ST_OK;
}
