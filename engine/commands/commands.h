#pragma once

// The bodies of the exported functions: engine start and stop, loads, saves, outline runs and
// layer queries, each collecting what it has to report in a message list.
//
// The layer queries (vacant, total, delete) work on the current project's layer table; init and
// terminate set up and release the engine database. The Gerber reader and writer, the outline
// command and the loop command join these bodies with their subsystems; until then no road
// makes layers: every layer is missing to a load, save or outline run, and loads and saves only
// check their files.

#include "engine/base/messages.h"
#include "engine/plexam.h"

#include <cstdint>

// The outline request made from the host's outline and offset records.
struct outline_req_t {
    plexam_outline_t outline;
    int32_t no_offset;
    int32_t side;
    double offset_distance;
    int32_t offset_mode;
    double offset_extra;
};

[[nodiscard]] int32_t engine_init();
// Releases what engine_init set up; safe after a start that failed.
void engine_term();

void format_init(plexam_format_t* format);
void outline_init(plexam_outline_t* outline);
void offset_init(plexam_offset_t* offset);
// The format's resolution as a whole number of millionths (0.0001 gives 100).
[[nodiscard]] int32_t format_resolution_units(double resolution);
// The reader's three-valued mode for the record's read_mode (0, 1, 2 give -1, 0, 1; else 1).
[[nodiscard]] int32_t format_read_mode(int32_t read_mode);

void outline_req_init(outline_req_t* request);
void outline_req_make(outline_req_t* request, const plexam_offset_t* offset,
                      const plexam_outline_t* outline);

[[nodiscard]] int32_t cmd_load_gerber(int32_t layer, const char* gerber_file,
                                      const char* aperture_file, const plexam_format_t* format,
                                      msg_list_t* messages);
[[nodiscard]] int32_t cmd_save_gerber(int32_t layer, const char* file,
                                      const plexam_format_t* format);
struct orun_t;
// The run record of the outline command filled from the host's merged records.
void outline_run_from_request(const outline_req_t* request, const char* selection, int32_t target,
                              orun_t* run);
[[nodiscard]] int32_t cmd_outline(int32_t source_layer, int32_t* target_layer,
                                  const plexam_offset_t* offset, const plexam_outline_t* outline,
                                  msg_list_t* messages);
plexam_layer_info_t* cmd_layer_search(int32_t layer);
[[nodiscard]] int32_t cmd_layer_vacant(int32_t* layer);
[[nodiscard]] int32_t cmd_layer_total();
[[nodiscard]] int32_t cmd_layer_delete(int32_t layer);

// Adds 100200 or 100210 with "LAYER=<n>" when the layer is missing or empty; 1 then, else 0.
[[nodiscard]] int32_t msg_check_layer(msg_list_t* messages, int32_t layer);
