#pragma once

// The one-line text form in which the engine's aperture files keep an aperture:
// "type,size0,size1,size2,size3,size4,angle,-,name,shape_name". Sizes are millimetres, the
// angle degrees, the names in the encoded text-field form (empty for none), so that any name
// stays one comma-free item.

#include "engine/element/apt_record.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Null record or out: 0xF001.
[[nodiscard]] int32_t apt_to_text(const apt_t* apt, std::string* out);
// The text form in a scratch text (cut to its 1024 bytes); null record: null.
const char* apt_text(const apt_t* apt);
// Reads the text form into the record: type, sizes and angle (missing or malformed items read
// as 0); the record's old names are released and replaced by the decoded ones (none for an
// empty item). Aux and the shape reference stay. Null text or record: 0xF001.
[[nodiscard]] int32_t apt_from_text(const char* text, apt_t* apt);
