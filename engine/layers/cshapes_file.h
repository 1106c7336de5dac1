#pragma once

// Custom shapes in the engine's settings text files: a section of shapes, each with its name,
// number and items (dark or clear flashes of an aperture at an element, and closed paths), the
// elements as one-line element records. Stand-alone files hold one "CUSTOM_FILE" section; inside
// an aperture-set file the section is called "IAP_CUSTOM".

#include "engine/kernel/shape.h"

#include <cstdint>

struct setf_t;

// Reads the file's CUSTOM_FILE section into the list (appended). A file that cannot be opened
// is 0xF004 and reads nothing; null path or list: 0xF001.
[[nodiscard]] int32_t cshapes_load(const char* path, shapes_t* shapes);
// Writes the list as a CUSTOM_FILE section; a file that cannot be written is 0xF00A.
[[nodiscard]] int32_t cshapes_save(const char* path, const shapes_t* shapes);

// The section whose opening line at `level` has just been read. Shapes are appended; the box of
// every shape of the list is recomputed at the end. Null file or list: 0xF001.
[[nodiscard]] int32_t cshapes_read(setf_t* file, shapes_t* shapes, int32_t level, const char* name);
// Writes the section at `level`; shapes without a name are left out. Null file or list: 0xF001.
[[nodiscard]] int32_t cshapes_write(setf_t* file, const shapes_t* shapes, int32_t level,
                                    const char* name);
