#include "engine/base/text_field.h"

#include "engine/base/number_text.h"
#include "engine/base/strings.h"

#include <cstring>

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-.";
constexpr int32_t groups_per_line = 18;

// The value of an alphabet character; characters outside the alphabet count as 0.
int value_of(char c) {
    const char* at = c ? std::strchr(alphabet, c) : nullptr;
    return at ? static_cast<int>(at - alphabet) : 0;
}

bool skipped(char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == '_';
}

const char* to_scratch(const std::string& text) {
    char* scratch = txt_scratch();
    (void)str_copy(scratch, TXT_SCRATCH_SIZE, text.c_str()); // cut to the scratch size
    return scratch;
}

} // namespace

int32_t txtenc_encode(const void* bytes, int32_t n, std::string* out) {
    if (!out)
        return 0;
    out->clear();
    if (!bytes || n <= 0)
        return 0;
    const auto* in = static_cast<const unsigned char*>(bytes);
    int32_t groups_on_line = 0;
    for (int32_t i = 0; i < n; i += 3) {
        const int32_t left = n - i;
        const unsigned x = in[i];
        const unsigned y = left > 1 ? in[i + 1] : 0;
        const unsigned z = left > 2 ? in[i + 2] : 0;
        *out += alphabet[x >> 2];
        *out += alphabet[((x & 3) << 4) | (y >> 4)];
        *out += left > 1 ? alphabet[((y & 15) << 2) | (z >> 6)] : '=';
        *out += left > 2 ? alphabet[z & 63] : '=';
        if (++groups_on_line == groups_per_line) {
            *out += '_';
            groups_on_line = 0;
        }
    }
    if (groups_on_line > 0)
        *out += '_';
    return static_cast<int32_t>(out->size());
}

int32_t txtenc_encode_to(const char* text, std::string* out) {
    return txtenc_encode(text, str_length(text), out);
}

const char* txtenc_encode_str(const char* text) {
    std::string encoded;
    txtenc_encode_to(text, &encoded);
    return to_scratch(encoded);
}

int32_t txtenc_decode(int32_t n, const char* encoded, std::string* out) {
    if (!out)
        return 0;
    out->clear();
    char group[4];
    int32_t filled = 0;
    const auto flush = [&] {
        if (filled < 2)
            return;
        const int p = value_of(group[0]);
        const int q = value_of(group[1]);
        *out += static_cast<char>((p << 2) | (q >> 4));
        if (filled > 2 && group[2] != '=') {
            const int r = value_of(group[2]);
            *out += static_cast<char>(((q & 15) << 4) | (r >> 2));
            if (filled > 3 && group[3] != '=')
                *out += static_cast<char>(((r & 3) << 6) | value_of(group[3]));
        }
    };
    for (int32_t i = 0; encoded && i < n && encoded[i]; ++i) {
        if (skipped(encoded[i]))
            continue;
        group[filled++] = encoded[i];
        if (filled == 4) {
            flush();
            filled = 0;
        }
    }
    flush(); // a cut-off last group gives what its characters hold
    return static_cast<int32_t>(out->size());
}

void txtenc_decode_to(const char* encoded, std::string* out) {
    txtenc_decode(str_length(encoded), encoded, out);
}

const char* txtenc_decode_str(const char* encoded) {
    std::string decoded;
    txtenc_decode_to(encoded, &decoded);
    return to_scratch(decoded);
}
