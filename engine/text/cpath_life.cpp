/*
 * Totals, clears, stores and prints the coded records of a path set.
 */
#include "engine/text/cpath_life.h"

#include "engine/base/status.h"

int32_t cpath_total(const cpath_t* path) {
    if (path == nullptr || path->steps == nullptr || path->count <= 0)
        return 0;
    // Null outputs: the call is made for the total it returns.
    return ipath_pack(path->count, path->steps, nullptr, nullptr);
}

void cpath_clear_recs(cpath_t* path, int32_t n) {
    if (path == nullptr || path->steps == nullptr)
        return;
    // With 3 records, n = 5 clears 3 and a negative n clears none; the count itself stays
    // unchanged.
    const int32_t end = n < path->count ? n : path->count;
    for (int32_t i = 0; i < end; ++i)
        path->steps[i] = cpath_rec_t{0, nullptr};
}

int32_t cpath_from_loop_item(const loop_t* loop, gitem_t* item) {
    if (loop == nullptr || item == nullptr)
        return err_raise(ST_BAD_ARG);
    cpath_t* path = cpath_new();
    if (path == nullptr)
        return err_raise(ST_NO_MEMORY);
    // Until the item takes the set over, this function owns it and must free it on failure.
    if (const int32_t status = cpath_from_loop(loop, path)) {
        cpath_free(path);
        return status;
    }
    gitem_set_cpath(item, path);
    return ST_OK;
}

void cpath_dump_to(std::FILE* out, const cpath_t* path) {
    if (out == nullptr || path == nullptr || path->steps == nullptr)
        return;
    for (int32_t i = 0; i < path->count; ++i) {
        const cpath_rec_t& rec = path->steps[i];
        std::fprintf(out, "cseg[%d] type = %d\n", i, static_cast<int>(rec.code & 0xFFFF));
        if (rec.values == nullptr)
            continue; // a cleared record has no values to show
        // The count follows from the low 16 bits of the code: 31 gives 31 / 10 + 1 = 4 values.
        const int32_t n = cpath_rec_nvalues(&rec);
        for (int32_t j = 0; j < n; ++j)
            std::fprintf(out, "     val[%d] = %d\n", j, rec.values[j]);
    }
}

void cpath_dump(const cpath_t* path) {
    cpath_dump_to(stdout, path);
}
