/*
 * Converts between the words of a custom aperture file and the engine's millimetres and radians.
 * The readers pull one word through cap_next_word and return the position to go on from, so calls
 * can be chained; a word that does not begin like a number leaves the position unmoved and the
 * value 0.
 */
#include "engine/layers/cap_numbers.h"

#include "engine/element/rounding.h"
#include "engine/layers/cap_table.h"
#include "usrcl/math/pi.h"

#include <cstdint>
#include <cstdlib>

namespace {

using usrcl::math::kPi;

bool starts_like_number(const char* w) {
    return (*w >= '0' && *w <= '9') || *w == '+' || *w == '-' || *w == '.';
}

// The integer part of a number word, held within the int32 range.
int32_t whole_units(const char* w) {
    // strtoll stops at the first character that is not a digit, so "12.7" gives 12 and ".5" gives
    // 0.
    const long long value = std::strtoll(w, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

} // namespace

// The next word and the position after it; null at the end of the text (an empty word too).
const char* cap_next_word(const char* text, cap_word_t* word) {
    const char* next = txt_word(text, TXT_WORD_SIZE, word->text);
    return next && word->text[0] ? next : nullptr;
}

bool cap_is_number(const char* w) {
    if (*w == '+' || *w == '-')
        ++w;
    int32_t digits = 0;
    int32_t points = 0;
    for (; *w; ++w) {
        if (*w >= '0' && *w <= '9')
            ++digits;
        else if (*w == '.' && points == 0)
            ++points;
        else
            return false;
    }
    return digits > 0;
}

const char* cap_read_num(const cap_table_t* table, const char* text, double* value) {
    *value = 0;
    cap_word_t word;
    const char* after = cap_next_word(text, &word);
    if (!after || !starts_like_number(word.text))
        return text;
    // With unit 25.4 the word "100" becomes 100 / 1000 * 25.4 = 2.54 mm.
    const double unit = table ? table->unit : 1.0;
    *value = whole_units(word.text) / 1000.0 * unit;
    return after;
}

const char* cap_read_point(const cap_table_t* table, const char* text, pt_t* value) {
    // If x meets a word that is no number, y tries the same word, so both stay 0 and the position
    // does not move.
    text = cap_read_num(table, text, &value->x);
    return cap_read_num(table, text, &value->y);
}

const char* cap_read_angle(const char* text, double* value) {
    *value = 0;
    cap_word_t word;
    const char* after = cap_next_word(text, &word);
    if (!after || !starts_like_number(word.text))
        return text;
    *value = whole_units(word.text) * kPi / 180.0;
    return after;
}

int32_t cap_num_value(double mm, double unit) {
    // The inverse of cap_read_num: 2.54 mm at unit 25.4 gives 100. The test on both signs keeps a
    // unit near zero out of the division.
    const double units = unit >= 1e-6 || unit <= -1e-6 ? mm * 1000.0 / unit : mm;
    return iround(units);
}

int32_t cap_angle_value(double radians) {
    return iround(radians * 180.0 / kPi);
}
