#pragma once

// The aperture record: the tool shape with which Gerber data draws and flashes (a round, a
// square, a rectangle, a thermal ... with up to three sizes, or a custom aperture naming a
// shape). Every aperture source of the engine (the RS-274X definitions, aperture files, the
// aperture sets of layers) ends in this record.
//
// Sizes are millimetres, the angle radians. A record owns its two names; a plain copy of the
// struct shares them and must not be released with apt_free.

#include <cstdint>

struct shape_t; // a named custom shape of an aperture list

enum : int32_t {
    APT_NONE = 0,
    APT_ROUND = 1,
    APT_SQUARE = 2,
    APT_RECTANGLE = 3,
    APT_TARGET = 4,
    APT_THERMAL = 5,
    APT_DONUT = 6,
    APT_OCTAGON = 7,
    APT_OBLONG = 8,
    APT_CUSTOM = 9,
    APT_S_DONUT = 10,
    APT_OCTAGON2 = 11,
    APT_DIAMOND = 12,
    APT_H_HEXAGON = 13,
    APT_V_HEXAGON = 14,
    APT_BUTTERFLY = 15,
    APT_S_BUTTERFLY = 16,
    APT_TRIANGLE = 17,
    APT_HALF_OBLONG = 18,
    APT_ELLIPSE = 19,
    APT_SYS_CUSTOM = 20,
    APT_NO_SHAPE = 21,
    APT_SQUARE_LINE = 22,
    APT_LASER_ON = 1000,
    APT_LASER_OFF = 1001,
};

constexpr int32_t APT_SIZE_SLOTS = 5;

struct apt_t {
    int32_t type;
    int32_t aux;                 // carried along by every copy, never interpreted here
    double size[APT_SIZE_SLOTS]; // the type decides how many are used; the others are 0
    double angle;                // rotation; for a thermal the angle of its spokes
    char* name;                  // owned, or null
    char* shape_name;            // owned: the shape of a custom aperture, or null
    shape_t* shape;              // found by shape_name in the list's shapes; not owned
};

// Length units of apt_length_text and apt_describe_unit.
enum : int32_t {
    APT_UNIT_MM = 0,
    APT_UNIT_INCH = 1,
    APT_UNIT_MIL = 2,
    APT_UNIT_CM = 3,
    APT_UNIT_UM = 4,
    APT_UNIT_NM = 5,
};

void apt_init(apt_t* apt);
// Releases both names (null record: nothing).
void apt_free(apt_t* apt);
// Initialises `out` and fills every field; the names are stored as owned copies (an empty
// text as null). `size` may be null (all sizes 0); otherwise it holds five values.
void apt_set(int32_t type, int32_t aux, const double* size, double angle, const char* name,
             const char* shape_name, shape_t* shape, apt_t* out);

// The type's name ("round", "thermal" ...; "?" for an unknown code); null record: null.
// The text lives in a static buffer overwritten by the next call.
const char* apt_type_name(const apt_t* apt);
const char* apt_type_name_of(int32_t type);
int32_t apt_type_size_count(int32_t type);
int32_t apt_size_count(const apt_t* apt);

// "type:size/size/size" in millimetres, or in a unit code; a thermal's third part is its spoke
// angle in degrees, a custom aperture's its shape name. Static buffer; null record: null.
const char* apt_describe(const apt_t* apt);
const char* apt_describe_unit(const apt_t* apt, int32_t unit);
// A length in millimetres written in a unit code (other codes: millimetres).
const char* apt_length_text(double length, int32_t unit);

// Order of two apertures: by type, then by shape name for custom types, then by the used
// sizes (differences below 1e-6 are equal). Angle, name and aux never take part. Null first.
int apt_compare(const apt_t* a, const apt_t* b);
double apt_max_size(const apt_t* apt);
double apt_min_size(const apt_t* apt);

// `out` = `apt` with each used size grown by 2 * distance (a byte copy sharing the names);
// no aperture gives a round of diameter 2 * distance. Null `out`: nothing.
void apt_grow(const apt_t* apt, double distance, apt_t* out);
