/*
 * Reads and writes custom aperture files through a table of entries. Reading checks the mark on
 * the first line, joins the file into one text and goes through it word by word; each "No" record
 * is handed to cap_parse_record, which returns the place where the parsing goes on. Plain kinds
 * keep their values in an array of doubles whose file order comes from layout_of, for reading and
 * writing alike, while CUSTOM entries go to the body reader and writer. Saving puts the same
 * header and records out again.
 */
#include "engine/layers/cap_file.h"

#include "engine/base/file_replace.h"
#include "engine/base/files.h"
#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/layers/cap_body.h"
#include "engine/layers/cap_numbers.h"
#include "engine/layers/cap_table.h"
#include "engine/layers/text_words.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct keyword_t {
    const char* word;
    int32_t kind;
};

// Matched by prefix in this order, so THERMAL12 reads as THERMAL1.
constexpr keyword_t kKeywords[] = {
    {"ROUND", CAP_ROUND},       {"SQUARE", CAP_SQUARE},     {"LINE", CAP_LINE},
    {"CUTSQR", CAP_CUTSQR},     {"CUTRND", CAP_CUTRND},     {"THERMAL1", CAP_THERMAL1},
    {"THERMAL2", CAP_THERMAL2}, {"THERMAL3", CAP_THERMAL3}, {"THERMAL4", CAP_THERMAL4},
    {"BKFILL", CAP_BKFILL},     {"FILL", CAP_BKFILL},       {"WHEMPTY", CAP_WHEMPTY},
    {"CUSTOM", CAP_CUSTOM},
};

// An AP_UNIT beyond this (a metre per file unit) is no unit of a real file.
constexpr double MAX_UNIT = 1e6;

// A word needs only to begin with a keyword, in any letter case. FILL and BKFILL give the same
// kind, so an entry read as FILL is written back as BKFILL.
int32_t kind_of(const char* word) {
    for (const keyword_t& k : kKeywords)
        if (str_iprefix_cmp(word, k.word) == 0)
            return k.kind;
    return 0;
}

const char* keyword_of(int32_t kind) {
    for (const keyword_t& k : kKeywords)
        if (k.kind == kind)
            return k.word; // BKFILL comes before FILL
    return nullptr;
}

// The slots of a kind's record in the order of the file; an angle slot is read in degrees.
struct layout_t {
    int32_t count;
    int32_t slots[5];
    int32_t angle_slot; // -1: none
};

// The order in the file is not the order of the slots: THERMAL1 values 50 30 10 45 go to CAP_D0,
// CAP_D1, CAP_D3 and the angle slot, and CAP_D2 has no place in the text. A count of 0 means that
// the kind has no plain values.
layout_t layout_of(int32_t kind) {
    switch (kind) {
    case CAP_ROUND:
    case CAP_SQUARE:
        return {1, {0}, -1};
    case CAP_LINE:
    case CAP_CUTSQR:
        return {2, {0, 1}, -1};
    case CAP_CUTRND:
        return {4, {CAP_D0, CAP_D1, CAP_D2, CAP_CUTRND_ANGLE}, CAP_CUTRND_ANGLE};
    case CAP_THERMAL2:
        return {5, {CAP_D0, CAP_D1, CAP_D3, CAP_D2, CAP_THERMAL_ANGLE}, CAP_THERMAL_ANGLE};
    case CAP_THERMAL1:
    case CAP_THERMAL3:
    case CAP_THERMAL4:
        return {4, {CAP_D0, CAP_D1, CAP_D3, CAP_THERMAL_ANGLE}, CAP_THERMAL_ANGLE};
    default:
        return {0, {0}, -1};
    }
}

const char* read_values(cap_table_t* table, const char* text, int32_t dcode, int32_t kind) {
    const layout_t layout = layout_of(kind);
    double* values = cap_values_new(cap_value_count(kind));
    // A kind without values may go on with a null array and is still added. Otherwise the unread
    // numbers are left in the text, where cap_parse passes over them as words it does not know.
    if (layout.count > 0 && !values)
        return text;
    for (int32_t i = 0; i < layout.count; ++i) {
        double* slot = &values[layout.slots[i]];
        text = layout.slots[i] == layout.angle_slot ? cap_read_angle(text, slot)
                                                    : cap_read_num(table, text, slot);
    }
    // Out of memory is recorded and the record released; the reading goes on.
    (void)cap_add(table, dcode, kind, values);
    return text;
}

std::string values_text(const cap_entry_t* entry, double unit) {
    const layout_t layout = layout_of(entry->kind);
    const auto* values = static_cast<const double*>(entry->params);
    std::string text;
    // An entry without an array gives an empty text rather than a failure, and its line is then
    // written without numbers.
    for (int32_t i = 0; values && i < layout.count; ++i) {
        const double v = values[layout.slots[i]];
        const int32_t n =
            layout.slots[i] == layout.angle_slot ? cap_angle_value(v) : cap_num_value(v, unit);
        if (i > 0)
            text += ' ';
        text += std::to_string(n);
    }
    return text;
}

} // namespace

int32_t cap_is_file(const char* path) {
    FILE* file = nullptr;
    if (!path || !*path || file_open(path, "r", &file) != ST_OK)
        return 0;
    char line[64];
    // The mark has to start the first line, in the same letter case.
    const bool marked = file_read_line(line, sizeof line, file) == ST_OK &&
                        std::strncmp(line, CAP_FILE_MARK, std::strlen(CAP_FILE_MARK)) == 0;
    (void)file_close(file); // read only: closing cannot lose anything
    return marked ? 1 : 0;
}

int32_t cap_read_file(const char* path, cap_table_t* table) {
    // The table is set up before the path is looked at, so a file of another kind leaves an
    // initialised table and returns ST_OK. The status alone does not tell such a file from an
    // empty one.
    if (const int32_t status = cap_table_init(table))
        return status;
    if (!cap_is_file(path))
        return ST_OK;
    char* text = nullptr;
    (void)txt_file_joined(path, &text); // a file that cannot be read gives no text, handled below
    const int32_t status = text ? cap_parse(table, text) : ST_OK;
    mem_release(text);
    return status;
}

int32_t cap_read_current(const char* path) {
    return cap_read_file(path, cap_current());
}

int32_t cap_parse(cap_table_t* table, const char* text) {
    if (!table)
        return err_raise(ST_BAD_ARG);
    char word[TXT_WORD_SIZE];
    // Words that match nothing are passed over one at a time, which is how the parsing finds its
    // way again after an unknown keyword or values left unread.
    while ((text = txt_word(text, TXT_WORD_SIZE, word)) != nullptr && word[0]) {
        if (str_prefix_cmp(word, CAP_FILE_MARK) == 0)
            continue;
        // The prefix takes in the "VersionNo." that cap_write puts out; the word after it is the
        // version and is skipped.
        if (str_iprefix_cmp(word, "VERSION") == 0) {
            text = txt_word(text, TXT_WORD_SIZE, word);
        } else if (str_iprefix_cmp(word, "AP_UNIT") == 0) {
            double unit = 0;
            text = txt_word_real(text, &unit);
            // Zero, negative, infinite, NaN and huge units are ignored and the table keeps the
            // unit it had. Records read before this point are already stored, so the unit line
            // belongs ahead of them.
            if (std::isfinite(unit) && unit > 0 && unit < MAX_UNIT)
                table->unit = unit;
        } else if (str_iprefix_cmp(word, "NO") == 0) {
            text = cap_parse_record(table, text);
        }
    }
    return ST_OK;
}

const char* cap_parse_record(cap_table_t* table, const char* text) {
    if (!table)
        return text;
    char word[TXT_WORD_SIZE];
    text = txt_word(text, TXT_WORD_SIZE, word);
    // Parsed wide and then clamped, so that a huge code does not wrap round to some other valid
    // one: 5000000000 becomes 2147483647. A word that is no number gives 0.
    const auto code = std::strtoll(word, nullptr, 10);
    const auto dcode = static_cast<int32_t>(code > INT32_MAX   ? INT32_MAX
                                            : code < INT32_MIN ? INT32_MIN
                                                               : code);
    const char* after = txt_word(text, TXT_WORD_SIZE, word);
    if (!after || !word[0])
        return after;
    const int32_t kind = kind_of(word);
    if (kind == 0)
        return after; // an unknown keyword adds nothing
    if (kind == CAP_CUSTOM)
        return cap_read_custom(table, dcode, after);
    return read_values(table, after, dcode, kind);
}

int32_t cap_write_line(FILE* file, int32_t dcode, const char* keyword, const char* values) {
    if (!file || !keyword)
        return err_raise(ST_BAD_ARG);
    // The widths are minimums: a D code of five digits pushes the rest of the line along but is
    // not cut, and the blanks between the fields remain.
    const int written = values ? std::fprintf(file, "No %-4d %-10s %s\n", dcode, keyword, values)
                               : std::fprintf(file, "No %-4d %-10s\n", dcode, keyword);
    return written < 0 ? err_raise(ST_WRITE) : ST_OK;
}

int32_t cap_write(FILE* file, const cap_table_t* table) {
    if (!file || !table)
        return err_raise(ST_BAD_ARG);
    // The mark must come first, because cap_is_file looks for it on the first line. The unit
    // written here is the one used to scale all lengths below.
    if (std::fprintf(file, "%s\nVersionNo.  V1.1\nAP_UNIT %sMICRON\n\n", CAP_FILE_MARK,
                     txt_real6_int(table->unit)) < 0)
        return err_raise(ST_WRITE);
    for (const cap_entry_t* e = table->head; e; e = e->next) {
        int32_t status = ST_OK;
        if (e->kind == CAP_CUSTOM) {
            if (e->params) // a custom entry without its record has nothing to write
                status = cap_write_custom(file, table->unit, e->dcode,
                                          static_cast<const ccustom_t*>(e->params));
        } else if (e->kind == CAP_BKFILL || e->kind == CAP_WHEMPTY) {
            // These kinds have no values, so their line ends after the keyword.
            status = cap_write_line(file, e->dcode, keyword_of(e->kind), nullptr);
        } else if (const char* keyword = keyword_of(e->kind)) {
            status = cap_write_line(file, e->dcode, keyword, values_text(e, table->unit).c_str());
        }
        if (status != ST_OK)
            return status;
    }
    return ST_OK;
}

int32_t cap_save_file(const char* path, const cap_table_t* table) {
    // With no table nothing is written, and this counts as success.
    if (!table)
        return ST_OK;
    return file_replace_with(path, [table](FILE* file) { return cap_write(file, table); });
}

int32_t cap_save_current(const char* path) {
    return cap_save_file(path, cap_current());
}
