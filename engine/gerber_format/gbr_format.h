#pragma once

// The number format of Gerber reading and writing (gbr_format_t): units, digits, zero omission,
// character code, end-of-block text and the reader's and writer's switches. It has two text
// forms: a short summary ("ASCII,ABS,mm,LZ,3.3,*,-,G54") and the "$FMT" line of the settings.
// The host's plexam_format_t is turned into one before every exported load and save.

#include "engine/plexam.h"

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int32_t GBR_TEXT_SIZE = 16; // bytes of each text of a format record, terminator included

enum : int32_t {
    GBR_UNIT_NONE = -1,
    GBR_UNIT_MM = 0,
    GBR_UNIT_INCH = 1,
    GBR_UNIT_MIL = 2,
    GBR_UNIT_CM = 3,
    GBR_UNIT_UM = 4,
    GBR_UNIT_NM = 5,
};

enum : int32_t { GBR_ZERO_LEADING = 1, GBR_ZERO_TRAILING = 2, GBR_ZERO_BOTH = 3 };

struct gbr_format_t {
    int32_t tag;            // always 1
    int32_t number_variant; // 1: numbers without leading-zero omission are filled up first
    int32_t file_kind;      // 1 Gerber, 2 drill
    int32_t file_format;    // 1 text, 2 binary
    int32_t code;           // 1 ASCII, 2 EBCDIC, 3 ISO, 4 EIA
    int32_t incremental;    // 0 absolute, 1 incremental
    int32_t inch;           // a GBR_UNIT_* code
    int32_t abs_zero;       // 0: a missing absolute coordinate is 0; 1: it keeps its last value
    int32_t data_zero;      // 0 YES, 1 NO
    int32_t text_flag;      // 1 when file_format is text
    int32_t zero_omit;      // a GBR_ZERO_* code
    int32_t decimals;
    int32_t integers;
    int32_t word_a;
    int32_t word_b;
    int32_t word_c;
    char* eob;              // always eob_text; empty: the reader finds the end of block itself
    char* delim_b;          // always delim_b_text
    char* delim_a;          // always delim_a_text
    int32_t multi_quadrant; // 1 as after G75, 0 as after G74
    int32_t no_g54;         // nonzero: the writer puts no "G54" before aperture selects
    int32_t word_d;         // nonzero: the writer writes no "G75" before its first arc
    int32_t drill_up;
    int32_t drill_down;
    int32_t drill_third;
    int32_t zero_draw; // zero-length draws: -1 kept as lines, 0 dropped, 1 flashed
    char eob_text[GBR_TEXT_SIZE];
    char delim_a_text[GBR_TEXT_SIZE];
    char delim_b_text[GBR_TEXT_SIZE];
    int32_t reserved;
    int32_t flatten;       // nonzero: arcs no higher than flatten_limit are read as draws
    int32_t flatten_limit; // in units of 1e-6 mm
};

// Every field that gbr_format_set takes, in the record's order.
struct gbr_format_args_t {
    int32_t file_kind;
    int32_t file_format;
    int32_t code;
    int32_t incremental;
    int32_t inch;
    int32_t abs_zero;
    int32_t data_zero;
    int32_t zero_omit;
    int32_t decimals;
    int32_t integers;
    int32_t word_a;
    int32_t word_b;
    int32_t word_c;
    const char* eob;
    const char* delim_b;
    const char* delim_a;
    int32_t multi_quadrant;
    int32_t no_g54;
    int32_t word_d;
    int32_t drill_up;
    int32_t drill_down;
    int32_t drill_third;
    int32_t zero_draw;
};

// The defaults, with the process defaults of code, end of block, zero_draw and multi_quadrant.
[[nodiscard]] int32_t gbr_format_init(gbr_format_t* format);
// The defaults, then every field of args (null texts keep the defaults).
[[nodiscard]] int32_t gbr_format_set(gbr_format_t* format, const gbr_format_args_t* args);
// Copies every word; the copy's text pointers point at its own texts.
[[nodiscard]] int32_t gbr_format_copy(gbr_format_t* target, const gbr_format_t* source);
// Copy a text (cut to 15 characters, null as empty) into the record's own text.
[[nodiscard]] int32_t gbr_format_set_eob(gbr_format_t* format, const char* text);
[[nodiscard]] int32_t gbr_format_set_delim_b(gbr_format_t* format, const char* text);
[[nodiscard]] int32_t gbr_format_set_delim_a(gbr_format_t* format, const char* text);

// The host's record as the engine's format record (the export layer's conversion).
[[nodiscard]] int32_t gbr_format_from_plexam(gbr_format_t* format, const plexam_format_t* host);

// The process defaults of gbr_format_init: code 1, end-of-block character 0 ("*"; -1 none;
// any other value that one character), zero_draw 1 and multi_quadrant 1.
void gbr_defaults_reset();
void gbr_defaults_set_code(int32_t code);
void gbr_defaults_set_eob(int32_t character);
void gbr_defaults_set_zero_draw(int32_t zero_draw);
void gbr_defaults_set_multi_quadrant(int32_t multi_quadrant);

// Summary text "ASCII,ABS,mm,LZ,3.3,*,-,G54" into out of the given size (cut to fit).
[[nodiscard]] int32_t gbr_format_summary(const gbr_format_t* format, char* out, int32_t size);
// The same in a rotating scratch text.
const char* gbr_format_summary_scratch(const gbr_format_t* format);
// Starts from the defaults; unknown names keep them. An end-of-block item longer than 15
// characters is refused (ST_RANGE) and leaves the default text.
[[nodiscard]] int32_t gbr_format_parse_summary(gbr_format_t* format, const char* text);

// The items of the summary form, shared by the format record and the Gerber table record.
struct gbr_summary_items_t {
    int32_t code;
    int32_t incremental;
    int32_t units;
    int32_t zero_omit;
    int32_t integers;
    int32_t decimals;
    const char* eob; // written with control characters as "<cr>"
    int32_t multi_quadrant;
    int32_t no_g54;
};

std::string gbr_summary_compose(const gbr_summary_items_t& items);
// Reads the items that the text names over those given; *eob gets the unescaped end of block
// when the text has that item.
void gbr_summary_parse(const char* text, gbr_summary_items_t* items, std::string* eob);

// The "$FMT" line of the settings, in a rotating scratch text.
const char* gbr_format_to_fmt_line(const gbr_format_t* format);
// Starts from the defaults; a line that is not a "$FMT" line keeps them.
[[nodiscard]] int32_t gbr_format_from_fmt_line(gbr_format_t* format, const char* line);

// The engine's stored formats and the replacement D codes of internal codes on a save.
constexpr int32_t GBR_STORED_FORMATS = 5;

struct gbr_settings_t {
    gbr_format_t formats[GBR_STORED_FORMATS];
    int32_t dcode_region;   // 9001: written for items of D code 9990001
    int32_t dcode_internal; // 9002: written for the other internal codes
};

[[nodiscard]] int32_t gbr_settings_defaults(gbr_settings_t* settings);
// The defaults, then every field of source (its formats re-pointed at their own texts).
[[nodiscard]] int32_t gbr_settings_assign(gbr_settings_t* settings, const gbr_settings_t* source);

// The two whole-arc switches of the engine's settings; both 1 after set-up. The second says
// whether the reader hands arcs on whole (1) or in parts (0).
struct gbr_switches_t {
    int32_t first;
    int32_t whole_arc;
};

[[nodiscard]] int32_t gbr_switches_init(gbr_switches_t* switches);
[[nodiscard]] int32_t gbr_switches_set(gbr_switches_t* switches, int32_t first, int32_t whole_arc);
[[nodiscard]] int32_t gbr_switches_first(const gbr_switches_t* switches);
[[nodiscard]] int32_t gbr_switches_whole_arc(const gbr_switches_t* switches);
[[nodiscard]] int32_t gbr_switches_set_first(gbr_switches_t* switches, int32_t value);
[[nodiscard]] int32_t gbr_switches_set_whole_arc(gbr_switches_t* switches, int32_t value);
