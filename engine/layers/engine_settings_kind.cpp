#include "engine/layers/engine_settings_kind.h"

#include "engine/base/strings.h"

namespace {

int32_t current_kind = APP_KIND_CONTORA_II;
int32_t setup_count = 0;

} // namespace

int32_t* app_kind_place() {
    return &current_kind;
}

void app_kind_init(int32_t* place) {
    if (!place)
        return;
    if (setup_count <= 0)
        *place = APP_KIND_CONTORA_II;
    ++setup_count;
}

void app_kind_release(int32_t*) {}

void app_kind_reset(int32_t* place) {
    app_kind_release(place);
    app_kind_init(place);
}

void app_kind_assign(int32_t kind, int32_t* place) {
    if (place)
        *place = kind;
}

void app_kind_set(int32_t* place, int32_t kind) {
    app_kind_assign(kind, place);
}

int32_t app_kind_get(const int32_t* place) {
    return place ? *place : APP_KIND_CONTORA_II;
}

const char* app_kind_name(int32_t kind) {
    switch (kind) {
    case APP_KIND_CONTORA_II:
        return "Contora II";
    case APP_KIND_PLOTSCOPE:
        return "Plotscope";
    default:
        return "unknown";
    }
}

const char* app_kind_ident(int32_t kind) {
    switch (kind) {
    case APP_KIND_CONTORA_II:
        return "Contora_II";
    case APP_KIND_PLOTSCOPE:
        return "Plotscope";
    default:
        return "unknown";
    }
}

const char* app_kind_name_cur() {
    return app_kind_name(app_kind_get(app_kind_place()));
}

const char* app_kind_ident_cur() {
    return app_kind_ident(app_kind_get(app_kind_place()));
}

int32_t app_kind_setups() {
    return setup_count;
}

int32_t text_ends_with_s(const char* text) {
    const char* last = str_last(text);
    return last && (*last == 'S' || *last == 's') ? 1 : 0;
}
