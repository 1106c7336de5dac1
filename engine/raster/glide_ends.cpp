/*
 * Grows the lists' storage and never shrinks it, so later glides reuse it.
 */
#include "engine/raster/glide_ends.h"

void rglide_ends_start(rglide_ends_t* ends, size_t places) {
    if (ends->first.empty())
        ends->first.assign(RGLIDE_END_SLOTS, RGLIDE_NO_PLACE);
    if (ends->next.size() < places)
        ends->next.resize(places);
}

void rglide_ends_room(rglide_ends_t* ends, int32_t place) {
    const auto places = static_cast<size_t>(place) + 1;
    // Growing may move the links, so not while rglide_ends_take_each walks them by pointer.
    if (ends->next.size() < places)
        ends->next.resize(places);
}
