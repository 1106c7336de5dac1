#include "engine/base/text_buffer.h"

#include "engine/base/fields.h"
#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/base/text_field.h"

#include <cstring>
#include <string>

int32_t tbuf_init(tbuf_t* buffer) {
    if (!buffer)
        return err_raise(ST_BAD_ARG);
    *buffer = tbuf_t{nullptr, 0, 0, 1024, 1024};
    return ST_OK;
}

int32_t tbuf_set_growth(tbuf_t* buffer, int32_t first_grow, int32_t grow) {
    if (!buffer)
        return err_raise(ST_BAD_ARG);
    buffer->first_grow = first_grow;
    buffer->grow = grow;
    return ST_OK;
}

int32_t tbuf_free_text(tbuf_t* buffer) {
    if (!buffer)
        return err_raise(ST_BAD_ARG);
    mem_release(buffer->data);
    buffer->data = nullptr;
    buffer->cap = 0;
    buffer->len = 0;
    return ST_OK;
}

int32_t tbuf_reset(tbuf_t* buffer) {
    if (!buffer)
        return err_raise(ST_BAD_ARG);
    buffer->len = 0;
    if (buffer->data)
        buffer->data[0] = '\0';
    return ST_OK;
}

int32_t tbuf_length(const tbuf_t* buffer) {
    return buffer ? buffer->len : 0;
}

int32_t tbuf_add_n(tbuf_t* buffer, const char* bytes, int32_t n) {
    if (!buffer || !bytes)
        return err_raise(ST_BAD_ARG);
    if (n <= 0)
        return ST_OK;
    if (buffer->cap < buffer->len + n + 1) {
        const int32_t cap =
            buffer->len + n + 1 + (buffer->data ? buffer->grow : buffer->first_grow);
        auto* data = static_cast<char*>(mem_realloc(buffer->data, cap));
        if (!data)
            return err_raise(ST_NO_MEMORY);
        buffer->data = data;
        buffer->cap = cap;
    }
    std::memcpy(buffer->data + buffer->len, bytes, static_cast<size_t>(n));
    buffer->len += n;
    buffer->data[buffer->len] = '\0';
    return ST_OK;
}

int32_t tbuf_add(tbuf_t* buffer, const char* text) {
    return tbuf_add_n(buffer, text, str_length(text));
}

int32_t tbuf_add_line(tbuf_t* buffer, const char* text) {
    if (const int32_t status = tbuf_add(buffer, text))
        return status;
    return tbuf_add(buffer, "\n");
}

int32_t tbuf_add_encoded(tbuf_t* buffer, const char* text) {
    std::string encoded;
    txtenc_encode(text, str_length(text), &encoded);
    return tbuf_add_n(buffer, encoded.c_str(), static_cast<int32_t>(encoded.size()));
}

const char* tbuf_text(const tbuf_t* buffer) {
    if (!buffer)
        return nullptr;
    return buffer->data ? buffer->data : "";
}

char* tbuf_dup(const tbuf_t* buffer) {
    return str_dup(tbuf_text(buffer));
}

int32_t tbuf_write_lines(const tbuf_t* buffer, std::FILE* file) {
    if (!buffer || !file)
        return err_raise(ST_BAD_ARG);
    const char* p = tbuf_text(buffer);
    while (*p) {
        const char* end = std::strchr(p, '\n');
        const size_t length = end ? static_cast<size_t>(end - p) : std::strlen(p);
        std::fprintf(file, "%.*s\n", static_cast<int>(length < 1023 ? length : 1023), p);
        p += length + (end ? 1 : 0);
    }
    return ST_OK;
}

void tacc_init_in(tacc_t* acc) {
    if (acc)
        *acc = tacc_t{};
}

void tacc_free_in(tacc_t* acc) {
    if (!acc)
        return;
    mem_release(acc->buf);
    *acc = tacc_t{};
}

void tacc_reset_in(tacc_t* acc) {
    if (!acc)
        return;
    acc->len = 0;
    if (acc->buf)
        acc->buf[0] = '\0';
}

int32_t tacc_reserve_in(tacc_t* acc, int32_t n) {
    if (!acc)
        return err_raise(ST_BAD_ARG);
    if (!acc->buf) {
        auto* buf = static_cast<char*>(mem_realloc(nullptr, n + 1024));
        if (!buf)
            return err_raise(ST_NO_MEMORY);
        buf[0] = '\0';
        *acc = tacc_t{0, n + 1024, buf};
        return ST_OK;
    }
    if (acc->cap >= acc->len + n + 1)
        return ST_OK;
    const int32_t cap = acc->len + n + 1024;
    auto* buf = static_cast<char*>(mem_realloc(acc->buf, cap));
    if (!buf)
        return err_raise(ST_NO_MEMORY);
    acc->buf = buf;
    acc->cap = cap;
    return ST_OK;
}

int32_t tacc_add_in(tacc_t* acc, const char* text) {
    const int32_t n = str_length(text);
    if (const int32_t status = tacc_reserve_in(acc, n))
        return status;
    std::memcpy(acc->buf + acc->len, str_nonnull(text), static_cast<size_t>(n) + 1);
    acc->len += n;
    return ST_OK;
}

int32_t tacc_add_word_in(tacc_t* acc, const char* text) {
    if (acc && acc->len > 0)
        if (const int32_t status = tacc_add_in(acc, " "))
            return status;
    return tacc_add_in(acc, fld_quote(text));
}

char* tacc_scratch_in(tacc_t* acc, int32_t n) {
    if (n < 1022)
        return txt_scratch();
    tacc_reset_in(acc);
    if (tacc_reserve_in(acc, n) != ST_OK)
        return nullptr;
    return acc->buf;
}

const char* tacc_text_in(const tacc_t* acc) {
    return acc && acc->buf ? acc->buf : "";
}
char* tacc_dup_in(const tacc_t* acc) {
    return str_dup(tacc_text_in(acc));
}

namespace {

tacc_t accumulation{};

} // namespace

void tacc_init() {
    tacc_init_in(&accumulation);
}
void tacc_free() {
    tacc_free_in(&accumulation);
}
void tacc_reset() {
    tacc_reset_in(&accumulation);
}
int32_t tacc_reserve(int32_t n) {
    return tacc_reserve_in(&accumulation, n);
}
int32_t tacc_add(const char* text) {
    return tacc_add_in(&accumulation, text);
}
int32_t tacc_add_word(const char* text) {
    return tacc_add_word_in(&accumulation, text);
}
char* tacc_scratch(int32_t n) {
    return tacc_scratch_in(&accumulation, n);
}
const char* tacc_text() {
    return tacc_text_in(&accumulation);
}
char* tacc_dup() {
    return tacc_dup_in(&accumulation);
}
