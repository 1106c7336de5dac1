#pragma once
// The parameter pre-scan of a Gerber file: the raw file read once, every parameter block cut
// out from between its two "%" characters (without line ends and control characters) and
// handed to a callback; "%" characters inside G04 comments outside blocks do not start blocks.
// The load driver takes the file's format from it before the reading proper.
#include "engine/gerber_format/gbr_format.h"

#include <cstdint>
#include <cstdio>

using rs_prescan_callback_t = void (*)(void* user_data, const char* text);

struct rs_prescan_t {
    void* user_data;
    rs_prescan_callback_t callback;
    int32_t chunk;
    FILE* file;
    char* path;
    int32_t comment_end;
    int32_t code; // 1 ASCII, 2 EBCDIC (converted chunk by chunk)
};

// A missing file or null argument: 0xF001; out of memory: 0x1001.
[[nodiscard]] int32_t rs_prescan_open(const char* path, rs_prescan_t** out);
[[nodiscard]] int32_t rs_prescan_run(rs_prescan_t* scanner);
[[nodiscard]] int32_t rs_prescan_free(rs_prescan_t* scanner);

// The letters after "FS" applied to a format: zero omission, coordinate mode and the digits of X.
// Strict: an M ends the parameter and any letter FS does not know fails it (0, status 0xF002);
// otherwise unknown letters are skipped.
int32_t rs_read_fs(const char* text, gbr_format_t* format, int32_t strict);
