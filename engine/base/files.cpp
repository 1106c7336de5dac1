/*
 * Checks arguments before they reach the C library and turns the outcome of file work into status
 * codes. The line readers all draw on fio_gets; the clean and unescape forms read through
 * file_read_line and then change the buffer in place. Whole-file helpers open and close their own
 * streams, and file_copy writes its target through file_replace_with.
 */
#include "engine/base/files.h"

#include "engine/base/file_replace.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <cstdint>
#include <cstring>
#include <sys/stat.h>

namespace {

// For wrappers whose result is no status: the error is recorded on the side and the caller gets
// the failure value passed in.
template <typename T> T bad_argument(T failure) {
    err_set(ST_BAD_ARG);
    return failure;
}

} // namespace

FILE* fio_open(const char* path, const char* mode) {
    // Just the first letter of the mode is checked; the rest goes to fopen as it is.
    if (!path || !*path || !mode || (mode[0] != 'a' && mode[0] != 'r' && mode[0] != 'w'))
        return bad_argument<FILE*>(nullptr);
    return std::fopen(path, mode);
}

int32_t fio_close(FILE* file) {
    // A failed close gives the C library's EOF, not one of the ST_ codes.
    return file ? std::fclose(file) : err_raise(ST_BAD_ARG);
}

int32_t fio_flush(FILE* file) {
    if (!file)
        return err_raise(ST_BAD_ARG);
    std::fflush(file);
    return ST_OK;
}

int32_t fio_rewind(FILE* file) {
    if (!file)
        return err_raise(ST_BAD_ARG);
    std::rewind(file);
    return ST_OK;
}

char* fio_gets(char* buffer, int32_t size, FILE* file) {
    if (!buffer || size <= 0 || !file)
        return bad_argument<char*>(nullptr);
    return std::fgets(buffer, size, file);
}

int32_t fio_puts(const char* text, FILE* file) {
    if (!text || !file)
        return bad_argument<int32_t>(0);
    return std::fputs(text, file);
}

int32_t fio_getc(FILE* file) {
    return file ? std::fgetc(file) : bad_argument<int32_t>(-1);
}

int32_t fio_putc(int32_t c, FILE* file) {
    return file ? std::fputc(c, file) : bad_argument<int32_t>(0);
}

int32_t fio_read(void* buffer, size_t size, size_t count, FILE* file) {
    // The -1 keeps a bad argument apart from 0, which fread gives when no item could be read.
    if (!buffer || !size || !count || !file)
        return bad_argument<int32_t>(-1);
    // Counts whole items, not bytes: three items of 4 bytes give 3.
    return static_cast<int32_t>(std::fread(buffer, size, count, file));
}

int32_t fio_write(const void* buffer, size_t size, size_t count, FILE* file) {
    if (!buffer || !size || !count || !file)
        return bad_argument<int32_t>(-1);
    return static_cast<int32_t>(std::fwrite(buffer, size, count, file));
}

int32_t fio_seek(FILE* file, int32_t offset, int32_t origin) {
    if (!file || offset < 0 || origin < 0 || origin > 2)
        return 0;
    return std::fseek(file, offset, origin);
}

int32_t file_open(const char* path, const char* mode, FILE** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!path || !mode)
        return err_raise(ST_BAD_ARG);
    *out = fio_open(path, mode);
    if (*out)
        return ST_OK;
    // Also reached when fio_open refuses its arguments, so an empty path with mode "r" returns
    // ST_READ_OPEN rather than ST_BAD_ARG.
    return err_raise(mode[0] == 'r' || mode[0] == 'R' ? ST_READ_OPEN : ST_WRITE_OPEN);
}

int32_t file_close(FILE* file) {
    return fio_close(file);
}

int32_t file_read_line_n(char* buffer, int32_t size, FILE* file, int32_t* count) {
    if (count)
        *count = 0;
    if (!file || !buffer || size <= 0)
        return err_raise(ST_BAD_ARG);
    if (!fio_gets(buffer, size, file))
        return -1;
    // Measured before the newline is cut: "abc" with its newline gives a count of 4 and leaves 3
    // characters. A line longer than the buffer has no newline yet, and its rest comes with the
    // next call.
    const size_t length = std::strlen(buffer);
    if (count)
        *count = static_cast<int32_t>(length);
    // fgets stops at the first newline, so there is one at most. A carriage return before it stays
    // in the buffer.
    if (char* newline = std::strrchr(buffer, '\n'))
        *newline = '\0';
    return ST_OK;
}

int32_t file_read_line(char* buffer, int32_t size, FILE* file) {
    return file_read_line_n(buffer, size, file, nullptr);
}

int32_t file_read_line_clean(char* buffer, int32_t size, FILE* file) {
    const int32_t result = file_read_line(buffer, size, file);
    // This also drops the carriage return of a DOS line end, which file_read_line leaves.
    if (result == ST_OK)
        txt_strip_controls(buffer);
    return result;
}

int32_t file_read_line_unescape(char* buffer, int32_t size, FILE* file) {
    const int32_t result = file_read_line(buffer, size, file);
    if (result == ST_OK)
        txt_unescape_newlines(buffer);
    return result;
}

int32_t file_read_raw_line(char* buffer, int32_t size, FILE* file) {
    if (!file || !buffer || size <= 0)
        return err_raise(ST_BAD_ARG);
    return fio_gets(buffer, size, file) ? ST_OK : -1;
}

// ST_OK means the stream took the text; buffered text can still fail to reach the file at a later
// flush or close.
int32_t file_write_text(const char* text, FILE* file) {
    if (!text || !file)
        return err_raise(ST_BAD_ARG);
    return std::fputs(text, file) < 0 ? err_raise(ST_WRITE) : ST_OK;
}

int32_t file_write_line(const char* text, FILE* file) {
    if (!text || !file)
        return err_raise(ST_BAD_ARG);
    if (std::fputs(text, file) < 0 || std::fputs("\n", file) < 0)
        return err_raise(ST_WRITE);
    return ST_OK;
}

int32_t file_exists(const char* path) {
    // A folder opens for reading on Linux, but it is no file to load.
    if (!path || !*path || dir_exists(path))
        return 0;
    // Existing means readable here: a file the process may not open counts as absent.
    FILE* file = std::fopen(path, "r");
    if (!file)
        return 0;
    std::fclose(file);
    return 1;
}

int32_t dir_exists(const char* path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return path && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode) ? 1 : 0;
}

char* file_read_all(const char* path) {
    FILE* file = path && *path ? std::fopen(path, "rb") : nullptr;
    if (!file)
        return nullptr;
    // The block doubles as it fills, so a large file is moved a few times rather than once per
    // fixed step; a file too large for one block gives no text.
    int32_t capacity = 20000;
    int32_t length = 0;
    auto* text = static_cast<char*>(mem_realloc(nullptr, capacity));
    while (text) {
        // One byte is always kept free for the terminator, so the first block is full at 19999
        // characters.
        if (length == capacity - 1) {
            // Doubling must not overflow int32_t: 20000 grows to 1310720000 in 16 steps, and the
            // next step goes to INT32_MAX instead. At that size no further growth is tried.
            const int32_t next = capacity > INT32_MAX / 2 ? INT32_MAX : capacity * 2;
            auto* grown =
                capacity < INT32_MAX ? static_cast<char*>(mem_realloc(text, next)) : nullptr;
            // Growth failed or was not tried, so the text read so far is given up and the result
            // is null.
            if (!grown) {
                mem_release(text);
                text = nullptr;
                break;
            }
            text = grown;
            capacity = next;
        }
        // At least one byte is asked for, since a full block has just grown; a result of 0
        // therefore means nothing more could be read.
        const size_t read =
            std::fread(text + length, 1, static_cast<size_t>(capacity - 1 - length), file);
        if (read == 0)
            break;
        length += static_cast<int32_t>(read);
    }
    std::fclose(file);
    if (text)
        text[length] = '\0';
    return text;
}

int32_t file_copy(const char* source, const char* target) {
    size_t size = 1048576;
    void* buffer = nullptr;
    // Starts at 1 MiB and halves down to 2 bytes until a block is granted; `size` then matches the
    // block that was obtained.
    while (size >= 2 && !(buffer = mem_realloc(nullptr, static_cast<int32_t>(size))))
        size /= 2;
    if (!buffer)
        return err_raise(ST_NO_MEMORY);
    FILE* in = source && *source ? std::fopen(source, "rb") : nullptr;
    if (!in) {
        mem_release(buffer);
        return err_raise(ST_READ_OPEN);
    }
    // The lambda writes to a memory stream, so the target is not touched while the source is being
    // read, and both may name one file.
    const int32_t status =
        !target || !*target ? err_raise(ST_WRITE_OPEN)
                            : file_replace_with(target, [in, buffer, size](FILE* out) -> int32_t {
                                  for (size_t read; (read = std::fread(buffer, 1, size, in)) > 0;)
                                      if (std::fwrite(buffer, 1, read, out) != read)
                                          return err_raise(ST_WRITE);
                                  return ST_OK;
                              });
    std::fclose(in);
    mem_release(buffer);
    return status;
}

int32_t file_compare(const char* a, const char* b, int32_t* differ) {
    int32_t ignored = 1;
    // `result` always points somewhere valid and starts at 1, so every early return reports the
    // files as different.
    int32_t* result = differ ? differ : &ignored;
    *result = 1;
    if (!a || !b)
        return err_raise(ST_BAD_ARG);
    FILE* fa = std::fopen(a, "rb");
    FILE* fb = fa ? std::fopen(b, "rb") : nullptr;
    if (!fa || !fb) {
        if (fa)
            std::fclose(fa);
        return err_raise(ST_READ_OPEN);
    }
    char pa[1024];
    char pb[1024];
    for (;;) {
        const size_t na = std::fread(pa, 1, sizeof pa, fa);
        const size_t nb = std::fread(pb, 1, sizeof pb, fb);
        // Files of 1500 and 1600 bytes match in count at 1024, then give 476 and 576 and stop
        // here.
        if (na != nb || std::memcmp(pa, pb, na) != 0)
            break;
        // Both files ended together after equal blocks, the one way to a result of 0.
        if (na == 0) {
            *result = 0;
            break;
        }
    }
    std::fclose(fa);
    std::fclose(fb);
    return ST_OK;
}

int32_t file_size(const char* path, int64_t* out) {
    if (!path || !out)
        return err_raise(ST_BAD_ARG);
    // A failed stat still returns ST_OK, so 0 can stand for an empty file or for none.
    struct stat info {};
    *out = ::stat(path, &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
    return ST_OK;
}

void txt_strip_controls(char* text) {
    if (!text)
        return;
    char* out = text;
    // `out` never runs ahead of `p`, so writing in place overwrites only bytes already read. A
    // UTF-8 letter such as 0xC3 0xA9 reads as -61 and -87 and is dropped whole.
    for (const char* p = text; *p; ++p)
        if (static_cast<signed char>(*p) >= 32 || *p == '\t')
            *out++ = *p;
    *out = '\0';
}

void txt_unescape_newlines(char* text) {
    if (!text)
        return;
    // Two characters are replaced by two, so the length stays the same. Testing p[1] keeps a lone
    // backslash at the end as it is.
    for (char* p = text; p[0] && p[1]; ++p) {
        // A doubled backslash is no escape: in backslash, backslash, n the second one still pairs
        // with the n.
        if (p[0] == '\\' && p[1] == 'n') {
            p[0] = '\r';
            p[1] = '\n';
            ++p;
        }
    }
}
