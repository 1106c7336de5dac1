#pragma once

// Section "qvs-setup-auto": the numbers from which automatic (result) layers are numbered.
// Key 100 is the first automatic layer number; keys 110 to 130 are kept and stored but used by
// nothing. Each is written "%d" and defaults to 900.

#include <cstdint>

struct setf_t;
struct setup_t;

struct setup_auto_t {
    int32_t first_layer; // 100
    int32_t number_110;
    int32_t number_120;
    int32_t number_130;
};

// The engine's own section, and the section of a given settings root (null for null).
setup_auto_t* setup_auto();
setup_auto_t* setup_auto_of(setup_t* root);
// Null does nothing.
void setup_auto_defaults(setup_auto_t* record);
void setup_auto_release(setup_auto_t* record);
// Null: 0xF001.
[[nodiscard]] int32_t setup_auto_reset(setup_auto_t* record);
[[nodiscard]] int32_t setup_auto_init(setup_auto_t* record);
void setup_auto_assign(setup_auto_t source, setup_auto_t* destination);
// The file stands just behind the section's opening line. Null file or record: 0xF001.
[[nodiscard]] int32_t setup_auto_read(setf_t* file, setup_auto_t* record);
[[nodiscard]] int32_t setup_auto_write(setf_t* file, const setup_auto_t* record);

// The same on the engine's own section.
void setup_auto_defaults_cur();
void setup_auto_release_cur();
[[nodiscard]] int32_t setup_auto_reset_cur();
[[nodiscard]] int32_t setup_auto_init_cur();
void setup_auto_assign_cur(setup_auto_t source);
[[nodiscard]] int32_t setup_auto_read_cur(setf_t* file);
[[nodiscard]] int32_t setup_auto_write_cur(setf_t* file);
