#pragma once

// Shape lists as a whole: emptying and releasing them and filling one with deep copies of a
// chain of shapes. The aperture sets keep their custom shapes in such lists.

#include "engine/kernel/shape.h"

#include <cstdint>

// Forgets the shapes without freeing them (the caller keeps them). A null list gives 0xF001.
[[nodiscard]] int32_t shapes_init(shapes_t* list);
// Frees every shape with all it owns and empties the list. A null list gives 0xF001.
[[nodiscard]] int32_t shapes_clear(shapes_t* list);
// Empties the list as shapes_init does, then appends a deep copy of every shape from `first` on
// along the next links, in chain order. Out of memory ends the copy (0x1001) with the shapes
// copied so far kept.
[[nodiscard]] int32_t shapes_copy_chain(const shape_t* first, shapes_t* list);
