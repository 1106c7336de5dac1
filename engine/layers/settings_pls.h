#pragma once

// Section "qvs-setup-pls": the settings of ".pls" data files. Two reals (keys 100, 110), two
// texts (keys 120, 130: written unquoted and only when set, so each reads back as its first
// word) and three integers (keys 140 to 160). Nothing in the engine reads the values yet.

#include <cstdint>

struct setf_t;
struct setup_t;

struct setup_pls_t {
    double value_a; // 100
    double value_b; // 110
    char* text_a;   // 120, owned; null when none
    char* text_b;   // 130, owned; null when none
    int32_t value_140;
    int32_t value_150;
    int32_t value_160;
};

setup_pls_t* setup_pls();
setup_pls_t* setup_pls_of(setup_t* root);
// The texts become null without being freed. Null does nothing.
void setup_pls_defaults(setup_pls_t* record);
// Frees the two texts. Null does nothing.
void setup_pls_release(setup_pls_t* record);
// Null: 0xF001.
[[nodiscard]] int32_t setup_pls_reset(setup_pls_t* record);
[[nodiscard]] int32_t setup_pls_init(setup_pls_t* record);
// The source may be a copy of the destination itself.
void setup_pls_assign(setup_pls_t source, setup_pls_t* destination);
[[nodiscard]] int32_t setup_pls_read(setf_t* file, setup_pls_t* record);
[[nodiscard]] int32_t setup_pls_write(setf_t* file, const setup_pls_t* record);

void setup_pls_defaults_cur();
void setup_pls_release_cur();
[[nodiscard]] int32_t setup_pls_reset_cur();
[[nodiscard]] int32_t setup_pls_init_cur();
void setup_pls_assign_cur(setup_pls_t source);
[[nodiscard]] int32_t setup_pls_read_cur(setf_t* file);
[[nodiscard]] int32_t setup_pls_write_cur(setf_t* file);
