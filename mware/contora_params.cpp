#include "mware/contora_params.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mware {

bool ContoraNumber(const std::string& text, double& value) {
    if (text.empty())
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

namespace {

// A number truncated to a whole number that an int32 field can hold.
bool whole_number(const std::string& text, std::int32_t& value) {
    double parsed = 0.0;
    if (!ContoraNumber(text, parsed) || std::fabs(parsed) >= 2147483647.0)
        return false;
    value = static_cast<std::int32_t>(parsed);
    return true;
}

std::string whole_text(std::int32_t value) {
    return std::to_string(value);
}

const char* truth(bool value) {
    return value ? "true" : "false";
}

} // namespace

int ContoraLayerNumber(const std::string& text, int fallback) {
    std::int32_t value = 0;
    return whole_number(text, value) ? value : fallback;
}

std::string ContoraFixedText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return buffer;
}

void RecordsToParams(const plexam_outline_t& outline, const plexam_offset_t& offset,
                     contora_cont_params& params) {
    params.offset_value = ContoraFixedText(offset.distance);
    params.offset_mode = offset.mode;
    params.loop = outline.loop != 0;
    params.smooth = true;
    params.loop_tolerance = ContoraFixedText(outline.loop_tolerance);
    params.loop_apt = ContoraFixedText(outline.loop_aperture);
    params.non_loop_layer = whole_text(outline.loop_layer);
    params.non_loop_aperture = whole_text(outline.loop_dcode_a);
    params.error_end_aperture = whole_text(outline.loop_dcode_b);
    params.smooth_line = ContoraFixedText(outline.smooth_line);
    params.smooth_arc = ContoraFixedText(outline.smooth_arc);
    params.smooth_circle = ContoraFixedText(outline.smooth_circle);
    params.smooth_arc_max = ContoraFixedText(outline.smooth_arc_max);
    params.arc_to_line = ContoraFixedText(outline.arc_to_line);
    params.delete_size = ContoraFixedText(outline.delete_size);
    params.outline_grid = ContoraFixedText(outline.outline_grid);
}

void ParamsToRecords(const contora_cont_params& params, plexam_outline_t& outline,
                     plexam_offset_t& offset) {
    if (params.offset) {
        ContoraNumber(params.offset_value, offset.distance);
        offset.mode = params.offset_mode;
    } else {
        offset.distance = 0.0;
    }
    outline.loop = params.loop ? 1 : 0;
    outline.smooth = params.smooth ? 1 : 0;

    // In field order; the first text that is no number ends the sequence.
    (void)(ContoraNumber(params.loop_tolerance, outline.loop_tolerance) &&
           ContoraNumber(params.loop_apt, outline.loop_aperture) &&
           whole_number(params.non_loop_layer, outline.loop_layer) &&
           whole_number(params.non_loop_aperture, outline.loop_dcode_a) &&
           whole_number(params.error_end_aperture, outline.loop_dcode_b) &&
           ContoraNumber(params.smooth_line, outline.smooth_line) &&
           ContoraNumber(params.smooth_arc, outline.smooth_arc) &&
           ContoraNumber(params.smooth_circle, outline.smooth_circle) &&
           ContoraNumber(params.smooth_arc_max, outline.smooth_arc_max) &&
           ContoraNumber(params.arc_to_line, outline.arc_to_line) &&
           ContoraNumber(params.delete_size, outline.delete_size) &&
           ContoraNumber(params.outline_grid, outline.outline_grid));
}

void FormatToParams(const plexam_format_t& format, contora_cont_params& params) {
    params.format_extended = format.extended != 0;
    params.format_flag_a = format.ebcdic;
    params.format_incremental = format.incremental;
    params.format_no_eob = format.has_eob ? 0 : 1;
    params.format_int_digits_less_one = format.int_digits - 1;
    params.format_dec_digits = format.dec_digits;
    params.format_trailing_zeros = format.trailing_zeros;
    params.format_inch = format.inch;
    params.format_flag_c = format.quarter_arcs != 0;
    params.format_mode3 = format.read_mode;
    params.format_value_b = format.option_b != 0;
    params.format_value_a_1 = format.option_a == 1 || format.option_a == 3;
    params.format_value_a_2 = format.option_a == 2 || format.option_a == 3;
    params.end_of_block = format.eob ? std::string(1, format.eob) : std::string(1, '\0');
    params.format_resolution = ContoraFixedText(format.resolution);
    params.format_writer_a = ContoraFixedText(format.scale_a);
    params.format_writer_b = ContoraFixedText(format.scale_b);
    params.format_writer_c = format.mirror;
}

void ParamsToFormat(const contora_cont_params& params, plexam_format_t& format) {
    format.extended = params.format_extended ? 1 : 0;
    format.ebcdic = params.format_flag_a;
    format.incremental = params.format_incremental;
    format.has_eob = params.format_no_eob == 1 ? 0 : 1;
    format.int_digits = params.format_int_digits_less_one + 1;
    format.dec_digits = params.format_dec_digits;
    format.trailing_zeros = params.format_trailing_zeros;
    format.inch = params.format_inch;
    format.quarter_arcs = params.format_flag_c ? 1 : 0;
    format.read_mode = params.format_mode3;
    format.option_b = params.format_value_b ? 1 : 0;
    format.option_a = (params.format_value_a_1 ? 1 : 0) + (params.format_value_a_2 ? 2 : 0);
    format.eob = params.end_of_block.empty() ? '\0' : params.end_of_block[0];
    ContoraNumber(params.format_resolution, format.resolution);
    (void)(ContoraNumber(params.format_writer_a, format.scale_a) &&
           ContoraNumber(params.format_writer_b, format.scale_b));
    format.mirror = params.format_writer_c;
}

void LogParams(const contora_cont_params& params, std::vector<std::string>& lines) {
    lines.push_back("Layer In = " + params.layer_in);
    lines.push_back("Layer Out = " + params.layer_out);
    lines.push_back("Contour Params");
    lines.push_back(" -Outline grid = " + params.outline_grid);
    lines.push_back(" -Arc -> Line = " + params.arc_to_line);
    lines.push_back(" -Delete = " + params.delete_size);
    lines.push_back(std::string("Loop = ") + truth(params.loop));
    lines.push_back(" -Loop Apt = " + params.loop_apt);
    lines.push_back(" -Loop Tolerance = " + params.loop_tolerance);
    lines.push_back(std::string("Offset bool = ") + truth(params.offset));
    lines.push_back(" -Offset mode = " + whole_text(params.offset_mode));
    lines.push_back(" -Offset value = " + params.offset_value);
    lines.push_back(std::string("Smooth bool = ") + truth(params.smooth));
    lines.push_back(" -Smooth Line = " + params.smooth_line);
    lines.push_back(" -Smooth Arc = " + params.smooth_arc);
    lines.push_back(" -Smooth Circle = " + params.smooth_circle);
    lines.push_back(" -Smooth Arc Max = " + params.smooth_arc_max);
}

} // namespace mware
