#include "engine/gerber/gbr_table_numbers.h"

#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/rounding.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr int32_t kTrailingZeros = 2;

bool is_coordinate(int32_t letter) {
    return letter >= GBR_WORD_X && letter <= GBR_WORD_J;
}

// The digits filled up on the right with zeros to `digits` digits, a leading sign not counted.
std::string fill_trailing(const char* text, int32_t digits) {
    std::string filled = text;
    const size_t sign = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (digits > 0 && filled.size() - sign < static_cast<size_t>(digits))
        filled.append(static_cast<size_t>(digits) - (filled.size() - sign), '0');
    return filled;
}

// The digits of a coordinate with its trailing zeros: the table's two sizes, formed without
// overflow and bounded by what a 64-bit number can hold, so a damaged table never pads a word
// to gigabytes.
int32_t coordinate_digits(const gbr_table_t& table) {
    const int64_t digits = static_cast<int64_t>(table.left_size) + table.right_size;
    return static_cast<int32_t>(std::clamp<int64_t>(digits, 0, 18));
}

int32_t store(double value, int32_t* out) {
    if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<int32_t>::max()))) {
        *out = 0;
        return err_raise(ST_INT_OVERFLOW);
    }
    *out = static_cast<int32_t>(value);
    return ST_OK;
}

} // namespace

gbr_table_reader_t* gbr_table_reader() {
    static gbr_table_reader_t reader = [] {
        gbr_table_reader_t r{};
        (void)gbr_table_init(&r.table); // a local record is never null
        r.axis = 1;
        return r;
    }();
    return &reader;
}

int32_t gbr_table_reader_load(const gbr_table_t* table) {
    if (!table)
        return err_raise(ST_BAD_ARG);
    gbr_table_reader_t* r = gbr_table_reader();
    r->table = *table;
    r->position[0] = r->position[1] = 0;
    r->previous[0] = r->previous[1] = 0;
    r->axis = 1;
    std::memset(r->pairs, 0, sizeof r->pairs);
    (void)gbr_table_error(0); // records the code; its answer is not needed
    if (r->table.zero_suppression == kTrailingZeros)
        r->table.right_size = 5;
    int32_t divisor = 100000;
    for (int32_t i = 0; i < r->table.right_size && divisor > 1; ++i)
        divisor /= 10;
    r->table.divisor = divisor;
    const int32_t first = r->state[0];
    const int32_t reset[8] = {first, r->table.word_i, 2, 0, 0, 0, 0, 0};
    std::memcpy(r->state, reset, sizeof reset);
    if (r->table.quart_arc == 0)
        r->state[3] = 5;
    return ST_OK;
}

int32_t gbr_word_letter(const gbr_table_t* table, const char* word) {
    if (!table || !word || !*word)
        return -1;
    char c = word[0];
    if (c == '%' && std::strlen(word) == 2)
        c = word[1];
    const int32_t* letters = table->codes.letters; // X Y I J G D M N T
    if (c == letters[0] || c == letters[2])
        c = word[std::strlen(word) - 1];
    const int32_t results[9] = {GBR_WORD_X, GBR_WORD_Y, GBR_WORD_I, GBR_WORD_J, GBR_WORD_G,
                                GBR_WORD_D, GBR_WORD_M, GBR_WORD_N, GBR_WORD_T};
    for (int32_t i = 0; i < 9; ++i)
        if (c == letters[i])
            return results[i];
    return -1;
}

int32_t gbr_word_value(const gbr_table_t* table, const char* text, int32_t letter, int32_t* out) {
    if (!table || !text || !out)
        return err_raise(ST_BAD_ARG);
    char* end = nullptr;
    if (!std::strchr(text, '.')) {
        const std::string digits =
            table->zero_suppression == kTrailingZeros && is_coordinate(letter)
                ? fill_trailing(text, coordinate_digits(*table))
                : std::string(text);
        errno = 0;
        const long long value = std::strtoll(digits.c_str(), &end, 10);
        if (end == digits.c_str())
            return err_raise(ST_RANGE);
        return store(errno == ERANGE ? HUGE_VAL : static_cast<double>(value), out);
    }
    const double value = std::strtod(text, &end);
    if (end == text)
        return err_raise(ST_RANGE);
    const int32_t decimals = table->right_size > 0 ? table->right_size : 0;
    return store(round_half_away(value * std::pow(10.0, decimals)), out);
}

int32_t gbr_saturate(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int32_t gbr_word_scale(int32_t value) {
    return gbr_saturate(static_cast<int64_t>(value) * gbr_table_reader()->table.divisor);
}

int32_t gbr_pair_to_tenths(const gbr_table_t* table, int32_t* a, int32_t* b) {
    if (!table || !a || !b)
        return err_raise(ST_BAD_ARG);
    for (int32_t* v : {a, b}) {
        double value = *v;
        if (table->units == 1)
            value = round_half_away(value * 25.4);
        *v = iround(value / 10.0);
    }
    return ST_OK;
}

int32_t gbr_number_text(double value, int32_t kind, int32_t int_digits, int32_t decimals, char* out,
                        int32_t size) {
    if (!out || size <= 0)
        return err_raise(ST_BAD_ARG);
    out[0] = '\0';
    int_digits = std::min(std::max(int_digits, 0), 400);
    decimals = std::min(std::max(decimals, 0), 17);
    const bool negative = value < 0;
    char text[512];
    if (kind == GBR_NUMBER_DECIMAL) {
        const int width = int_digits + (decimals > 0 ? decimals + 1 : 0) + (negative ? 1 : 0);
        std::snprintf(text, sizeof text, "%0*.*f", width, decimals, value);
    } else {
        const double scaled = round_half_away(value * std::pow(10.0, decimals));
        if (!(std::fabs(scaled) < 9.2e18))
            return err_raise(ST_RANGE);
        const long long whole = static_cast<long long>(scaled);
        if (kind == GBR_NUMBER_INTEGER)
            std::snprintf(text, sizeof text, "%lld", whole);
        else
            std::snprintf(text, sizeof text, "%0*lld", int_digits + decimals + (whole < 0 ? 1 : 0),
                          whole);
    }
    return str_copy(out, static_cast<size_t>(size), text);
}
