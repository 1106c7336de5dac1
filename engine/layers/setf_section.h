#pragma once

// Helpers of the aperture-set files over the settings text file: reading one section whose
// opening line has just been read, loading a file of one section, and writing a file whole.

#include "engine/base/file_replace.h"
#include "engine/base/settings_file.h"
#include "engine/base/status.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

// The handler gets each line (setf_line_t&). Returns the status that ended the section: 0 at its
// end, -1 at the end of the file, -3 when the host cancelled, or a status code.
template <typename Handler>
[[nodiscard]] int32_t setf_read_section(setf_t* file, int32_t level, const char* name,
                                        Handler handle) {
    if (const int32_t status = setf_enter(file, level, name))
        return status;
    setf_line_t line;
    int32_t status = 0;
    while ((status = setf_read(file, &line)) == 0)
        handle(line);
    (void)setf_pop_level(file); // entered above, so a level to leave
    return status == SETF_END_OF_SECTION ? 0 : status;
}

// A file of one section at level 0: `read(file)` runs after the section's opening line (nothing
// is read when the file has none). A file that cannot be opened is 0xF004.
template <typename Read> int32_t setf_load_section(const char* path, const char* name, Read read) {
    setf_t* file = nullptr;
    if (const int32_t status = setf_open(path, "r", &file))
        return status;
    if (setf_find(file, 0, name) == 0)
        read(file);
    (void)setf_close(file); // the file was only read
    return 0;
}

// Writes a whole file with `write(file)`, replacing the file whole (file_replace.h): a failed
// save leaves the old file as it was. A path that cannot be created (or none) is `fail_status`,
// raised; a write that did not reach the file is 0xF006. A writer that returns a status other
// than 0 (a cancel) leaves the old file too, and its status is returned.
template <typename Write>
[[nodiscard]] int32_t setf_save_file(const char* path, int32_t fail_status, Write write) {
    if (!path)
        return err_raise(fail_status);
    file_text_t text;
    if (const int32_t status = file_text_open(&text))
        return status;
    setf_t* file = nullptr;
    if (const int32_t status = setf_open(nullptr, "w", &file)) {
        file_text_discard(&text);
        return status;
    }
    file->file = text.stream;
    int32_t written = 0;
    if constexpr (std::is_same_v<decltype(write(file)), void>)
        write(file);
    else
        written = write(file);
    file->file = nullptr; // the stream stays with the text, which closes it
    if (written != 0) {
        (void)setf_close(file); // the text is thrown away below
        file_text_discard(&text);
        return written;
    }
    if (setf_close(file) != 0) {
        file_text_discard(&text);
        return err_raise(ST_WRITE);
    }
    const int32_t status = file_text_replace(&text, path);
    return status == ST_WRITE_OPEN ? err_raise(fail_status) : status;
}
