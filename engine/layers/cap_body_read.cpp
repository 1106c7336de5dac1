#include "engine/layers/cap_body.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/arc.h"
#include "engine/element/orientation.h"
#include "engine/layers/cap_numbers.h"
#include "engine/layers/cap_table.h"

#include <cstring>
#include <vector>

namespace {

// Loop items nest; a file that nests deeper than this is damaged, and its deeper loops are
// skipped rather than read by an ever deeper recursion.
constexpr int32_t MAX_LOOP_DEPTH = 64;

bool next_is_number(const char* text) {
    cap_word_t word;
    return cap_next_word(text, &word) && cap_is_number(word.text);
}

// Points while the next two words are numbers; a lone number before a non-number is dropped.
const char* read_points(const cap_table_t* table, const char* text, std::vector<pt_t>* pts) {
    while (static_cast<int32_t>(pts->size()) < CITEM_MAX_POINTS) {
        cap_word_t first;
        const char* after_first = cap_next_word(text, &first);
        if (!after_first || !cap_is_number(first.text))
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
        (void)orient_of_points(n, pts.data(), &orientation); // orientation is a local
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
    cap_word_t word;
    while (depth > 0 && (text = cap_next_word(text, &word)) != nullptr) {
        if (word.text[0] == '{')
            ++depth;
        else if (word.text[0] == '}')
            --depth;
    }
    return text;
}

const char* body_read(const cap_table_t* table, cbody_t* body, const char* text, int32_t depth);

const char* read_loop(const cap_table_t* table, const char* text, int32_t depth, void** record) {
    cap_word_t brace;
    const char* after = cap_next_word(text, &brace);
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

// The fields of a fixed item into a new record of its layout.
const char* read_layout(const cap_table_t* table, const cbody_t* body, const char* text,
                        int32_t type, const clayout_t& layout, void** record) {
    auto* data = static_cast<char*>(mem_realloc(nullptr, layout.size));
    if (data)
        std::memset(data, 0, static_cast<size_t>(layout.size));
    double scratch[2] = {};
    for (int32_t i = 0; i < layout.count; ++i) {
        const cfield_t& f = layout.fields[i];
        if (f.kind == CFIELD_WIDTH && !citem_has_width(type, body))
            continue;
        // Without a record the fields are still read, so that reading goes on after them.
        void* at = data ? static_cast<void*>(data + f.offset) : scratch;
        if (f.kind == CFIELD_POINT)
            text = cap_read_point(table, text, static_cast<pt_t*>(at));
        else if (f.kind == CFIELD_ANGLE)
            text = cap_read_angle(text, static_cast<double*>(at));
        else
            text = cap_read_num(table, text, static_cast<double*>(at));
    }
    *record = data;
    return text;
}

// The fields of one item after its word and mark.
const char* read_fields(const cap_table_t* table, const cbody_t* body, const char* text,
                        int32_t type, int32_t clear, int32_t depth, void** record) {
    if (const clayout_t* layout = citem_layout(type))
        return read_layout(table, body, text, type, *layout, record);
    if (type == CITEM_LLOP || type == CITEM_RLOP)
        return read_loop(table, text, depth, record);
    double width = 0;
    if (citem_has_width(type, body))
        text = cap_read_num(table, text, &width);
    return read_poly(table, text, type, clear, width, record);
}

// The clear mark: a "*" in the element word, or a following word that begins with "*".
const char* read_mark(const char* word, const char* text, int32_t* clear) {
    *clear = 0;
    if (std::strchr(word, '*')) {
        *clear = 1;
        return text;
    }
    cap_word_t next;
    const char* after = cap_next_word(text, &next);
    if (after && next.text[0] == '*') {
        *clear = 1;
        return after;
    }
    return text;
}

const char* body_read(const cap_table_t* table, cbody_t* body, const char* text, int32_t depth) {
    cap_word_t word;
    while ((text = cap_next_word(text, &word)) != nullptr) {
        if (word.text[0] == '}')
            return text;
        const int32_t type = citem_type_of(word.text);
        if (type == 0)
            continue;
        int32_t clear = 0;
        text = read_mark(word.text, text, &clear);
        void* record = nullptr;
        text = read_fields(table, body, text, type, clear, depth, &record);
        if (record)
            // Out of memory is recorded and the item released; the reading goes on.
            (void)cbody_add_item(body, type, clear, record);
    }
    return nullptr;
}

} // namespace

const char* cap_read_custom(cap_table_t* table, int32_t dcode, const char* text) {
    if (!table)
        return text;
    double size = 0;
    text = cap_read_num(table, text, &size);
    cap_word_t word;
    const char* after = cap_next_word(text, &word);
    if (!after || str_icmp(word.text, "FLASH") != 0)
        return text;
    text = after;
    after = cap_next_word(text, &word);
    if (!after || word.text[0] != '{')
        return text;
    ccustom_t* custom = ccustom_new();
    if (!custom)
        return skip_block(after);
    custom->size = size;
    text = body_read(table, &custom->body, after, 0);
    // Out of memory is recorded and the record released; the reading goes on.
    (void)cap_add(table, dcode, CAP_CUSTOM, custom);
    return text;
}

const char* cbody_read(const cap_table_t* table, cbody_t* body, const char* text) {
    if (!body)
        return text;
    return body_read(table, body, text, 0);
}
