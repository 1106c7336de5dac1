#pragma once

// Section "qvs-setup-options": the parameters of the engine features "scmask" and "loopmask",
// each in a subsection named "qvs-setup-option_" and the feature's name, at level 6 inside the
// section:
//
//   4  :qvs-setup-options (
//   6  :qvs-setup-option_scmask (       100 value_a 0.03, 110 value_b 90.0
//   7  :qvs-setup-option_scmask )
//   6  :qvs-setup-option_loopmask (     100 value_a 0.03, 110 count 1, 120 value_b 2.0
//   7  :qvs-setup-option_loopmask )
//   5  :qvs-setup-options )
//
// The subsections may come in either order. Neither feature has a command yet, so nothing
// reads these values. The records own no texts.

#include <cstdint>

struct setf_t;
struct setup_t;

struct setup_scmask_t {
    double value_a; // 100
    double value_b; // 110
};

struct setup_loopmask_t {
    double value_a; // 100
    int32_t count;  // 110
    double value_b; // 120
};

struct setup_options_t {
    setup_scmask_t scmask;
    setup_loopmask_t loopmask;
};

setup_options_t* setup_options();
setup_options_t* setup_options_of(setup_t* root);
// Null does nothing (reset and init of these three records always give 0).
void setup_options_defaults(setup_options_t* record);
void setup_options_release(setup_options_t* record);
[[nodiscard]] int32_t setup_options_reset(setup_options_t* record);
[[nodiscard]] int32_t setup_options_init(setup_options_t* record);
void setup_options_assign(setup_options_t source, setup_options_t* destination);
// Reads the section behind its opening line, handing each subsection to its reader. Returns 0
// when the section ended at a line of a lower level, -1 at the end of the file and -3 when the
// host cancelled (the rest stays unread). Null file or record: 0xF001.
[[nodiscard]] int32_t setup_options_read(setf_t* file, setup_options_t* record);
[[nodiscard]] int32_t setup_options_write(setf_t* file, const setup_options_t* record);

setup_scmask_t* setup_scmask();
void setup_scmask_defaults(setup_scmask_t* record);
void setup_scmask_release(setup_scmask_t* record);
[[nodiscard]] int32_t setup_scmask_reset(setup_scmask_t* record);
[[nodiscard]] int32_t setup_scmask_init(setup_scmask_t* record);
void setup_scmask_assign(setup_scmask_t source, setup_scmask_t* destination);
// Reads the subsection behind its opening line at level 6. Null file or record: 0xF001.
[[nodiscard]] int32_t setup_scmask_read(setf_t* file, setup_scmask_t* record);
// Writes the subsection; a null record writes nothing.
[[nodiscard]] int32_t setup_scmask_write(setf_t* file, const setup_scmask_t* record);

setup_loopmask_t* setup_loopmask();
void setup_loopmask_defaults(setup_loopmask_t* record);
void setup_loopmask_release(setup_loopmask_t* record);
[[nodiscard]] int32_t setup_loopmask_reset(setup_loopmask_t* record);
[[nodiscard]] int32_t setup_loopmask_init(setup_loopmask_t* record);
void setup_loopmask_assign(setup_loopmask_t source, setup_loopmask_t* destination);
[[nodiscard]] int32_t setup_loopmask_read(setf_t* file, setup_loopmask_t* record);
[[nodiscard]] int32_t setup_loopmask_write(setf_t* file, const setup_loopmask_t* record);

void setup_options_defaults_cur();
void setup_options_release_cur();
[[nodiscard]] int32_t setup_options_reset_cur();
[[nodiscard]] int32_t setup_options_init_cur();
void setup_options_assign_cur(setup_options_t source);
[[nodiscard]] int32_t setup_options_read_cur(setf_t* file);
[[nodiscard]] int32_t setup_options_write_cur(setf_t* file);

void setup_scmask_defaults_cur();
void setup_scmask_release_cur();
[[nodiscard]] int32_t setup_scmask_reset_cur();
[[nodiscard]] int32_t setup_scmask_init_cur();
void setup_scmask_assign_cur(setup_scmask_t source);
[[nodiscard]] int32_t setup_scmask_read_cur(setf_t* file);
[[nodiscard]] int32_t setup_scmask_write_cur(setf_t* file);

void setup_loopmask_defaults_cur();
void setup_loopmask_release_cur();
[[nodiscard]] int32_t setup_loopmask_reset_cur();
[[nodiscard]] int32_t setup_loopmask_init_cur();
void setup_loopmask_assign_cur(setup_loopmask_t source);
[[nodiscard]] int32_t setup_loopmask_read_cur(setf_t* file);
[[nodiscard]] int32_t setup_loopmask_write_cur(setf_t* file);
