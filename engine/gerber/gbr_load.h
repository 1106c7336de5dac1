#pragma once
// The Gerber load drivers: an RS-274X file read into a new engine layer of the number the host
// asked for (the file carries its own format and apertures), or Gerber data read with the
// host's format and a separate aperture file into the layer of that number. What goes wrong is
// reported into the project's message log; the host sees only the result list that the export
// layer builds afterwards.
#include "engine/gerber_format/gbr_format.h"

#include <cstdint>

struct aptfile_t;
struct arr_group_t;
struct arr_t;
struct gbr_build_t;
struct layer_t;
struct layer_table_t;
struct msg_list_t;
struct prj_t;

// The request of the RS-274X load.
struct gbr_load_req_t {
    const char* source;
    int32_t layer;
    int32_t progress;
    aptfile_t* aptset;
    int32_t code;
    char eob[16];
    int32_t zero_draw;
    int32_t multi_quadrant;
    int32_t region_opt_a;
    int32_t region_accept;
    int32_t region_opt_b;
    int32_t dcode_base;
    gbr_format_t spare_format;
    const double* offset;
    int32_t invert;
    // Optional: the call's message list, which receives what made the file unreadable (blocks
    // that could not be read, a file without Gerber data), so that the host learns of it.
    msg_list_t* report;
};

// The request of the load with a separate aperture file.
struct gbr_aptload_req_t {
    char* source;
    char* aperture_file;
    aptfile_t* aptset;
    int32_t layer;
    int32_t progress;
    gbr_format_t format;
    int32_t word;
    char* list_a;
    char* list_b;
    int32_t switch_a;
    int32_t switch_b;
};

[[nodiscard]] int32_t gbr_load_req_init(gbr_load_req_t* request);
[[nodiscard]] int32_t gbr_aptload_req_init(gbr_aptload_req_t* request);
void gbr_aptload_req_free(gbr_aptload_req_t* request);

// The RS-274X load into a new layer of the current project: 0, or ST_BAD_STATE when the file
// held no readable Gerber data or had blocks that could not be read (the layer keeps what was
// read).
[[nodiscard]] int32_t gbr_load_274x(gbr_load_req_t* request);
[[nodiscard]] int32_t gbr_load_274x_new_layer(prj_t* project, gbr_load_req_t* request);
// The reading step: pre-scan, reader run with the parameter, region and plot hooks.
[[nodiscard]] int32_t gbr_read_274x(gbr_build_t* build, aptfile_t* set);
[[nodiscard]] int32_t gbr_layer_create(prj_t* project, gbr_load_req_t* request, layer_t** out);
// The pre-scanned format of the file (FS and MO of its parameter blocks).
void gbr_prescan_format(gbr_build_t* build, gbr_format_t* out);
// The load with a separate aperture file into the layer of the request's number.
[[nodiscard]] int32_t gbr_load_aptfile(gbr_aptload_req_t* request);
