#pragma once

// Helpers of the aperture-set files over the settings text file: reading one section whose
// opening line has just been read, loading a file of one section, and writing a file whole.

#include "engine/base/file_helpers.h"
#include "engine/base/settings_file.h"
#include "engine/base/status.h"

#include <cstdint>
#include <cstdio>
#include <string>

// The handler gets each line (setf_line_t&). Returns the status that ended the section: 0 at its
// end, -1 at the end of the file, -3 when the host cancelled, or a status code.
template <typename Handler>
int32_t setf_read_section(setf_t* file, int32_t level, const char* name, Handler handle) {
    if (const int32_t status = setf_enter(file, level, name))
        return status;
    setf_line_t line;
    int32_t status = 0;
    while ((status = setf_read(file, &line)) == 0)
        handle(line);
    setf_pop_level(file);
    return status == SETF_END_OF_SECTION ? 0 : status;
}

// Opens a file for writing. The settings file accepts a path it cannot create and then writes
// nothing; here that is `fail_status` (raised) and no file.
inline int32_t setf_create(const char* path, int32_t fail_status, setf_t** out) {
    *out = nullptr;
    setf_t* file = nullptr;
    setf_open(path, "w", &file);
    if (file && file->file) {
        *out = file;
        return 0;
    }
    if (file)
        setf_close(file);
    return err_raise(fail_status);
}

// Closes a written file: 0xF006 when not everything reached it.
inline int32_t setf_finish_write(setf_t* file) {
    return setf_close(file) == 0 ? 0 : err_raise(ST_WRITE);
}

// A file of one section at level 0: `read(file)` runs after the section's opening line (nothing
// is read when the file has none). A file that cannot be opened is 0xF004.
template <typename Read> int32_t setf_load_section(const char* path, const char* name, Read read) {
    setf_t* file = nullptr;
    if (const int32_t status = setf_open(path, "r", &file))
        return status;
    if (setf_find(file, 0, name) == 0)
        read(file);
    setf_close(file);
    return 0;
}

// Writes a whole file with `write(file)`; a file that cannot be created is `fail_status`.
template <typename Write>
int32_t setf_save_file(const char* path, int32_t fail_status, Write write) {
    setf_t* file = nullptr;
    if (const int32_t status = setf_create(path, fail_status, &file))
        return status;
    write(file);
    return setf_finish_write(file);
}

// setf_save_file for a file that replaces a user's file: the text goes to a file beside it
// ("name~~.ext") that is renamed over it only when it was written whole, so a failed save leaves
// the old file as it was and no temporary file behind.
template <typename Write>
int32_t setf_save_file_replacing(const char* path, int32_t fail_status, Write write) {
    std::string temp;
    path_with_mark(path, "~~", &temp);
    const int32_t status = setf_save_file(temp.c_str(), fail_status, write);
    if (status == 0 && file_rename(temp.c_str(), path) == 0)
        return 0;
    std::remove(temp.c_str());
    return status != 0 ? status : err_raise(ST_WRITE_OPEN);
}
