#pragma once

// Section "qvs-setup-fio": the data-file settings of Gerber reading and writing. Five stored
// Gerber number formats (keys 100 to 140, each a "$FMT" line), with the replacement D codes a
// save writes for internal codes beside them (not stored); the history of Gerber files read
// (200 its maximum, then per entry, oldest first, 210 the path and 220 its time
// "yyyy|mm|dd|w|hh|mm|ss"); and a few numbers (keys 300 to 410) that nothing reads yet.

#include "engine/gerber_format/gbr_format.h"
#include "engine/gerber_format/gbr_history.h"

#include <cstdint>

struct setf_t;
struct setup_t;

struct setup_fio_t {
    int32_t value_300;
    int32_t value_310;
    double scale_320;
    int32_t value_350;
    double value_360;
    double value_370;
    gbr_settings_t gerber;  // 100 to 140; the D codes 9001 and 9002 are not stored
    file_history_t history; // 200, 210, 220
    int32_t value_400;
    int32_t value_410;
};

setup_fio_t* setup_fio();
setup_fio_t* setup_fio_of(setup_t* root);
// Every field to its default, the history empty with the maximum 16 (no path freed; release
// first when the record may hold some). Null does nothing.
void setup_fio_defaults(setup_fio_t* record);
// Frees the history's paths. Null does nothing.
void setup_fio_release(setup_fio_t* record);
// Null: 0xF001.
[[nodiscard]] int32_t setup_fio_reset(setup_fio_t* record);
[[nodiscard]] int32_t setup_fio_init(setup_fio_t* record);
// The history is rebuilt from the source's entries in order; the source may be a copy of the
// destination itself.
void setup_fio_assign(setup_fio_t source, setup_fio_t* destination);
// A 220 line adds the path of the 210 line before it to the history with its time; a 220 line
// without one is skipped. A maximum of 0 or below reads as 16.
[[nodiscard]] int32_t setup_fio_read(setf_t* file, setup_fio_t* record);
[[nodiscard]] int32_t setup_fio_write(setf_t* file, const setup_fio_t* record);

void setup_fio_defaults_cur();
void setup_fio_release_cur();
[[nodiscard]] int32_t setup_fio_reset_cur();
[[nodiscard]] int32_t setup_fio_init_cur();
void setup_fio_assign_cur(setup_fio_t source);
[[nodiscard]] int32_t setup_fio_read_cur(setf_t* file);
[[nodiscard]] int32_t setup_fio_write_cur(setf_t* file);
