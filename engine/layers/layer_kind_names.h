#pragma once
// The text names of layer kinds as the project file stores them ("gbr-drill" for 1009 ...).
// Names compare with letter case; a kind without a name is not stored.
#include <cstdint>

// The kind's name, or null for a kind without one.
const char* layer_kind_name(int32_t kind);
// The kind of a name (exact), or -1.
int32_t layer_kind_from_name(const char* name);
// "unkown" (any case) is -1; then the name itself, "gbr-" and "rtr-" followed by the text; else -1.
int32_t layer_kind_from_text(const char* text);
