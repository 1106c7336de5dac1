#pragma once

// Aperture files: the one entry that reads an aperture file of any form into an aperture list,
// recognising the form, and that writes a list as an aperture file.
//
// Forms, in the order they are recognised: the engine's IAP_FILE settings file, the GAPFile
// ("! GAPFile" first line), the custom aperture file (a first line of sixteen '#'), the
// "fap-file" settings table, the "ckd" list, and otherwise the plain D-code list. "AP" line
// lists are read only when asked for.

#include "engine/layers/apt_list.h"

#include <cstdint>

// Forms for aptio_load_kind.
enum : int32_t {
    APTIO_IAP = 0,
    APTIO_GAP = 1,
    APTIO_CUSTOM = 2,
    APTIO_DLIST = 100,
    APTIO_CKD = 101,
    APTIO_APLINE = 102,
    APTIO_DETECT = 1000,
    APTIO_DETECT_TOO = -1, // the same as APTIO_DETECT
};

// Takes the list as empty (callers hand over an empty or cleared list) and reads the file into
// it. 1 when one of the first five forms was recognised; for a plain D-code list 1 when it gave
// at least one aperture; else 0. A file that cannot be opened gives 0. Null path: 0xF001.
int32_t aptio_load(const char* path, apt_list_t* list);
// Reads the file as the form `kind` names, without detection (an unknown kind reads nothing).
// 1 when the list holds an aperture afterwards, else 0. Null path: 0xF001.
int32_t aptio_load_kind(const char* path, int32_t kind, apt_list_t* list);
// Writes the list as an aperture file: an IAP_FILE settings file.
[[nodiscard]] int32_t aptio_save(const char* path, const apt_list_t* list);
