#include "engine/layers/cap_body.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/kernel/arc.h"
#include "engine/kernel/orientation.h"
#include "engine/layers/cap_file.h"
#include "engine/layers/cap_table.h"
#include "engine/layers/text_words.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Loop items nest; a file that nests deeper than this is damaged, and its deeper loops are
// skipped rather than read by an ever deeper recursion.
constexpr int32_t MAX_LOOP_DEPTH = 64;

constexpr const char* kItemWords[] = {"LINE", "PLIN", "ARCN", "ARCE", "CIRC", "RECT",
                                      "PLGN", "CIRF", "RECF", "PLGF", "THR1", "THR2",
                                      "THR3", "THR4", "CRND", "LLOP", "RLOP"};
constexpr int32_t kItemTypes = static_cast<int32_t>(sizeof kItemWords / sizeof kItemWords[0]);

struct word_t {
    char text[TXT_WORD_SIZE];
};

// The next word and the position after it; null at the end of the text (an empty word too).
const char* next_word(const char* text, word_t* word) {
    const char* next = txt_word(text, TXT_WORD_SIZE, word->text);
    return next && word->text[0] ? next : nullptr;
}

bool starts_like_number(const char* w) {
    return (*w >= '0' && *w <= '9') || *w == '+' || *w == '-' || *w == '.';
}

// A sign, digits and at most one point, with at least one digit.
bool is_number(const char* w) {
    if (*w == '+' || *w == '-')
        ++w;
    int32_t digits = 0;
    int32_t points = 0;
    for (; *w; ++w) {
        if (*w >= '0' && *w <= '9')
            ++digits;
        else if (*w == '.' && points == 0)
            ++points;
        else
            return false;
    }
    return digits > 0;
}

bool next_is_number(const char* text) {
    word_t word;
    return next_word(text, &word) && is_number(word.text);
}

// The integer part of a number word, held within the int32 range.
int32_t whole_units(const char* w) {
    const long long value = std::strtoll(w, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Half away from zero with a nudge of 1e-10, cut toward zero, held within the int32 range.
int32_t round_half_away(double x) {
    const double r = x > 0 ? x + 0.5 + 1e-10 : x - 0.5 - 1e-10;
    if (std::isnan(r))
        return 0;
    if (!(r < 2147483647.0))
        return INT32_MAX;
    if (!(r > -2147483648.0))
        return INT32_MIN;
    return static_cast<int32_t>(r);
}

int32_t item_type_of(const char* word) {
    for (int32_t i = 0; i < kItemTypes; ++i)
        if (str_iprefix_cmp(word, kItemWords[i]) == 0)
            return i + 1;
    return 0;
}

// Releases an item's record with what it owns.
void citem_data_free(int32_t type, void* data) {
    if (!data)
        return;
    if (type == CITEM_PLIN || type == CITEM_PLGN || type == CITEM_PLGF)
        mem_release(static_cast<cpoly_t*>(data)->pts);
    else if (type == CITEM_LLOP || type == CITEM_RLOP)
        cbody_free_items(static_cast<cbody_t*>(data));
    mem_release(data);
}

bool has_width(int32_t type, const cbody_t* body) {
    if (body->closed)
        return false;
    switch (type) {
    case CITEM_LINE:
    case CITEM_PLIN:
    case CITEM_ARCN:
    case CITEM_ARCE:
    case CITEM_CIRC:
    case CITEM_RECT:
    case CITEM_PLGN:
        return true;
    default:
        return false;
    }
}

template <typename T> void* record_copy(const T& value) {
    T* record = mem_new_zeroed<T>();
    if (record)
        *record = value;
    return record;
}

// Points while the next two words are numbers; a lone number before a non-number is dropped.
const char* read_points(const cap_table_t* table, const char* text, std::vector<pt_t>* pts) {
    while (static_cast<int32_t>(pts->size()) < CITEM_MAX_POINTS) {
        word_t first;
        const char* after_first = next_word(text, &first);
        if (!after_first || !is_number(first.text))
            break;
        if (!next_is_number(after_first))
            return after_first;
        pt_t p{};
        text = cap_read_point(table, text, &p);
        pts->push_back(p);
    }
    return text;
}

const char* read_poly(const cap_table_t* table, const char* text, int32_t type, int32_t clear,
                      double width, void** record) {
    std::vector<pt_t> pts;
    text = read_points(table, text, &pts);
    const auto n = static_cast<int32_t>(pts.size());
    if (type == CITEM_PLGN && n >= 3) {
        int32_t orientation = 0;
        orient_of_points(n, pts.data(), &orientation);
        const int32_t wanted = clear ? -1 : 1;
        if (orientation != 0 && orientation != wanted)
            pts_reverse(n, pts.data());
    }
    auto* poly = mem_new_zeroed<cpoly_t>();
    if (!poly)
        return text;
    poly->width = width;
    if (n > 0) {
        poly->pts =
            static_cast<pt_t*>(mem_realloc(nullptr, n * static_cast<int32_t>(sizeof(pt_t))));
        if (!poly->pts) {
            mem_release(poly);
            return text;
        }
        std::memcpy(poly->pts, pts.data(), pts.size() * sizeof(pt_t));
        poly->count = n;
    }
    *record = poly;
    return text;
}

const char* skip_block(const char* text) {
    int32_t depth = 1;
    word_t word;
    while (depth > 0 && (text = next_word(text, &word)) != nullptr) {
        if (word.text[0] == '{')
            ++depth;
        else if (word.text[0] == '}')
            --depth;
    }
    return text;
}

const char* body_read(const cap_table_t* table, cbody_t* body, const char* text, int32_t depth);

const char* read_loop(const cap_table_t* table, const char* text, int32_t depth, void** record) {
    word_t brace;
    const char* after = next_word(text, &brace);
    if (!after || brace.text[0] != '{')
        return text; // no loop body: the word is read again as an ordinary word
    if (depth >= MAX_LOOP_DEPTH)
        return skip_block(after);
    cbody_t* loop = cbody_new_closed();
    if (!loop)
        return skip_block(after);
    *record = loop;
    return body_read(table, loop, after, depth + 1);
}

const char* read_thermal(const cap_table_t* table, const char* text, int32_t type, void** record) {
    cthermal_t t{};
    text = cap_read_point(table, text, &t.centre);
    text = cap_read_num(table, text, &t.d0);
    text = cap_read_num(table, text, &t.d1);
    if (type == CITEM_THR2) {
        text = cap_read_num(table, text, &t.d3);
        text = cap_read_num(table, text, &t.d2);
    } else {
        text = cap_read_num(table, text, &t.d3);
    }
    text = cap_read_angle(text, &t.angle);
    *record = record_copy(t);
    return text;
}

// The fields of one item after its word and mark.
const char* read_fields(const cap_table_t* table, const cbody_t* body, const char* text,
                        int32_t type, int32_t clear, int32_t depth, void** record) {
    double width = 0;
    if (has_width(type, body))
        text = cap_read_num(table, text, &width);
    switch (type) {
    case CITEM_LINE: {
        cline_t line{width, {}, {}};
        text = cap_read_point(table, text, &line.start);
        text = cap_read_point(table, text, &line.end);
        *record = record_copy(line);
        return text;
    }
    case CITEM_ARCN:
    case CITEM_ARCE: {
        carc_t arc{width, {}, {}, {}};
        text = cap_read_point(table, text, &arc.centre);
        text = cap_read_point(table, text, &arc.start);
        text = cap_read_point(table, text, &arc.end);
        *record = record_copy(arc);
        return text;
    }
    case CITEM_CIRC:
    case CITEM_CIRF: {
        ccircle_t circle{width, {}, 0};
        text = cap_read_point(table, text, &circle.centre);
        text = cap_read_num(table, text, &circle.radius);
        *record = record_copy(circle);
        return text;
    }
    case CITEM_RECT:
    case CITEM_RECF: {
        crect_t rect{width, {}, {}};
        text = cap_read_point(table, text, &rect.corner1);
        text = cap_read_point(table, text, &rect.corner2);
        *record = record_copy(rect);
        return text;
    }
    case CITEM_PLIN:
    case CITEM_PLGN:
    case CITEM_PLGF:
        return read_poly(table, text, type, clear, width, record);
    case CITEM_THR1:
    case CITEM_THR2:
    case CITEM_THR3:
    case CITEM_THR4:
        return read_thermal(table, text, type, record);
    case CITEM_CRND: {
        ccutrnd_t c{};
        text = cap_read_point(table, text, &c.centre);
        text = cap_read_num(table, text, &c.d0);
        text = cap_read_num(table, text, &c.d1);
        text = cap_read_num(table, text, &c.d2);
        text = cap_read_angle(text, &c.angle);
        *record = record_copy(c);
        return text;
    }
    default: // LLOP, RLOP
        return read_loop(table, text, depth, record);
    }
}

// The clear mark: a "*" in the element word, or a following word that begins with "*".
const char* read_mark(const char* word, const char* text, int32_t* clear) {
    *clear = 0;
    if (std::strchr(word, '*')) {
        *clear = 1;
        return text;
    }
    word_t next;
    const char* after = next_word(text, &next);
    if (after && next.text[0] == '*') {
        *clear = 1;
        return after;
    }
    return text;
}

const char* body_read(const cap_table_t* table, cbody_t* body, const char* text, int32_t depth) {
    word_t word;
    while ((text = next_word(text, &word)) != nullptr) {
        if (word.text[0] == '}')
            return text;
        const int32_t type = item_type_of(word.text);
        if (type == 0)
            continue;
        int32_t clear = 0;
        text = read_mark(word.text, text, &clear);
        void* record = nullptr;
        text = read_fields(table, body, text, type, clear, depth, &record);
        if (record)
            cbody_add_item(body, type, clear, record);
    }
    return nullptr;
}

// ---- writing ----

// "%7d", with a blank before a number that fills all seven places.
void put_num(std::string* line, int32_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    char field[16];
    std::snprintf(field, sizeof field, "%7d", value);
    if (std::strlen(digits) >= 7)
        *line += ' ';
    *line += field;
}

struct item_writer_t {
    FILE* file;
    double unit;
    int32_t status;

    void length(std::string* line, double mm) const { put_num(line, cap_num_value(mm, unit)); }
    void point(std::string* line, pt_t p) const {
        length(line, p.x);
        length(line, p.y);
    }
    void write(const std::string& line) {
        if (status == ST_OK && std::fprintf(file, "%s\n", line.c_str()) < 0)
            status = err_raise(ST_WRITE);
    }
};

std::string item_head(const citem_t* item) {
    std::string line(16, ' ');
    line += citem_word(item->type);
    line += item->clear ? '*' : ' ';
    return line;
}

void write_poly(item_writer_t* w, const citem_t* item, bool width) {
    const auto* poly = static_cast<const cpoly_t*>(item->data);
    if (poly->count < 2)
        return;
    std::string line = item_head(item);
    if (width)
        w->length(&line, poly->width);
    for (int32_t i = 0; i < poly->count; ++i) {
        if (i > 0 && i % 2 == 0) {
            w->write(line);
            line = std::string(16 + 4 + 1, ' ');
        }
        w->point(&line, poly->pts[i]);
    }
    w->write(line);
}

void write_item(item_writer_t* w, const citem_t* item, const cbody_t* body);

void write_loop(item_writer_t* w, const citem_t* item) {
    // The mark is written so that a clear loop reads back clear.
    std::string line(12, ' ');
    line += citem_word(item->type);
    line += item->clear ? "* {" : "  {";
    w->write(line);
    const auto* loop = static_cast<const cbody_t*>(item->data);
    for (const citem_t* inner = loop->head; inner; inner = inner->next)
        write_item(w, inner, loop);
    w->write(std::string(12, ' ') + "}");
}

void write_item(item_writer_t* w, const citem_t* item, const cbody_t* body) {
    if (!item->data)
        return;
    const bool width = has_width(item->type, body);
    std::string line = item_head(item);
    switch (item->type) {
    case CITEM_LINE: {
        const auto* l = static_cast<const cline_t*>(item->data);
        if (width)
            w->length(&line, l->width);
        w->point(&line, l->start);
        w->point(&line, l->end);
        break;
    }
    case CITEM_ARCN:
    case CITEM_ARCE: {
        const auto* a = static_cast<const carc_t*>(item->data);
        if (width)
            w->length(&line, a->width);
        w->point(&line, a->centre);
        w->point(&line, a->start);
        w->point(&line, a->end);
        break;
    }
    case CITEM_CIRC:
    case CITEM_CIRF: {
        const auto* c = static_cast<const ccircle_t*>(item->data);
        if (width)
            w->length(&line, c->width);
        w->point(&line, c->centre);
        w->length(&line, c->radius);
        break;
    }
    case CITEM_RECT:
    case CITEM_RECF: {
        const auto* r = static_cast<const crect_t*>(item->data);
        if (width)
            w->length(&line, r->width);
        w->point(&line, r->corner1);
        w->point(&line, r->corner2);
        break;
    }
    case CITEM_PLIN:
    case CITEM_PLGN:
    case CITEM_PLGF:
        write_poly(w, item, width);
        return;
    case CITEM_THR1:
    case CITEM_THR2:
    case CITEM_THR3:
    case CITEM_THR4: {
        const auto* t = static_cast<const cthermal_t*>(item->data);
        w->point(&line, t->centre);
        w->length(&line, t->d0);
        w->length(&line, t->d1);
        w->length(&line, t->d3);
        if (item->type == CITEM_THR2)
            w->length(&line, t->d2);
        put_num(&line, cap_angle_value(t->angle));
        break;
    }
    case CITEM_CRND: {
        const auto* c = static_cast<const ccutrnd_t*>(item->data);
        w->point(&line, c->centre);
        w->length(&line, c->d0);
        w->length(&line, c->d1);
        w->length(&line, c->d2);
        put_num(&line, cap_angle_value(c->angle));
        break;
    }
    case CITEM_LLOP:
    case CITEM_RLOP:
        write_loop(w, item);
        return;
    default:
        return;
    }
    w->write(line);
}

} // namespace

const char* citem_word(int32_t type) {
    return type >= 1 && type <= kItemTypes ? kItemWords[type - 1] : nullptr;
}

// ---- list keeping ----

ccustom_t* ccustom_new() {
    return mem_new_zeroed<ccustom_t>();
}

void ccustom_free_body(ccustom_t* custom) {
    if (custom)
        cbody_free_items(&custom->body);
}

void ccustom_free(ccustom_t* custom) {
    ccustom_free_body(custom);
    mem_release(custom);
}

cbody_t* cbody_new_closed() {
    cbody_t* body = mem_new_zeroed<cbody_t>();
    if (body)
        body->closed = 1;
    return body;
}

void cbody_clear(cbody_t* body) {
    if (!body)
        return;
    cbody_free_items(body);
    body->closed = 0;
}

int32_t cbody_add_item(cbody_t* body, int32_t type, int32_t clear, void* data) {
    auto* item = body ? mem_new_zeroed<citem_t>() : nullptr;
    if (!item) {
        citem_data_free(type, data);
        return err_raise(body ? ST_NO_MEMORY : ST_BAD_ARG);
    }
    item->clear = clear;
    item->type = type;
    item->data = data;
    dlist_append(body, item);
    return ST_OK;
}

void cbody_free_items(cbody_t* body) {
    if (body)
        dlist_release(body, citem_free);
}

void citem_free(citem_t* item) {
    if (!item)
        return;
    citem_data_free(item->type, item->data);
    mem_release(item);
}

// ---- numbers ----

const char* cap_read_num(const cap_table_t* table, const char* text, double* value) {
    *value = 0;
    word_t word;
    const char* after = next_word(text, &word);
    if (!after || !starts_like_number(word.text))
        return text;
    const double unit = table ? table->unit : 1.0;
    *value = whole_units(word.text) / 1000.0 * unit;
    return after;
}

const char* cap_read_point(const cap_table_t* table, const char* text, pt_t* value) {
    text = cap_read_num(table, text, &value->x);
    return cap_read_num(table, text, &value->y);
}

const char* cap_read_angle(const char* text, double* value) {
    *value = 0;
    word_t word;
    const char* after = next_word(text, &word);
    if (!after || !starts_like_number(word.text))
        return text;
    *value = whole_units(word.text) * kPi / 180.0;
    return after;
}

int32_t cap_num_value(double mm, double unit) {
    const double units = unit >= 1e-6 || unit <= -1e-6 ? mm * 1000.0 / unit : mm;
    return round_half_away(units);
}

int32_t cap_angle_value(double radians) {
    return round_half_away(radians * 180.0 / kPi);
}

// ---- reading and writing ----

const char* cap_read_custom(cap_table_t* table, int32_t dcode, const char* text) {
    if (!table)
        return text;
    double size = 0;
    text = cap_read_num(table, text, &size);
    word_t word;
    const char* after = next_word(text, &word);
    if (!after || str_icmp(word.text, "FLASH") != 0)
        return text;
    text = after;
    after = next_word(text, &word);
    if (!after || word.text[0] != '{')
        return text;
    ccustom_t* custom = ccustom_new();
    if (!custom)
        return skip_block(after);
    custom->size = size;
    text = body_read(table, &custom->body, after, 0);
    cap_add(table, dcode, CAP_CUSTOM, custom);
    return text;
}

const char* cbody_read(const cap_table_t* table, cbody_t* body, const char* text) {
    if (!body)
        return text;
    return body_read(table, body, text, 0);
}

int32_t cbody_write(FILE* file, double unit, const cbody_t* body) {
    if (!file || !body)
        return err_raise(ST_BAD_ARG);
    item_writer_t w{file, unit, ST_OK};
    for (const citem_t* item = body->head; item; item = item->next)
        write_item(&w, item, body);
    return w.status;
}

int32_t cap_write_custom(FILE* file, double unit, int32_t dcode, const ccustom_t* custom) {
    if (!file || !custom)
        return err_raise(ST_BAD_ARG);
    char size[16];
    std::snprintf(size, sizeof size, "%d", cap_num_value(custom->size, unit));
    int32_t status = cap_write_line(file, dcode, "CUSTOM", size);
    if (status == ST_OK && std::fprintf(file, "        Flash {\n") < 0)
        status = err_raise(ST_WRITE);
    if (status == ST_OK)
        status = cbody_write(file, unit, &custom->body);
    if (status == ST_OK && std::fprintf(file, "        }\n") < 0)
        status = err_raise(ST_WRITE);
    return status;
}
