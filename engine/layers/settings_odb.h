#pragma once

// Section "qvs-setup-odb": the settings of ODB data. Three integers (keys 100 to 120), two
// scales (130, 140), a real (150) and a name of up to 35 characters held in the record itself
// (160: quoted when it holds blanks, written only when set; a longer word read from a file is
// cut to 35 characters). The record owns no heap texts. Nothing in the engine reads the values
// yet.

#include <cstdint>

struct setf_t;
struct setup_t;

constexpr int32_t ODB_NAME_SIZE = 36;

struct setup_odb_t {
    int32_t value_100;
    int32_t value_110;
    int32_t value_120;
    char name[ODB_NAME_SIZE]; // 160
    double scale_a;           // 130
    double scale_b;           // 140
    double value_150;
};

setup_odb_t* setup_odb();
setup_odb_t* setup_odb_of(setup_t* root);
// Null does nothing (release does nothing at all).
void setup_odb_defaults(setup_odb_t* record);
void setup_odb_release(setup_odb_t* record);
// Null: 0xF001.
[[nodiscard]] int32_t setup_odb_reset(setup_odb_t* record);
[[nodiscard]] int32_t setup_odb_init(setup_odb_t* record);
void setup_odb_assign(setup_odb_t source, setup_odb_t* destination);
[[nodiscard]] int32_t setup_odb_read(setf_t* file, setup_odb_t* record);
[[nodiscard]] int32_t setup_odb_write(setf_t* file, const setup_odb_t* record);

void setup_odb_defaults_cur();
void setup_odb_release_cur();
[[nodiscard]] int32_t setup_odb_reset_cur();
[[nodiscard]] int32_t setup_odb_init_cur();
void setup_odb_assign_cur(setup_odb_t source);
[[nodiscard]] int32_t setup_odb_read_cur(setf_t* file);
[[nodiscard]] int32_t setup_odb_write_cur(setf_t* file);
