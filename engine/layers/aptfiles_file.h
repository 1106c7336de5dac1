#pragma once

// The aperture-set registry in the engine's settings text form: a section (named "APTFILES" in
// a file of its own; the project file stores it under its own name and level) with one
// "APTFILE" section per set: its name, its source path and its content as an IAP_FILE section.

#include "engine/layers/aptfile.h"

#include <cstdint>

struct setf_t;

// Replaces the registry by the file's APTFILES section. A file that cannot be opened is 0xF004
// and leaves the registry as it was; null path or registry: 0xF001.
[[nodiscard]] int32_t aptfiles_load(const char* path, aptfiles_t* registry);
// Writes the registry as an APTFILES file: 0xF001 when the file cannot be created, 0xF006 when it
// cannot be written completely. Null path or registry: nothing.
[[nodiscard]] int32_t aptfiles_save(const char* path, const aptfiles_t* registry);

// The section whose opening line at `level` has just been read replaces the registry; every
// APTFILE section becomes a set (names are taken as they are, without the uniqueness rule).
// Returns the read status that ended it. Null file or registry: 0xF001.
[[nodiscard]] int32_t aptfiles_read(setf_t* file, aptfiles_t* registry, int32_t level,
                                    const char* name);
[[nodiscard]] int32_t aptfiles_write(setf_t* file, const aptfiles_t* registry, int32_t level,
                                     const char* name);
// One APTFILE section into a set.
[[nodiscard]] int32_t aptfile_read(setf_t* file, aptfile_t* set, int32_t level, const char* name);
