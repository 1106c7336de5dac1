#include "engine/gerber/rs_input.h"

#include "engine/base/code_pages.h"
#include "engine/base/memory.h"
#include "engine/base/paths.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/gerber/rs_ctx.h"
#include "platform/contained_path.h"

#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int32_t kPiece = RS_PIECE;

char eob_char(const rs_ctx_t* ctx) {
    const char* eob = ctx->format.eob;
    return eob && eob[0] ? eob[0] : '*';
}

void convert_code(int32_t code, char* bytes, int32_t n) {
    switch (code) {
    case 2:
        cp_from_ebcdic_inplace(bytes, n);
        break;
    case 3:
        cp_from_iso_inplace(bytes, n);
        break;
    case 4:
        cp_from_eia_inplace(bytes, n);
        break;
    default:
        break;
    }
}

// Comments end at line ends (the line feed becomes the end-of-block character), then every
// control byte and every byte from 0x80 up is removed, except the end-of-block character.
struct cleaner_t {
    unsigned char end_char;
    bool comments; // whether comments can be told: an end character that is a printable byte
    bool in_comment = false;

    explicit cleaner_t(char eob)
        : end_char(static_cast<unsigned char>(eob)), comments(end_char > ' ' && end_char < 0x80) {}

    // The byte that ends a run of bytes kept as they are: outside a comment a G (which may
    // start one), inside it the end-of-block character.
    unsigned char run_end() const { return in_comment ? end_char : 'G'; }

    // Byte i of raw, whatever it is: moves the comment state and tells whether the byte (as it
    // is returned in *c) is kept.
    bool take(const char* raw, int32_t i, int32_t n, unsigned char* c) {
        if (!in_comment && *c >= 0x20 && *c < 0x80 && *c != 'G')
            return true;
        if (comments) {
            if (!in_comment) {
                if (*c == 'G' && ((i + 2 < n && raw[i + 1] == '0' && raw[i + 2] == '4') ||
                                  (i + 1 < n && raw[i + 1] == '4')))
                    in_comment = true;
            } else if (*c == end_char) {
                in_comment = false;
            } else if (*c == '\n') {
                *c = end_char;
                in_comment = false;
            }
        }
        return (*c >= 0x20 && *c < 0x80) || *c == end_char;
    }
};

// Words of eight bytes are read with the first byte lowest (the compilers of this platform
// tell the byte order); elsewhere every byte goes the single way.
constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHighs = 0x8080808080808080ULL;

// Flags (the high bit of the byte) the bytes of w that end a run: control bytes, bytes from
// 0x80 up and bytes equal to `stop`. The lowest flag is always a true one (a false flag needs a
// borrow from a true one below it), so it gives the first such byte.
uint64_t run_end_flags(uint64_t w, unsigned char stop) {
    const uint64_t controls = (w - kOnes * 0x20) & ~w & kHighs;
    const uint64_t equal = w ^ (kOnes * stop);
    const uint64_t stops = (equal - kOnes) & ~equal & kHighs;
    return controls | stops | (w & kHighs);
}

// The cleaned bytes of raw[0, n) written to out (which does not overlap raw); their number.
// Nearly every byte is one of a run kept as it is, so eight bytes at a time are looked at and
// copied; the byte that ends a run goes through the cleaner alone.
int32_t clean_piece(const char* raw, int32_t n, char eob, char* out) {
    cleaner_t cleaner(eob);
    int32_t kept = 0;
    int32_t i = 0;
    while (i < n) {
        if (kLittleEndian && i + 8 <= n) {
            uint64_t w = 0;
            std::memcpy(&w, raw + i, 8);
            // All eight are stored: the bytes past the run are overwritten by what follows,
            // and kept + 8 <= i + 8 <= n stays inside the output.
            std::memcpy(out + kept, &w, 8);
            const uint64_t flags = run_end_flags(w, cleaner.run_end());
            const int32_t run = flags ? __builtin_ctzll(flags) / 8 : 8;
            i += run;
            kept += run;
            if (run == 8)
                continue;
        }
        auto c = static_cast<unsigned char>(raw[i]);
        if (cleaner.take(raw, i, n, &c))
            out[kept++] = static_cast<char>(c);
        ++i;
    }
    return kept;
}

// Reads pieces behind the `keep` bytes at the buffer's start until something is left of one:
// 1 with data, 0 at the end of the file, -3 when cancelled.
int32_t refill(rs_ctx_t* ctx, rs_file_t* file, int32_t keep) {
    for (;;) {
        if (keep + kPiece + 1 > file->capacity) {
            const int32_t capacity = keep + 2 * kPiece + 1;
            char* grown = static_cast<char*>(mem_realloc(file->buffer, capacity));
            if (!grown)
                return 0;
            file->buffer = grown;
            file->capacity = capacity;
        }
        if (!file->handle)
            return 0;
        char raw[kPiece];
        const size_t got = std::fread(raw, 1, kPiece, file->handle);
        if (got == 0) {
            file->length = keep;
            file->buffer[keep] = 0;
            return 0;
        }
        if (ctx->inputs.count == 1 && sig_step())
            return RS_STOPPED;
        const int32_t n = static_cast<int32_t>(got);
        convert_code(ctx->format.code, raw, n);
        const int32_t kept = clean_piece(raw, n, eob_char(ctx), file->buffer + keep);
        file->length = keep + kept;
        file->buffer[file->length] = 0;
        if (kept > 0)
            return 1;
    }
}

// Whether the file at path is one of the files being read (the same file, by whatever name).
bool in_include_chain(const rs_ctx_t* ctx, const std::string& path) {
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0)
        return false; // the open fails and says so
    for (const rs_file_t* file = ctx->inputs.head; file; file = file->next) {
        struct stat open_file {};
        if (file->handle && ::fstat(::fileno(file->handle), &open_file) == 0 &&
            open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino)
            return true;
    }
    return false;
}

void open_include(rs_ctx_t* ctx, char* text) {
    const std::string path = rs_include_path(ctx->inputs.head ? ctx->inputs.head->name : "", text);
    if (path.empty()) {
        // A name that leaves the main file's folder (absolute, or climbing out by "..") is
        // outside input naming any file of the machine: it is not opened.
        rs_add_message(ctx, RS_MSG_OPEN_FAILED, text);
        return;
    }
    if (ctx->inputs.count > RS_MAX_INCLUDE_DEPTH || ctx->inputs.includes >= RS_MAX_INCLUDE_FILES ||
        in_include_chain(ctx, path)) {
        rs_add_message(ctx, RS_MSG_OPEN_FAILED, path.c_str());
        return;
    }
    ++ctx->inputs.includes;
    // An include that cannot be opened is in the messages; no memory is what the command
    // reports.
    (void)rs_file_open(ctx, path.c_str(), "r");
}

} // namespace

std::string rs_include_path(const char* main, const char* parameter) {
    std::string name(parameter && parameter[0] && parameter[1] ? parameter + 2 : "");
    while (!name.empty() && (name.back() == '*' || name.back() == ' '))
        name.pop_back();
    const std::string file = main ? main : "";
    const size_t cut = file.find_last_of("/\\");
    return platform::path_inside_folder(
        cut == std::string::npos ? std::string() : file.substr(0, cut), name);
}

int32_t rs_file_open(rs_ctx_t* ctx, const char* path, const char* mode) {
    if (!ctx || !path || !mode)
        return err_raise(ST_BAD_ARG);
    auto* file = mem_new_zeroed<rs_file_t>();
    if (!file)
        return err_raise(ST_NO_MEMORY);
    file->name = str_dup(path);
    file->buffer = static_cast<char*>(mem_realloc(nullptr, kPiece + 1));
    if (!file->name || !file->buffer) {
        mem_release(file->name);
        mem_release(file->buffer);
        mem_release(file);
        return err_raise(ST_NO_MEMORY);
    }
    file->capacity = kPiece + 1;
    file->buffer[0] = 0;
    file->param = -1;
    (void)str_copy(file->mode, sizeof file->mode, mode); // modes are short
    const bool reading = mode[0] == 'r' || mode[0] == 'R';
    file->handle = std::fopen(path, reading ? "rb" : "wb");
    if (!file->handle) {
        mem_release(file->name);
        mem_release(file->buffer);
        mem_release(file);
        rs_add_message(ctx, RS_MSG_OPEN_FAILED, path);
        return 0;
    }
    file->prev = ctx->inputs.tail;
    if (ctx->inputs.tail)
        ctx->inputs.tail->next = file;
    else
        ctx->inputs.head = file;
    ctx->inputs.tail = file;
    ++ctx->inputs.count;
    return 0;
}

void rs_file_pop(rs_ctx_t* ctx) {
    rs_file_t* file = ctx ? ctx->inputs.tail : nullptr;
    if (!file)
        return;
    if (file->handle)
        std::fclose(file->handle);
    ctx->inputs.tail = file->prev;
    if (file->prev)
        file->prev->next = nullptr;
    else
        ctx->inputs.head = nullptr;
    --ctx->inputs.count;
    mem_release(file->name);
    mem_release(file->buffer);
    mem_release(file);
}

void rs_file_set_param(rs_ctx_t* ctx, int32_t flag) {
    rs_file_t* top = rs_file_top(ctx);
    if (top)
        top->param = flag;
}

int32_t rs_next_block(rs_ctx_t* ctx, char** text) {
    *text = nullptr;
    for (;;) {
        rs_file_t* file = rs_file_top(ctx);
        if (!file)
            return RS_END;
        if (!file->cursor || !*file->cursor) {
            if (sig_is_cancel())
                return RS_STOPPED;
            const int32_t got = refill(ctx, file, 0);
            if (got < 0)
                return got;
            if (got == 0) {
                rs_file_pop(ctx);
                continue;
            }
            file->cursor = file->buffer;
        }
        // Blanks between blocks belong to neither: a parameter block is known by the "%" that
        // follows them.
        while (*file->cursor == ' ')
            ++file->cursor;
        if (!*file->cursor)
            continue;
        const bool param = *file->cursor == '%';
        const char terminator = param ? '%' : eob_char(ctx);
        int32_t searched = param ? 1 : 0; // offset from the cursor already searched
        char* found = nullptr;
        bool ended = false;
        for (;;) {
            char* from = file->cursor + searched;
            const char* end = file->buffer + file->length;
            found =
                static_cast<char*>(std::memchr(from, terminator, static_cast<size_t>(end - from)));
            if (found)
                break;
            const int32_t keep = static_cast<int32_t>(end - file->cursor);
            searched = keep;
            if (keep > RS_MAX_BLOCK) {
                rs_add_message(ctx, RS_MSG_BLOCK_TOO_LONG, file->name);
                file->cursor = nullptr;
                ended = true;
                break;
            }
            std::memmove(file->buffer, file->cursor, static_cast<size_t>(keep));
            file->cursor = file->buffer;
            if (sig_is_cancel())
                return RS_STOPPED;
            const int32_t got = refill(ctx, file, keep);
            file->cursor = file->buffer; // the buffer may have moved
            if (got < 0)
                return got;
            if (got == 0) {
                if (param && std::memchr(file->cursor, eob_char(ctx), static_cast<size_t>(keep)))
                    rs_add_message(ctx, RS_MSG_UNCLOSED_PARAM, file->name);
                rs_file_pop(ctx); // the unfinished text is dropped
                ended = true;
                break;
            }
        }
        if (ended)
            continue;
        *found = 0;
        char* start = file->cursor + (param ? 1 : 0);
        file->cursor = found + 1;
        file->param = param ? 0 : 1;
        if (found == start)
            continue;
        if (param && start[0] == 'I' && start[1] == 'F') {
            open_include(ctx, start);
            continue;
        }
        *text = start;
        return 0;
    }
}

namespace {

// What each byte of a data block becomes: the word letters (either case, as capitals), signs,
// the point and digits are kept; 0 marks a byte that is dropped.
struct data_char_table_t {
    char to[256] = {};
    constexpr data_char_table_t() {
        for (int32_t c = '0'; c <= '9'; ++c)
            to[c] = static_cast<char>(c);
        for (const char c : {'G', 'M', 'D', 'T', 'X', 'Y', 'Z', 'I', 'J'}) {
            to[static_cast<unsigned char>(c)] = c;
            to[static_cast<unsigned char>(c - 'A' + 'a')] = c;
        }
        for (const char c : {'+', '-', '.'})
            to[static_cast<unsigned char>(c)] = c;
    }
};

constexpr data_char_table_t kDataChars;

} // namespace

const char* rs_data_char_map() {
    return kDataChars.to;
}

int32_t rs_filter_data_block(char* text, int32_t length) {
    int32_t out = 0;
    for (int32_t i = 0; i < length; ++i) {
        const char c = kDataChars.to[static_cast<unsigned char>(text[i])];
        text[out] = c;
        out += c != 0 ? 1 : 0;
    }
    text[out] = 0;
    return out;
}

void rs_detect_eob(rs_ctx_t* ctx) {
    rs_file_t* file = rs_file_top(ctx);
    if (!file || !file->handle || (ctx->format.eob && ctx->format.eob[0]))
        return;
    int64_t tally[128] = {};
    int64_t nonblank = 0;
    int64_t total = 0;
    char piece[1024];
    bool in_macro = false;
    bool after_percent = false;
    for (int32_t pieces = 0; pieces < 10001; ++pieces) {
        const size_t got = std::fread(piece, 1, sizeof piece, file->handle);
        if (got == 0)
            break;
        convert_code(ctx->format.code, piece, static_cast<int32_t>(got));
        for (size_t k = 0; k < got; ++k) {
            const auto c = static_cast<unsigned char>(piece[k]);
            if (c == 0)
                continue;
            if (ctx->format.code <= 1) {
                if (c == '%') {
                    in_macro = false;
                    after_percent = true;
                    continue;
                }
                if (after_percent && (c == 'A' || c == 'a') && k + 1 < got &&
                    (piece[k + 1] == 'M' || piece[k + 1] == 'm')) {
                    in_macro = true;
                }
                after_percent = false;
                if (in_macro)
                    continue;
            }
            ++total;
            if (c > 0x20 && c < 0x80)
                ++nonblank;
            const bool word = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                              (c >= 'a' && c <= 'z') || std::strchr("%+,-.=", c);
            if (c < 127 && !word)
                ++tally[c];
        }
    }
    // The most frequent separator above 1 % of the characters, ties to the lower code.
    const auto pick = [&](int32_t low, int64_t base) {
        int32_t best = -1;
        for (int32_t c = low; c < 127; ++c) {
            const bool enough = base < 0 ? tally[c] > 0 : base > 0 && tally[c] * 100 / base > 1;
            if (enough && (best < 0 || tally[c] > tally[best]))
                best = c;
        }
        return best;
    };
    int32_t best = pick(33, nonblank);
    if (best < 0)
        best = pick(0, total);
    if (best < 0)
        best = pick(33, -1);
    const char eob[2] = {static_cast<char>(best > 0 ? best : 0), 0};
    (void)gbr_format_set_eob(&ctx->format, eob); // the context's own record is never null
    std::rewind(file->handle);
    file->cursor = nullptr;
    file->length = 0;
}
