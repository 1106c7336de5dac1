#include "engine/layers/project_view.h"

#include "engine/base/status.h"
#include "engine/layers/display_context.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_attr.h"
#include "engine/layers/layer_table.h"

#include <cmath>
#include <cstring>

int32_t view_settings_init_in(view_t* view) {
    if (!view)
        return err_raise(ST_BAD_ARG);
    const setup_envs_t* envs = setup_envs();
    view_settings_t& s = view->settings;
    s = view_settings_t{};
    s.first = envs->value_100;
    s.pair_count = envs->pair_count;
    std::memcpy(s.pairs, envs->pairs, sizeof s.pairs);
    s.second = envs->value_130;
    s.margin_mode = envs->value_140;
    s.third = envs->value_150;
    s.scale = 1.0;
    return 0;
}

int32_t view_init_in(view_t* view) {
    if (!view)
        return err_raise(ST_BAD_ARG);
    *view = view_t{};
    return view_settings_init_in(view);
}

int32_t view_set_scale_in(view_t* view, double scale) {
    if (!view)
        return err_raise(ST_BAD_ARG);
    view->settings.scale = scale;
    return 0;
}

int32_t view_push_in(view_t* view, box_t box) {
    if (!view)
        return err_raise(ST_BAD_ARG);
    view->current = box;
    if (view->count < 0 || view->count > VIEW_HISTORY)
        view->count = 0;
    if (view->count == VIEW_HISTORY) {
        std::memmove(view->history, view->history + 1, sizeof(box_t) * (VIEW_HISTORY - 1));
        --view->count;
    }
    view->history[view->count++] = box;
    view->newest = view->count;
    return 0;
}

namespace {

// A history position read from a file may lie anywhere; only positions inside it count.
bool valid(const view_t* view) {
    return view && view->count >= 0 && view->count <= VIEW_HISTORY && view->newest >= 0 &&
           view->newest <= VIEW_HISTORY;
}

} // namespace

const box_t* view_peek_back_in(const view_t* view) {
    return valid(view) && view->count >= 2 ? &view->history[view->count - 2] : nullptr;
}

int32_t view_back_in(view_t* view) {
    if (!view)
        return err_raise(ST_BAD_ARG);
    if (const box_t* back = view_peek_back_in(view)) {
        view->current = *back;
        --view->count;
    }
    return 0;
}

const box_t* view_peek_forward_in(const view_t* view) {
    return valid(view) && view->count < view->newest ? &view->history[view->count] : nullptr;
}

int32_t view_forward_in(view_t* view) {
    if (!view)
        return err_raise(ST_BAD_ARG);
    if (const box_t* forward = view_peek_forward_in(view)) {
        view->current = *forward;
        ++view->count;
    }
    return 0;
}

int32_t view_margin_in(const view_t* view, box_t* box) {
    if (!view || !box)
        return err_raise(ST_BAD_ARG);
    double m = 0;
    if (view->settings.margin_mode == 1)
        m = std::trunc(setup_envs()->margin_260 / 2.0 +
                       (setup_envs()->margin_260 >= 0 ? 0.5 + 1e-10 : -0.5 - 1e-10));
    else if (view->settings.margin_mode == 2)
        m = 6;
    const double scale = view->settings.scale;
    if (m > 0 && std::fabs(scale) >= 1e-6) {
        const double d = m / scale;
        box->xmin -= d;
        box->ymin -= d;
        box->xmax += d;
        box->ymax += d;
    }
    return 0;
}

view_t* prj_view() {
    prj_t* project = prj_current();
    return project ? &project->view : nullptr;
}

int32_t view_init() {
    return view_init_in(prj_view());
}
int32_t view_settings_init() {
    return view_settings_init_in(prj_view());
}
int32_t view_set_scale(double scale) {
    return view_set_scale_in(prj_view(), scale);
}
int32_t view_push(box_t box) {
    return view_push_in(prj_view(), box);
}
const box_t* view_peek_back() {
    return view_peek_back_in(prj_view());
}
int32_t view_back() {
    return view_back_in(prj_view());
}
const box_t* view_peek_forward() {
    return view_peek_forward_in(prj_view());
}
int32_t view_forward() {
    return view_forward_in(prj_view());
}
int32_t view_margin(box_t* box) {
    return view_margin_in(prj_view(), box);
}

int32_t prj_sel_init() {
    prj_t* p = prj_current();
    if (!p)
        return err_raise(ST_NO_MEMORY);
    p->current_layer = 1;
    p->current_dcode = 10;
    p->current_tool = 1;
    return 0;
}

int32_t prj_sel_layer() {
    const prj_t* p = prj_current();
    return p ? p->current_layer : 0;
}
int32_t prj_sel_set_layer(int32_t number) {
    prj_t* p = prj_current();
    if (!p)
        return err_raise(ST_NO_MEMORY);
    p->current_layer = number;
    return 0;
}
int32_t prj_sel_dcode() {
    const prj_t* p = prj_current();
    return p ? p->current_dcode : 0;
}
int32_t prj_sel_set_dcode(int32_t dcode) {
    prj_t* p = prj_current();
    if (!p)
        return err_raise(ST_NO_MEMORY);
    p->current_dcode = dcode;
    return 0;
}
int32_t prj_sel_tool() {
    const prj_t* p = prj_current();
    return p ? p->current_tool : 0;
}
int32_t prj_sel_set_tool(int32_t tool) {
    prj_t* p = prj_current();
    if (!p)
        return err_raise(ST_NO_MEMORY);
    p->current_tool = tool;
    return 0;
}

int32_t prj_sel_code() {
    const prj_t* p = prj_current();
    if (!p || db_display_context()->hold == 1)
        return -1;
    layer_t* layer = nullptr;
    (void)layer_find(p->current_layer, &layer); // a missing layer leaves it null
    if (!layer)
        return -1;
    return layer_is_drill(layer) ? p->current_tool : p->current_dcode;
}
