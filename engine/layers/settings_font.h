#pragma once

// Section "qvs-setup-font": how the engine draws texts. The text element (key 101) gives the
// character height and width that text extents use; the name (key 100, written in the
// text-field code so any name stays one word) and the font file (key 104, "line.fnt" once the
// record is initialised) name the stroke font. The other values are stored and read back but
// used by nothing yet.

#include "engine/element/etext.h"

#include <cstdint>

struct setf_t;
struct setup_t;

// A name read from a file must decode to fewer characters than this.
constexpr int32_t FONT_NAME_LIMIT = 32;

struct setup_font_t {
    char* name;   // 100, owned; null when none
    etext_t text; // 101
    int32_t value_102;
    int32_t value_103;
    char* font_file; // 104, owned; null when none
    double value_105;
    int32_t value_110;
    int32_t value_111;
    double value_112;
    double value_113;
    double value_114;
    int32_t value_115;
};

setup_font_t* setup_font();
setup_font_t* setup_font_of(setup_t* root);
// Every field to its default: no name and no font file (neither freed; release first when the
// record may hold them). Null does nothing.
void setup_font_defaults(setup_font_t* record);
// Frees the name, the font file and the text element's own parts. Null does nothing.
void setup_font_release(setup_font_t* record);
// Null: 0xF001.
[[nodiscard]] int32_t setup_font_reset(setup_font_t* record);
// The defaults with the font file "line.fnt" (the record is taken as holding nothing).
[[nodiscard]] int32_t setup_font_init(setup_font_t* record);
// The source may be a copy of the destination itself.
void setup_font_assign(setup_font_t source, setup_font_t* destination);
// Starts from the initialised record, so a file without key 104 gives "line.fnt".
[[nodiscard]] int32_t setup_font_read(setf_t* file, setup_font_t* record);
[[nodiscard]] int32_t setup_font_write(setf_t* file, const setup_font_t* record);
// 1 when the name, the font file, keys 105 and 112 to 114 (within 1e-6) and keys 110, 111 and
// 115 agree; the text element and keys 102 and 103 are not compared. 0 otherwise or for null.
int32_t setup_font_equal(const setup_font_t* a, const setup_font_t* b);

void setup_font_defaults_cur();
void setup_font_release_cur();
[[nodiscard]] int32_t setup_font_reset_cur();
[[nodiscard]] int32_t setup_font_init_cur();
void setup_font_assign_cur(setup_font_t source);
[[nodiscard]] int32_t setup_font_read_cur(setf_t* file);
[[nodiscard]] int32_t setup_font_write_cur(setf_t* file);
