#include "engine/gerber_format/gbr_format.h"

#include "engine/base/code_pages.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/rounding.h"
#include "engine/gerber_format/gbr_fields.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The process defaults that gbr_format_init takes its code, end of block, zero-draw rule and
// arc mode from.
struct gbr_process_defaults_t {
    int32_t code;
    int32_t eob; // 0: "*"; -1: no end-of-block text; else that one character
    int32_t zero_draw;
    int32_t multi_quadrant;
};

gbr_process_defaults_t& process_defaults() {
    static gbr_process_defaults_t defaults{1, 0, 1, 1};
    return defaults;
}

void repoint(gbr_format_t* format) {
    format->eob = format->eob_text;
    format->delim_a = format->delim_a_text;
    format->delim_b = format->delim_b_text;
}

// Copies at most 15 characters; null as an empty text.
void set_text(char* target, const char* text) {
    // Cut to 15 characters.
    (void)str_ncopy(target, GBR_TEXT_SIZE, str_nonnull(text), GBR_TEXT_SIZE - 1);
}

void default_eob(char* target) {
    const int32_t c = process_defaults().eob;
    if (c == 0)
        set_text(target, "*");
    else if (c == -1)
        set_text(target, "");
    else
        target[0] = static_cast<char>(c), target[1] = '\0';
}

const char* code_name(int32_t code) {
    static const char* const names[] = {"ASCII", "EBCDIC", "ISO", "EIA"};
    if (code < 2)
        return names[0];
    return code <= 4 ? names[code - 1] : "";
}

const char* unit_name(int32_t unit) {
    static const char* const names[] = {"mm", "inch", "mil", "cm", "um", "nm"};
    if (unit == GBR_UNIT_NONE)
        return "none";
    return unit >= 0 && unit <= GBR_UNIT_NM ? names[unit] : "";
}

const char* zero_name(int32_t zero_omit) {
    static const char* const names[] = {"LZ", "TZ", "BOTH"};
    return zero_omit >= 1 && zero_omit <= 3 ? names[zero_omit - 1] : "";
}

const char* mode_name(int32_t incremental) {
    return incremental == 0 ? "ABS" : incremental == 1 ? "INC" : "";
}

// The host's zero-length draw mode as the reader's rule (-1 kept, 0 dropped, 1 flashed); any
// other value flashes.
int32_t zero_draw_from_host(int32_t mode) {
    switch (mode) {
    case PLEXAM_READ_ZERO_KEEP:
        return -1;
    case PLEXAM_READ_ZERO_DROP:
        return 0;
    default:
        return 1;
    }
}

std::vector<int32_t*> fmt_line_fields(gbr_format_t* f) {
    return {&f->tag,          &f->file_kind, &f->file_format, &f->code,
            &f->incremental,  &f->inch,      &f->abs_zero,    &f->data_zero,
            &f->text_flag,    &f->zero_omit, &f->decimals,    &f->integers,
            &f->word_a,       &f->word_b,    &f->word_c,      &f->multi_quadrant,
            &f->no_g54,       &f->word_d,    &f->drill_up,    &f->drill_down,
            &f->drill_third,  &f->zero_draw, &f->reserved,    &f->flatten,
            &f->flatten_limit};
}

constexpr int32_t FMT_NUMBERS = 25;
constexpr int32_t FMT_SPARES = 4;

} // namespace

int32_t gbr_format_init(gbr_format_t* format) {
    if (!format)
        return err_raise(ST_BAD_ARG);
    const gbr_process_defaults_t& d = process_defaults();
    *format = gbr_format_t{};
    format->tag = 1;
    format->file_kind = 1;
    format->file_format = 1;
    format->code = d.code;
    format->inch = GBR_UNIT_MM;
    format->abs_zero = 1;
    format->data_zero = 1;
    format->text_flag = 1;
    format->zero_omit = GBR_ZERO_LEADING;
    format->decimals = 3;
    format->integers = 3;
    format->word_c = 10;
    format->multi_quadrant = d.multi_quadrant;
    format->zero_draw = d.zero_draw;
    default_eob(format->eob_text);
    set_text(format->delim_a_text, "%");
    set_text(format->delim_b_text, "%");
    format->flatten_limit = 1;
    repoint(format);
    return ST_OK;
}

int32_t gbr_format_set(gbr_format_t* format, const gbr_format_args_t* args) {
    if (!format || !args)
        return err_raise(ST_BAD_ARG);
    (void)gbr_format_init(format); // not null: checked above
    format->file_kind = args->file_kind;
    format->file_format = args->file_format;
    format->text_flag = args->file_format == 1 ? 1 : 0;
    format->code = args->code;
    format->incremental = args->incremental;
    format->inch = args->inch;
    format->abs_zero = args->abs_zero;
    format->data_zero = args->data_zero;
    format->zero_omit = args->zero_omit;
    format->decimals = args->decimals;
    format->integers = args->integers;
    format->word_a = args->word_a;
    format->word_b = args->word_b;
    format->word_c = args->word_c;
    if (args->eob)
        set_text(format->eob_text, args->eob);
    if (args->delim_b)
        set_text(format->delim_b_text, args->delim_b);
    if (args->delim_a)
        set_text(format->delim_a_text, args->delim_a);
    format->multi_quadrant = args->multi_quadrant;
    format->no_g54 = args->no_g54;
    format->word_d = args->word_d;
    format->drill_up = args->drill_up;
    format->drill_down = args->drill_down;
    format->drill_third = args->drill_third;
    format->zero_draw = args->zero_draw;
    return ST_OK;
}

int32_t gbr_format_copy(gbr_format_t* target, const gbr_format_t* source) {
    if (!target || !source)
        return err_raise(ST_BAD_ARG);
    *target = *source;
    repoint(target);
    return ST_OK;
}

int32_t gbr_format_set_eob(gbr_format_t* format, const char* text) {
    if (!format)
        return err_raise(ST_BAD_ARG);
    set_text(format->eob_text, text);
    format->eob = format->eob_text;
    return ST_OK;
}

int32_t gbr_format_set_delim_b(gbr_format_t* format, const char* text) {
    if (!format)
        return err_raise(ST_BAD_ARG);
    set_text(format->delim_b_text, text);
    format->delim_b = format->delim_b_text;
    return ST_OK;
}

int32_t gbr_format_set_delim_a(gbr_format_t* format, const char* text) {
    if (!format)
        return err_raise(ST_BAD_ARG);
    set_text(format->delim_a_text, text);
    format->delim_a = format->delim_a_text;
    return ST_OK;
}

int32_t gbr_format_from_plexam(gbr_format_t* format, const plexam_format_t* host) {
    if (!format || !host)
        return err_raise(ST_BAD_ARG);
    (void)gbr_format_init(format); // not null: checked above
    if (host->ebcdic)
        format->code = CP_EBCDIC;
    if (host->incremental)
        format->incremental = 1;
    if (host->trailing_zeros)
        format->zero_omit = GBR_ZERO_TRAILING;
    if (host->inch)
        format->inch = GBR_UNIT_INCH;
    format->integers = host->int_digits;
    format->decimals = host->dec_digits;
    if (host->quarter_arcs)
        format->multi_quadrant = 0;
    const char eob[2] = {host->eob, '\0'};
    set_text(format->eob_text, host->has_eob ? eob : "");
    format->zero_draw = zero_draw_from_host(host->read_mode);
    format->reserved = host->option_a;
    format->flatten = host->option_b;
    // Resolution in millimetres becomes the flattening limit in units of 1e-6 mm.
    format->flatten_limit = iround(host->resolution * 1e6);
    return ST_OK;
}

void gbr_defaults_reset() {
    process_defaults() = gbr_process_defaults_t{1, 0, 1, 1};
}
void gbr_defaults_set_code(int32_t code) {
    process_defaults().code = code;
}
void gbr_defaults_set_eob(int32_t character) {
    process_defaults().eob = character;
}
void gbr_defaults_set_zero_draw(int32_t zero_draw) {
    process_defaults().zero_draw = zero_draw;
}
void gbr_defaults_set_multi_quadrant(int32_t multi_quadrant) {
    process_defaults().multi_quadrant = multi_quadrant;
}

std::string gbr_summary_compose(const gbr_summary_items_t& items) {
    std::string eob;
    (void)cp_visible_to(items.eob, &eob); // a null text gives an empty one
    char digits[32];
    std::snprintf(digits, sizeof digits, "%d.%d", items.integers, items.decimals);
    return std::string(code_name(items.code)) + "," + mode_name(items.incremental) + "," +
           unit_name(items.units) + "," + zero_name(items.zero_omit) + "," + digits + "," + eob +
           (items.multi_quadrant == 0 ? ",1/4" : ",-") + (items.no_g54 == 0 ? ",G54" : ",-");
}

void gbr_summary_parse(const char* text, gbr_summary_items_t* items, std::string* eob) {
    const std::vector<std::string> parts = gbr_split_items(str_nonnull(text), ',');
    const auto part = [&](size_t i) { return i < parts.size() ? parts[i].c_str() : nullptr; };
    static const char* const codes[] = {"ASCII", "EBCDIC", "ISO", "EIA", nullptr};
    static const char* const modes[] = {"ABS", "INC", nullptr};
    static const char* const units[] = {"mm", "inch", "mil", "cm", nullptr};
    static const char* const zeros[] = {"LZ", "TZ", "BOTH", nullptr};
    // An unknown or missing name keeps the item's value.
    (void)gbr_name_index_nocase(part(0), codes, 1, &items->code);
    (void)gbr_name_index_nocase(part(1), modes, 0, &items->incremental);
    (void)gbr_name_index_nocase(part(2), units, 0, &items->units);
    (void)gbr_name_index_nocase(part(3), zeros, 1, &items->zero_omit);
    if (const char* digits = part(4)) {
        int32_t integers = 0;
        int32_t decimals = 0;
        if (std::sscanf(digits, "%d.%d", &integers, &decimals) == 2) {
            items->integers = integers;
            items->decimals = decimals;
        }
    }
    if (const char* visible = part(5))
        (void)cp_from_visible_to(visible, eob); // not null here
    if (part(6))
        items->multi_quadrant = parts[6] == "1/4" ? 0 : 1;
    if (part(7))
        items->no_g54 = parts[7] == "G54" ? 0 : 1;
}

int32_t gbr_format_summary(const gbr_format_t* format, char* out, int32_t size) {
    if (!format || !out || size <= 0)
        return err_raise(ST_BAD_ARG);
    const gbr_summary_items_t items{format->code,      format->incremental,    format->inch,
                                    format->zero_omit, format->integers,       format->decimals,
                                    format->eob_text,  format->multi_quadrant, format->no_g54};
    const std::string text = gbr_summary_compose(items);
    // Cut to the caller's size.
    (void)str_ncopy(out, static_cast<size_t>(size), text.c_str(), static_cast<size_t>(size) - 1);
    return ST_OK;
}

const char* gbr_format_summary_scratch(const gbr_format_t* format) {
    char* out = txt_scratch();
    out[0] = '\0';
    // A null format leaves the empty text.
    (void)gbr_format_summary(format, out, static_cast<int32_t>(TXT_SCRATCH_SIZE));
    return out;
}

int32_t gbr_format_parse_summary(gbr_format_t* format, const char* text) {
    if (!format)
        return err_raise(ST_BAD_ARG);
    (void)gbr_format_init(format); // not null: checked above
    gbr_summary_items_t items{format->code,      format->incremental,    format->inch,
                              format->zero_omit, format->integers,       format->decimals,
                              nullptr,           format->multi_quadrant, format->no_g54};
    std::string eob = format->eob_text;
    gbr_summary_parse(text, &items, &eob);
    format->code = items.code;
    format->incremental = items.incremental;
    format->inch = items.units;
    format->zero_omit = items.zero_omit;
    format->integers = items.integers;
    format->decimals = items.decimals;
    format->multi_quadrant = items.multi_quadrant;
    format->no_g54 = items.no_g54;
    if (eob.size() >= GBR_TEXT_SIZE)
        return err_raise(ST_RANGE); // the record cannot hold it: keep the default
    set_text(format->eob_text, eob.c_str());
    return ST_OK;
}

const char* gbr_format_to_fmt_line(const gbr_format_t* format) {
    char* out = txt_scratch();
    out[0] = '\0';
    if (!format) {
        err_raise(ST_BAD_ARG);
        return out;
    }
    gbr_format_t copy;
    (void)gbr_format_copy(&copy, format); // not null: checked above
    std::string line = "$FMT";
    for (const int32_t* field : fmt_line_fields(&copy))
        line += "," + std::to_string(*field);
    for (int32_t i = 0; i < FMT_SPARES; ++i)
        line += ",0";
    for (const char* text : {copy.eob_text, copy.delim_a_text, copy.delim_b_text})
        line += std::string(",") + text;
    (void)str_copy(out, TXT_SCRATCH_SIZE, line.c_str()); // cut to the scratch size
    return out;
}

int32_t gbr_format_from_fmt_line(gbr_format_t* format, const char* line) {
    if (!format)
        return err_raise(ST_BAD_ARG);
    (void)gbr_format_init(format); // not null: checked above
    const std::vector<std::string> items = gbr_split_items(str_nonnull(line), ',');
    if (items.size() <= 1 || items[0] != "$FMT")
        return ST_OK;
    const std::vector<int32_t*> fields = fmt_line_fields(format);
    for (size_t i = 1; i < items.size() && i <= FMT_NUMBERS; ++i) {
        int32_t value = 0;
        if (gbr_parse_int(items[i].c_str(), &value))
            *fields[i - 1] = value;
    }
    char* texts[] = {format->eob_text, format->delim_a_text, format->delim_b_text};
    const size_t first_text = 1 + FMT_NUMBERS + FMT_SPARES;
    for (size_t i = 0; i < 3 && first_text + i < items.size(); ++i)
        set_text(texts[i], items[first_text + i].c_str());
    repoint(format);
    return ST_OK;
}

int32_t gbr_settings_defaults(gbr_settings_t* settings) {
    if (!settings)
        return err_raise(ST_BAD_ARG);
    for (gbr_format_t& format : settings->formats)
        (void)gbr_format_init(&format); // the settings' own records are never null
    settings->dcode_region = 9001;
    settings->dcode_internal = 9002;
    return ST_OK;
}

int32_t gbr_settings_assign(gbr_settings_t* settings, const gbr_settings_t* source) {
    if (!settings || !source)
        return err_raise(ST_BAD_ARG);
    (void)gbr_settings_defaults(settings); // not null: checked above
    for (int32_t i = 0; i < GBR_STORED_FORMATS; ++i)
        (void)gbr_format_copy(&settings->formats[i], &source->formats[i]); // own records
    settings->dcode_region = source->dcode_region;
    settings->dcode_internal = source->dcode_internal;
    return ST_OK;
}

int32_t gbr_switches_init(gbr_switches_t* switches) {
    return gbr_switches_set(switches, 1, 1);
}
int32_t gbr_switches_set(gbr_switches_t* switches, int32_t first, int32_t whole_arc) {
    if (!switches)
        return err_raise(ST_BAD_ARG);
    switches->first = first;
    switches->whole_arc = whole_arc;
    return ST_OK;
}
int32_t gbr_switches_first(const gbr_switches_t* switches) {
    return switches ? switches->first : 1;
}
int32_t gbr_switches_whole_arc(const gbr_switches_t* switches) {
    return switches ? switches->whole_arc : 1;
}
int32_t gbr_switches_set_first(gbr_switches_t* switches, int32_t value) {
    if (!switches)
        return err_raise(ST_BAD_ARG);
    switches->first = value;
    return ST_OK;
}
int32_t gbr_switches_set_whole_arc(gbr_switches_t* switches, int32_t value) {
    if (!switches)
        return err_raise(ST_BAD_ARG);
    switches->whole_arc = value;
    return ST_OK;
}
