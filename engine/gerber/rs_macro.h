#pragma once
// RS-274X aperture macros: the macro record and list, the parsing of an AM block's body lines,
// the writer of a macro as an AM parameter block, and the evaluation of a macro with the values
// of an AD block into elements. Every closed figure carries its exposure: circles in their
// direction code and point arrays in their first word (1 dark, 2 clear, 3 an outline without
// area); the output is turned into an aperture shape by rs_elements_to_shape.
#include "engine/element/elem_records.h"

#include <cstdint>

struct rs_ctx_t;
struct shape_t;

enum : int32_t { RS_MLINE_COMMENT = 0, RS_MLINE_VARIABLE = 1, RS_MLINE_PRIMITIVE = 2 };

constexpr int32_t RS_NAME_MAX = 255;

struct rs_mline_t {
    int32_t kind;
    int32_t number; // the variable number or the primitive code
    int32_t count;
    char** texts; // owned: the expression, or the primitive's modifiers
    rs_mline_t* next;
    rs_mline_t* prev;
};

struct rs_macro_t {
    int32_t id;
    char name[RS_NAME_MAX + 1];
    int32_t count;
    rs_mline_t* head;
    rs_mline_t* tail;
    rs_macro_t* next;
    rs_macro_t* prev;
};

struct rs_macro_list_t {
    int32_t count;
    rs_macro_t* head;
    rs_macro_t* tail;
};

// One evaluation: the AD values, then the output elements and the sizes they span.
struct rs_macro_call_t {
    double size_x;
    double size_y;
    double angle; // degrees, for a thermal
    double gap;   // width of the gaps, for a thermal
    char name[RS_NAME_MAX + 1];
    int32_t value_count;
    double* values; // owned; values[0] is $1
    elist_t elements;
};

[[nodiscard]] int32_t rs_macro_list_init(rs_macro_list_t* list);
[[nodiscard]] int32_t rs_macro_list_clear(rs_macro_list_t* list);
[[nodiscard]] int32_t rs_macro_add(rs_macro_list_t* list, rs_macro_t** out);
[[nodiscard]] int32_t rs_macro_init(rs_macro_t* macro);
[[nodiscard]] int32_t rs_macro_clear(rs_macro_t* macro);
void rs_macro_free(rs_macro_t* macro);
rs_macro_t* rs_macro_find(const rs_macro_list_t* list, const char* name);
[[nodiscard]] int32_t rs_mline_add_var(rs_macro_t* macro, int32_t number, const char* text);
[[nodiscard]] int32_t rs_mline_add_prim(rs_macro_t* macro, int32_t code, const char* text);
// One body line: "$n=expr" a variable, a primitive code 1, 2, 20, 21, 22, 4, 5, 6, 7 with its
// modifiers; comments and anything else are not stored.
[[nodiscard]] int32_t rs_mline_parse(rs_macro_t* macro, const char* line);
// The value of a modifier: plain numbers and expressions over $n variables, times the factor.
double rs_macro_expr(const char* text, const double* values, int32_t count, double factor);
void rs_macro_call_init(rs_macro_call_t* call);
void rs_macro_call_clear(rs_macro_call_t* call);
// Evaluates the macro for one use; *thermal becomes 1 when it is one thermal primitive.
[[nodiscard]] int32_t rs_macro_eval(const rs_macro_t* macro, rs_macro_call_t* call,
                                    int32_t* thermal, double factor);
// Fills a shape from the evaluated elements (type 5: a thermal's four closed paths).
[[nodiscard]] int32_t rs_elements_to_shape(const elist_t* elements, shape_t* shape, int32_t type);
// The writer: %AM<name>* and its lines.
[[nodiscard]] int32_t rs_write_macro(rs_ctx_t* ctx, const rs_macro_t* macro);
[[nodiscard]] int32_t rs_write_macros(rs_ctx_t* ctx, const rs_macro_list_t* list);
// A custom aperture's shape as elements (circles and closed point arrays with their exposure),
// and those elements as a macro of primitives 1, 2, 21 and 4.
[[nodiscard]] int32_t rs_shape_to_elements(elist_t* elements, shape_t* shape, int32_t kind);
[[nodiscard]] int32_t rs_shape_to_macro(rs_macro_t* macro, const char* name, int32_t kind,
                                        const elist_t* elements, double angle);
