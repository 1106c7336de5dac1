#include "engine/element/gitem_prims.h"

#include "engine/element/gitem_view.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/ivpath.h"
#include "engine/kernel/path.h"

namespace {

elem_t* real_part(elem_t* ipart) {
    elem_t* out = nullptr;
    if (ipart)
        ielem_to_elem(ipart, &out);
    return out;
}

} // namespace

elem_t* gitem_first_prim(gitem_t* item, gitem_iter_t* it) {
    if (!it)
        return nullptr;
    *it = gitem_iter_t{};
    if (!item || !item->data)
        return nullptr;
    const uint32_t kind = gitem_kind(item->code);
    if (kind == GI_PATH && !(item->code & GITEM_REAL)) {
        // Integer vertex paths are walked in their own form; only the parts are converted.
        it->mode = 1;
        it->ipath = static_cast<ivpath_t*>(item->data);
        return real_part(ivpath_first(it->ipath));
    }
    elem_t* view = gitem_elem(item);
    if (!view || elem_kind(view->flags) != ELEM_PATH)
        return view;
    it->mode = 2;
    it->path = static_cast<epath_t*>(view->data);
    return epath_first(it->path);
}

elem_t* gitem_next_prim(gitem_iter_t* it) {
    if (!it)
        return nullptr;
    switch (it->mode) {
    case 1:
        return real_part(ivpath_next(it->ipath));
    case 2:
        return epath_next(it->path);
    default:
        return nullptr;
    }
}
