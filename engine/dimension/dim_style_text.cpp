#include "engine/dimension/dim_style_text.h"

#include "engine/base/fields.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/base/text_field.h"
#include "engine/element/kern_err.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr char kSep = ',';
constexpr int32_t kShortItemLimit = 16;

std::string encoded(const char* text) {
    std::string out;
    txtenc_encode_to(text, &out);
    return out;
}

// The eight style items of a text element.
std::string elem_items(const etext_t& elem) {
    char buf[512];
    (void)etext_style_text(&elem, buf, sizeof buf); // cannot fail: the buffer is set
    return buf;
}

int32_t put_line(const std::string& line, char* out, size_t size) {
    if (out == nullptr || size == 0)
        return kern_err_raise(ST_BAD_ARG);
    std::snprintf(out, size, "%s", line.c_str());
    return line.size() < size ? ST_OK : kern_err_raise(ST_RANGE);
}

// Typed readers of item n that keep the target when the item is missing or no number.
struct line_reader {
    const char* text;

    // A missing or bad item leaves the value as it was.
    void real(int32_t n, double* v) const { (void)fld_item_real_keep(text, kSep, n, v); }
    void integer(int32_t n, int32_t* v) const { (void)fld_item_int_keep(text, kSep, n, v); }
    void flags(int32_t n, uint32_t* v) const {
        int32_t i = static_cast<int32_t>(*v);
        if (fld_item_int_keep(text, kSep, n, &i) == ST_OK)
            *v = static_cast<uint32_t>(i);
    }
    // An owned copy of the decoded item; none when it is missing or empty.
    void string(int32_t n, char** v) const {
        std::string item;
        if (fld_item(text, kSep, n, &item) != ST_OK)
            return;
        std::string decoded;
        txtenc_decode_to(item.c_str(), &decoded);
        *v = str_dup(decoded.c_str());
    }
    // A text element from item n on; returns the number of items it took.
    int32_t elem(int32_t n, etext_t* v) const {
        const std::vector<std::string> items = fld_items(text, kSep);
        std::string rest;
        for (size_t i = static_cast<size_t>(n); i < items.size(); ++i)
            rest += (i > static_cast<size_t>(n) ? "," : "") + items[i];
        return etext_parse_style(rest.c_str(), v);
    }
    int32_t count() const { return fld_item_count(text, kSep); }
};

int32_t read_style(const char* text, bool short_form, dim_style_t* style) {
    if (style == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    (void)dim_style_init(style); // style is checked above
    const line_reader in{text != nullptr ? text : ""};
    in.flags(0, &style->flags);
    in.real(1, &style->arrow_len);
    in.real(2, &style->text_gap);
    in.real(3, &style->ext_gap);
    in.real(4, &style->outside_ext);
    in.integer(5, &style->unit);
    in.integer(6, &style->decimals);
    in.string(7, &style->text);
    if (short_form && in.count() > kShortItemLimit)
        return ST_OK;
    const int32_t n = in.elem(8, &style->text_elem);
    in.real(8 + n, &style->ext_over);
    in.real(9 + n, &style->arrow_angle);
    in.integer(10 + n, &style->filled_arrows);
    in.integer(11 + n, &style->keep_zeros);
    return ST_OK;
}

} // namespace

int32_t dim_style_to_text(const dim_style_t* style, char* out, size_t size) {
    if (style == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    const dim_style_t& s = *style;
    char head[64];
    std::snprintf(head, sizeof head, "%d,", static_cast<int>(s.flags));
    char tail[64];
    std::snprintf(tail, sizeof tail, ",%d,%d", s.filled_arrows, s.keep_zeros);
    const std::string line =
        head + std::string(txt_real(s.arrow_len)) + "," + txt_real(s.text_gap) + "," +
        txt_real(s.ext_gap) + "," + txt_real(s.outside_ext) + "," + std::to_string(s.unit) + "," +
        std::to_string(s.decimals) + "," + encoded(s.text) + "," + elem_items(s.text_elem) + "," +
        txt_real(s.ext_over) + "," + txt_real(s.arrow_angle) + tail;
    return put_line(line, out, size);
}

int32_t dim_style_from_text(const char* text, dim_style_t* style) {
    return read_style(text, false, style);
}

int32_t dim_style_from_text_short(const char* text, dim_style_t* style) {
    return read_style(text, true, style);
}

int32_t dim_tol_style_to_text(const dim_tol_style_t* tol, char* out, size_t size) {
    if (tol == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    const dim_tol_style_t& t = *tol;
    const std::string line =
        std::to_string(static_cast<int>(t.flags)) + "," + std::to_string(t.mode) + "," +
        txt_real(t.pair_percent) + "," + txt_real(t.sym_percent) + "," + elem_items(t.pair_elem) +
        "," + elem_items(t.sym_elem) + "," + encoded(t.upper) + "," + encoded(t.lower) + "," +
        encoded(t.sym_text) + "," + txt_real(t.gap) + "," + txt_real(t.line_gap);
    return put_line(line, out, size);
}

int32_t dim_tol_style_from_text(const char* text, dim_tol_style_t* tol) {
    if (tol == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    (void)dim_tol_style_init(tol); // tol is checked above
    const line_reader in{text != nullptr ? text : ""};
    in.flags(0, &tol->flags);
    in.integer(1, &tol->mode);
    in.real(2, &tol->pair_percent);
    in.real(3, &tol->sym_percent);
    int32_t n = 4;
    n += in.elem(n, &tol->pair_elem);
    n += in.elem(n, &tol->sym_elem);
    in.string(n, &tol->upper);
    in.string(n + 1, &tol->lower);
    in.string(n + 2, &tol->sym_text);
    in.real(n + 3, &tol->gap);
    in.real(n + 4, &tol->line_gap);
    return ST_OK;
}
