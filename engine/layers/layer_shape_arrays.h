#pragma once
// Where arrays and layer shapes meet: arrays made together with the shape they draw, the shape a
// builder adds to for a polarity, and loop results stored into a layer as dark and clear arrays.
#include "engine/element/loop_pack.h"
#include "engine/layers/array_forms.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/layer_table.h"

#include <cstddef>
#include <cstdint>

struct elem_t;
struct loops_t;
struct lpack_t;
struct litem_t;

// Array polarities of arr_new_form.
enum : int32_t {
    ARR_POLARITY_DARK = 1,
    ARR_POLARITY_CLEAR = 2,
};

// The array draws the shape: the pointer is set and the array's shape name becomes a copy of the
// shape's name where it differs. A null shape only clears the pointer. Null array: 0xF001.
[[nodiscard]] int32_t arr_attach_shape(arr_t* array, lshape_t* shape);
// A new array "array-<n>" (n the group's count before it) in the group, or in the layer's root
// group when the group is null (which must exist, else 0xF001), with one copy at no step and the
// identity transform, drawing the shape; without a shape a new one "shapes-<n>" (n the layer's
// shape count before it) is made in the layer's shape list. Out of memory: 0x1001, nothing left.
[[nodiscard]] int32_t arr_new_in(layer_t* layer, arr_group_t* group, lshape_t* shape, arr_t** out);
// arr_new_in with a new shape in the root group, made when missing.
[[nodiscard]] int32_t layer_new_array(layer_t* layer, arr_t** out);
// arr_new_in with a new shape, repeating as the form (when given), dark or clear by polarity
// (ARR_POLARITY_*; another value: 0xF003).
[[nodiscard]] int32_t arr_new_form(layer_t* layer, arr_group_t* group, int32_t polarity,
                                   const arr_form_t* form, arr_t** out);
// The shape a builder adds to: the shape of the last array of the root group of the layer of that
// number (layer and group made when missing) when that array has one and its negative bit (0x200)
// is p, or p is -1; otherwise a new array with a new shape, negative for p = 1.
[[nodiscard]] int32_t layer_shape_for_polarity(int32_t number, int32_t p, lshape_t** out);
[[nodiscard]] int32_t layer_shape_any(int32_t number, lshape_t** out);
[[nodiscard]] int32_t layer_shape_positive(int32_t number, lshape_t** out);
[[nodiscard]] int32_t layer_shape_negative(int32_t number, lshape_t** out);
// A new array with a new shape in the root group of the layer of that number (made when missing).
[[nodiscard]] int32_t layer_shape_of_number(int32_t number, lshape_t** out);
// The element added to layer_shape_any's shape with the D code.
[[nodiscard]] int32_t layer_add_elem(int32_t number, int32_t dcode, const elem_t* element,
                                     litem_t** out);
// Stores the loops into the layer of that number (made when missing): counter-clockwise loops
// dark, clockwise ones clear, a new array of the form's repetition at each change of polarity,
// each loop one region item; loops of no orientation and removed loops are left out.
[[nodiscard]] int32_t layer_store_loops(int32_t number, const arr_form_t* form, loops_t* loops);
// Vertices of the loops layer_store_packed encodes at once, at most, unless its first loop holds
// more: the run's blocks of the pack are given back only once it is stored, and each run starts
// the helpers again (a board's loops take one or two runs).
constexpr size_t LAYER_STORE_RUN_VERTICES = 4 * LPACK_BLOCK;
// The same for the loops of `packed` followed by those of `loops`, each loop unpacked only to be
// stored and released at once (or left out, or failed): the loops and the regions made of them
// are not held at once. The pack's loops after a failure stay; the list's are released, stored
// or not (a long list's loops are encoded and released ahead of their store). A packed loop whose
// flags carry an
// orientation (LOOP_CCW or LOOP_CW, as loop_orient leaves them on every loop the tracer packs)
// is taken as oriented so; the others are classified. A large pack's loops are encoded on
// several threads, runs of up to LAYER_STORE_RUN_VERTICES vertices at a time, and stored in order;
// so are the loops of a long list (256 loops or more), each oriented and encoded
// on the thread that takes it.
[[nodiscard]] int32_t layer_store_packed(int32_t number, const arr_form_t* form, lpack_t* packed,
                                         loops_t* loops);
// The last array, walking the root group backwards and sub-groups first, that draws a shape and
// is not clear; when none, a new array as layer_new_array.
[[nodiscard]] int32_t layer_last_dark_array(layer_t* layer, arr_t** out);
// 1 when the layer has a root group without visible arrays, no free groups and no live shape.
int32_t layer_is_empty(const layer_t* layer);
