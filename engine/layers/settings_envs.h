#pragma once

// Section "qvs-setup-envs": the display values every new project copies into its display
// record (keys 100 to 150), a margin (key 260, in pixels; half of it widens a display box),
// and the layer-name table: named value pairs that the layers of a project look up by name.
//
// Key 120 holds one line per value pair ("index a b") and key 240 one line per named entry
// ("index name a b", the name quoted when it holds blanks). Index words outside the tables'
// room are skipped, and counts read from a file are bounded by that room, so a damaged file
// never reaches past the tables.

#include <cstdint>

struct setf_t;
struct setup_t;

constexpr int32_t ENVS_PAIR_ROOM = 16;
constexpr int32_t ENVS_NAMED_ROOM = 64;

struct envs_pair_t {
    double a;
    double b;
};

struct envs_named_t {
    char* name; // owned; null when none
    int32_t a;
    int32_t b;
};

struct setup_envs_t {
    int32_t value_100;
    int32_t pair_count;                // 110
    envs_pair_t pairs[ENVS_PAIR_ROOM]; // 120
    int32_t value_130;
    int32_t value_140; // the margin mode of a project's display
    int32_t value_150;
    int32_t value_170;
    int32_t value_180;
    int32_t value_190;
    int32_t value_200;
    int32_t value_210;
    int32_t value_250;
    double ratio_220;
    int32_t margin_260;
    int32_t named_count;                 // 230
    envs_named_t named[ENVS_NAMED_ROOM]; // 240
    int32_t value_270;
    int32_t value_280;
    double triple_290[3];
    double triple_300[3];
    int32_t triple_310[3];
    int32_t value_320;
};

setup_envs_t* setup_envs();
setup_envs_t* setup_envs_of(setup_t* root);
// Sets every field to its default; names become null without being freed (release first when
// the record may hold some). Null does nothing.
void setup_envs_defaults(setup_envs_t* record);
// Frees every name of the layer-name table. Null does nothing.
void setup_envs_release(setup_envs_t* record);
// Null: 0xF001.
[[nodiscard]] int32_t setup_envs_reset(setup_envs_t* record);
[[nodiscard]] int32_t setup_envs_init(setup_envs_t* record);
// The destination's names are freed and the source's first named_count duplicated; the source
// may be a copy of the destination itself.
void setup_envs_assign(setup_envs_t source, setup_envs_t* destination);
// The file stands just behind the section's opening line. Null file or record: 0xF001.
[[nodiscard]] int32_t setup_envs_read(setf_t* file, setup_envs_t* record);
[[nodiscard]] int32_t setup_envs_write(setf_t* file, const setup_envs_t* record);

void setup_envs_defaults_cur();
void setup_envs_release_cur();
[[nodiscard]] int32_t setup_envs_reset_cur();
[[nodiscard]] int32_t setup_envs_init_cur();
void setup_envs_assign_cur(setup_envs_t source);
[[nodiscard]] int32_t setup_envs_read_cur(setf_t* file);
[[nodiscard]] int32_t setup_envs_write_cur(setf_t* file);

// The first of the engine's named entries whose name equals `name` ignoring ASCII letter case;
// null when none or for a null name.
const envs_named_t* envs_find_named(const char* name);
// The engine's value under key 170.
int32_t envs_key170();
