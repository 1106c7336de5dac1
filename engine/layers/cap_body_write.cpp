/*
 * Turns a CUSTOM record back into the text that the body reader accepts. Each item is built as one
 * string from its layout, or from its point list, and goes out through an item_writer_t that
 * carries the file, the unit and the first write error. Loops recurse with their own body as
 * context, which decides whether strokes get a width.
 */
#include "engine/layers/cap_body.h"

#include "engine/base/status.h"
#include "engine/layers/cap_file.h"
#include "engine/layers/cap_numbers.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// "%7d", with a blank before a number that fills all seven places.
void put_num(std::string* line, int32_t value) {
    // Room for any int32_t with its sign. The length counts the sign too: -123456 fills all seven
    // places and gets the extra blank, without which it would run into the number before it.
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
    // The first error sticks: later lines are dropped, so callers can go on through their items
    // and look at the status once at the end.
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
        // Two points to a line: five points give lines of 2, 2 and 1. The indent of a following
        // line equals the item head's 16 blanks, four-letter word and mark, and the width stands
        // on the first line only.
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
    // The loop itself is passed as the body, so its closed flag keeps widths out of the inner
    // strokes, as the reader expects.
    for (const citem_t* inner = loop->head; inner; inner = inner->next)
        write_item(w, inner, loop);
    w->write(std::string(12, ' ') + "}");
}

void write_item(item_writer_t* w, const citem_t* item, const cbody_t* body) {
    if (!item->data)
        return;
    if (item->type == CITEM_LLOP || item->type == CITEM_RLOP) {
        write_loop(w, item);
        return;
    }
    const bool width = citem_has_width(item->type, body);
    const clayout_t* layout = citem_layout(item->type);
    if (!layout) {
        write_poly(w, item, width);
        return;
    }
    std::string line = item_head(item);
    const auto* data = static_cast<const char*>(item->data);
    // Points and angles are taken first, so the last test sees just lengths and widths, and a
    // width is skipped where the body has none. CIRC gives width, x, y, radius; CIRF gives x, y,
    // radius.
    for (int32_t i = 0; i < layout->count; ++i) {
        const cfield_t& f = layout->fields[i];
        const void* at = data + f.offset;
        if (f.kind == CFIELD_POINT)
            w->point(&line, *static_cast<const pt_t*>(at));
        else if (f.kind == CFIELD_ANGLE)
            put_num(&line, cap_angle_value(*static_cast<const double*>(at)));
        else if (f.kind == CFIELD_LENGTH || width)
            w->length(&line, *static_cast<const double*>(at));
    }
    w->write(line);
}

} // namespace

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
