#include "engine/base/code_pages.h"

#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/paths.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t unmapped = -1;

// A translation table with the number of codes it has entries for.
template <size_t N> using table_t = std::array<int32_t, N>;

constexpr table_t<128> make_ascii_to_ebcdic() {
    table_t<128> t{};
    for (auto& e : t)
        e = unmapped;
    // Controls as code page 037, with the exceptions of Gerber files.
    const int32_t controls[32] = {
        0x00, 0x01, 0x02, 0x03, 0x37,     0x2D, 0x2E,     0x2F,     0x16,     0x05,    0x25,
        0x0B, 0x0C, 0x0D, 0x0E, 0x0F,     0x10, 0x11,     0x12,     unmapped, 0x3C,    0x3D,
        0x32, 0x18, 0x19, 0x3F, unmapped, 0x22, unmapped, unmapped, 0x35,     unmapped};
    for (int i = 0; i < 32; ++i)
        t[i] = controls[i];
    // Space to '@'.
    const int32_t signs[] = {0x40, 0x5A, 0x7F, 0x7B, 0x5B, 0x6C, 0x50, 0x7D,
                             0x4D, 0x5D, 0x5C, 0x4E, 0x6B, 0x60, 0x4B, 0x61};
    for (int i = 0; i < 16; ++i)
        t[0x20 + i] = signs[i];
    for (int i = 0; i < 10; ++i)
        t['0' + i] = 0xF0 + i;
    const int32_t more_signs[] = {0x7A, 0x5E, 0x4C, 0x7E, 0x6E, 0x6F, 0x7C}; // ':' to '@'
    for (int i = 0; i < 7; ++i)
        t[':' + i] = more_signs[i];
    for (int i = 0; i < 26; ++i) {
        const int32_t offset = i < 9 ? 0xC1 + i : (i < 18 ? 0xD1 + i - 9 : 0xE2 + i - 18);
        t['A' + i] = offset;
        t['a' + i] = offset - 0x40;
    }
    t['['] = 0x4A;
    t['^'] = 0x5F;
    t['_'] = 0x6D;
    t['{'] = 0xC0;
    t['}'] = 0xD0;
    t[0x7F] = 0x07;
    return t;
}

constexpr table_t<256> make_ebcdic_to_ascii() {
    const table_t<128> forward = make_ascii_to_ebcdic();
    table_t<256> t{};
    for (auto& e : t)
        e = 0; // 0 marks an unmapped code here
    for (int i = 1; i < 128; ++i)
        if (forward[i] != unmapped)
            t[forward[i]] = i;
    t[0x18] = 0x18;
    t[0x19] = 0x19;
    t[0x3F] = 0x1A;
    t[0x22] = 0x1C;
    t[0xE0] = '\\';
    return t;
}

constexpr int32_t with_even_parity(int32_t code) {
    int32_t ones = 0;
    for (int32_t bits = code; bits; bits >>= 1)
        ones += bits & 1;
    return ones % 2 ? code | 0x80 : code;
}

constexpr table_t<128> make_ascii_to_iso() {
    table_t<128> t{};
    for (auto& e : t)
        e = unmapped;
    const int32_t signs[] = {0x08, 0x09, 0x0A, 0x0D, ' ', '$', '%',
                             '&',  '+',  '-',  '.',  '/', '>', 0x7F};
    for (int32_t c : signs)
        t[c] = with_even_parity(c);
    for (int32_t c = '0'; c <= '9'; ++c)
        t[c] = with_even_parity(c);
    for (int32_t c = 'A'; c <= 'Z'; ++c)
        t[c] = with_even_parity(c);
    t['\''] = 0xAC;
    return t;
}

template <size_t From, size_t To> constexpr table_t<To> inverse(const table_t<From>& forward) {
    table_t<To> t{};
    for (auto& e : t)
        e = unmapped;
    for (size_t i = 0; i < From; ++i)
        if (forward[i] != unmapped)
            t[static_cast<size_t>(forward[i])] = static_cast<int32_t>(i);
    return t;
}

constexpr table_t<128> make_ascii_to_eia() {
    table_t<128> t{};
    for (auto& e : t)
        e = unmapped;
    const int32_t pairs[][2] = {{0x08, 0x2A}, {0x09, 0x3E}, {0x0D, 0x80}, {' ', 0x10}, {'%', 0x0B},
                                {'&', 0x0E},  {'\'', 0x3B}, {'+', 0x70},  {'-', 0x40}, {'.', 0x6B},
                                {'/', 0x31},  {'<', 0x7C},  {'>', 0x7A},  {0x7F, 0x7F}};
    for (const auto& p : pairs)
        t[p[0]] = p[1];
    const int32_t digits[] = {0x20, 0x01, 0x02, 0x13, 0x04, 0x15, 0x16, 0x07, 0x08, 0x19};
    for (int i = 0; i < 10; ++i)
        t['0' + i] = digits[i];
    const int32_t letters[] = {0x61, 0x62, 0x73, 0x64, 0x75, 0x76, 0x67, 0x68, 0x79,
                               0x51, 0x52, 0x43, 0x54, 0x45, 0x46, 0x57, 0x58, 0x49,
                               0x32, 0x23, 0x34, 0x25, 0x26, 0x37, 0x38, 0x29};
    for (int i = 0; i < 26; ++i)
        t['A' + i] = letters[i];
    return t;
}

constexpr table_t<129> make_eia_to_ascii() {
    table_t<129> t = inverse<128, 129>(make_ascii_to_eia());
    t[0x3B] = ';';
    t[0x7C] = ')';
    t[0x7A] = unmapped;
    t[0x2C] = '(';
    t[0x5B] = '$';
    return t;
}

constexpr table_t<128> ascii_to_ebcdic = make_ascii_to_ebcdic();
constexpr table_t<256> ebcdic_to_ascii = make_ebcdic_to_ascii();
constexpr table_t<128> ascii_to_iso = make_ascii_to_iso();
constexpr table_t<256> iso_to_ascii = inverse<128, 256>(ascii_to_iso);
constexpr table_t<128> ascii_to_eia = make_ascii_to_eia();
constexpr table_t<129> eia_to_ascii = make_eia_to_ascii();

int32_t default_ascii = 0x20;
int32_t default_ebcdic = 0xFF;
int32_t default_iso = 0xA0;
int32_t default_eia = 0x10;

template <size_t N>
int32_t translate(const table_t<N>& table, int32_t code, int32_t fallback, int32_t none) {
    if (code < 0 || static_cast<size_t>(code) >= N || table[static_cast<size_t>(code)] == none)
        return fallback;
    return table[static_cast<size_t>(code)];
}

int32_t to_ebcdic(int32_t c) {
    return translate(ascii_to_ebcdic, c, default_ebcdic, unmapped);
}
int32_t from_ebcdic(int32_t c) {
    return translate(ebcdic_to_ascii, c, default_ascii, 0);
}
int32_t to_iso(int32_t c) {
    return translate(ascii_to_iso, c, default_iso, unmapped);
}
int32_t from_iso(int32_t c) {
    return translate(iso_to_ascii, c, default_ascii, unmapped);
}
int32_t to_eia(int32_t c) {
    return translate(ascii_to_eia, c, default_eia, unmapped);
}
int32_t from_eia(int32_t c) {
    return translate(eia_to_ascii, c, default_ascii, unmapped);
}

void convert_n(int32_t (*convert)(int32_t), const char* bytes, int32_t n, char* out) {
    if (!bytes || !out)
        return;
    for (int32_t i = 0; i < n; ++i)
        out[i] = static_cast<char>(convert(static_cast<unsigned char>(bytes[i])));
}

void convert_text(int32_t (*convert)(int32_t), const char* text, char* out) {
    convert_n(convert, text, str_length(text), out);
}

void convert_char(int32_t (*convert)(int32_t), int32_t code, int32_t* out) {
    if (out)
        *out = convert(code);
}

int32_t (*reader_for(int32_t code))(int32_t) {
    switch (code) {
    case CP_EBCDIC:
        return from_ebcdic;
    case CP_ISO:
        return from_iso;
    case CP_EIA:
        return from_eia;
    default:
        return nullptr;
    }
}

constexpr const char* control_names[32] = {"nul", "soh", "stx", "etx", "eot", "enq", "ack", "bel",
                                           "bs",  "ht",  "lf",  "vt",  "ff",  "cr",  "so",  "si",
                                           "dle", "dc1", "dc2", "dc3", "dc4", "nak", "syn", "etb",
                                           "can", "em",  "sub", "esc", "fs",  "gs",  "rs",  "us"};

const char* to_scratch(const std::string& text) {
    char* scratch = txt_scratch();
    (void)str_copy(scratch, TXT_SCRATCH_SIZE, text.c_str()); // cut to the scratch size
    return scratch;
}

} // namespace

void cp_to_ebcdic(const char* text, char* out) {
    convert_text(to_ebcdic, text, out);
}
void cp_to_ebcdic_n(const char* b, int32_t n, char* out) {
    convert_n(to_ebcdic, b, n, out);
}
void cp_to_ebcdic_char(int32_t code, int32_t* out) {
    convert_char(to_ebcdic, code, out);
}
void cp_from_ebcdic(const char* text, char* out) {
    convert_text(from_ebcdic, text, out);
}
void cp_from_ebcdic_n(const char* b, int32_t n, char* out) {
    convert_n(from_ebcdic, b, n, out);
}
void cp_from_ebcdic_inplace(char* b, int32_t n) {
    convert_n(from_ebcdic, b, n, b);
}
void cp_from_ebcdic_char(int32_t code, int32_t* out) {
    convert_char(from_ebcdic, code, out);
}
void cp_to_iso(const char* text, char* out) {
    convert_text(to_iso, text, out);
}
void cp_to_iso_n(const char* b, int32_t n, char* out) {
    convert_n(to_iso, b, n, out);
}
void cp_to_iso_inplace(char* b, int32_t n) {
    convert_n(to_iso, b, n, b);
}
void cp_to_iso_char(int32_t code, int32_t* out) {
    convert_char(to_iso, code, out);
}
void cp_from_iso(const char* text, char* out) {
    convert_text(from_iso, text, out);
}
void cp_from_iso_n(const char* b, int32_t n, char* out) {
    convert_n(from_iso, b, n, out);
}
void cp_from_iso_inplace(char* b, int32_t n) {
    convert_n(from_iso, b, n, b);
}
void cp_from_iso_char(int32_t code, int32_t* out) {
    convert_char(from_iso, code, out);
}
void cp_to_eia(const char* text, char* out) {
    convert_text(to_eia, text, out);
}
void cp_to_eia_n(const char* b, int32_t n, char* out) {
    convert_n(to_eia, b, n, out);
}
void cp_to_eia_inplace(char* b, int32_t n) {
    convert_n(to_eia, b, n, b);
}
void cp_to_eia_char(int32_t code, int32_t* out) {
    convert_char(to_eia, code, out);
}
void cp_from_eia(const char* text, char* out) {
    convert_text(from_eia, text, out);
}
void cp_from_eia_n(const char* b, int32_t n, char* out) {
    convert_n(from_eia, b, n, out);
}
void cp_from_eia_inplace(char* b, int32_t n) {
    convert_n(from_eia, b, n, b);
}
void cp_from_eia_char(int32_t code, int32_t* out) {
    convert_char(from_eia, code, out);
}

void cp_set_default_ascii(int32_t code) {
    default_ascii = code;
}
void cp_set_default_ebcdic(int32_t code) {
    default_ebcdic = code;
}
void cp_set_default_iso(int32_t code) {
    default_iso = code;
}
void cp_set_default_eia(int32_t code) {
    default_eia = code;
}

void cp_visible_char(int32_t c, std::string* out) {
    if (!out)
        return;
    if (c < 32) {
        *out = std::string("<") + control_names[c < 0 ? 0 : c] + ">";
        return;
    }
    *out = std::string(1, static_cast<char>(c));
}

int32_t cp_visible_to(const char* text, std::string* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    out->clear();
    std::string piece;
    // Bytes of 128 and above are characters of UTF-8 text and stay as they are.
    for (const char* p = str_nonnull(text); *p; ++p) {
        cp_visible_char(static_cast<unsigned char>(*p), &piece);
        *out += piece;
    }
    return ST_OK;
}

const char* cp_visible(const char* text) {
    std::string visible;
    (void)cp_visible_to(text, &visible); // a null text gives an empty one
    return to_scratch(visible);
}

const char* cp_visible_next(const char* p, int32_t* code) {
    if (!p || !*p)
        return nullptr;
    int32_t value = 0;
    if (p[0] == '0' && p[1] == 'x' && txt_parse_hex_n(p + 2, 2, &value)) {
        if (code)
            *code = value;
        return p + 4;
    }
    if (*p == '<') {
        for (int32_t c = 0; c < 32; ++c) {
            const std::string form = std::string("<") + control_names[c] + ">";
            if (std::strncmp(p, form.c_str(), form.size()) == 0) {
                if (code)
                    *code = c;
                return p + form.size();
            }
        }
    }
    if (code)
        *code = static_cast<unsigned char>(*p);
    return p + 1;
}

int32_t cp_from_visible_to(const char* text, std::string* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    out->clear();
    int32_t code = 0;
    for (const char* p = cp_visible_next(text, &code); p; p = cp_visible_next(p, &code))
        *out += static_cast<char>(code);
    return ST_OK;
}

const char* cp_from_visible(const char* text) {
    std::string plain;
    (void)cp_from_visible_to(text, &plain); // a null text gives an empty one
    return to_scratch(plain);
}

const char* txt_lf_to_crlf(const char* text) {
    std::string out;
    for (const char* p = str_nonnull(text); *p; ++p) {
        if (*p == '\n')
            out += '\r';
        out += *p;
    }
    return to_scratch(out);
}

const char* txt_strip_cr(const char* text) {
    std::string out;
    for (const char* p = str_nonnull(text); *p; ++p)
        if (*p != '\r')
            out += *p;
    return to_scratch(out);
}

int32_t cp_is_printable(int32_t byte) {
    return (byte >= 0x20 && byte <= 0x7E) || byte == '\r' || byte == '\n' ? 1 : 0;
}

char* cp_read_head(const char* path, int32_t code, int32_t size, int32_t* count) {
    if (count)
        *count = 0;
    std::FILE* file = path && *path ? std::fopen(path, "rb") : nullptr;
    if (!file)
        return nullptr;
    auto* head = static_cast<char*>(mem_realloc(nullptr, (size > 0 ? size : 0) + 1));
    if (!head) {
        std::fclose(file);
        return nullptr;
    }
    const auto read =
        static_cast<int32_t>(std::fread(head, 1, static_cast<size_t>(size > 0 ? size : 0), file));
    std::fclose(file);
    if (auto convert = reader_for(code))
        convert_n(convert, head, read, head);
    head[read] = '\0';
    if (count)
        *count = read;
    return head;
}

void cp_printable_percent(const char* path, int32_t code, double* percent) {
    if (!percent)
        return;
    *percent = 0.0;
    int32_t count = 0;
    char* head = cp_read_head(path, code, 2048, &count);
    if (head && count > 0) {
        int32_t printable = 0;
        for (int32_t i = 0; i < count; ++i)
            printable += cp_is_printable(static_cast<unsigned char>(head[i]));
        *percent = 100.0 * printable / count;
    }
    mem_release(head);
}

int32_t cp_detect(const char* path) {
    const int32_t order[] = {CP_ASCII, CP_EBCDIC, CP_EIA, CP_ISO};
    double percent[4];
    for (int i = 0; i < 4; ++i)
        cp_printable_percent(path, order[i], &percent[i]);
    for (int32_t threshold = 95; threshold >= 0; threshold -= 5)
        for (int i = 0; i < 4; ++i)
            if (percent[i] > threshold)
                return order[i];
    return CP_NONE;
}
