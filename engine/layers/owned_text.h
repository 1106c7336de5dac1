#pragma once

// Owned texts of the layer database's records.

#include <cstdint>

// The slot's text becomes a copy of the text (null or empty: none) and the old one is released.
// Out of memory: 0x1001 with the old text kept. Null slot: 0xF001.
[[nodiscard]] int32_t owned_text_set(char** slot, const char* text);
