#include "engine/layers/engine_settings_section.h"

#include "engine/base/fields.h"
#include "engine/base/number_text.h"
#include "engine/element/etext.h"

#include <cmath>
#include <string>

void setup_line_real(const setf_line_t& line, double* out) {
    setup_line_real_at(line, 0, out);
}

void setup_line_real_at(const setf_line_t& line, int32_t n, double* out) {
    (void)setf_line_real(&line, n, out); // a missing number reads as 0
    if (!std::isfinite(*out))
        *out = 0.0;
}

void setup_line_int(const setf_line_t& line, int32_t* out) {
    (void)setf_line_int(&line, 0, out); // a missing number reads as 0
}

void setup_write_real(setf_t* file, int32_t key, double value) {
    setf_write(file, key, txt_real(value));
}

void setup_line_text_element(const setf_line_t& line, etext_t* text) {
    std::string word;
    (void)fld_word(line.text, 0, &word); // a missing word stays empty
    etext_t style{};
    (void)etext_parse_style(word.c_str(), &style); // cannot fail: text and record are set
    etext_t defaults{};
    (void)etext_init(&defaults); // cannot fail: the record is set
    const auto finite_or_default = [](double value, double fallback) {
        return std::isfinite(value) ? value : fallback;
    };
    text->height = finite_or_default(style.height, defaults.height);
    text->width = finite_or_default(style.width, defaults.width);
    text->pitch = finite_or_default(style.pitch, defaults.pitch);
    text->line_gap = finite_or_default(style.line_gap, defaults.line_gap);
    text->angle = finite_or_default(style.angle, defaults.angle);
    text->tag = style.tag;
    text->flags = style.flags;
    (void)etext_set_name(text, style.name); // cannot fail: the record is set
}

void setup_write_text_element(setf_t* file, int32_t key, const etext_t* text) {
    char style[SETF_LINE_SIZE];
    (void)etext_style_text(text, style, sizeof style); // cannot fail: the buffer is set
    setf_write(file, key, style);
}
