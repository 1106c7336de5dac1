/*
 * Stores a view's areas and settings, a memo list and a colour table as sections of keyed lines,
 * and reads them back. A writer puts its lines between an opening and a closing of the same level
 * and name; the matching reader gets one line at a time in a callback and picks the target by its
 * key. Keys, levels and the order of words in a line are thus shared by both sides and must change
 * together. Areas, settings and colours sit at level 8 inside a level 6 section, whose reader
 * hands over to theirs at their opening line.
 */
#include "engine/project/project_view_file.h"

#include "engine/base/fields.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/base/text_field.h"
#include "engine/layers/colour_table.h"
#include "engine/layers/memos.h"
#include "engine/layers/project_view.h"
#include "engine/project/pfile_lines.h"

#include <string>

namespace {

constexpr const char* kDisps = "kq2-disps";
constexpr const char* kAreas = "kq2-disp-areas";
constexpr const char* kAttr = "kq2-disp-attr";
constexpr const char* kMemos = "kq2-memos";
constexpr const char* kTables = "kq2-tables";
constexpr const char* kColours = "kq2-table-colors";

// The order xmin, ymin, xmax, ymax is the one read_box_from counts on: a box from (1, 2) to (3, 4)
// is written as 1, 2, 3, 4.
std::string box_text(const box_t& b) {
    std::string text = txt_real(b.xmin);
    for (double v : {b.ymin, b.xmax, b.ymax})
        text.append(" ").append(txt_real(v));
    return text;
}

// first is the word that holds xmin: 0 for the current area, 1 for a history line, where word 0 is
// the slot number.
void read_box_from(const char* text, int32_t first, box_t* b) {
    // A missing number reads as 0.
    (void)setf_text_real(text, first, &b->xmin);
    (void)setf_text_real(text, first + 1, &b->ymin);
    (void)setf_text_real(text, first + 2, &b->xmax);
    (void)setf_text_real(text, first + 3, &b->ymax);
}

} // namespace

int32_t pfile_write_disp_areas(setf_t* file, const view_t* view) {
    if (!file || !view)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, 8, kAreas);
    setf_write(file, 100, box_text(view->current).c_str());
    setf_printf(file, 110, "%d", view->count);
    setf_printf(file, 120, "%d", view->newest);
    for (int32_t i = 0; i < VIEW_HISTORY; ++i)
        setf_printf(file, 130, "%d %s", i, box_text(view->history[i]).c_str());
    setf_end_section(file, 8, kAreas);
    return 0;
}

int32_t pfile_write_disp_attr(setf_t* file, const view_t* view) {
    if (!file || !view)
        return err_raise(ST_BAD_ARG);
    const view_settings_t& s = view->settings;
    setf_begin_section(file, 8, kAttr);
    setf_printf(file, 100, "%d", s.first);
    setf_printf(file, 110, "%d", s.pair_count);
    // The loop stops at ENVS_PAIR_ROOM, the limit the reader also puts on the index, even if
    // pair_count is larger; the count itself is written above as it stands.
    for (int32_t i = 0; i < s.pair_count && i < ENVS_PAIR_ROOM; ++i) {
        // The first number is copied before the second is formatted, so the line keeps both even
        // if txt_real reuses its buffer.
        const std::string a = txt_real(s.pairs[i].a);
        setf_printf(file, 120, "%d %s %s", i, a.c_str(), txt_real(s.pairs[i].b));
    }
    setf_printf(file, 130, "%d", s.second);
    setf_printf(file, 140, "%d", s.margin_mode);
    setf_printf(file, 150, "%d", s.third);
    setf_write(file, 160, txt_real(s.scale));
    setf_end_section(file, 8, kAttr);
    return 0;
}

int32_t pfile_write_disps(setf_t* file, const view_t* view) {
    if (!file || !view)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, 6, kDisps);
    (void)pfile_write_disp_areas(file, view); // never null here
    (void)pfile_write_disp_attr(file, view);  // never null here
    setf_end_section(file, 6, kDisps);
    return 0;
}

int32_t pfile_write_memos(setf_t* file, const memo_list_t* memos) {
    if (!file || !memos)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, 6, kMemos);
    for (const memo_t* m = memos->head; m; m = m->next) {
        // Key 100 is what starts a memo on reading. Without a name line, the text, stamp and lines
        // of this memo would be added to the one before it, so a nameless memo is left out whole.
        if (!*memo_name(m))
            continue;
        setf_write(file, 100, fld_quote(memo_name(m)));
        if (*memo_text(m))
            setf_write(file, 110, fld_quote(memo_text(m)));
        setf_write(file, 120, date_text_fields_scratch(&m->stamp));
        // The ">" in front keeps an empty line from being written as nothing: "" is stored as ">"
        // in encoded form, and the reader drops the first character again. A line with null text
        // is written the same way and comes back empty.
        for (const snode_t* line = m->lines.head; line; line = line->next)
            setf_write(
                file, 200,
                txtenc_encode_str((std::string(">") + (line->text ? line->text : "")).c_str()));
    }
    setf_end_section(file, 6, kMemos);
    return 0;
}

int32_t pfile_write_tables(setf_t* file, const colours_t* table) {
    if (!file || !table)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, 6, kTables);
    // Cannot fail: the file and the table are given; write errors are reported on closing.
    (void)colours_write_section(file, table, 8, kColours);
    setf_end_section(file, 6, kTables);
    return 0;
}

int32_t pfile_read_disp_areas(setf_t* file, view_t* view) {
    if (!file || !view)
        return err_raise(ST_BAD_ARG);
    // Zeroed first, so that an area whose line is absent from the file does not keep its value
    // from an earlier project.
    view->current = box_t{};
    view->count = view->newest = 0;
    for (box_t& b : view->history)
        b = box_t{};
    return pfile_read_section(file, 8, [&](const setf_line_t& line) {
        int32_t index = -1;
        switch (line.key) {
        case 100:
            read_box_from(line.text, 0, &view->current);
            break;
        case 110:
            // A missing number reads as 0.
            (void)setf_text_int(line.text, 0, &view->count);
            break;
        case 120:
            (void)setf_text_int(line.text, 0, &view->newest);
            break;
        case 130:
            (void)setf_text_int(line.text, 0, &index);
            // A slot number outside 0 to VIEW_HISTORY - 1 drops the line, which keeps the write
            // inside the history.
            if (index >= 0 && index < VIEW_HISTORY)
                read_box_from(line.text, 1, &view->history[index]);
            break;
        default:
            break;
        }
    });
}

int32_t pfile_read_disp_attr(setf_t* file, view_t* view) {
    if (!file || !view)
        return err_raise(ST_BAD_ARG);
    (void)view_settings_init_in(view); // cannot fail: the view is given
    view_settings_t& s = view->settings;
    return pfile_read_section(file, 8, [&](const setf_line_t& line) {
        int32_t index = -1;
        switch (line.key) {
        case 100:
            // A missing number reads as 0.
            (void)setf_text_int(line.text, 0, &s.first);
            break;
        case 110:
            (void)setf_text_int(line.text, 0, &s.pair_count);
            break;
        case 120:
            (void)setf_text_int(line.text, 0, &index);
            if (index >= 0 && index < ENVS_PAIR_ROOM) {
                (void)setf_text_real(line.text, 1, &s.pairs[index].a);
                (void)setf_text_real(line.text, 2, &s.pairs[index].b);
            }
            break;
        case 130:
            // A missing number reads as 0.
            (void)setf_text_int(line.text, 0, &s.second);
            break;
        case 140:
            (void)setf_text_int(line.text, 0, &s.margin_mode);
            break;
        case 150:
            (void)setf_text_int(line.text, 0, &s.third);
            break;
        case 160:
            (void)setf_text_real(line.text, 0, &s.scale);
            break;
        default:
            break;
        }
    });
}

int32_t pfile_read_disps(setf_t* file, view_t* view) {
    if (!file || !view)
        return err_raise(ST_BAD_ARG);
    (void)view_init_in(view); // cannot fail: the view is given
    return pfile_read_section(file, 6, [&](const setf_line_t& line) {
        if (pfile_opens(line, 8, kAreas))
            // The end of the file or a cancel also ends this section.
            (void)pfile_read_disp_areas(file, view);
        else if (pfile_opens(line, 8, kAttr))
            // The end of the file or a cancel also ends this section.
            (void)pfile_read_disp_attr(file, view);
    });
}

int32_t pfile_read_memos(setf_t* file, memo_list_t* memos) {
    if (!file || !memos)
        return err_raise(ST_BAD_ARG);
    // The memo that the lines now being read belong to. It lives outside the callback because a
    // memo is spread over several lines: key 100 sets it, and later keys fill it until the next
    // name.
    memo_t* memo = nullptr;
    return pfile_read_section(file, 6, [&](const setf_line_t& line) {
        char word[SETF_LINE_SIZE];
        (void)setf_text_word(line.text, 0, word); // a missing word is an empty text
        if (line.key == 100) {
            // If no memo can be made, the pointer is set to null, so the lines that follow are
            // skipped and do not end up in the previous memo.
            if (memo_new(memos, &memo) == 0)
                (void)memo_set_name(memo, word); // out of memory is recorded: no name
            else
                memo = nullptr;
            return;
        }
        if (!memo)
            return;
        if (line.key == 110) {
            // Out of memory is recorded; the memo keeps its old text.
            (void)memo_set_text(memo, word);
        } else if (line.key == 120) {
            date_parse_fields(word, &memo->stamp);
        } else if (line.key == 200) {
            // Skips the ">" put in front by the writer. Null or empty decoded text has no such
            // character to skip and gives an empty line.
            const char* decoded = txtenc_decode_str(word);
            // Out of memory is recorded; the line is left out.
            (void)memo_add_line(memo, decoded && *decoded ? decoded + 1 : "");
        }
    });
}

int32_t pfile_read_tables(setf_t* file, colours_t* table) {
    if (!file || !table)
        return err_raise(ST_BAD_ARG);
    // Emptied before the section is read, so a file without a colour section leaves an empty
    // table.
    colours_clear(table);
    return pfile_read_section(file, 6, [&](const setf_line_t& line) {
        if (pfile_opens(line, 8, kColours))
            // A section cut short keeps what was read; the project reads on.
            (void)colours_read_section(file, table, 8, kColours);
    });
}
