#pragma once

// The content of an aperture set: an aperture list together with the custom shapes its
// apertures refer to (apt_list_t holds both). The content owns its nodes, their names and its
// shapes; a custom aperture's `shape` points into the content's own shape list, found by the
// aperture's shape name.

#include "engine/layers/apt_list.h"

#include <cstdint>

// Empty: no apertures, no shapes; nothing is released (null: nothing).
void aptcontent_init(apt_list_t* content);
// Releases every aperture node with its names and every shape, then empties (null: 0xF001).
[[nodiscard]] int32_t aptcontent_clear(apt_list_t* content);
// Clear, then init (null: 0xF001).
[[nodiscard]] int32_t aptcontent_reset(apt_list_t* content);
// 1 when both hold the same apertures under the same D codes in the same order; two nulls are
// equal; one null is not equal to anything (0, and 0xF001 recorded as the last error).
int32_t aptcontent_equal(const apt_list_t* a, const apt_list_t* b);
// The number of apertures; 0 for null.
int32_t aptcontent_count(const apt_list_t* content);
// Fills an emptied content from a chain of aperture nodes (D codes and apertures, linked by
// next) and deep copies of a chain of shapes, then links the custom apertures to the copies.
// Null content: nothing.
[[nodiscard]] int32_t aptcontent_from_defs(const apt_node_t* defs, const shape_t* shapes,
                                           apt_list_t* content);
// Points every aperture at the content's shape whose name is the aperture's shape name, or at
// none. Null: nothing.
void aptcontent_link_shapes(apt_list_t* content);
