#pragma once
// Looks at a Gerber file beside the real reading: the reader's own list of simple apertures
// (circles and rectangles from AD and MO parameters), what kind of file a file is (RS-274X with
// parameter blocks, plain RS-274-D, or not Gerber) with its character code, end-of-block text and
// coordinate mode, and the format its FS and MO parameters declare.
#include "engine/gerber_format/gbr_format.h"

#include <cstdint>

struct rs_ctx_t;

enum : int32_t { RS_KIND_NONE = 0, RS_KIND_274D = 1, RS_KIND_274X = 2 };

struct rs_probe_t {
    int32_t kind;        // RS_KIND_*
    int32_t incremental; // -1 unknown, 0 G90, 1 G91
    int32_t code;        // 1 ASCII, 2 EBCDIC, 3 ISO, 4 EIA; 0 unknown
    char eob[8];
};

enum : int32_t { RS_APT_NONE = 0, RS_APT_CIRCLE = 1, RS_APT_SQUARE = 2, RS_APT_RECT = 3 };

struct rs_apt_node_t {
    int32_t dcode;
    int32_t type; // RS_APT_*
    double size[2];
    rs_apt_node_t* next;
};

// The reader's aperture list: simple shapes by D code, in millimetres.
struct rs_apt_list_t {
    int32_t count;
    rs_apt_node_t* head;
    int32_t inch; // set by MO parameters
};

void rs_apt_list_free(rs_apt_list_t* list);
const rs_apt_node_t* rs_apt_find(const rs_apt_list_t* list, int32_t dcode);
// Applies every MO and AD parameter of a parameter block.
[[nodiscard]] int32_t rs_apt_read_params(rs_ctx_t* ctx, rs_apt_list_t* list, const char* text);

// Kind, coordinate mode, code and end-of-block text of a file (missing file: the reset result).
[[nodiscard]] int32_t rs_probe_file(const char* path, rs_probe_t* result);
// -1 not Gerber, 0 RS-274-D, 1 RS-274X.
int32_t rs_probe_kind(const char* path);
// The format declared by the file's FS and MO parameters (the defaults for the rest).
[[nodiscard]] int32_t rs_scan_fs_mo(const char* path, gbr_format_t* format);
