#include "engine/debug/ire_lists.h"

#include "engine/base/status.h"
#include "engine/debug/ire_draw.h"

namespace {

template <typename Run, typename Draw>
int32_t draw_runs(int32_t count, const Run* runs, Draw draw) {
    if (!ire_current_file())
        return ST_OK;
    for (int32_t k = 0; runs && k < count; ++k)
        for (int32_t n = 0; runs[k].items && n < runs[k].count; ++n)
            draw(&runs[k].items[n]);
    return ST_OK;
}

} // namespace

void ire_gitem_lists(int32_t count, const glist_t* lists) {
    if (!ire_current_file())
        return;
    for (int32_t k = 0; lists && k < count; ++k)
        for (gnode_t* node = lists[k].head; node; node = node->next)
            ire_gitem(&node->item);
}

int32_t ire_iseg_lists(int32_t count, const iitem_run_t* runs) {
    return draw_runs(count, runs, ire_iitem);
}

int32_t ire_defpts_lists(int32_t count, const defpts_run_t* runs) {
    return draw_runs(count, runs, ire_defpts);
}
