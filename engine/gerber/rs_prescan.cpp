#include "engine/gerber/rs_prescan.h"

#include "engine/base/code_pages.h"
#include "engine/base/files.h"
#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The most bytes a scan reads at once: a large file is scanned in pieces of this size.
constexpr int64_t MOST_CHUNK = 65536;

// The bytes a scan of the file at `path` reads at once: the whole file where it is smaller than
// the largest piece. The scan's buffer is freed before the commands after the load run, and their
// first blocks are cut from where it was: a 64 KB buffer of which a small board fills 2 KB left
// them pages the process had never touched (a page fault each, where they could have reused
// touched ones).
int32_t chunk_for(const char* path) {
    int64_t bytes = 0;
    (void)file_size(path, &bytes); // 0 where it is not known: a pipe or device, read in pieces
    if (bytes <= 0)
        return static_cast<int32_t>(MOST_CHUNK);
    return static_cast<int32_t>(std::min(bytes, MOST_CHUNK));
}

} // namespace

int32_t rs_prescan_open(const char* path, rs_prescan_t** out) {
    if (out)
        *out = nullptr;
    if (!out || !path || !file_exists(path))
        return err_raise(ST_BAD_ARG);
    auto* scanner = mem_new_zeroed<rs_prescan_t>();
    if (!scanner)
        return err_raise(ST_NO_MEMORY);
    scanner->comment_end = '*';
    scanner->code = 1;
    scanner->path = str_dup(path);
    scanner->file = std::fopen(path, "rb");
    if (!scanner->file) {
        (void)rs_prescan_free(scanner); // not null: allocated above
        return err_raise(ST_BAD_ARG);
    }
    scanner->chunk = chunk_for(path);
    *out = scanner;
    return 0;
}

namespace {

// The cancel poll of every hundredth character: the count after n more characters.
int32_t poll_after(int32_t polled, int32_t n) {
    for (polled += n; polled >= 100; polled -= 100)
        sig_is_cancel();
    return polled;
}

// The offset of the first '%' or 'G' of data[k, got), or got; data[got] is 0. A zero byte
// inside the data stops the search, which then goes on after it.
size_t skip_to_block_or_g(const char* data, size_t k, size_t got) {
    for (;;) {
        k += std::strcspn(data + k, "%G");
        if (k >= got || data[k] != 0)
            return k < got ? k : got;
        ++k;
    }
}

// The offset of the first '%' of data[k, got), or got.
size_t block_end(const char* data, size_t k, size_t got) {
    const void* at = std::memchr(data + k, '%', got - k);
    return at ? static_cast<size_t>(static_cast<const char*>(at) - data) : got;
}

// Appends the bytes of from[0, n) but control bytes and zeros.
void append_printable(std::string* block, const char* from, size_t n) {
    for (size_t k = 0; k < n;) {
        size_t run = k;
        while (run < n && static_cast<unsigned char>(from[run]) >= 32)
            ++run;
        block->append(from + k, run - k);
        k = run + 1;
    }
}

} // namespace

int32_t rs_prescan_run(rs_prescan_t* scanner) {
    if (!scanner || !scanner->callback || !scanner->file)
        return err_raise(ST_BAD_ARG);
    // Left unset: every byte read is written by the read first (a load runs two scans, and
    // clearing the chunk cost more than scanning a small file).
    const size_t room = static_cast<size_t>(scanner->chunk) + 1;
    const std::unique_ptr<char[]> data(new char[room]);
    std::string block;
    bool in_block = false;
    int32_t comment = 0;
    int32_t polled = 0;
    for (;;) {
        const size_t got =
            std::fread(data.get(), 1, static_cast<size_t>(scanner->chunk), scanner->file);
        if (got == 0)
            break;
        if (scanner->code == 2)
            cp_from_ebcdic_inplace(data.get(), static_cast<int32_t>(got));
        data[got] = 0; // for the search between blocks
        for (size_t k = 0; k < got; ++k) {
            if (comment == 0 && !in_block) {
                // Between blocks only a '%' or a 'G' changes the state: the rest is passed over
                // at once (and counted toward the cancel polls all the same).
                const size_t from = k;
                k = skip_to_block_or_g(data.get(), k, got);
                polled = poll_after(polled, static_cast<int32_t>(k - from));
                if (k == got)
                    break;
            }
            const char c = data[k];
            polled = poll_after(polled, 1);
            if (comment == 1) {
                if (c == '0') {
                    comment = 2;
                    continue;
                }
                comment = 0;
            } else if (comment == 2) {
                if (c == '4') {
                    comment = 3;
                    continue;
                }
                comment = 0;
            } else if (comment == 3) {
                if (c == scanner->comment_end)
                    comment = 0;
                continue;
            }
            if (in_block) {
                if (c != '%') {
                    // The rest of the block up to its '%' is taken at once.
                    const size_t end = block_end(data.get(), k, got);
                    append_printable(&block, data.get() + k, end - k);
                    polled = poll_after(polled, static_cast<int32_t>(end - k - 1));
                    k = end - 1;
                    continue;
                }
                scanner->callback(scanner->user_data, block.c_str());
                in_block = false;
                continue;
            }
            if (c == '%') {
                block.clear();
                in_block = true;
            } else if (c == 'G') {
                comment = 1;
            }
        }
    }
    return 0;
}

int32_t rs_prescan_free(rs_prescan_t* scanner) {
    if (!scanner)
        return err_raise(ST_BAD_ARG);
    mem_release(scanner->path);
    if (scanner->file)
        std::fclose(scanner->file);
    mem_release(scanner);
    return 0;
}

int32_t rs_read_fs(const char* p, gbr_format_t* f, int32_t strict) {
    for (; *p; ++p) {
        switch (*p) {
        case 'L':
            f->zero_omit = GBR_ZERO_LEADING;
            break;
        case 'T':
            f->zero_omit = GBR_ZERO_TRAILING;
            break;
        case 'A':
            f->incremental = 0;
            break;
        case 'I':
            f->incremental = 1;
            break;
        case 'N':
        case 'G':
        case 'D':
            while (p[1] >= '0' && p[1] <= '9')
                ++p;
            break;
        case 'X':
            if (p[1] >= '0' && p[1] <= '9' && p[2] >= '0' && p[2] <= '9') {
                f->integers = p[1] - '0';
                f->decimals = p[2] - '0';
            }
            for (int32_t k = 0; k < 2 && p[1]; ++k)
                ++p;
            break;
        case 'Y':
        case 'Z':
            for (int32_t k = 0; k < 2 && p[1]; ++k)
                ++p;
            break;
        case 'M':
            if (strict)
                return 1;
            break;
        default:
            if (strict) {
                err_raise(ST_BAD_STATE);
                return 0;
            }
            break;
        }
    }
    return 1;
}
