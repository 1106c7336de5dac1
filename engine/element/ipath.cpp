/*
 * Stores, walks and moves compact step paths. The low 16 bits of a step's code decide both how
 * many values it has and which of them are x or y, so the counting, end-point and offset code must
 * agree on one layout. A copy runs ipath_pack twice, first to size the value block and then to
 * fill it, so the steps of a copy point into a single block. Positions come from applying
 * ipath_step_end to the steps in order, starting at the origin.
 */
#include "engine/element/ipath.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/block_alloc.h"
#include "engine/element/kern_err.h"

#include <cstring>

namespace {

uint32_t step_code(const ipath_step_t& s) {
    return s.code & 0xFFFF;
}

void shift(int32_t* v, int32_t d) {
    *v += d;
}

} // namespace

int32_t ipath_step_nvalues(const ipath_step_t* step) {
    // Code 2 gives 0 + 1 = 1 value, code 12 gives 2, code 21 gives 3 and code 32 gives 4.
    return step ? static_cast<int32_t>(step_code(*step) / 10 + 1) : 0;
}

void ipath_init(ipath_t* path) {
    if (path)
        *path = ipath_t{};
}

ipath_t* ipath_new() {
    ipath_t* path = mem_new_zeroed<ipath_t>();
    if (!path)
        err_set(ST_NO_MEMORY);
    return path;
}

void ipath_clear(ipath_t* path) {
    if (!path)
        return;
    // Values are not released step by step: they lie in the pool or, when that is null, belong to
    // another owner.
    mem_release(path->pool);
    mem_release(path->steps);
    *path = ipath_t{};
}

void ipath_free(ipath_t* path) {
    ipath_clear(path);
    mem_release(path);
}

int32_t ipath_pack(int32_t count, const ipath_step_t* steps, ipath_step_t* dst, int32_t* pool) {
    int32_t total = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t n = ipath_step_nvalues(&steps[i]);
        if (dst && pool) {
            dst[i].code = steps[i].code;
            dst[i].values = pool + total;
            // A step without values still takes its n slots, filled with zeros, so the offsets of
            // the later steps stay right.
            if (steps[i].values)
                std::memcpy(dst[i].values, steps[i].values, sizeof(int32_t) * n);
            else
                std::memset(dst[i].values, 0, sizeof(int32_t) * n);
        }
        // The running total is also the offset of the next step's values: codes 11, 1 and 21 start
        // at 0, 2 and 3, and the total is 6.
        total += n;
    }
    return total;
}

int32_t ipath_copy(int32_t count, const ipath_step_t* steps, ipath_t* dst) {
    if (!dst)
        return ST_OK;
    ipath_init(dst);
    if (count <= 0 || !steps)
        return ST_OK;
    const int32_t total = ipath_pack(count, steps, nullptr, nullptr);
    auto* new_steps = block_realloc<ipath_step_t>(nullptr, count);
    auto* pool = block_realloc<int32_t>(nullptr, total);
    if (!new_steps || !pool) { // nothing is copied into missing storage
        mem_release(new_steps);
        mem_release(pool);
        return kern_err_raise(ST_NO_MEMORY);
    }
    ipath_pack(count, steps, new_steps, pool);
    *dst = {pool, count, new_steps};
    return ST_OK;
}

ipt_t ipath_step_end(const ipath_step_t& step, ipt_t cur) {
    const int32_t* v = step.values;
    if (!v)
        return cur;
    // Codes 1 and 2 take the other coordinate from cur, so a step can be placed only after the
    // steps before it.
    switch (step_code(step)) {
    case 1:
        return {cur.x, v[0]};
    case 2:
        return {v[0], cur.y};
    case 10:
    case 11:
    case 12:
        return {v[0], v[1]};
    case 20:
    case 21:
    case 22:
    case 23:
        // v[0] is the one stored centre coordinate, so the end begins at v[1].
        return {v[1], v[2]};
    case 30:
    case 31:
    case 32:
        return {v[2], v[3]};
    default:
        return cur;
    }
}

void ipath_start_pt(const ipath_t* path, const ipt_t** out) {
    // Shared by all calls: the next one that finds a start overwrites the point an earlier caller
    // still refers to.
    static ipt_t start;
    *out = nullptr;
    if (!path || path->count <= 0 || !path->steps)
        return;
    const ipath_step_t& first = path->steps[0];
    const uint32_t code = step_code(first);
    start = (code == 10 || code == 11) ? ipath_step_end(first, {0, 0}) : ipt_t{0, 0};
    *out = &start;
}

void ipath_end_pt(const ipath_t* path, const ipt_t** out) {
    static ipt_t end;
    *out = nullptr;
    if (!path || path->count <= 0 || !path->steps)
        return;
    // The whole walk is needed, since the last step may store one coordinate only: code 11 with
    // (5, 7), then code 2 with 9, ends at (9, 7).
    ipt_t cur{0, 0};
    for (int32_t i = 0; i < path->count; ++i)
        cur = ipath_step_end(path->steps[i], cur);
    end = cur;
    *out = &end;
}

void ipath_move(ipath_t* path, int32_t dx, int32_t dy) {
    if (!path)
        return;
    for (int32_t i = 0; i < path->count; ++i) {
        int32_t* v = path->steps[i].values;
        if (!v)
            continue;
        switch (step_code(path->steps[i])) {
        case 1:
            // The x of this line is not stored; it follows from the step before.
            shift(&v[0], dy);
            break;
        case 2:
            shift(&v[0], dx);
            break;
        case 10:
        case 11:
        case 12:
            shift(&v[0], dx);
            shift(&v[1], dy);
            break;
        case 20:
        // The first value is a centre y for codes 20 and 22 but a centre x for 21 and 23, so the
        // two pairs need different offsets for it.
        case 22:
            shift(&v[0], dy);
            shift(&v[1], dx);
            shift(&v[2], dy);
            break;
        case 21:
        case 23:
            shift(&v[0], dx);
            shift(&v[1], dx);
            shift(&v[2], dy);
            break;
        case 30:
        case 31:
        case 32:
            shift(&v[0], dx);
            shift(&v[1], dy);
            shift(&v[2], dx);
            shift(&v[3], dy);
            break;
        default:
            break;
        }
    }
}
