#pragma once

// Aperture-set files: an aperture list in the engine's settings text form, one "IAP_FILE"
// section holding each aperture under its D code as a one-line aperture record (apt_text.h)
// and the list's custom shapes in an "IAP_CUSTOM" section. A ".gap" file that the engine writes
// is of this form.

#include "engine/layers/apt_list.h"

#include <cstdint>

struct setf_t;

// 1 when the first line that is not empty and no ';' comment is the IAP_FILE section's opening.
int32_t iap_is_file(const char* path);
// Replaces the list's content by the file's IAP_FILE section. A file that cannot be opened is
// 0xF004 and leaves the list as it was; null path or list: 0xF001.
[[nodiscard]] int32_t iap_load(const char* path, apt_list_t* list);
// Writes the list as an IAP_FILE file: 0xF001 when the file cannot be created, 0xF006 when it
// cannot be written completely. Null path or list: nothing.
[[nodiscard]] int32_t iap_save(const char* path, const apt_list_t* list);

// The section whose opening line at `level` has just been read replaces the list's content:
// nodes in file order (D codes are not merged), then the custom apertures are linked to the
// section's shapes by name. Returns the read status that ended it (0 at the section's end, -1
// at the end of the file). Null file or list: 0xF001.
[[nodiscard]] int32_t iap_read(setf_t* file, apt_list_t* list, int32_t level, const char* name);
[[nodiscard]] int32_t iap_write(setf_t* file, const apt_list_t* list, int32_t level,
                                const char* name);
