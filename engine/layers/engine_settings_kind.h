#pragma once

// The kind of application the engine serves: 0 "Contora II", 1 "Plotscope", any other value
// "unknown". The engine keeps one kind for the process. It is set to 0 by the first set-up of
// the process only, so a kind the host chose survives later set-ups.

#include <cstdint>

enum : int32_t { APP_KIND_CONTORA_II = 0, APP_KIND_PLOTSCOPE = 1 };

// The engine's own kind.
int32_t* app_kind_place();
// Stores 0 on the first set-up of the process (the set-up counter at 0 or below), then counts
// the set-up. Null does nothing.
void app_kind_init(int32_t* place);
void app_kind_release(int32_t* place);
void app_kind_reset(int32_t* place);
// Both store the kind; a null place does nothing.
void app_kind_assign(int32_t kind, int32_t* place);
void app_kind_set(int32_t* place, int32_t kind);
// The stored kind, 0 for a null place.
int32_t app_kind_get(const int32_t* place);
// "Contora II", "Plotscope" or "unknown".
const char* app_kind_name(int32_t kind);
// The identifier forms: "Contora_II", "Plotscope" or "unknown".
const char* app_kind_ident(int32_t kind);
const char* app_kind_name_cur();
const char* app_kind_ident_cur();
// How many set-ups the process has run.
int32_t app_kind_setups();
// 1 when the last character of a non-empty text is 'S' or 's', else 0.
int32_t text_ends_with_s(const char* text);
