#pragma once
// RS-274X aperture definitions into an engine aperture list: the standard templates C, R, O and
// P with or without a hole, and macro apertures, which are evaluated into a named shape and
// become custom apertures (or thermals). Every length read is multiplied by the library's unit
// factor (25.4 for inch files).
#include <cstdint>
#include <string>

struct apt_list_t;
struct apt_t;
struct apt_node_t;
struct rs_ctx_t;

// A C, R or O template with a hole becomes a custom aperture whose record keeps, for the writer,
// the template's letter in its aux word and the hole's one or two sizes from this size slot on.
constexpr int32_t RS_APT_HOLE_SIZE = 2;
bool rs_apt_is_template(const apt_t* apt);
// The template text of such a record ("R,<w>X<h>X<hole>", lengths divided by `unit`, four
// decimals), or an empty text for any other aperture.
std::string rs_apt_template_text(const apt_t* apt, double unit);

// The unit factor from the context's format, and from an "MO" field.
void rs_unit_factor_from_format(rs_ctx_t* ctx);
[[nodiscard]] int32_t rs_unit_from_mo(rs_ctx_t* ctx, const char* field);
double rs_unit_factor();
// A whole "AM" parameter block: a new macro in the context's list. No field: 0xF002; out of
// memory: 0x1004.
[[nodiscard]] int32_t rs_macro_define(rs_ctx_t* ctx, const char* text);
// One "ADD<code>..." field into the context's aperture set with the reuse rule: an equal
// aperture of the same code or of a code from `minimum` up is reused; a code defined before
// with another shape comes back negated (the caller renumbers it).
[[nodiscard]] int32_t rs_aperture_define(rs_ctx_t* ctx, const char* text, int32_t minimum,
                                         int32_t* dcode, apt_node_t** apt);
// The same without the reuse rule: an existing aperture of the code is replaced.
[[nodiscard]] int32_t rs_aperture_define_replace(rs_ctx_t* ctx, const char* text);
// The decimal digits at the start; the pointer moves behind them; -1 when there are none.
int32_t rs_read_dcode(const char** text);
// The code of a parameter's two letters (FS 1 ... RO 19), -1 for others.
int32_t rs_param_code(const char* text);
