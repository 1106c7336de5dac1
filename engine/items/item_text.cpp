/*
 * Writes and reads the fields that stored item lines are built from: heads, numbers, points, point
 * lists, text measures and quoted strings blocks. Writers of single fields put characters at a
 * pointer, in a buffer the caller has made large enough, and return the new end; heads, lists and
 * strings blocks go to a tbuf_t and return a status. Readers take a position and return the one
 * after the field, or null on failure, so calls chain. The point templates serve integer and real
 * points through overloaded coordinate helpers.
 */
#include "engine/items/item_text.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/base/text_buffer.h"
#include "engine/base/text_field.h"
#include "engine/element/angles.h"
#include "engine/element/rounding.h"
#include "engine/items/gitem.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// Point lists are assembled in a work buffer and handed to the text buffer whenever it holds
// this many characters, so a list of any length costs few appends.
constexpr int32_t LIST_FLUSH_AT = 944;
constexpr double REAL_ZERO = 1e-10;

uint32_t hex_value(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<uint32_t>(c - '0');
    return static_cast<uint32_t>(chr_lower(c) - 'a' + 10);
}

// The cast keeps bytes of 0x80 and up, negative where char is signed, from counting as blanks. The
// terminator does count, so loops must test for it separately.
bool is_blank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

const char* skip_blanks(const char* p) {
    while (*p && is_blank(*p))
        ++p;
    return p;
}

// A character that ends a number: a comma, a blank or control character, an upper-case letter
// (the vertex letters of paths follow their numbers at once).
bool ends_number(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' || u == 0x7F || c == ',' || (c >= 'A' && c <= 'Z');
}

// Blanks skipped, then the characters of one number into `word`; null at the end of the text.
// The whole number is taken, however long: the real writer gives a value of 1e21 or more in
// full ("%.9f"), and a number cut after a fixed count of characters would read wrong and leave
// its remaining digits to be read as the next field.
const char* collect_number(const char* text, std::string* word) {
    const char* p = skip_blanks(text);
    if (!*p)
        return nullptr;
    const char* begin = p;
    while (*p && !ends_number(*p))
        ++p;
    word->assign(begin, p);
    return p;
}

// A real number at text; at the end of the text nothing is found and the end is returned.
const char* read_real_word(const char* text, double* value, bool* found) {
    if (!text)
        return nullptr;
    std::string word;
    const char* at = collect_number(text, &word);
    *found = at != nullptr;
    // An exhausted text gives the terminator's position, not null, so further real reads leave
    // their values as they were.
    if (!at)
        return skip_blanks(text);
    *value = std::atof(word.c_str());
    return at;
}

char* write_text(char* out, const char* text) {
    const size_t n = std::strlen(text);
    std::memcpy(out, text, n + 1);
    return out + n;
}

char* put_char(char* out, char c) {
    out[0] = c;
    out[1] = '\0';
    return out + 1;
}

bool same_coord(int32_t a, int32_t b) {
    return a == b;
}

bool same_coord(double a, double b) {
    return std::fabs(a - b) < REAL_ZERO;
}

char* write_coord(int32_t v, char* out) {
    return gtxt_fixed(v, out);
}

char* write_coord(double v, char* out) {
    return gtxt_real(v, out);
}

const char* read_coord(const char* text, int32_t* v) {
    return gtxt_read_fixed(text, v);
}

const char* read_coord(const char* text, double* v) {
    return gtxt_read_real(text, v);
}

// A coordinate equal to the previous point's is left out but the comma stays: after
// 1000000,2000000 the integer point 1000000,3000000 becomes ",3.", and a repeated point is a lone
// comma.
template <typename P> char* write_point(const P* p, const P* prev, char* out) {
    *out = '\0';
    if (!p)
        return out;
    if (!prev || !same_coord(p->x, prev->x))
        out = write_coord(p->x, out);
    out = put_char(out, ',');
    if (!prev || !same_coord(p->y, prev->y))
        out = write_coord(p->y, out);
    return out;
}

// The integer form fails when the text ends right after x; the real form gives the end.
template <typename P>
const char* read_point(const char* text, const P* prev, P* p, bool fail_at_end) {
    // The result starts as a copy of prev, or as zero, so a coordinate missing on either side of
    // the comma keeps that value: ",3." after 1,2 reads as 1,3.
    if (!text || !p)
        return nullptr;
    *p = prev ? *prev : P{};
    const char* at = skip_blanks(text);
    if (*at != ',') {
        const char* after_x = read_coord(at, &p->x);
        at = after_x ? after_x : at;
    }
    if (!*at)
        return fail_at_end ? nullptr : at;
    ++at; // the comma between x and y
    // A blank or the end right after the comma means y was left out. Without this test read_coord
    // would skip the blank and take the next point's x as y.
    if (!is_blank(*at)) {
        const char* after_y = read_coord(at, &p->y);
        at = after_y ? after_y : at;
    }
    return at;
}

template <typename P> int32_t write_points(const P* pts, int32_t count, tbuf_t* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    if (!pts || count <= 0)
        return ST_OK;
    // Work is flushed once it reaches LIST_FLUSH_AT, so each pass starts below that mark and the
    // extra space takes a blank, one point and the terminator.
    char work[LIST_FLUSH_AT + GTXT_POINT_SIZE + 2];
    char* at = work;
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0)
            at = put_char(at, ' ');
        // The previous point comes from the source array, not the work buffer, so equal
        // coordinates are still left out across a flush.
        at = write_point(&pts[i], i > 0 ? &pts[i - 1] : nullptr, at);
        if (at - work >= LIST_FLUSH_AT) {
            if (const int32_t status = tbuf_add_n(out, work, static_cast<int32_t>(at - work)))
                return status;
            at = work;
        }
    }
    return tbuf_add_n(out, work, static_cast<int32_t>(at - work));
}

// Reads up to `*count` points into a new block; a list can hold no more points than half its
// characters, so a count from outside never asks for more memory than the text can fill.
template <typename P>
const char* read_points(const char* text, int32_t* count, P** pts, bool fail_at_end) {
    *pts = nullptr;
    // The shortest point is a lone comma plus its separating blank, and the last one needs no
    // blank. The 5 characters ", , ," give room 5 / 2 + 1 = 3.
    const int64_t room = static_cast<int64_t>(std::strlen(text)) / 2 + 1;
    // A zero or negative count makes the loop below run no pass, giving a null block and count 0.
    const int64_t wanted = *count < room ? *count : room;
    *count = 0;
    int64_t capacity = 0;
    P* block = nullptr;
    const char* at = text;
    int32_t n = 0;
    while (n < wanted) {
        at = skip_blanks(at);
        if (!*at || *at == '$')
            break; // the end, or a strings block after fewer points than announced
        if (n == capacity) {
            capacity = capacity ? capacity * 2 : 64;
            if (capacity > wanted)
                capacity = wanted;
            const int64_t size = capacity * static_cast<int64_t>(sizeof(P));
            auto* grown = size <= INT32_MAX
                              ? static_cast<P*>(mem_realloc(block, static_cast<int32_t>(size)))
                              : nullptr;
            // Running out of memory raises the error and ends the list; the points already read
            // are still returned with their count.
            if (!grown) {
                err_raise(ST_NO_MEMORY);
                break;
            }
            block = grown;
        }
        const char* next = read_point(at, n > 0 ? &block[n - 1] : nullptr, &block[n], fail_at_end);
        // A point that fails or consumes nothing is not counted, and the returned position stays
        // in front of it.
        if (!next || next == at)
            break;
        at = next;
        ++n;
    }
    if (n == 0) {
        mem_release(block);
        block = nullptr;
    }
    *pts = block;
    *count = n;
    return at;
}

// Shift-JIS lead bytes open a two-byte character.
bool is_sjis_lead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// One string of a strings block: up to the next double quote, at most `limit` characters kept.
const char* read_block_string(const char* at, bool encoded, size_t limit, char** out) {
    *out = nullptr;
    // Neighbouring strings share one quote: the position returned is that quote, which the next
    // call skips as its opening one. In "a"b" the middle quote ends a and opens b.
    if (*at == '"')
        ++at;
    const char* end = std::strchr(at, '"');
    if (!end)
        end = at + std::strlen(at);
    // The limit counts characters as stored, before decoding, and cuts just what is kept; the
    // position still moves to the closing quote.
    const size_t taken = std::min(static_cast<size_t>(end - at), limit);
    // An empty string leaves the output null, so empty and absent strings read alike.
    if (taken > 0) {
        std::string decoded;
        if (encoded)
            txtenc_decode(static_cast<int32_t>(taken), at, &decoded);
        else
            decoded.assign(at, taken);
        *out = str_dup(decoded.c_str());
    }
    return end;
}

// The block's strings after its "$"; null (and no strings) when there is no block.
const char* read_block(const char* text, char** const* targets, const size_t* limits, int n) {
    // Targets are cleared before anything can fail. A null target marks a string that is read past
    // and released.
    for (int i = 0; i < n; ++i)
        if (targets[i])
            *targets[i] = nullptr;
    if (!text)
        return nullptr;
    const char* at = std::strchr(text, '$');
    if (!at)
        return nullptr;
    ++at;
    if (!*at)
        return at;
    const bool encoded = *at != '0';
    ++at;
    for (int i = 0; i < n; ++i) {
        char* s = nullptr;
        at = read_block_string(at, encoded, limits[i], &s);
        if (targets[i])
            *targets[i] = s;
        else
            mem_release(s);
    }
    return *at == '"' ? at + 1 : at;
}

// A string that cannot stand between the block's quotes as it is: a quote or backslash would
// end or escape it, and a control character (a line break above all) would cut the line the
// item is stored on, so that the file no longer reads.
bool needs_encoding(const char* s) {
    for (const auto* c = reinterpret_cast<const unsigned char*>(s); *c; ++c)
        if (*c == '"' || *c == '\\' || *c < ' ')
            return true;
    return false;
}

int32_t write_block(tbuf_t* out, const char* const* strings, int n) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    bool encoded = false;
    int64_t total = tbuf_length(out) + 16;
    for (int i = 0; i < n; ++i) {
        const char* s = str_nonnull(strings[i]);
        if (needs_encoding(s))
            encoded = true;
        total += str_length(s);
    }
    // The total covers the text already in the buffer, 16 spare characters and the block's
    // strings: 200 in the buffer and 40 of strings make 256, so the block is encoded. One flag
    // precedes the block, so its strings are encoded together or not at all.
    if (total >= 256)
        encoded = true;
    int32_t status = tbuf_add(out, encoded ? " $1" : " $0");
    std::string field;
    for (int i = 0; i < n && !status; ++i) {
        status = tbuf_add(out, "\"");
        if (encoded) {
            txtenc_encode_to(strings[i], &field);
            if (!status)
                status = tbuf_add_n(out, field.data(), static_cast<int32_t>(field.size()));
        } else if (!status) {
            status = tbuf_add(out, str_nonnull(strings[i]));
        }
    }
    return status ? status : tbuf_add(out, "\"");
}

} // namespace

int32_t gtxt_head(int32_t kind, char separator, const gitem_t* item, const char* body,
                  tbuf_t* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    const uint32_t code = item ? item->code : 0;
    char head[48];
    // Flags are written from bit 9 up, so a code below 512 has none to write and the comma part is
    // dropped. For kind 100 and code 0x664, 0x664 >> 9 is 3 and the head is "100,3=".
    if (code >= 512)
        std::snprintf(head, sizeof head, "%d,%x%c", kind, code >> 9, separator);
    else
        std::snprintf(head, sizeof head, "%d%c", kind, separator);
    if (const int32_t status = tbuf_add(out, head))
        return status;
    return body ? tbuf_add(out, body) : ST_OK;
}

// Writes millionths as a decimal, leaving out trailing zeros and a zero whole part but keeping the
// point: 1500000 gives "1.5", 2000000 gives "2." and -50000 gives "-.05".
char* gtxt_fixed(int32_t value, char* out) {
    if (value == 0)
        return write_text(out, "0");
    // Widened before negating, because the negative of INT32_MIN does not fit in 32 bits.
    int64_t magnitude = value;
    if (magnitude < 0) {
        out = put_char(out, '-');
        magnitude = -magnitude;
    }
    const int64_t whole = magnitude / 1000000;
    const int64_t rest = magnitude % 1000000;
    if (whole > 0)
        out += std::sprintf(out, "%lld", static_cast<long long>(whole));
    out = put_char(out, '.');
    if (rest != 0) {
        char digits[8];
        // The leading zeros matter: without them 50000 would come out as .5 instead of .05.
        std::snprintf(digits, sizeof digits, "%06lld", static_cast<long long>(rest));
        size_t n = std::strlen(digits);
        while (n > 0 && digits[n - 1] == '0')
            digits[--n] = '\0';
        out = write_text(out, digits);
    }
    return out;
}

char* gtxt_real(double value, char* out) {
    if (std::fabs(value) <= REAL_ZERO)
        return write_text(out, "0");
    if (value < 0)
        out = put_char(out, '-');
    // The sign is already written, so the magnitude alone is printed. The added 1e-12 lifts values
    // lying a hair under a rounding step.
    const int n = std::snprintf(out, GTXT_NUMBER_SIZE - 1, "%.9f", std::fabs(value) + 1e-12);
    char* end = out + n;
    if (std::memchr(out, '.', static_cast<size_t>(n))) {
        // The loop stops at the decimal point at the latest, which memchr has shown to be there:
        // 2.5 ends as "2.5" and 3 as "3.".
        while (end[-1] == '0')
            --end;
        *end = '\0';
    }
    return end;
}

char* gtxt_int(int32_t value, char* out) {
    return out + std::sprintf(out, "%d", value);
}

char* gtxt_ipoint(const ipt_t* p, const ipt_t* prev, char* out) {
    return write_point(p, prev, out);
}

char* gtxt_rpoint(const pt_t* p, const pt_t* prev, char* out) {
    return write_point(p, prev, out);
}

int32_t gtxt_string1(tbuf_t* out, const char* s) {
    const char* strings[] = {s};
    return write_block(out, strings, 1);
}

int32_t gtxt_strings3(tbuf_t* out, const char* name, const char* text, const char* font) {
    const char* strings[] = {name, text, font};
    return write_block(out, strings, 3);
}

int32_t gtxt_ipoints(const ipt_t* pts, int32_t count, tbuf_t* out) {
    return write_points(pts, count, out);
}

int32_t gtxt_rpoints(const pt_t* pts, int32_t count, tbuf_t* out) {
    return write_points(pts, count, out);
}

// The fields stand in the order gtxt_read_etext takes them, with the angle turned from radians
// into degrees. Flags go out as a signed number: 0xFFFFFFFF is written as -1 and reads back to the
// same bits.
char* gtxt_etext_measures(const etext_t* t, char* out) {
    out = gtxt_rpoint(&t->pos, nullptr, out);
    for (const double v : {t->width, t->height, t->pitch, t->line_gap, t->extra}) {
        out = put_char(out, ' ');
        out = gtxt_real(v, out);
    }
    out = put_char(out, ' ');
    out = gtxt_real(t->angle * 180.0 / K_PI, out);
    out = put_char(out, ' ');
    out = gtxt_int(t->tag, out);
    out = put_char(out, ' ');
    return gtxt_int(static_cast<int32_t>(t->flags), out);
}

int32_t gtxt_etext(tbuf_t* out, const etext_t* t) {
    if (!out || !t)
        return err_raise(ST_BAD_ARG);
    char body[GTXT_ETEXT_SIZE];
    char* end = gtxt_etext_measures(t, body);
    put_char(end, ' ');
    if (const int32_t status = tbuf_add(out, body))
        return status;
    return gtxt_strings3(out, t->name, t->text, t->alt_text);
}

const char* gtxt_read_head(const char* text, int32_t* kind, uint32_t* flags, int32_t* real) {
    if (!text)
        return nullptr;
    char kind_field[GTXT_KIND_FIELD_MAX + 1] = {};
    uint32_t flag_value = 0;
    int32_t kind_len = 0;
    int32_t flag_len = 0;
    bool in_flags = false;
    bool hex_digits_valid = true;
    const char* at = text;
    for (; *at && *at != '=' && *at != ':'; ++at) {
        if (*at == ',' && !in_flags) {
            in_flags = true;
        } else if (in_flags) {
            // Characters from the first one that is not a hexadecimal digit on no longer change
            // the value but still count towards the limit; a second comma is such a character.
            if (++flag_len > GTXT_FLAG_FIELD_MAX)
                return nullptr;
            // The digits are taken modulo 2^32, as the code word holds them.
            if (hex_digits_valid && std::isxdigit(static_cast<unsigned char>(*at)))
                flag_value = flag_value * 16 + hex_value(*at);
            else
                hex_digits_valid = false;
        } else {
            if (kind_len >= GTXT_KIND_FIELD_MAX)
                return nullptr;
            kind_field[kind_len++] = *at;
        }
    }
    // A text without = or : is no head, and none of the outputs has been set yet.
    if (!*at)
        return nullptr;
    if (kind)
        *kind = std::atoi(kind_field);
    // Undoes the shift of gtxt_head, so a flag field of 3 becomes 0x600.
    if (flags)
        *flags = flag_value << 9;
    if (real)
        *real = *at == ':';
    return at + 1;
}

const char* gtxt_skip_blanks(const char* text) {
    return text ? skip_blanks(text) : nullptr;
}

const char* gtxt_read_fixed(const char* text, int32_t* value) {
    double v = 0;
    bool found = false;
    const char* at = read_real_word(text, &v, &found);
    // Rounding turns the decimal back into millionths, so "1.5" gives 1500000. With nothing found
    // the caller's value stays.
    if (found && value)
        *value = iround(v * 1e6);
    return at;
}

const char* gtxt_read_real(const char* text, double* value) {
    double v = 0;
    bool found = false;
    const char* at = read_real_word(text, &v, &found);
    if (found && value)
        *value = v;
    return at;
}

const char* gtxt_read_int(const char* text, int32_t* value) {
    if (!text)
        return nullptr;
    std::string word;
    const char* at = collect_number(text, &word);
    // Unlike the real readers, this one gives null at the end of the text, so a missing integer
    // makes the rest of a chain fail.
    if (!at)
        return nullptr;
    // Parsed as a 64-bit value and then clamped, so 3000000000 becomes INT32_MAX instead of
    // wrapping.
    const long long v = std::strtoll(word.c_str(), nullptr, 10);
    if (value)
        *value = static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
    return at;
}

const char* gtxt_read_ipoint(const char* text, const ipt_t* prev, ipt_t* p) {
    return read_point(text, prev, p, true);
}

const char* gtxt_read_rpoint(const char* text, const pt_t* prev, pt_t* p) {
    return read_point(text, prev, p, false);
}

const char* gtxt_read_string1(const char* text, char** s) {
    char** const targets[] = {s};
    const size_t limits[] = {SIZE_MAX};
    return read_block(text, targets, limits, 1);
}

const char* gtxt_read_strings3(const char* text, char** name, char** str, char** font) {
    char** const targets[] = {name, str, font};
    // Just the name is cut, to GTXT_NAME_MAX stored characters. The strings handed out belong to
    // the caller, who frees them with mem_release.
    const size_t limits[] = {GTXT_NAME_MAX, SIZE_MAX, SIZE_MAX};
    return read_block(text, targets, limits, 3);
}

// The array's count is the number of points wanted on entry and the number read afterwards. Its
// block pointer is overwritten without a release, so the array must own no block on entry.
const char* gtxt_read_ipoints(const char* text, iparray_t* array) {
    if (!text || !array)
        return nullptr;
    return read_points(text, &array->count, &array->pts, true);
}

const char* gtxt_read_rpoints(const char* text, parray_t* array) {
    if (!text || !array)
        return nullptr;
    return read_points(text, &array->count, &array->pts, false);
}

void gtxt_copy_name(const char* name, char (&field)[ETEXT_NAME_SIZE]) {
    size_t n = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(str_nonnull(name));
    while (s[n]) {
        // A two-byte character is copied whole or not at all: with one byte left before the
        // terminator, a lead byte ends the copy. A lead byte right before the end counts as one
        // byte, so the scan cannot run past the terminator.
        const size_t width = is_sjis_lead(s[n]) && s[n + 1] ? 2 : 1;
        if (n + width > ETEXT_NAME_SIZE - 1)
            break;
        n += width;
    }
    std::memcpy(field, s, n);
    field[n] = '\0';
}

// The record must hold valid values on entry: real fields missing at the end of the text keep
// them, and the old text pointers are released.
const char* gtxt_read_etext(const char* text, etext_t* t) {
    if (!text || !t)
        return nullptr;
    const char* at = gtxt_read_rpoint(text, nullptr, &t->pos);
    for (double* v : {&t->width, &t->height, &t->pitch, &t->line_gap, &t->extra})
        at = gtxt_read_real(at, v);
    // Seeded from the current angle, so a missing field leaves it as it was, up to rounding.
    double degrees = t->angle * 180.0 / K_PI;
    at = gtxt_read_real(at, &degrees);
    t->angle = degrees * K_PI / 180.0;
    int32_t flags = static_cast<int32_t>(t->flags);
    at = gtxt_read_int(at, &t->tag);
    at = at ? gtxt_read_int(at, &flags) : nullptr;
    // A text ending before the flags fails here with the name and texts untouched, though the
    // position and measures may already have changed.
    if (!at)
        return nullptr;
    t->flags = static_cast<uint32_t>(flags);
    char* name = nullptr;
    char* str = nullptr;
    char* font = nullptr;
    // Without a strings block the three strings come back null, so the name becomes empty and both
    // texts are cleared, and the function returns null. Otherwise the record takes over the two
    // texts, while the name is copied and freed.
    at = gtxt_read_strings3(at, &name, &str, &font);
    gtxt_copy_name(name, t->name);
    mem_release(name);
    mem_release(t->text);
    t->text = str;
    mem_release(t->alt_text);
    t->alt_text = font;
    return at;
}
