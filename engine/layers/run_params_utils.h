#pragma once

// Section "qvs-setup-utils": the defaults of the outline command's run record. Each field is
// one key line, written in the order of the fields:
//
//   100 step_a 0.001      110 mode 1            200 distance 0.02     320 switch_320 1
//   101 step_b 0.000001   120 tolerances        210 layer -1          330 value_330 0.001
//   102 name (none)       180 flag_180 0        220 flag_220 0        400 value_400 0.01
//                                               300, 310 switches 0   410 value_410 0.1
//
// Key 120 holds the first four smoothing tolerances as "a,b,c,d" (0.0001,0.005,0.001,0.0);
// the other three have no place in the file and keep their defaults. The name is written
// unquoted and only when not empty, and reads back as its first word. Keys 180, 220, 400 and
// 410 are stored and read back but used by nothing.

#include "engine/text/tol_set.h"

#include <cstdint>

struct setf_t;
struct setup_t;

struct setup_utils_t {
    double step_a;
    double step_b;
    char* name; // owned; null when none
    int32_t mode;
    tol_t tolerances;
    int32_t flag_180;
    double distance;
    int32_t layer;
    int32_t flag_220;
    int32_t switch_300;
    int32_t switch_310;
    int32_t switch_320;
    double value_330;
    double value_400;
    double value_410;
};

setup_utils_t* setup_utils();
setup_utils_t* setup_utils_of(setup_t* root);
// Sets every field to its default; the name becomes null without being freed (release first
// when the record may hold one). Null does nothing.
void setup_utils_defaults(setup_utils_t* record);
// Frees the name. Null does nothing.
void setup_utils_release(setup_utils_t* record);
// Null: 0xF001.
[[nodiscard]] int32_t setup_utils_reset(setup_utils_t* record);
[[nodiscard]] int32_t setup_utils_init(setup_utils_t* record);
// The destination's old name is freed and the source's duplicated; the source may be a copy
// of the destination itself.
void setup_utils_assign(setup_utils_t source, setup_utils_t* destination);
[[nodiscard]] int32_t setup_utils_read(setf_t* file, setup_utils_t* record);
[[nodiscard]] int32_t setup_utils_write(setf_t* file, const setup_utils_t* record);

void setup_utils_defaults_cur();
void setup_utils_release_cur();
[[nodiscard]] int32_t setup_utils_reset_cur();
[[nodiscard]] int32_t setup_utils_init_cur();
void setup_utils_assign_cur(setup_utils_t source);
[[nodiscard]] int32_t setup_utils_read_cur(setf_t* file);
[[nodiscard]] int32_t setup_utils_write_cur(setf_t* file);
