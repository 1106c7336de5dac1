#pragma once

// Small arithmetic expressions in typed numbers, such as 2*(1.5+0.25), 3x4 or 10/3: numbers,
// + - * / (x or X also multiplies), parentheses, the usual precedence, left to right within a
// level. A sign where a number is due belongs to the number (2*-3), and "e-" or "e+" inside a
// number is its exponent (1.5e-3).
//
// Bad input never yields a silent value: an unbalanced parenthesis, a missing or malformed
// number and a division by a value below 1e-6 in magnitude fail with 0xF001 and give 0.

#include "engine/element/kernel_base.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Token kinds: 0 number, 1 plus, 2 minus, 3 times, 4 divide, -1 consumed.
struct expr_token_t {
    int32_t kind;
    double value;
};

[[nodiscard]] int32_t expr_eval(const char* text, double* out);

// Names inside an expression that stand for values, such as $2: `starts` tells a name by its
// first two characters; `read` writes the number text the name stands for, as if that text
// were written in parentheses there, moves *p past the name, and may decline with false.
struct expr_names_t {
    bool (*starts)(char first, char second);
    bool (*read)(const void* user, const char** p, char* text, size_t room);
    const void* user;
};
// The value of a text with names, as expr_eval gives it for the text with each name written as
// its group; false (nothing written) for any text whose value would need that text written out,
// and for every text expr_eval refuses, so that the caller writes the text and uses expr_eval.
[[nodiscard]] bool expr_eval_named(const char* text, const expr_names_t* names, double* out);
// An expression without parentheses (blanks and tabs ignored).
[[nodiscard]] int32_t expr_eval_flat(const char* text, double* out);
// Evaluates the innermost group (the first ")" and the nearest "(" before it) and writes its
// value over it. *found is 0 when the text has no ")".
[[nodiscard]] int32_t expr_reduce_group(std::string* text, int32_t* found);
// 1 +, 2 -, 3 * x X, 4 /, otherwise 0.
int32_t expr_op_kind(char c);
// The number of tokens the text can make: 2 * (operator characters) + 1.
[[nodiscard]] int32_t expr_token_count(const char* text, int32_t* out);
// Splits a text without blanks into alternating number and operator tokens (room for
// expr_token_count); *count receives the number written.
[[nodiscard]] int32_t expr_tokenize(const char* text, int32_t capacity, expr_token_t* tokens,
                                    int32_t* count);
// The multiplicative pass, then the additive pass; the value ends in tokens[0].
[[nodiscard]] int32_t expr_reduce(int32_t count, expr_token_t* tokens);
