#pragma once

// What every settings section shares: its level in a settings text file, how its reader walks
// the file, and how its values are read from a line.
//
// A section sits at level 4 (the option subsections at 6 inside their section):
//
//   4  :qvs-setup-auto (
//   100:900
//   5  :qvs-setup-auto )
//
// The reader expects the file to stand just behind the opening line, which its caller has
// recognised; it resets its record first, so what the file does not mention keeps its default.

#include "engine/base/settings_file.h"
#include "engine/base/status.h"
#include "engine/layers/setf_section.h"

#include <cstdint>

struct etext_t;

constexpr int32_t SETUP_SECTION_LEVEL = 4;
constexpr int32_t SETUP_SUBSECTION_LEVEL = 6;

// Reads the section behind its opening line into `record`: `reset(record)`, then each line to
// `handle(line)` until a line of the level or below (left for the caller) or the end of the
// file. Null file or record: 0xF001; otherwise 0.
template <typename Record, typename Reset, typename Handle>
[[nodiscard]] int32_t setup_section_read(setf_t* file, Record* record, int32_t level,
                                         const char* name, Reset reset, Handle handle) {
    if (!file || !record)
        return err_raise(ST_BAD_ARG);
    reset(record);
    // A missing or short section keeps the defaults set above.
    (void)setf_read_section(file, level, name, handle);
    return ST_OK;
}

// The first word of the line as a real; a missing, malformed or non-finite word reads as 0,
// so a damaged file never hands an infinite step or distance to a computation.
void setup_line_real(const setf_line_t& line, double* out);
// The same for the n-th word (from 0) of the line.
void setup_line_real_at(const setf_line_t& line, int32_t n, double* out);
// The first word of the line as an integer; missing or malformed reads as 0.
void setup_line_int(const setf_line_t& line, int32_t* out);
// Writes one real in the engine's short real text.
void setup_write_real(setf_t* file, int32_t key, double value);
// The style of a text element (sizes, gaps, angle, tag, flags, name) from the first word of the
// line, in the text element's short text form; the element's position and its own texts stay.
// A size, gap or angle that reads as infinite or not a number keeps the text element's default.
void setup_line_text_element(const setf_line_t& line, etext_t* text);
// Writes the style of a text element in its short text form.
void setup_write_text_element(setf_t* file, int32_t key, const etext_t* text);
