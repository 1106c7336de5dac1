#pragma once

// One parameter set of an engine outline pass, held as the texts and switches the step dialog
// shows, and its conversions to and from the engine's records.

#include "engine/plexam.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mware {

struct contora_cont_params {
    bool format_extended = true;
    bool loop = false;
    bool smooth = true;
    std::string layer_in = "1";
    std::string layer_out;
    std::string loop_apt;
    std::string loop_tolerance;
    std::string offset_value;
    std::string outline_grid;
    std::string smooth_arc;
    std::string smooth_arc_max;
    std::string smooth_circle;
    std::string smooth_line;
    std::string arc_to_line;
    std::string delete_size;
    std::string gerber_in;
    std::string gerber_out;
    std::string error_end_aperture;
    std::string non_loop_aperture;
    std::string non_loop_layer;
    std::string end_of_block;
    std::int32_t format_flag_a = -1;
    std::int32_t format_incremental = -1;
    std::int32_t format_no_eob = -1;
    std::int32_t format_int_digits_less_one = -1;
    std::int32_t format_dec_digits = -1;
    std::int32_t format_trailing_zeros = -1;
    std::int32_t format_inch = -1;
    bool format_flag_c = false;
    std::int32_t format_mode3 = -1;
    bool format_value_b = false;
    bool format_value_a_1 = false;
    bool format_value_a_2 = false;
    std::string format_resolution;
    std::int32_t offset_mode = -1;
    bool offset = false;
    std::string format_writer_a;
    std::string format_writer_b;
    std::int32_t format_writer_c = -1;
};

// A text as a decimal number in millimetres; false when the whole text is no finite number.
bool ContoraNumber(const std::string& text, double& value);
// A text as a whole number (a decimal value truncated), else fallback.
int ContoraLayerNumber(const std::string& text, int fallback);

// "%f" of a value: six decimals.
std::string ContoraFixedText(double value);

// The engine records into the set's texts (the smoothing switch is set whatever the record
// holds).
void RecordsToParams(const plexam_outline_t& outline, const plexam_offset_t& offset,
                     contora_cont_params& params);
// The set's texts into records already holding the engine's defaults. A text that is no number
// stops the conversion there, leaving the remaining fields at their defaults.
void ParamsToRecords(const contora_cont_params& params, plexam_outline_t& outline,
                     plexam_offset_t& offset);
void FormatToParams(const plexam_format_t& format, contora_cont_params& params);
void ParamsToFormat(const contora_cont_params& params, plexam_format_t& format);

// The set's seventeen run-log lines, appended to lines.
void LogParams(const contora_cont_params& params, std::vector<std::string>& lines);

} // namespace mware
