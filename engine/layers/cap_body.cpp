/*
 * Holds the item lists of CUSTOM bodies and describes their records to the reader and the writer.
 * The reader fills a record by the layout of its type and passes it to cbody_add_item, which makes
 * the body its owner; the writer walks the same layouts, so both keep one field order. An item's
 * type decides how its untyped record is laid out and released. A loop item owns a whole body, so
 * releasing a body recurses through its loops.
 */
#include "engine/layers/cap_body.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <cstddef>

namespace {

// In the order of the CITEM_ values, which start at 1: index 3, ARCE, is CITEM_ARCE = 4. A new
// type must take the same place in both lists.
constexpr const char* kItemWords[] = {"LINE", "PLIN", "ARCN", "ARCE", "CIRC", "RECT",
                                      "PLGN", "CIRF", "RECF", "PLGF", "THR1", "THR2",
                                      "THR3", "THR4", "CRND", "LLOP", "RLOP"};
constexpr int32_t kItemTypes = static_cast<int32_t>(sizeof kItemWords / sizeof kItemWords[0]);

// Releases an item's record with what it owns.
void citem_data_free(int32_t type, void* data) {
    if (!data)
        return;
    if (type == CITEM_PLIN || type == CITEM_PLGN || type == CITEM_PLGF)
        mem_release(static_cast<cpoly_t*>(data)->pts);
    else if (type == CITEM_LLOP || type == CITEM_RLOP)
        cbody_free_items(static_cast<cbody_t*>(data));
    mem_release(data);
}

#define CFIELD(kind, record, member)                                                               \
    cfield_t {                                                                                     \
        kind, static_cast<int32_t>(offsetof(record, member))                                       \
    }

template <typename R> constexpr int32_t record_size() {
    return static_cast<int32_t>(sizeof(R));
}

constexpr clayout_t kLine{record_size<cline_t>(),
                          3,
                          {CFIELD(CFIELD_WIDTH, cline_t, width),
                           CFIELD(CFIELD_POINT, cline_t, start),
                           CFIELD(CFIELD_POINT, cline_t, end)}};
constexpr clayout_t kArc{record_size<carc_t>(),
                         4,
                         {CFIELD(CFIELD_WIDTH, carc_t, width), CFIELD(CFIELD_POINT, carc_t, centre),
                          CFIELD(CFIELD_POINT, carc_t, start), CFIELD(CFIELD_POINT, carc_t, end)}};
constexpr clayout_t kCircle{record_size<ccircle_t>(),
                            3,
                            {CFIELD(CFIELD_WIDTH, ccircle_t, width),
                             CFIELD(CFIELD_POINT, ccircle_t, centre),
                             CFIELD(CFIELD_LENGTH, ccircle_t, radius)}};
constexpr clayout_t kRect{record_size<crect_t>(),
                          3,
                          {CFIELD(CFIELD_WIDTH, crect_t, width),
                           CFIELD(CFIELD_POINT, crect_t, corner1),
                           CFIELD(CFIELD_POINT, crect_t, corner2)}};
// These types have no d2 in the file: the reader clears the record first, so it stays 0, and the
// writer leaves it out. After the centre, lengths 30 20 5 go to d0, d1 and d3 in that order.
constexpr clayout_t kThermal{
    record_size<cthermal_t>(),
    5,
    {CFIELD(CFIELD_POINT, cthermal_t, centre), CFIELD(CFIELD_LENGTH, cthermal_t, d0),
     CFIELD(CFIELD_LENGTH, cthermal_t, d1), CFIELD(CFIELD_LENGTH, cthermal_t, d3),
     CFIELD(CFIELD_ANGLE, cthermal_t, angle)}};
// THR2 gives its sideways offset after the gap.
constexpr clayout_t kOffsetThermal{
    record_size<cthermal_t>(),
    6,
    {CFIELD(CFIELD_POINT, cthermal_t, centre), CFIELD(CFIELD_LENGTH, cthermal_t, d0),
     CFIELD(CFIELD_LENGTH, cthermal_t, d1), CFIELD(CFIELD_LENGTH, cthermal_t, d3),
     CFIELD(CFIELD_LENGTH, cthermal_t, d2), CFIELD(CFIELD_ANGLE, cthermal_t, angle)}};
constexpr clayout_t kCutRound{
    record_size<ccutrnd_t>(),
    5,
    {CFIELD(CFIELD_POINT, ccutrnd_t, centre), CFIELD(CFIELD_LENGTH, ccutrnd_t, d0),
     CFIELD(CFIELD_LENGTH, ccutrnd_t, d1), CFIELD(CFIELD_LENGTH, ccutrnd_t, d2),
     CFIELD(CFIELD_ANGLE, ccutrnd_t, angle)}};

#undef CFIELD

} // namespace

const clayout_t* citem_layout(int32_t type) {
    switch (type) {
    case CITEM_LINE:
        return &kLine;
    case CITEM_ARCN:
    case CITEM_ARCE:
        return &kArc;
    // The shared layout begins with a width, which the reader and the writer pass over for CIRF
    // because citem_has_width gives 0 for it.
    case CITEM_CIRC:
    case CITEM_CIRF:
        return &kCircle;
    case CITEM_RECT:
    case CITEM_RECF:
        return &kRect;
    case CITEM_THR1:
    case CITEM_THR3:
    case CITEM_THR4:
        return &kThermal;
    case CITEM_THR2:
        return &kOffsetThermal;
    case CITEM_CRND:
        return &kCutRound;
    default:
        return nullptr;
    }
}

const char* citem_word(int32_t type) {
    return type >= 1 && type <= kItemTypes ? kItemWords[type - 1] : nullptr;
}

int32_t citem_type_of(const char* word) {
    // The prefix match lets "LINE*" read as LINE. The words are all four letters long and differ,
    // so at most one matches and their order does not matter here.
    for (int32_t i = 0; i < kItemTypes; ++i)
        if (str_iprefix_cmp(word, kItemWords[i]) == 0)
            return i + 1;
    return 0;
}

int32_t citem_has_width(int32_t type, const cbody_t* body) {
    // Tested before the type, since a LINE has a width at the top level but none inside a loop.
    // Were the reader and the writer to disagree here, every number after the width would shift by
    // one place.
    if (body->closed)
        return 0;
    switch (type) {
    case CITEM_LINE:
    case CITEM_PLIN:
    case CITEM_ARCN:
    case CITEM_ARCE:
    case CITEM_CIRC:
    case CITEM_RECT:
    case CITEM_PLGN:
        return 1;
    default:
        return 0;
    }
}

ccustom_t* ccustom_new() {
    return mem_new_zeroed<ccustom_t>();
}

void ccustom_free_body(ccustom_t* custom) {
    if (custom)
        cbody_free_items(&custom->body);
}

void ccustom_free(ccustom_t* custom) {
    ccustom_free_body(custom);
    mem_release(custom);
}

cbody_t* cbody_new_closed() {
    cbody_t* body = mem_new_zeroed<cbody_t>();
    if (body)
        body->closed = 1;
    return body;
}

void cbody_clear(cbody_t* body) {
    if (!body)
        return;
    cbody_free_items(body);
    body->closed = 0;
}

int32_t cbody_add_item(cbody_t* body, int32_t type, int32_t clear, void* data) {
    auto* item = body ? mem_new_zeroed<citem_t>() : nullptr;
    if (!item) {
        // The data is taken over on failure too, so the caller must not use or release it after
        // the call. The type must fit the data, as it selects the way of release.
        citem_data_free(type, data);
        return err_raise(body ? ST_NO_MEMORY : ST_BAD_ARG);
    }
    item->clear = clear;
    item->type = type;
    item->data = data;
    dlist_append(body, item);
    return ST_OK;
}

void cbody_free_items(cbody_t* body) {
    if (body)
        dlist_release(body, citem_free);
}

void citem_free(citem_t* item) {
    if (!item)
        return;
    citem_data_free(item->type, item->data);
    mem_release(item);
}
