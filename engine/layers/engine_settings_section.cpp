#include "engine/layers/engine_settings_section.h"

#include "engine/base/number_text.h"

#include <cmath>

void setup_line_real(const setf_line_t& line, double* out) {
    setup_line_real_at(line, 0, out);
}

void setup_line_real_at(const setf_line_t& line, int32_t n, double* out) {
    setf_line_real(&line, n, out);
    if (!std::isfinite(*out))
        *out = 0.0;
}

void setup_line_int(const setf_line_t& line, int32_t* out) {
    setf_line_int(&line, 0, out);
}

void setup_write_real(setf_t* file, int32_t key, double value) {
    setf_write(file, key, txt_real(value));
}
