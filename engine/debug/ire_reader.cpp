#include "engine/debug/ire_reader.h"

#include "engine/base/fields.h"
#include "engine/base/files.h"
#include "engine/base/paths.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/base/text_field.h"
#include "engine/debug/ire_paths.h"
#include "engine/element/arc.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_tmp.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

enum class command_t {
    none,
    marker,
    pen,
    tag,
    point,
    move,
    draw,
    line,
    arc,
    circle,
    group,
    note,
    text,
    text_attrs
};

// Tested in this order, letters without case; a later match replaces an earlier one, so the
// last matching prefix decides.
struct prefix_t {
    const char* prefix;
    command_t command;
};

constexpr prefix_t kPrefixes[] = {
    {"i", command_t::marker},      {"n", command_t::pen},  {"t", command_t::tag},
    {"p", command_t::point},       {"u", command_t::move}, {"d", command_t::draw},
    {"l", command_t::line},        {"a", command_t::arc},  {"c", command_t::circle},
    {"k", command_t::group},       {"g", command_t::note}, {"ss", command_t::text},
    {"sa", command_t::text_attrs},
};

// The first word of a drawing file's header line.
constexpr const char* kHeaderWord = "ire-draw";

// The text of the last "ss" line, shared by every reader.
std::string g_text;

using words_t = std::vector<std::string>;

command_t command_of(const char* line) {
    command_t found = command_t::none;
    for (const prefix_t& p : kPrefixes) {
        if (str_iprefix_cmp(line, p.prefix) == 0)
            found = p.command;
    }
    return found;
}

const char* word_at(const words_t& words, size_t n) {
    return n < words.size() ? words[n].c_str() : "";
}

int32_t int_at(const words_t& words, size_t n, int32_t fallback) {
    int32_t value = fallback;
    (void)fld_word_int_keep(word_at(words, n), 0, &value); // a missing number gives the fallback
    return value;
}

double real_at(const words_t& words, size_t n) {
    double value = 0.0;
    (void)fld_word_real_keep(word_at(words, n), 0, &value); // a missing number gives 0
    return value;
}

// A point word: its two numbers joined by a comma.
pt_t point_at(const words_t& words, size_t n) {
    pt_t p{};
    // A missing or bad item leaves the value as it was.
    (void)fld_item_real_keep(word_at(words, n), ',', 0, &p.x);
    (void)fld_item_real_keep(word_at(words, n), ',', 1, &p.y);
    return p;
}

void read_pen(const words_t& words, ire_reader_t* r) {
    r->pen = int_at(words, 1, 0);
    r->group = -1;
    const int32_t style = int_at(words, 2, -1);
    if (style > 0)
        r->pen_style = style;
    const int32_t extra = int_at(words, 3, -1);
    if (extra >= 0)
        r->pen_extra = extra;
}

void read_tag(const words_t& words, ire_reader_t* r) {
    r->tag = int_at(words, 1, 0);
    r->apt_type = int_at(words, 2, 0);
    r->apt_dim0 = real_at(words, 3);
    r->apt_dim1 = real_at(words, 4);
}

elem_t* read_arc(const words_t& words) {
    arc_t arc{};
    (void)arc_make(point_at(words, 1), point_at(words, 2), point_at(words, 3), int_at(words, 5, 0),
                   &arc); // a degenerate arc stays a chord (radius -1)
    // The radius as written: a drawing may show an arc whose ends lie off its circle.
    arc.radius = real_at(words, 4);
    return elem_tmp_arc(arc);
}

elem_t* read_text_attrs(const words_t& words) {
    etext_t* text = etext_tmp();
    (void)etext_parse_full(word_at(words, 1), text); // cannot fail: text and record are set
    text->text = g_text.data();
    elem_t* e = elem_tmp();
    elem_bind(e, ELEM_TEXT, text);
    return e;
}

elem_t* element_of(command_t command, const words_t& words, ire_reader_t* r) {
    switch (command) {
    case command_t::pen:
        read_pen(words, r);
        return nullptr;
    case command_t::tag:
        read_tag(words, r);
        return nullptr;
    case command_t::group:
        r->group = int_at(words, 1, 0);
        return nullptr;
    case command_t::move:
        r->position = point_at(words, 1);
        return nullptr;
    case command_t::point: {
        const pt_t p = point_at(words, 1);
        return elem_tmp_point(p.x, p.y);
    }
    case command_t::draw:
        return elem_tmp_line(r->position, point_at(words, 1));
    case command_t::line:
        return elem_tmp_line(point_at(words, 1), point_at(words, 2));
    case command_t::arc:
        return read_arc(words);
    case command_t::circle:
        return elem_tmp_circle_cr(int_at(words, 3, 0), point_at(words, 1), real_at(words, 2));
    case command_t::text:
        txtenc_decode_to(word_at(words, 1), &g_text);
        r->text = g_text.c_str();
        return nullptr;
    case command_t::text_attrs:
        return read_text_attrs(words);
    default:
        return nullptr;
    }
}

} // namespace

int32_t ire_reader_init(ire_reader_t* reader) {
    if (!reader)
        return err_raise(ST_BAD_ARG);
    *reader = ire_reader_t{};
    reader->before_header = 1;
    return ST_OK;
}

void ire_read_line(const char* line, ire_reader_t* reader) {
    if (!reader)
        return;
    reader->element = nullptr;
    if (!line || !*line || *line == ';')
        return;
    if (str_iprefix_cmp(line, kHeaderWord) == 0) {
        reader->before_header = 0;
        return;
    }
    if (reader->before_header)
        return;
    const command_t command = command_of(line);
    if (command == command_t::none)
        return;
    elem_t* e = element_of(command, fld_words(line), reader);
    if (e) {
        reader->element = e;
        pt_t end{};
        if (elem_end(e->flags, e->data, &end) == ST_OK)
            reader->position = end;
    }
}

int32_t ire_is_file(const char* path) {
    if (!path)
        return 0;
    std::string file_path;
    ire_path_for(path, &file_path);
    std::string ext;
    path_ext(file_path.c_str(), &ext);
    if (str_iprefix_cmp(ext.c_str(), ".ire") != 0)
        return 0;
    FILE* file = nullptr;
    if (file_open(file_path.c_str(), "r", &file) != ST_OK)
        return 0;
    char first[1024];
    const int32_t read = file_read_line(first, sizeof first, file);
    (void)file_close(file); // read only: closing cannot lose anything
    return read >= 0 && std::strncmp(first, kHeaderWord, std::strlen(kHeaderWord)) == 0 ? 1 : 0;
}
