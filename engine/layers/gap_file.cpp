#include "engine/layers/gap_file.h"

#include "engine/base/fields.h"
#include "engine/base/file_helpers.h"
#include "engine/base/file_replace.h"
#include "engine/base/files.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/elem_ends.h"
#include "engine/element/loop.h"
#include "engine/element/sflash.h"
#include "engine/kernel/shape.h"
#include "engine/kernel/shape_index.h"
#include "engine/layers/apt_content.h"
#include "engine/layers/apt_names.h"
#include "engine/layers/gap_text.h"
#include "engine/layers/lib_apt_file.h"

#include <cstdarg>
#include <cstring>
#include <vector>

namespace {

constexpr double kMilsPerMm = 1000.0 / 25.4;

bool is_gap_header(const char* line) {
    return str_iprefix_cmp(line, "! GAPFile") == 0;
}

// The types whose row carries a second size.
bool has_second_size(int32_t type) {
    return type == APT_RECTANGLE || type == APT_THERMAL || type == APT_DONUT || type == APT_OBLONG;
}

// One row: D code, keyword, mils, mm, mils, mm ... The mil columns are not read.
void read_row(const char* line, apt_list_t* list) {
    const std::vector<std::string> words = fld_words(line);
    if (words.size() < 4 || words[0].size() < 2)
        return;
    const int32_t type = gap_shape_type(words[1].c_str());
    int32_t dcode = 0;
    double size0 = 0.0;
    double size1 = 0.0;
    if (type == APT_NONE || !gap_leading_int(words[0].c_str() + 1, &dcode) ||
        !gap_leading_real(words[3].c_str(), &size0))
        return;
    if (has_second_size(type) && (words.size() < 6 || !gap_leading_real(words[5].c_str(), &size1)))
        return;
    if (dcode > 9)
        apt_list_put_sizes(list, dcode, type, size0, size1, nullptr);
}

// Appends a formatted line whatever its length (a size of 1e300 prints 300 digits).
void append_format(std::string* out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (n > 0) {
        const size_t at = out->size();
        out->resize(at + static_cast<size_t>(n) + 1);
        std::vsnprintf(&(*out)[at], static_cast<size_t>(n) + 1, format, again);
        out->resize(at + static_cast<size_t>(n));
    }
    va_end(again);
}

void append_header(std::string* out, const char* version) {
    append_format(out, "! GAPFile Version %s\n!\nGAPFile   Version %s\n", version, version);
}

// Version 0.0 dump: one line per drawn element, by kind; kinds without a line are left out.
void append_element(const elem_t* e, std::string* out) {
    switch (elem_kind(e->flags)) {
    case ELEM_POINT: {
        const auto* p = static_cast<const pt_t*>(e->data);
        append_format(out, "  %-9s %f %f\n", "POINT", p->x, p->y);
        break;
    }
    case ELEM_LINE: {
        const auto* l = static_cast<const line_t*>(e->data);
        append_format(out, "  %-9s %f %f %f %f\n", "LINE", l->start.x, l->start.y, l->end.x,
                      l->end.y);
        break;
    }
    case ELEM_ARC: {
        const auto* a = static_cast<const arc_t*>(e->data);
        append_format(out, "  %-9s %f %f %f %f %f %f %f\n", "ARC", a->radius, a->centre.x,
                      a->centre.y, a->start.x, a->start.y, a->end.x, a->end.y);
        break;
    }
    case ELEM_CIRCLE: {
        const auto* c = static_cast<const circle_t*>(e->data);
        append_format(out, "  %-9s %f %f %f\n", "CIRCLE", c->radius, c->centre.x, c->centre.y);
        break;
    }
    default:
        break;
    }
}

void append_flash(const shape_item_t* item, std::string* out) {
    const auto* flash = static_cast<const sflash_t*>(item->data);
    if (!flash)
        return;
    const apt_t& apt = flash->apt;
    const int32_t emode = apt.size[0] >= 1e-6 ? item->polarity : 3;
    auto one = [&](const elem_t* e) {
        append_format(out, "  EMODE:%d  apt:%d %f %f\n", emode, apt.type, apt.size[0], apt.size[1]);
        append_element(e, out);
    };
    if (elem_kind(flash->elem.flags) != ELEM_PATH) {
        one(&flash->elem);
        return;
    }
    elem_t path = flash->elem;
    for (elem_t* part = elem_first_part(&path); part; part = elem_next_part(&path))
        one(part);
}

void append_path(const shape_item_t* item, std::string* out) {
    const auto* loop = static_cast<const loop_t*>(item->data);
    if (!loop)
        return;
    if (loop_is_open(loop))
        *out += "  OBJECT START - OUTLINE\n";
    else if (item->polarity == SHAPE_DARK)
        *out += "  OBJECT START - PAINT_ON\n";
    else if (item->polarity == SHAPE_CLEAR)
        *out += "  OBJECT START - PAINT_OFF\n";
    for (const seg_t* s = loop->head; s; s = s->next)
        if (s->elem)
            append_element(s->elem, out);
    *out += "  OBJECT END\n";
}

void append_custom(const shape_index_t& shapes, const apt_node_t* node, std::string* out) {
    const apt_t& apt = node->apt;
    append_format(out, "D%d %s,  %f %f\n", node->dcode, str_nonnull(apt.shape_name), apt.size[0],
                  apt.size[1]);
    const shape_t* shape = shapes.find(apt.shape_name);
    if (!shape)
        return;
    for (const shape_item_t* item = shape->head; item; item = item->next) {
        if (item->type == SITEM_FLASH)
            append_flash(item, out);
        else if (item->type == SITEM_PATH)
            append_path(item, out);
    }
}

// The rows of the list in order; version 0.0 also dumps the custom apertures.
void append_rows(const apt_list_t* list, bool dump_custom, std::string* out) {
    // Built once per dump, so that many custom apertures are not each looked up along the list.
    const shape_index_t shapes(dump_custom ? &list->shapes : nullptr);
    for (const apt_node_t* node = list->head; node; node = node->next) {
        const char* row = nullptr;
        // Cannot fail: out is given; a node without a row leaves it null.
        (void)gap_row_text(node, &row);
        if (row) {
            *out += row;
            *out += '\n'; // every row is followed by an empty line
        } else if (dump_custom && node->apt.type == APT_CUSTOM) {
            append_custom(shapes, node, out);
        }
    }
}

} // namespace

int32_t gap_is_file(const char* path) {
    FILE* file = path ? fio_open(path, "r") : nullptr;
    if (!file)
        return 0;
    char line[GAP_LINE_SIZE];
    const bool yes = gap_read_line(line, file) == ST_OK && is_gap_header(line);
    (void)fio_close(file); // the file was only read
    return yes ? 1 : 0;
}

int32_t gap_version(const char* path, int32_t* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = 0;
    FILE* file = nullptr;
    if (const int32_t st = file_open(path, "r", &file))
        return st;
    char line[GAP_LINE_SIZE];
    while (gap_read_line(line, file) == ST_OK) {
        if (!is_gap_header(line))
            continue;
        if (const char* word = std::strstr(line, "Version")) {
            int32_t version = 0;
            if (gap_leading_int(word + std::strlen("Version"), &version))
                *out = version;
        }
        break;
    }
    (void)fio_close(file); // the file was only read
    return ST_OK;
}

int32_t gap_read_rows(FILE* file, apt_list_t* list) {
    if (!file || !list)
        return err_raise(ST_BAD_ARG);
    char line[GAP_LINE_SIZE];
    while (gap_read_line(line, file) == ST_OK)
        read_row(line, list);
    return ST_OK;
}

int32_t gap_load(const char* path, apt_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    aptcontent_init(list); // initialised, not cleared: callers hand over an empty list
    if (!path)
        return err_raise(ST_BAD_ARG);
    int32_t version = 0;
    if (const int32_t st = gap_version(path, &version))
        return st;
    if (version < 1 || version > 3)
        return err_raise(ST_BAD_STATE);
    FILE* file = nullptr;
    if (const int32_t st = file_open(path, "r", &file))
        return st;
    const int32_t st = version == 1 ? gap_read_rows(file, list) : aplib_read(file, list, version);
    (void)fio_close(file); // the file was only read
    return st;
}

int32_t gap_row_text(const apt_node_t* node, const char** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!node || node->apt.type < APT_ROUND || node->apt.type > APT_OBLONG)
        return ST_OK;
    static char row[2048]; // room for four sizes of 300 digits each
    const apt_t& apt = node->apt;
    const double second = has_second_size(apt.type) ? apt.size[1] : 0.0;
    const char* keyword = apt_names_upper(nullptr)[apt.type];
    std::snprintf(row, sizeof row,
                  "D%d %-9s %6.2f %6.3f %6.2f %6.3f   0   0.00  0.00  D%d    0   0.00  0.00 D0\n",
                  node->dcode, keyword, apt.size[0] * kMilsPerMm, apt.size[0], second * kMilsPerMm,
                  second, node->dcode);
    *out = row;
    return ST_OK;
}

int32_t gap_text_v1(const apt_list_t* list, std::string* out) {
    if (!list || !out)
        return err_raise(ST_BAD_ARG);
    out->clear();
    append_header(out, "1.0");
    append_rows(list, false, out);
    return ST_OK;
}

int32_t gap_text_v0(const apt_list_t* list, std::string* out) {
    if (!list || !out)
        return err_raise(ST_BAD_ARG);
    out->clear();
    append_header(out, "0.0");
    append_rows(list, true, out);
    return ST_OK;
}

int32_t gap_save(const char* path, int32_t kind, const apt_list_t* list) {
    if (!path || !list)
        return err_raise(ST_BAD_ARG);
    std::string text;
    if (kind == GAP_WRITE_V1)
        (void)gap_text_v1(list, &text); // cannot fail: the list and the text are given
    else if (kind == GAP_WRITE_V0)
        (void)gap_text_v0(list, &text); // cannot fail: the list and the text are given
    return file_replace(path, text);
}
