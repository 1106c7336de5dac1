#include "engine/gerber/gbr_table.h"

#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/gerber/gbr_table_text.h"
#include "engine/gerber_format/gbr_fields.h"
#include "engine/gerber_format/gbr_format.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The process-wide pool of table texts; a stored text keeps its address until the pool is freed.
std::vector<std::unique_ptr<char[]>>& text_pool() {
    static std::vector<std::unique_ptr<char[]>> pool;
    return pool;
}

char* pooled(const char* text) {
    if (!text || !*text)
        return nullptr;
    const size_t size = std::strlen(text) + 1;
    std::unique_ptr<char[]> copy(new char[size]);
    std::memcpy(copy.get(), text, size);
    text_pool().push_back(std::move(copy));
    return text_pool().back().get();
}

struct error_holder_t {
    int32_t code = 0;
    std::string text;
    bool has_text = false;
};

error_holder_t& holder() {
    static error_holder_t h;
    return h;
}

void codes_init(gbr_codes_t* c) {
    *c = gbr_codes_t{1, 2, 3, 4, 90, 91, "%02d", 2, 1, 3, "%02d", 2, "%02d", {}};
    const int32_t letters[9] = {'X', 'Y', 'I', 'J', 'G', 'D', 'M', 'N', 'T'};
    std::memcpy(c->letters, letters, sizeof letters);
}

gbr_summary_items_t summary_items(const gbr_table_t* t) {
    return {t->code, t->coordinate_type, t->units, t->zero_suppression, t->left_size, t->right_size,
            t->eob,  t->quart_arc,       t->g54};
}

} // namespace

int32_t gbr_table_init(gbr_table_t* table) {
    if (!table)
        return err_raise(ST_BAD_ARG);
    *table = gbr_table_t{};
    table->file_kind = 1;
    table->file_format = 1;
    table->code = 1;
    table->abs_zero = 1;
    table->data_zero = 1;
    table->zero_suppression = 1;
    table->right_size = 3;
    table->left_size = 4;
    table->divisor = 100;
    table->word_e = 10;
    table->word_f = 9999;
    table->word_i = 10;
    table->eob = pooled("*");
    table->second_text = pooled("%");
    codes_init(&table->codes);
    table->word_j = 1;
    table->quart_arc = 1;
    table->g54 = 1;
    table->zero_draw = 1;
    return ST_OK;
}

int32_t gbr_table_set(gbr_table_t* table, const gbr_table_args_t* args) {
    if (!table || !args)
        return err_raise(ST_BAD_ARG);
    (void)gbr_table_init(table); // not null: checked above
    table->file_kind = args->file_kind;
    table->file_format = args->file_format;
    table->code = args->code;
    table->coordinate_type = args->coordinate_type;
    table->units = args->units;
    table->abs_zero = args->abs_zero;
    table->data_zero = args->data_zero;
    table->zero_suppression = args->zero_suppression;
    table->right_size = args->right_size;
    table->left_size = args->left_size;
    table->eob = pooled(args->eob);
    table->second_text = pooled(args->second_text);
    table->quart_arc = args->quart_arc;
    table->g54 = args->g54;
    table->drill_up = args->drill_up;
    table->drill_down = args->drill_down;
    table->drill_third = args->drill_third;
    table->zero_draw = args->zero_draw;
    return ST_OK;
}

int32_t gbr_table_set_eob(gbr_table_t* table, const char* text) {
    if (!table)
        return err_raise(ST_BAD_ARG);
    table->eob = pooled(text);
    return ST_OK;
}

int32_t gbr_table_set_text2(gbr_table_t* table, const char* text) {
    if (!table)
        return err_raise(ST_BAD_ARG);
    table->second_text = pooled(text);
    return ST_OK;
}

void gbr_table_pool_free() {
    text_pool().clear();
    text_pool().shrink_to_fit();
}

int32_t gbr_table_from_format(gbr_table_t* table, const gbr_format_t* format) {
    if (!table || !format)
        return err_raise(ST_BAD_ARG);
    (void)gbr_table_init(table); // not null: checked above
    table->file_kind = format->file_kind;
    table->code = format->code;
    table->coordinate_type = format->incremental;
    table->units = format->inch;
    table->abs_zero = format->abs_zero;
    table->data_zero = format->data_zero;
    table->zero_suppression = format->zero_omit;
    table->right_size = format->decimals;
    table->left_size = format->integers;
    table->word_g = format->word_a;
    table->word_h = format->word_b;
    table->word_i = format->word_c;
    table->quart_arc = format->multi_quadrant;
    table->g54 = format->no_g54;
    table->drill_up = format->drill_up;
    table->drill_down = format->drill_down;
    table->drill_third = format->drill_third;
    table->zero_draw = format->zero_draw;
    table->eob = pooled(format->eob_text);
    table->second_text = pooled(format->delim_b_text);
    table->file_format = format->text_flag == 1 ? 1 : 2;
    return ST_OK;
}

std::string gbr_table_summary(const gbr_table_t* table) {
    if (!table) {
        err_raise(ST_BAD_ARG);
        return std::string();
    }
    const gbr_table_t& t = *table;
    std::string text;
    for (int32_t value : {t.file_kind, t.file_format, t.code, t.coordinate_type, t.units,
                          t.zero_suppression, t.right_size, t.left_size, t.abs_zero, t.data_zero})
        text += std::to_string(value) + ",";
    text += gbr_table_escape(t.eob) + "," + gbr_table_escape(t.second_text);
    for (int32_t value : {t.g54, t.quart_arc, t.zero_draw})
        text += "," + std::to_string(value);
    return text;
}

int32_t gbr_table_parse_summary(gbr_table_t* table, const char* text) {
    if (!table)
        return err_raise(ST_BAD_ARG);
    (void)gbr_table_init(table); // not null: checked above
    const std::vector<std::string> items = gbr_split_items(str_nonnull(text), ',');
    gbr_table_t& t = *table;
    int32_t* const numbers[] = {
        &t.file_kind,        &t.file_format, &t.code,      &t.coordinate_type, &t.units,
        &t.zero_suppression, &t.right_size,  &t.left_size, &t.abs_zero,        &t.data_zero};
    constexpr size_t kNumbers = sizeof numbers / sizeof numbers[0];
    for (size_t i = 0; i < kNumbers && i < items.size(); ++i)
        (void)gbr_parse_int(items[i].c_str(), numbers[i]); // an unreadable number keeps its value
    if (kNumbers < items.size())
        t.eob = pooled(gbr_table_unescape(items[kNumbers].c_str()).c_str());
    if (kNumbers + 1 < items.size())
        t.second_text = pooled(gbr_table_unescape(items[kNumbers + 1].c_str()).c_str());
    int32_t* const tail[] = {&t.g54, &t.quart_arc, &t.zero_draw};
    for (size_t i = 0; i < 3 && kNumbers + 2 + i < items.size(); ++i)
        (void)gbr_parse_int(items[kNumbers + 2 + i].c_str(), tail[i]); // unreadable: kept
    return ST_OK;
}

std::string gbr_table_format_summary(const gbr_table_t* table) {
    if (!table) {
        err_raise(ST_BAD_ARG);
        return std::string();
    }
    return gbr_summary_compose(summary_items(table));
}

int32_t gbr_table_parse_format_summary(gbr_table_t* table, const char* text) {
    if (!table)
        return err_raise(ST_BAD_ARG);
    (void)gbr_table_init(table); // not null: checked above
    gbr_summary_items_t items = summary_items(table);
    std::string eob = str_nonnull(table->eob);
    gbr_summary_parse(text, &items, &eob);
    table->code = items.code;
    table->coordinate_type = items.incremental;
    table->units = items.units;
    table->zero_suppression = items.zero_omit;
    table->left_size = items.integers;
    table->right_size = items.decimals;
    table->quart_arc = items.multi_quadrant;
    table->g54 = items.no_g54;
    table->eob = pooled(eob.c_str());
    return ST_OK;
}

int32_t gbr_table_error(int32_t code) {
    error_holder_t& h = holder();
    if (code == 0) {
        h = error_holder_t{};
    } else if (h.code == 0) {
        h.code = code;
        err_raise(code);
    }
    return -1;
}

void gbr_table_set_error_text(const char* text) {
    error_holder_t& h = holder();
    if (h.has_text)
        return;
    h.text = str_nonnull(text);
    h.has_text = true;
}

int32_t gbr_table_last_error() {
    return holder().code;
}

const char* gbr_table_error_text() {
    const error_holder_t& h = holder();
    return h.code != 0 ? h.text.c_str() : nullptr;
}
