/*
 * Turns a labelled point array into its one-line text and back, using the shared field helpers of
 * item_text.h. The writer appends head, points and strings in that order, and the reader consumes
 * the same order through one moving position that turns null once a field is missing.
 */
#include "engine/items/ipoints_text.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/text_buffer.h"
#include "engine/element/ielem_edit.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/item_text.h"

#include <cstring>

int32_t ipoints_write(const ipoints_t* rec, tbuf_t* sink, uint32_t code) {
    if (!rec || !sink)
        return err_raise(ST_BAD_ARG);
    char body[GTXT_POINT_SIZE + 2 * GTXT_NUMBER_SIZE + 8];
    char* at = gtxt_ipoint(&rec->anchor, nullptr, body);
    *at++ = ' ';
    // A record without a point block writes 0, matching the empty list gtxt_ipoints then appends.
    at = gtxt_int(rec->pts ? rec->count : 0, at);
    *at++ = ' ';
    at = gtxt_int(rec->code, at);
    std::strcpy(at, " $");
    gitem_t head{};
    head.code = (code & ~GITEM_KIND_MASK) | GI_IPOINTS;
    int32_t status = gtxt_head(GI_IPOINTS, '=', &head, body, sink);
    if (!status)
        status = gtxt_ipoints(rec->pts, rec->count, sink);
    return status ? status : gtxt_strings3(sink, nullptr, rec->text1, rec->text2);
}

int32_t ipoints_read(const char* text, gitem_t* item) {
    int32_t kind = 0;
    uint32_t flags = 0;
    const char* at = gtxt_read_head(text, &kind, &flags, nullptr);
    if (!item || !at || kind != static_cast<int32_t>(GI_IPOINTS))
        return err_raise(ST_BAD_ARG);
    ipoints_t* rec = ipoints_new();
    if (!rec)
        return err_raise(ST_NO_MEMORY);
    at = gtxt_read_ipoint(at, nullptr, &rec->anchor);
    iparray_t points{0, 0, nullptr};
    at = at ? gtxt_read_int(at, &points.count) : nullptr;
    at = at ? gtxt_read_int(at, &rec->code) : nullptr;
    at = at ? std::strchr(at, '$') : nullptr;
    // Without a $ the record keeps just the fields read so far and is still stored with ST_OK. The
    // points end at the second $, where the strings block starts.
    if (at) {
        at = gtxt_read_ipoints(at + 1, &points);
        rec->count = points.count;
        rec->pts = points.pts;
        char* unnamed = nullptr;
        gtxt_read_strings3(at, &unnamed, &rec->text1, &rec->text2);
        mem_release(unnamed);
    }
    gitem_put_ipoints(item, rec);
    item->code |= flags;
    return ST_OK;
}
