#include "engine/gerber/rs_numbers.h"

#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/gerber/rs_ctx.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double kPowers[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr int32_t kMaxDigits = 18;   // digits that a coordinate text contributes; more are cut
constexpr int32_t kExactDigits = 15; // digits whose whole number a double holds exactly

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The whole number of a G, D, N, M or T word: what strtol gives, held to the int32 range. The
// word's text was scanned already (sign, digits, perhaps a point), so its digits are gathered
// here directly; a word without text leaves it to strtol, which skips blanks before a number.
int32_t whole_value(const char* number, int32_t length) {
    long long v = 0;
    if (length == 0) {
        v = std::strtol(number, nullptr, 10);
    } else {
        const char* p = number;
        const bool negative = *p == '-';
        if (*p == '+' || *p == '-')
            ++p;
        constexpr long long kBeyond = 1LL << 40; // past the range, however many digits follow
        for (; is_digit(*p); ++p)
            v = std::min(v * 10 + (*p - '0'), kBeyond);
        if (negative)
            v = -v;
    }
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}

// The digits of a coordinate text without point: sign, value of the first `keep` digits and the
// number of digits given.
struct digit_run_t {
    bool negative = false;
    double value = 0;
    int32_t digits = 0;
};

digit_run_t read_digits(const char* text, int32_t length, int32_t keep) {
    digit_run_t run;
    int32_t k = 0;
    if (k < length && (text[k] == '-' || text[k] == '+')) {
        run.negative = text[k] == '-';
        ++k;
    }
    // The first digits (up to 15, which a double holds exactly, so the value is the same as
    // when gathered in doubles) are gathered as a whole number: no chain of floating
    // multiplications for the usual coordinate; any further kept digits go on in doubles.
    const int32_t exact = keep < kExactDigits ? keep : kExactDigits;
    uint64_t whole = 0;
    for (; k < length && run.digits < exact && is_digit(text[k]); ++k) {
        whole = whole * 10 + static_cast<uint64_t>(text[k] - '0');
        ++run.digits;
    }
    run.value = static_cast<double>(whole);
    for (; k < length && is_digit(text[k]); ++k) {
        if (run.digits < keep)
            run.value = run.value * 10 + (text[k] - '0');
        ++run.digits;
    }
    return run;
}

double power10(int32_t n) {
    return n >= 0 && n <= 9 ? kPowers[n] : std::pow(10.0, n);
}

// With trailing zeros omitted the text stands for the first integers + decimals digits.
rs_coord_form_t coord_form_of(const gbr_format_t* format) {
    rs_coord_form_t form{};
    const int32_t decimals = format->decimals;
    form.known = true;
    form.zero_omit = format->zero_omit;
    form.decimals = decimals;
    form.integers = format->integers;
    form.number_variant = format->number_variant;
    form.leading = format->zero_omit == GBR_ZERO_LEADING || format->zero_omit <= 0;
    form.variant = format->number_variant == 1;
    form.plain_decimals = decimals >= 1 && decimals <= RS_MOST_DECIMALS;
    form.divisor = form.plain_decimals ? power10(decimals) : 1.0;
    form.width = kMaxDigits;
    if (form.leading)
        return form;
    int32_t width = format->integers + (form.plain_decimals ? decimals : 0);
    if (form.variant) {
        width = format->integers + 8;
        form.variant_scale = form.plain_decimals ? std::pow(10.0, -decimals) : 1.0;
    }
    form.width = width < 1 ? 1 : width;
    return form;
}

// The context's coordinate form, worked out again when a format field it comes from has
// changed since: the format is written in many places (parameters, probes, the caller), and
// comparing four fields costs less than working the form out for every block.
const rs_coord_form_t& current_form(rs_ctx_t* ctx) {
    rs_coord_form_t& kept = ctx->coord_form;
    const gbr_format_t& f = ctx->format;
    if (!kept.known || kept.zero_omit != f.zero_omit || kept.decimals != f.decimals ||
        kept.integers != f.integers || kept.number_variant != f.number_variant)
        kept = coord_form_of(&f);
    return kept;
}

// The value of the digits of a coordinate text without point, read with form.width kept. Built
// into each caller: for the usual coordinate it is a division and a sign, less than a call.
[[gnu::always_inline]] inline double run_value(const rs_coord_form_t& form,
                                               const digit_run_t& run) {
    if (form.leading) {
        const double v = form.plain_decimals ? run.value / form.divisor : run.value;
        return run.negative ? -v : v;
    }
    // Fewer digits than the width are filled with zeros on the right.
    const int32_t given = run.digits < form.width ? run.digits : form.width;
    double v = run.value * power10(form.width - given);
    if (form.variant)
        v = v / 1e8 * form.variant_scale;
    else if (form.plain_decimals)
        v /= form.divisor;
    return run.negative ? -v : v;
}

// The value of a coordinate text whose point, if any, the caller has already looked for.
double coord_value(const rs_coord_form_t& form, const char* text, int32_t length, bool point) {
    if (point) {
        char copy[64];
        const int32_t n = length < 63 ? length : 63;
        std::memcpy(copy, text, static_cast<size_t>(n));
        copy[n] = 0;
        return std::strtod(copy, nullptr);
    }
    return run_value(form, read_digits(text, length, form.width));
}

// A number of a data block as the word parser scans it: its text and, when it has no point
// and at most the digits a whole number holds exactly, its digits already gathered.
struct scanned_number_t {
    const char* text;
    int32_t length;
    bool point;
    bool negative;
    int32_t digits; // digits given, the point not counted
    uint64_t whole; // the digits as a whole number (wrapped past 19 digits)
};

// The digits from p gathered into *whole; the end of them. Each byte's distance from '0' is
// taken once: as an unsigned number it is above 9 for every byte that is not a digit.
const char* gather_digits(const char* p, uint64_t* whole) {
    uint64_t w = *whole;
    for (;; ++p) {
        const uint32_t digit = static_cast<uint32_t>(static_cast<unsigned char>(*p)) - '0';
        if (digit > 9)
            break;
        w = w * 10 + digit; // wraps only past 19 digits
    }
    *whole = w;
    return p;
}

// The counts are kept in locals until the end: the number's record is handed on by reference,
// and counting in it would keep them in memory through the loop.
scanned_number_t scan_number(const char* p) {
    const char* text = p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    const char* first_digit = p;
    uint64_t whole = 0;
    p = gather_digits(p, &whole);
    const bool point = *p == '.';
    if (point)
        p = gather_digits(p + 1, &whole);
    const int32_t digits = static_cast<int32_t>(p - first_digit) - (point ? 1 : 0);
    return {text, static_cast<int32_t>(p - text), point, negative, digits, whole};
}

// The coordinate of a scanned number: the gathered digits when they are all there is to read,
// else the text read again.
double scanned_coord(const rs_coord_form_t& form, const scanned_number_t& n) {
    if (!n.point && n.digits <= kExactDigits && n.digits <= form.width) {
        // Fifteen digits at most: the whole number converts as a signed one, exactly.
        const digit_run_t run{n.negative, static_cast<double>(static_cast<int64_t>(n.whole)),
                              n.digits};
        return run_value(form, run);
    }
    return coord_value(form, n.text, n.length, n.point);
}

// The whole number of a G, D, N, M or T word: the gathered digits when the text has no point
// and too few digits to reach whole_value's bound, else whole_value.
int32_t scanned_whole(const scanned_number_t& n) {
    constexpr int32_t kSafeDigits = 12; // below 2^40, where whole_value stops counting
    if (n.length == 0 || n.point || n.digits > kSafeDigits)
        return whole_value(n.text, n.length);
    const long long v =
        n.negative ? -static_cast<long long>(n.whole) : static_cast<long long>(n.whole);
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}

// printf's "%0*.*f" of the value into out (of RS_VALUE_TEXT_SIZE bytes), without printf's cost
// for the values a coordinate has; what the exact conversion cannot write (too long, not finite)
// printf does. The exact conversion's text comes without the zeros that the width puts after
// the sign: their count is returned, and the caller writes them as it copies the text, which
// spares moving the text to make room for them.
int32_t print_fixed(char* out, size_t size, double value, int32_t decimals, int32_t width) {
    const size_t length = std::isfinite(value) ? txt_fixed_length(out, size, value, decimals) : 0;
    if (length == 0) {
        std::snprintf(out, size, "%0*.*f", width, decimals, value);
        return 0;
    }
    return length < static_cast<size_t>(width) ? width - static_cast<int32_t>(length) : 0;
}

// Whether a fixed-point text reads as a value below a millionth: its whole digits and its first
// six decimals are all zeros (exactly the texts whose strtod is below 1e-6).
bool prints_below_millionth(const char* printed) {
    const char* p = printed;
    if (*p == '-' || *p == '+')
        ++p;
    for (; *p == '0' || *p == ' '; ++p) {
    }
    if (*p != '.')
        return *p == 0;
    for (int32_t k = 0; k < 6 && p[1 + k]; ++k)
        if (p[1 + k] != '0')
            return false;
    return true;
}

// The text of a whole number of the last decimal's units, leading zeros omitted: "0" for none,
// else its sign and digits. Returns its length.
int32_t units_text(int64_t units, char* text) {
    if (units == 0) {
        text[0] = '0';
        text[1] = 0;
        return 1;
    }
    char* out = text;
    if (units < 0)
        *out++ = '-';
    const uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : units;
    out = std::to_chars(out, text + RS_VALUE_TEXT_SIZE - 1, magnitude).ptr;
    *out = 0;
    return static_cast<int32_t>(out - text);
}

// The units of the last decimal that printf's rounding to `decimals` gives the value, where one
// multiplication tells them for certain (`certain` set): the product below 2^40, whose rounding
// error is then under 2^-12, and at least a hundredth of a unit from a half.
constexpr double kCertainUnits = 1099511627776.0; // 2^40
constexpr double kClearOfHalf = 0.49;

int64_t units_of(double biased, int32_t decimals, bool* certain) {
    const double scaled = biased * kPowers[decimals];
    const double units = std::round(scaled);
    *certain = std::fabs(scaled) < kCertainUnits && std::fabs(scaled - units) <= kClearOfHalf;
    return *certain ? static_cast<int64_t>(units) : 0;
}

// The text of rs_value_to_text into text (of RS_VALUE_TEXT_SIZE bytes); returns its length.
int32_t value_text(const gbr_format_t* format, double value, char* text) {
    int32_t decimals = format->decimals;
    if (decimals < 0 || decimals > 9)
        decimals = 3;
    const double biased = value >= 0 ? value + 1e-10 : value - 1e-10;
    // The usual coordinate, leading zeros omitted and at most six decimals: the printed digits
    // without their point are those of its units, and a value that prints as zeros is one below
    // a millionth. printf's text costs several times as much.
    if (format->zero_omit == GBR_ZERO_LEADING && decimals <= 6) {
        bool certain = false;
        const int64_t units = units_of(biased, decimals, &certain);
        if (certain)
            return units_text(units, text);
    }
    int32_t width = 0;
    if (format->zero_omit != GBR_ZERO_LEADING)
        width = std::min(format->integers + decimals + 1 + (value < 0 ? 1 : 0), 40);
    char printed[RS_VALUE_TEXT_SIZE];
    const int32_t pad = print_fixed(printed, sizeof printed, biased, decimals, width);
    // Zeros that pad the width do not change what prints below a millionth.
    if (prints_below_millionth(printed)) {
        text[0] = '0';
        text[1] = 0;
        return 1;
    }
    char* out = text;
    const char* p = printed;
    if (*p == '-')
        *out++ = *p++;
    if (format->zero_omit == GBR_ZERO_LEADING) {
        bool leading = true;
        for (; *p; ++p) {
            if (*p == '.')
                continue;
            if (leading && *p == '0')
                continue;
            leading = false;
            *out++ = *p;
        }
    } else {
        out = std::fill_n(out, pad, '0'); // after the sign, as printf pads
        for (; *p; ++p) {
            if (*p == '.')
                continue;
            *out++ = *p == ' ' ? '0' : *p;
        }
        while (out > text + 1 && out[-1] == '0' && is_digit(out[-2]))
            --out;
    }
    *out = 0;
    return static_cast<int32_t>(out - text);
}

} // namespace

double rs_coord_value(const gbr_format_t* format, const char* text, int32_t length) {
    return coord_value(coord_form_of(format), text, length,
                       std::memchr(text, '.', static_cast<size_t>(length)) != nullptr);
}

int32_t rs_text_to_value(const gbr_format_t* format, const char* text, double* value) {
    if (!format || !text || !value)
        return err_raise(ST_BAD_ARG);
    *value = rs_coord_value(format, text, static_cast<int32_t>(std::strlen(text)));
    return 0;
}

int32_t rs_value_to_text(const gbr_format_t* format, double value, char* text) {
    if (!format || !text)
        return err_raise(ST_BAD_ARG);
    (void)value_text(format, value, text); // the length is not asked for
    return 0;
}

int32_t rs_value_to_text_length(const gbr_format_t* format, double value, char* text) {
    if (!format || !text) {
        (void)err_raise(ST_BAD_ARG); // recorded; no text was written
        return 0;
    }
    return value_text(format, value, text);
}

double rs_unit_factor_mm(int32_t unit) {
    switch (unit) {
    case GBR_UNIT_INCH:
        return 25.4;
    case GBR_UNIT_MIL:
        return 0.0254;
    case GBR_UNIT_CM:
        return 10.0;
    case GBR_UNIT_UM:
        return 0.001;
    case GBR_UNIT_NM:
        return 0.000001;
    default:
        return 1.0;
    }
}

int32_t rs_mm_to_unit(int32_t unit, double value, double* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = value / rs_unit_factor_mm(unit);
    return 0;
}

int32_t rs_unit_to_mm(int32_t unit, double value, double* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = value * rs_unit_factor_mm(unit);
    return 0;
}

double rs_round_to_grid(const gbr_format_t* format, double value_mm) {
    double v = 0;
    (void)rs_mm_to_unit(format->inch, value_mm, &v); // cannot fail: out is given
    const int32_t d = format->decimals;
    if (format->zero_omit == GBR_ZERO_LEADING && d >= 1 && d <= 6 && std::fabs(v) <= 2000) {
        const double scaled = v * power10(d);
        const double r =
            scaled >= 0 ? std::trunc(scaled + 0.5000000001) : std::trunc(scaled - 0.5000000001);
        return r / power10(d);
    }
    char text[RS_VALUE_TEXT_SIZE];
    const int32_t length = value_text(format, v, text);
    // The written text read back as rs_text_to_value reads it; it has no point (the conversion
    // leaves it out), so nothing needs to look for one.
    return coord_value(coord_form_of(format), text, length, false);
}

double rs_format_unit(const gbr_format_t* format) {
    if (!format)
        return 0;
    const int32_t d = format->decimals;
    const double step = d >= 1 && d <= RS_MOST_DECIMALS ? 1.0 / power10(d) : 1.0;
    return format->inch == GBR_UNIT_INCH ? step * 25.4 : step;
}

int32_t rs_parse_words(rs_ctx_t* ctx, const char* text, rs_words_t* words) {
    *words = rs_words_t{{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}};
    const rs_coord_form_t& form = current_form(ctx);
    const char* p = text;
    while (*p) {
        char letter = 0;
        while (is_letter(*p))
            letter = *p++;
        const scanned_number_t number = scan_number(p);
        p += number.length;
        if (number.length == 0 && !letter) {
            ++p; // a stray character (a second sign or point): skipped
            continue;
        }
        rs_word_real_t* coord = nullptr;
        rs_word_int_t* whole = nullptr;
        switch (letter) {
        case 'X':
            coord = &words->x;
            break;
        case 'Y':
            coord = &words->y;
            break;
        case 'I':
            coord = &words->i;
            break;
        case 'J':
            coord = &words->j;
            break;
        case 'G':
            whole = &words->g;
            break;
        case 'D':
            whole = &words->d;
            break;
        case 'N':
            whole = &words->n;
            break;
        case 'M':
            whole = &words->m;
            break;
        case 'T':
            whole = &words->t;
            break;
        default:
            break;
        }
        if (coord) {
            if (!coord->absent) {
                rs_add_message(ctx, RS_MSG_BAD_BLOCK, text);
                (void)rs_report_error(ctx, number.text); // the status raised below is the same
                return err_raise(ST_BAD_ARG);
            }
            coord->absent = 0;
            coord->value = scanned_coord(form, number);
        } else if (whole) {
            whole->absent = 0;
            whole->value = scanned_whole(number);
        }
    }
    return 0;
}

void rs_block_point(rs_ctx_t* ctx, const rs_words_t* words, rs_plot_t* plot) {
    const bool incremental = ctx->format.incremental == 1;
    double x = 0;
    double y = 0;
    // The current point is needed only for an axis the block does not give.
    if (!incremental && (words->x.absent || words->y.absent))
        rs_pos_get(&ctx->pos, &x, &y);
    if (!words->x.absent)
        x = words->x.value;
    else if (!incremental && ctx->format.abs_zero == 0)
        x = 0;
    if (!words->y.absent)
        y = words->y.value;
    else if (!incremental && ctx->format.abs_zero == 0)
        y = 0;
    if (incremental)
        rs_pos_plus(&ctx->pos, x, y, &x, &y);
    plot->x = x;
    plot->y = y;
}

namespace {

// The whole part of v, as std::trunc gives it but for the sign of a zero, which nothing below
// tells apart: values within the int64 range convert directly.
double whole_part(double v) {
    constexpr double kConvertible = 0x1p62;
    return std::fabs(v) < kConvertible ? static_cast<double>(static_cast<int64_t>(v))
                                       : std::trunc(v);
}

// A fraction in millionths (less than a million in magnitude) rounded half away from zero, with
// a little allowance for a half that the conversion came short of; the conversion to int32 cuts
// toward zero as trunc would.
int32_t round_away_millionths(double v) {
    return static_cast<int32_t>(v >= 0 ? v + 0.5 + 1e-10 : v - 0.5 - 1e-10);
}

// A value outside the int32 range: its whole part held to the range.
[[gnu::noinline]] void split_wide_value(double v, int32_t* whole, int32_t* fraction) {
    const double w = whole_part(v);
    const double clamped = w > INT32_MAX ? INT32_MAX : w < INT32_MIN ? INT32_MIN : w;
    *whole = static_cast<int32_t>(clamped);
    *fraction = round_away_millionths((v - w) * 1000000.0);
}

// Inside the int32 range (every coordinate of a real file) the whole part is the value cut
// toward zero as an int32: the same number, with nothing to hold to the range. Built into the
// position functions; the rare wide value goes to split_wide_value.
[[gnu::always_inline]] inline void split_value(double v, int32_t* whole, int32_t* fraction) {
    constexpr double kInt32Range = 0x1p31;
    if (!(std::fabs(v) < kInt32Range)) {
        split_wide_value(v, whole, fraction);
        return;
    }
    const int32_t w = static_cast<int32_t>(v);
    *whole = w;
    *fraction = round_away_millionths((v - w) * 1000000.0);
}

// A sum of whole units, saturated at the int32 range rather than wrapped.
int32_t add_whole(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : sum);
}

void normalise(int32_t* whole, int32_t* fraction) {
    while (*fraction > 1000000) {
        *whole = add_whole(*whole, 1);
        *fraction -= 1000000;
    }
    while (*fraction < -1000000) {
        *whole = add_whole(*whole, -1);
        *fraction += 1000000;
    }
}

double join_value(int32_t whole, int32_t fraction) {
    return whole + fraction / 1000000.0;
}

} // namespace

void rs_pos_reset(rs_pos_t* pos) {
    *pos = rs_pos_t{1000000.0, 0, 0, 0, 0};
}

void rs_pos_set(rs_pos_t* pos, double x, double y) {
    pos->scale = 1000000.0;
    split_value(x, &pos->xw, &pos->xf);
    split_value(y, &pos->yw, &pos->yf);
}

void rs_pos_get(const rs_pos_t* pos, double* x, double* y) {
    *x = join_value(pos->xw, pos->xf);
    *y = join_value(pos->yw, pos->yf);
}

void rs_pos_add(rs_pos_t* pos, double dx, double dy) {
    int32_t w = 0;
    int32_t f = 0;
    split_value(dx, &w, &f);
    pos->xw = add_whole(pos->xw, w);
    pos->xf += f;
    normalise(&pos->xw, &pos->xf);
    split_value(dy, &w, &f);
    pos->yw = add_whole(pos->yw, w);
    pos->yf += f;
    normalise(&pos->yw, &pos->yf);
}

void rs_pos_plus(const rs_pos_t* pos, double dx, double dy, double* x, double* y) {
    rs_pos_t copy = *pos;
    rs_pos_add(&copy, dx, dy);
    rs_pos_get(&copy, x, y);
}
