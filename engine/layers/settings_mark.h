#pragma once

// Section "qvs-setup-mark": the text element of marks (key 100, its style only) and four
// numbers (keys 110 to 140; 140 defaults to 8). The record owns nothing: release does nothing
// and assign copies it as it comes.

#include "engine/element/etext.h"

#include <cstdint>

struct setf_t;
struct setup_t;

struct setup_mark_t {
    etext_t text; // 100
    int32_t value_110;
    int32_t value_120;
    int32_t value_130;
    int32_t value_140;
};

setup_mark_t* setup_mark();
setup_mark_t* setup_mark_of(setup_t* root);
// Null does nothing.
void setup_mark_defaults(setup_mark_t* record);
void setup_mark_release(setup_mark_t* record);
// Null: 0xF001.
[[nodiscard]] int32_t setup_mark_reset(setup_mark_t* record);
[[nodiscard]] int32_t setup_mark_init(setup_mark_t* record);
void setup_mark_assign(setup_mark_t source, setup_mark_t* destination);
[[nodiscard]] int32_t setup_mark_read(setf_t* file, setup_mark_t* record);
[[nodiscard]] int32_t setup_mark_write(setf_t* file, const setup_mark_t* record);

void setup_mark_defaults_cur();
void setup_mark_release_cur();
[[nodiscard]] int32_t setup_mark_reset_cur();
[[nodiscard]] int32_t setup_mark_init_cur();
void setup_mark_assign_cur(setup_mark_t source);
[[nodiscard]] int32_t setup_mark_read_cur(setf_t* file);
[[nodiscard]] int32_t setup_mark_write_cur(setf_t* file);

// The engine's values under keys 110 and 120.
int32_t setup_mark_key110();
int32_t setup_mark_key120();
