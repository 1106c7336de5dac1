#include "engine/text/cpath_text.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/text_buffer.h"
#include "engine/element/ipath.h"
#include "engine/items/cpath_segments.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/item_text.h"

#include <climits>
#include <cstring>

namespace {

// Records are assembled in a work buffer handed to the text buffer whenever it holds this
// many characters, so a path of any length costs few appends.
constexpr int32_t FLUSH_AT = 864;
// A letter, four values and their commas.
constexpr int32_t RECORD_SIZE_MAX = 1 + 4 * (GTXT_NUMBER_SIZE + 1);

int32_t step_code(const ipath_step_t& step) {
    return static_cast<int32_t>(step.code & 0xFFFF);
}

bool has_letter(const ipath_step_t& step) {
    char letter = 0;
    return cpath_letter(step_code(step), &letter) != nullptr;
}

char* write_record(const ipath_step_t& step, char* out) {
    out = cpath_letter(step_code(step), out);
    const int32_t n = cpath_nvalues(step_code(step));
    for (int32_t i = 0; i < n; ++i) {
        if (i > 0)
            *out++ = ',';
        out = gtxt_fixed(step.values ? step.values[i] : 0, out);
    }
    return out;
}

// The steps and value pool of a path read from a text of `length` characters: every record
// takes at least its letter, and no record more than four values, so a count or total from
// outside never asks for more than the text can fill. The path's count is its capacity.
int32_t allocate(int32_t count, int32_t total, size_t length, ipath_t* path) {
    const int64_t steps = count < static_cast<int64_t>(length) ? count : length;
    const int64_t values = total < 4 * steps ? total : 4 * steps;
    if (steps == 0 || values == 0)
        return ST_OK;
    // Block sizes are int32: a text long enough to need more cannot be held.
    if (steps * static_cast<int64_t>(sizeof(ipath_step_t)) > INT32_MAX ||
        values * static_cast<int64_t>(sizeof(int32_t)) > INT32_MAX)
        return err_raise(ST_NO_MEMORY);
    path->steps = static_cast<ipath_step_t*>(
        mem_realloc(nullptr, static_cast<int32_t>(steps * sizeof(ipath_step_t))));
    path->pool =
        static_cast<int32_t*>(mem_realloc(nullptr, static_cast<int32_t>(values * sizeof(int32_t))));
    if (!path->steps || !path->pool) {
        ipath_clear(path);
        return err_raise(ST_NO_MEMORY);
    }
    std::memset(path->steps, 0, static_cast<size_t>(steps) * sizeof(ipath_step_t));
    std::memset(path->pool, 0, static_cast<size_t>(values) * sizeof(int32_t));
    path->count = static_cast<int32_t>(steps);
    return ST_OK;
}

// Reads the records after the "$" into the allocated path; its count becomes the number read.
void read_records(const char* at, int32_t total, ipath_t* path) {
    const int32_t capacity = path->count;
    int32_t read = 0;
    int32_t used = 0;
    int32_t code = 0;
    while (read < capacity && (at = cpath_code(at, &code)) != nullptr) {
        const int32_t n = cpath_nvalues(code);
        if (used + n > total)
            break;
        ipath_step_t& step = path->steps[read++];
        step = {static_cast<uint32_t>(code), path->pool + used};
        for (int32_t i = 0; i < n; ++i) {
            at = gtxt_read_fixed(at, &step.values[i]);
            if (*at == ',')
                ++at;
        }
        used += n;
    }
    path->count = read;
}

} // namespace

int32_t cpath_to_text(const ipath_t* path, tbuf_t* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    int32_t count = 0;
    int32_t total = 0;
    for (int32_t i = 0; path && path->steps && i < path->count; ++i) {
        if (has_letter(path->steps[i])) {
            ++count;
            total += cpath_nvalues(step_code(path->steps[i]));
        }
    }
    char work[FLUSH_AT + RECORD_SIZE_MAX + 1];
    char* at = gtxt_int(count, work);
    *at++ = ' ';
    at = gtxt_int(total, at);
    std::strcpy(at, " $");
    at += 2;
    for (int32_t i = 0; count > 0 && i < path->count; ++i) {
        if (!has_letter(path->steps[i]))
            continue;
        at = write_record(path->steps[i], at);
        if (at - work >= FLUSH_AT) {
            if (const int32_t status = tbuf_add_n(out, work, static_cast<int32_t>(at - work)))
                return status;
            at = work;
        }
    }
    return tbuf_add_n(out, work, static_cast<int32_t>(at - work));
}

int32_t cpath_from_text(const char* body, gitem_t* item) {
    if (!item)
        return ST_OK;
    if (!body)
        return err_raise(ST_BAD_ARG);
    int32_t count = 0;
    int32_t total = 0;
    const char* at = gtxt_read_int(body, &count);
    at = at ? gtxt_read_int(at, &total) : nullptr;
    if (!at || count <= 0 || total <= 0)
        return ST_OK;
    ipath_t* path = ipath_new();
    if (!path)
        return err_raise(ST_NO_MEMORY);
    const int32_t status = allocate(count, total, std::strlen(at), path);
    const int32_t values = total < 4 * path->count ? total : 4 * path->count;
    at = std::strchr(at, '$');
    if (at && path->count > 0)
        read_records(at + 1, values, path);
    else
        path->count = 0;
    // A body without a record stores nothing, as one that counts none: an empty path would be
    // written as such a body and could not be read again.
    if (path->count == 0) {
        ipath_free(path);
        return status;
    }
    gitem_put_ipath(item, path);
    return status;
}
