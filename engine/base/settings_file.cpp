/*
 * Reads and writes settings text made of "key:text" lines, where the size of the key gives the
 * nesting. A reader sets a level with setf_enter and takes records until one has a key not above
 * that level; that record is held back for whoever reads after setf_pop_level. Short lines are
 * copied into the caller's setf_line_t, while long records are joined from continuation lines in a
 * buffer of the setf_t, and the two readers have separate hold slots. The accessors then pick
 * words, numbers and dates out of a record's text. Writers put the key in front and send the line
 * to the sink when one is set, otherwise to the file, and a failed write is remembered until
 * setf_close reports it.
 */
#include "engine/base/settings_file.h"

#include "engine/base/dates.h"
#include "engine/base/fields.h"
#include "engine/base/files.h"
#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/base/text_buffer.h"
#include "engine/base/text_field.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Characters put on one physical line of a long record before it is continued; the backslash and
// the newline come on top. It is the chunk of a new setf_t and the fallback when chunk is not
// positive.
constexpr int32_t long_chunk = 256;

// "%d\t:" below 1000, "%d:" from 1000 on.
std::string key_prefix(int32_t key) {
    // An int32_t takes at most 11 characters, so tab, colon and terminator fit as well.
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, key < 1000 ? "%d\t:" : "%d:", key);
    return prefix;
}

// The key of a line: the part before the first colon without blanks, read like atoi.
int32_t key_of(const char* line, const char* colon) {
    // colon has to point into line. Dropping the blanks makes "12\t" read as 12, the form
    // key_prefix writes, and "1 2" read as 12 too.
    std::string key(line, colon);
    std::string digits;
    for (char c : key)
        if (c != ' ' && c != '\t')
            digits += c;
    // A key part without digits gives 0, which the readers accept as a key; they skip only
    // negative ones.
    return std::atoi(digits.c_str());
}

// Only a line that starts with the two slashes counts, so slashes after a blank or inside a text
// are content. The second character is looked at only after a first slash, which keeps an empty
// line within bounds.
bool is_comment(const char* line) {
    return line[0] == '/' && line[1] == '/';
}

// extra counts characters without the terminator. The 1024 spare bytes save a reallocation for the
// pieces that follow: with long_len 0 and extra 300, 301 bytes are needed and 1325 requested.
// Growing may move long_buf, so a text pointer from an earlier record must not be used after the
// next long read.
int32_t ensure_long_room(setf_t* file, int32_t extra) {
    const int32_t needed = file->long_len + extra + 1;
    if (needed <= file->long_cap)
        return ST_OK;
    const int32_t cap = needed + 1024;
    auto* buf = static_cast<char*>(mem_realloc(file->long_buf, cap));
    if (!buf)
        return err_raise(ST_NO_MEMORY);
    file->long_buf = buf;
    file->long_cap = cap;
    return ST_OK;
}

// text must not point into long_buf, which may move before the copy. The buffer is terminated
// after every piece, so that it can be searched as a string between pieces.
int32_t append_long(setf_t* file, const char* text, int32_t n) {
    if (const int32_t status = ensure_long_room(file, n))
        return status;
    std::memcpy(file->long_buf + file->long_len, text, static_cast<size_t>(n));
    file->long_len += n;
    file->long_buf[file->long_len] = '\0';
    return ST_OK;
}

// Reads one physical line, counting it; -1 at the end of the file.
int32_t read_physical(setf_t* file, char* line) {
    int32_t count = 0;
    const int32_t status = file_read_line_n(line, SETF_LINE_SIZE, file->file, &count);
    if (status != ST_OK)
        return status;
    // The bytes pile up here, those of skipped lines included, until steps_then_cancel turns them
    // into progress.
    file->bytes_read += count;
    ++file->lines_read;
    (void)str_copy(file->last_line, sizeof file->last_line, line); // kept for messages, cut to fit
    return ST_OK;
}

// One long record, joined over continuation lines, split at its first colon.
int32_t read_long_record(setf_t* file, setf_long_t* out) {
    file->long_len = 0;
    // Asking for no extra room still allocates the byte for the terminator written next, since
    // long_buf is null before the first long read.
    if (const int32_t status = ensure_long_room(file, 0))
        return status;
    file->long_buf[0] = '\0';
    char line[SETF_LINE_SIZE];
    for (;;) {
        if (read_physical(file, line) != ST_OK)
            return SETF_END_OF_FILE;
        if (is_comment(line))
            continue;
        int32_t length = static_cast<int32_t>(std::strlen(line));
        // A final backslash joins the next line on and is itself dropped: "12:ab\" followed by
        // "cd" becomes key 12 with the text "abcd".
        const bool continued = length > 0 && line[length - 1] == '\\';
        if (continued)
            --length;
        if (const int32_t status = append_long(file, line, length))
            return status;
        // A record is complete only once it holds a colon, so blank lines before it are absorbed
        // and the search after the loop cannot give null.
        if (!continued && std::strchr(file->long_buf, ':'))
            break;
    }
    char* colon = std::strchr(file->long_buf, ':');
    out->key = key_of(file->long_buf, colon);
    // The text is not copied: it points into long_buf and holds until the next long read or
    // setf_close.
    out->text = colon + 1;
    return ST_OK;
}

// write_ok stays 0 after the first short write, so nothing more is written behind a gap. Without a
// handle the line is dropped and does not count as a failure.
void write_physical(setf_t* file, const std::string& line) {
    if (!file->file || !file->write_ok)
        return;
    const int written = std::fprintf(file->file, "%s", line.c_str());
    if (written != static_cast<int>(line.size()))
        file->write_ok = 0;
}

// One step per byte read, matching the range setf_open_progress begins with the file's size: in a
// file of 2000 bytes a line of 40 bytes moves the range on by 2 %. The count is cleared so that no
// byte is reported twice.
int32_t steps_then_cancel(setf_t* file) {
    const int32_t cancelled = sig_steps(static_cast<uint32_t>(file->bytes_read));
    file->bytes_read = 0;
    return cancelled ? SETF_CANCELLED : ST_OK;
}

// The n-th word of a text, or false when there is none.
bool word_of(const char* text, int32_t n, std::string* word) {
    return text && fld_word(text, n, word) == ST_OK;
}

// The n-th word decoded from its text-field form.
std::string decoded_word(const char* text, int32_t n) {
    // A missing word gives an empty string, so callers cannot tell it from a word that is empty.
    std::string word;
    std::string decoded;
    if (word_of(text, n, &word))
        txtenc_decode_to(word.c_str(), &decoded);
    return decoded;
}

} // namespace

// A null path gives a setf_t without a handle, which is refused for reading but works for writing
// into a sink.
int32_t setf_open(const char* path, const char* mode, setf_t** out) {
    if (!out || !mode)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    std::FILE* handle = nullptr;
    // The handle tells the outcome: a file to read that cannot be opened is reported below, and
    // a file to write that cannot be made writes nothing, as the format allows.
    if (path)
        (void)file_open(path, mode, &handle);
    if ((mode[0] == 'r' || mode[0] == 'R') && !handle)
        return err_raise(ST_READ_OPEN);
    // Zeroed memory starts the level and the depth at 0, so at the top setf_read returns keys from
    // 1 up, and leaves the buffers, the held long text and the sink null.
    auto* file = mem_new_zeroed<setf_t>();
    if (!file) {
        // No setf_t owns the handle yet, so it has to be closed here.
        if (handle)
            std::fclose(handle);
        return err_raise(ST_NO_MEMORY);
    }
    file->path = str_dup(path);
    file->file = handle;
    file->load_mode = 1;
    // The flag is inverted: 1 means that no line is held back.
    file->no_pushback = 1;
    file->write_ok = 1;
    file->enabled = 1;
    file->chunk = long_chunk;
    *out = file;
    return ST_OK;
}

int32_t setf_open_progress(const char* path, const char* mode, setf_t** out, int32_t percent) {
    const int32_t status = setf_open(path, mode, out);
    // sig_begin_steps does nothing for 0 steps, so an empty file or one of unknown size begins no
    // range.
    int64_t size = 0;
    if (path)
        (void)file_size(path, &size); // for progress only: an unknown size stays 0
    // Progress only.
    (void)sig_begin_steps(static_cast<uint32_t>(percent), static_cast<uint32_t>(size));
    return status;
}

int32_t setf_open_progress_all(const char* path, const char* mode, setf_t** out) {
    return setf_open_progress(path, mode, out, 100);
}

int32_t setf_close(setf_t* file) {
    if (!file)
        return err_raise(ST_BAD_ARG);
    mem_release(file->path);
    const int32_t closed = file->file ? file_close(file->file) : 0;
    mem_release(file->long_buf);
    mem_release(file->held_long_text);
    // Taken before the setf_t is released. A short write outranks the result of closing the file,
    // so -1 is returned even when the close succeeds.
    const bool short_write = file->write_ok == 0;
    mem_release(file);
    return short_write ? -1 : closed;
}

int32_t setf_close_progress(setf_t* file) {
    const int32_t status = setf_close(file);
    // Fills up what the reader left of the range, for instance the bytes of a section it did not
    // read.
    sig_end_steps();
    return status;
}

// Stops the writers, those into a sink too; reading goes on as before.
void setf_mute(setf_t* file) {
    if (file)
        file->enabled = 0;
}

int32_t setf_set_sink(setf_t* file, tbuf_t* sink) {
    if (!file || !sink)
        return err_raise(ST_BAD_ARG);
    // The sink is borrowed: setf_close does not release it, and it has to live as long as records
    // are written. While it is set the file itself receives nothing.
    file->sink = sink;
    return ST_OK;
}

void setf_clear_sink(setf_t* file) {
    if (file)
        file->sink = nullptr;
}

// Takes the next line with a colon straight from the file, past any held-back line and without
// regard to the level. Negative keys are passed on, and a final backslash stays in the text. text
// needs room for SETF_LINE_SIZE characters.
int32_t setf_read_raw(setf_t* file, int32_t* key, char* text) {
    if (!file || !text)
        return err_raise(ST_BAD_ARG);
    if (key)
        *key = -1;
    text[0] = '\0';
    if (!file->file)
        return err_raise(ST_RANGE);
    char line[SETF_LINE_SIZE];
    for (;;) {
        if (read_physical(file, line) != ST_OK)
            return SETF_END_OF_FILE;
        const char* colon = std::strchr(line, ':');
        if (!colon || is_comment(line))
            continue;
        if (key)
            *key = key_of(line, colon);
        (void)str_copy(text, SETF_LINE_SIZE, colon + 1); // cut to a line's size
        return ST_OK;
    }
}

int32_t setf_read_any(setf_t* file, setf_line_t* line) {
    if (!file || !line)
        return err_raise(ST_BAD_ARG);
    // A held-back line comes first and is handed out once, even when there is no handle to read
    // from.
    if (!file->no_pushback) {
        *line = file->held;
        file->no_pushback = 1;
        return ST_OK;
    }
    if (!file->file)
        return err_raise(ST_RANGE);
    for (;;) {
        const int32_t status = setf_read_raw(file, &line->key, line->text);
        if (status != ST_OK || line->key >= 0)
            return status;
    }
}

// With the level at 10, a line with key 11 is returned, while one with key 10 is held back and
// ends the section. Until the level is lowered, further calls give that same end again; after
// setf_pop_level the line is read as one of the outer section. line is filled in either case.
int32_t setf_read(setf_t* file, setf_line_t* line) {
    if (!file || !line)
        return err_raise(ST_BAD_ARG);
    const int32_t status = setf_read_any(file, line);
    if (status != ST_OK)
        return status;
    if (line->key > file->level)
        return ST_OK;
    (void)setf_push_back(file, line); // both checked above
    return SETF_END_OF_SECTION;
}

int32_t setf_read_step(setf_t* file, setf_line_t* line) {
    const int32_t status = setf_read(file, line);
    if (status != ST_OK)
        return status;
    // The line is already consumed when this reports a cancel.
    return steps_then_cancel(file);
}

// There is one slot: a second push before the next read replaces the first line.
int32_t setf_push_back(setf_t* file, const setf_line_t* line) {
    if (!file || !line)
        return err_raise(ST_BAD_ARG);
    file->held = *line;
    file->no_pushback = 0;
    return ST_OK;
}

// Searches forward only and past the ends of sections, as the level is not checked. The matching
// line is consumed, so the next read gives the one behind it.
int32_t setf_find(setf_t* file, int32_t key, const char* name) {
    if (!file)
        return err_raise(ST_BAD_ARG);
    if (!file->file)
        return err_raise(ST_RANGE);
    setf_line_t line;
    for (;;) {
        const int32_t status = setf_read_any(file, &line);
        if (status != ST_OK)
            return status;
        if (setf_line_differs(&line, key, name) == 0)
            return ST_OK;
    }
}

// 1 means a match here, the reverse of setf_text_differs. The key is read up to the first
// character that is no digit, so "12\t:" is 12.
int32_t setf_first_line_is(const char* text, int32_t key, const char* name) {
    if (!text)
        return 0;
    const char* colon = std::strchr(text, ':');
    return colon && std::atoi(text) == key && str_iprefix_cmp(colon + 1, name) == 0 ? 1 : 0;
}

int32_t setf_file_is(const char* path, int32_t key, const char* name) {
    std::FILE* handle = path ? fio_open(path, "r") : nullptr;
    if (!handle)
        return 0;
    char line[SETF_LINE_SIZE];
    int32_t result = 0;
    while (file_read_line(line, sizeof line, handle) == ST_OK) {
        // The first line that is neither blank nor begins with a semicolon decides; nothing behind
        // it is read.
        if (line[0] == '\0' || line[0] == ';')
            continue;
        result = setf_first_line_is(line, key, name);
        break;
    }
    std::fclose(handle);
    return result;
}

int32_t setf_push_level(setf_t* file) {
    if (!file)
        return err_raise(ST_BAD_ARG);
    // A full stack raises ST_RANGE and leaves the level alone, so a failed push must not be
    // followed by a pop.
    if (file->depth >= SETF_LEVELS)
        return err_raise(ST_RANGE);
    file->levels[file->depth++] = file->level;
    return ST_OK;
}

int32_t setf_pop_level(setf_t* file) {
    if (!file)
        return err_raise(ST_BAD_ARG);
    if (file->depth <= 0)
        return err_raise(ST_RANGE);
    file->level = file->levels[--file->depth];
    return ST_OK;
}

// From here on setf_read and setf_long_read return only keys above key. Each successful call needs
// one setf_pop_level, which brings the outer level back.
int32_t setf_enter(setf_t* file, int32_t key, const char*) {
    if (const int32_t status = setf_push_level(file))
        return status;
    file->level = key;
    return ST_OK;
}

int32_t setf_section_key(int32_t key, const char*) {
    return key;
}
const char* setf_section_name(int32_t, const char* name) {
    return name;
}

// 0 means that both key and name match, as in a comparison.
int32_t setf_text_differs(const char* text, int32_t text_key, int32_t key, const char* name) {
    return text_key == key && str_iprefix_cmp(text, name) == 0 ? 0 : 1;
}

int32_t setf_line_differs(const setf_line_t* line, int32_t key, const char* name) {
    return line ? setf_text_differs(line->text, line->key, key, name) : 1;
}

int32_t setf_line_key_differs(const setf_line_t* line, int32_t key) {
    return !line || line->key != key ? 1 : 0;
}

int32_t setf_line_key_at_least(const setf_line_t* line, int32_t key) {
    return line && line->key >= key ? 1 : 0;
}

void setf_line_copy(const setf_line_t* line, setf_line_t* to) {
    // The text is stored inside the line, so this is a full copy, unlike setf_long_copy.
    if (line && to)
        *to = *line;
}

int32_t setf_long_key_differs(const setf_long_t* line, int32_t key) {
    return !line || line->key != key ? 1 : 0;
}

int32_t setf_long_key_at_least(const setf_long_t* line, int32_t key) {
    return line && line->key >= key ? 1 : 0;
}

// Only the pointer is stored: both records share the text and its lifetime.
void setf_long_copy(char* text, int32_t key, setf_long_t* to) {
    if (to)
        *to = setf_long_t{text, key};
}

const char* setf_long_text(const setf_long_t* line) {
    return line ? line->text : nullptr;
}

// The accessors come in pairs: this form clears out first, so a missing word gives an empty text,
// while the keep form leaves the caller's default in place. Both return ST_OK for a missing word.
int32_t setf_text_word(const char* text, int32_t n, char* out) {
    if (!text || !out)
        return err_raise(ST_BAD_ARG);
    out[0] = '\0';
    return setf_text_word_keep(text, n, out);
}

int32_t setf_text_word_keep(const char* text, int32_t n, char* out) {
    if (!text || !out)
        return err_raise(ST_BAD_ARG);
    std::string word;
    if (word_of(text, n, &word))
        (void)str_copy(out, SETF_LINE_SIZE, word.c_str()); // cut to a line's size
    return ST_OK;
}

int32_t setf_line_word(const setf_line_t* line, int32_t n, char* out) {
    return line ? setf_text_word(line->text, n, out) : err_raise(ST_BAD_ARG);
}

int32_t setf_line_word_decoded(const setf_line_t* line, int32_t n, char* out) {
    if (!line || !out)
        return err_raise(ST_BAD_ARG);
    return str_copy(out, SETF_LINE_SIZE, decoded_word(line->text, n).c_str());
}

char* setf_text_word_dup(const char* text, int32_t n) {
    return text ? fld_word_dup(text, n) : nullptr;
}

namespace {

// Takes over text in either case, releasing it when there is no target. *target must be null or an
// owned block. Callers make the new copy before this releases the old one, so the source text may
// be the old value itself. A null text is stored too and still gives ST_OK.
int32_t replace_owned(char** target, char* text) {
    if (!target) {
        mem_release(text);
        return err_raise(ST_BAD_ARG);
    }
    mem_release(*target);
    *target = text;
    return ST_OK;
}

} // namespace

int32_t setf_text_word_dup_to(const char* text, int32_t n, char** target) {
    if (!text)
        return err_raise(ST_BAD_ARG);
    return replace_owned(target, setf_text_word_dup(text, n));
}

int32_t setf_line_word_decoded_dup_to(const setf_line_t* line, int32_t n, char** target) {
    if (!line)
        return err_raise(ST_BAD_ARG);
    return replace_owned(target, str_dup(decoded_word(line->text, n).c_str()));
}

int32_t setf_text_int(const char* text, int32_t n, int32_t* out) {
    if (!text || !out)
        return err_raise(ST_BAD_ARG);
    *out = 0;
    return setf_text_int_keep(text, n, out);
}

int32_t setf_text_int_keep(const char* text, int32_t n, int32_t* out) {
    if (!text || !out)
        return err_raise(ST_BAD_ARG);
    std::string word;
    // A word that does not begin with a number leaves out as it was; "12x" gives 12 and "3.7"
    // gives 3.
    if (word_of(text, n, &word))
        std::sscanf(word.c_str(), "%d", out);
    return ST_OK;
}

int32_t setf_line_int(const setf_line_t* line, int32_t n, int32_t* out) {
    return line ? setf_text_int(line->text, n, out) : err_raise(ST_BAD_ARG);
}

int32_t setf_text_switch_keep(const char* text, int32_t n, int32_t* out) {
    if (!text || !out)
        return err_raise(ST_BAD_ARG);
    std::string word;
    // Starting from 0 means that a missing or unreadable word stores 0; only a number outside -1
    // to 1, such as 5, leaves out untouched.
    int32_t value = 0;
    if (word_of(text, n, &word))
        std::sscanf(word.c_str(), "%d", &value);
    if (value >= -1 && value <= 1)
        *out = value;
    return ST_OK;
}

int32_t setf_text_switch(const char* text, int32_t n, int32_t* out) {
    if (!text || !out)
        return err_raise(ST_BAD_ARG);
    *out = 1;
    return setf_text_switch_keep(text, n, out);
}

int32_t setf_text_real(const char* text, int32_t n, double* out) {
    if (!text || !out)
        return err_raise(ST_BAD_ARG);
    *out = 0.0;
    return setf_text_real_keep(text, n, out);
}

int32_t setf_text_real_keep(const char* text, int32_t n, double* out) {
    if (!text || !out)
        return err_raise(ST_BAD_ARG);
    std::string word;
    // The decimal point expected here is that of the C locale in force.
    if (word_of(text, n, &word))
        std::sscanf(word.c_str(), "%lf", out);
    return ST_OK;
}

int32_t setf_line_real(const setf_line_t* line, int32_t n, double* out) {
    return line ? setf_text_real(line->text, n, out) : err_raise(ST_BAD_ARG);
}

int32_t setf_text_date_keep(const char* text, int32_t n, date_t* out) {
    if (!text || !out)
        return err_raise(ST_BAD_ARG);
    std::string word;
    if (word_of(text, n, &word) && !word.empty())
        date_parse_fields(word.c_str(), out);
    return ST_OK;
}

int32_t setf_text_date(const char* text, int32_t n, date_t* out) {
    if (!text || !out)
        return err_raise(ST_BAD_ARG);
    std::string word;
    // A missing word goes to date_parse_fields as an empty text, whereas the keep form skips the
    // call and leaves out alone.
    word_of(text, n, &word);
    date_parse_fields(word.c_str(), out);
    return ST_OK;
}

int32_t setf_line_date(const setf_line_t* line, int32_t n, date_t* out) {
    return line ? setf_text_date(line->text, n, out) : err_raise(ST_BAD_ARG);
}

int32_t setf_line_date_keep(const setf_line_t* line, int32_t n, date_t* out) {
    return line ? setf_text_date_keep(line->text, n, out) : err_raise(ST_BAD_ARG);
}

// Copies the whole text; the word number has no effect.
int32_t setf_text_copy(const char* text, int32_t, char* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    return str_copy(out, SETF_LINE_SIZE, text);
}

namespace {

// A long record's text for the text accessors; null (a bad argument) for a null record.
const char* long_text(const setf_long_t* line) {
    return line ? line->text : nullptr;
}

} // namespace

// These forms pass the record's text on to the text accessors, which raise ST_BAD_ARG for a null
// record. What they store is a copy and outlasts the next long read, unlike the record's own text.
int32_t setf_long_word(const setf_long_t* line, int32_t n, char* out) {
    return setf_text_word(long_text(line), n, out);
}
int32_t setf_long_word_keep(const setf_long_t* line, int32_t n, char* out) {
    return setf_text_word_keep(long_text(line), n, out);
}
int32_t setf_long_word_decoded(const setf_long_t* line, int32_t n, char* out) {
    // Checked here because decoded_word turns a null text into an empty result instead of an
    // error.
    if (!line || !out)
        return err_raise(ST_BAD_ARG);
    return str_copy(out, SETF_LINE_SIZE, decoded_word(line->text, n).c_str());
}
char* setf_long_word_dup(const setf_long_t* line, int32_t n) {
    return setf_text_word_dup(long_text(line), n);
}
int32_t setf_long_word_dup_to(const setf_long_t* line, int32_t n, char** target) {
    return setf_text_word_dup_to(long_text(line), n, target);
}
int32_t setf_long_word_decoded_dup_to(const setf_long_t* line, int32_t n, char** target) {
    if (!line)
        return err_raise(ST_BAD_ARG);
    return replace_owned(target, str_dup(decoded_word(line->text, n).c_str()));
}
int32_t setf_long_int(const setf_long_t* line, int32_t n, int32_t* out) {
    return setf_text_int(long_text(line), n, out);
}
int32_t setf_long_int_keep(const setf_long_t* line, int32_t n, int32_t* out) {
    return setf_text_int_keep(long_text(line), n, out);
}
int32_t setf_long_switch(const setf_long_t* line, int32_t n, int32_t* out) {
    return setf_text_switch(long_text(line), n, out);
}
int32_t setf_long_switch_keep(const setf_long_t* line, int32_t n, int32_t* out) {
    return setf_text_switch_keep(long_text(line), n, out);
}
int32_t setf_long_real(const setf_long_t* line, int32_t n, double* out) {
    return setf_text_real(long_text(line), n, out);
}
int32_t setf_long_real_keep(const setf_long_t* line, int32_t n, double* out) {
    return setf_text_real_keep(long_text(line), n, out);
}
int32_t setf_long_date(const setf_long_t* line, int32_t n, date_t* out) {
    return setf_text_date(long_text(line), n, out);
}
int32_t setf_long_date_keep(const setf_long_t* line, int32_t n, date_t* out) {
    return setf_text_date_keep(long_text(line), n, out);
}

void setf_write(setf_t* file, int32_t key, const char* text) {
    if (!file || !file->enabled)
        return;
    // A null text is written as an empty one, so key 7 gives "7\t:" and a newline.
    const std::string line = key_prefix(key) + str_nonnull(text) + "\n";
    if (file->sink) {
        // The sink takes what a line of the file could hold; out of memory is raised there.
        (void)tbuf_add_n(
            file->sink, line.c_str(),
            static_cast<int32_t>(line.size() < SETF_LINE_SIZE ? line.size() : SETF_LINE_SIZE - 1));
        return;
    }
    write_physical(file, line);
}

void setf_write_rec(setf_t* file, const setf_line_t* line) {
    if (line)
        setf_write(file, line->key, line->text);
}

void setf_printf(setf_t* file, int32_t key, const char* format, ...) {
    if (!file) {
        err_set(ST_RANGE);
        return;
    }
    // A formatted text that does not fit is cut to SETF_LINE_SIZE - 1 characters and still
    // terminated.
    char text[SETF_LINE_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, str_nonnull(format), args);
    va_end(args);
    setf_write(file, key, text);
}

namespace {

// For key 10 and the name "Layers" the opening line is "10\t:layers\t(" and the closing one
// "11\t:layers\t)".
void write_section_line(setf_t* file, int32_t key, const char* name, const char* mark) {
    char* scratch = txt_scratch();
    (void)str_copy(scratch, TXT_SCRATCH_SIZE, name); // cut to the scratch size
    (void)str_lower(scratch); // the scratch is never null
    const std::string text = std::string(scratch) + "\t" + mark;
    setf_write(file, key, text.c_str());
}

} // namespace

void setf_begin_section(setf_t* file, int32_t key, const char* name) {
    write_section_line(file, key, name, "(");
}

void setf_end_section(setf_t* file, int32_t key, const char* name) {
    // The closing line is one key above the section, so a reader whose level is the section's key
    // gets it as an ordinary line and not as the end of the section.
    write_section_line(file, key + 1, name, ")");
}

int32_t setf_long_read_any(setf_t* file, setf_long_t* line) {
    if (!file || !line)
        return err_raise(ST_BAD_ARG);
    if (file->held_long_text) {
        // Hand the held-back record out from the record buffer, where read texts live.
        const int32_t length = str_length(file->held_long_text);
        file->long_len = 0;
        // On failure the held record stays in its slot and can be read again.
        if (const int32_t status = append_long(file, file->held_long_text, length))
            return status;
        line->text = file->long_buf;
        line->key = file->held_long_key;
        mem_release(file->held_long_text);
        file->held_long_text = nullptr;
        return ST_OK;
    }
    if (!file->file)
        return err_raise(ST_RANGE);
    for (;;) {
        const int32_t status = read_long_record(file, line);
        if (status != ST_OK || line->key >= 0)
            return status;
    }
}

int32_t setf_long_read(setf_t* file, setf_long_t* line) {
    // The null checks of both arguments happen in this call, before either is used below.
    const int32_t status = setf_long_read_any(file, line);
    if (status != ST_OK)
        return status;
    if (line->key > file->level)
        return ST_OK;
    setf_long_push_back(file, line);
    return SETF_END_OF_SECTION;
}

int32_t setf_long_read_step(setf_t* file, setf_long_t* line) {
    const int32_t status = setf_long_read(file, line);
    if (status != ST_OK)
        return status;
    return steps_then_cancel(file);
}

void setf_long_push_back(setf_t* file, const setf_long_t* line) {
    if (!file || !line)
        return;
    // A copy is needed because the text usually lies in long_buf, which the next long read
    // overwrites. This slot is apart from that of setf_push_back: a record held by one reader is
    // not seen by the other.
    char* copy = str_dup(line->text);
    mem_release(file->held_long_text);
    // An empty held-back text still has to be handed out: keep it as a one-byte text.
    file->held_long_text = copy ? copy : static_cast<char*>(mem_realloc(nullptr, 1));
    if (file->held_long_text && !copy)
        file->held_long_text[0] = '\0';
    file->held_long_key = line->key;
}

// Like setf_find it ignores the level and stops just behind the matching record, whose text is not
// handed out.
int32_t setf_long_find(setf_t* file, int32_t key, const char* text) {
    setf_long_t line{};
    for (;;) {
        const int32_t status = setf_long_read_any(file, &line);
        if (status != ST_OK)
            return status;
        if (line.key == key && str_iprefix_cmp(line.text, text) == 0)
            return ST_OK;
    }
}

void setf_long_write(setf_t* file, int32_t key, const char* text) {
    if (!file || !file->enabled)
        return;
    const std::string prefix = key_prefix(key);
    const std::string body = str_nonnull(text);
    if (file->sink) {
        // A sink gets the record as one line of full length, without continuations.
        const std::string line = prefix + body + "\n";
        // Out of memory is raised by the sink.
        (void)tbuf_add_n(file->sink, line.c_str(), static_cast<int32_t>(line.size()));
        return;
    }
    const size_t chunk = static_cast<size_t>(file->chunk > 0 ? file->chunk : long_chunk);
    if (prefix.size() + body.size() <= chunk) {
        write_physical(file, prefix + body + "\n");
        return;
    }
    // The first piece is shorter by the prefix, so that its line also holds chunk characters. With
    // chunk 256, a prefix of 4 and a body of 600, the pieces are 252, 256 and 92 characters. A
    // prefix that fills the chunk gets a line of its own.
    size_t at = chunk > prefix.size() ? chunk - prefix.size() : 0;
    write_physical(file, prefix + body.substr(0, at) + "\\\n");
    while (file->write_ok && at < body.size()) {
        // A rest of exactly chunk characters is the last piece and gets no backslash, which would
        // join the next record to this one.
        const bool last = body.size() - at <= chunk;
        write_physical(file, body.substr(at, chunk) + (last ? "\n" : "\\\n"));
        at += chunk;
    }
}
