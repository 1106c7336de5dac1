/*
 * Loads a text file into a linked list of separately allocated lines, gives access by number, and
 * writes the list back. Loading gathers each line in a growing buffer from fixed-size pieces,
 * appends a copy to the list, and builds the pointer array once the count is final. Access by
 * number goes through that array, while saving follows the links. The list owns its nodes, texts,
 * path and array, and txt_lines_free gives them all back.
 */
#include "engine/layers/text_lines.h"

#include "engine/base/dlist.h"
#include "engine/base/file_replace.h"
#include "engine/base/files.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/base/text_buffer.h"

#include <cstring>

namespace {

// Size of one read, not a limit on line length: longer lines are joined from several pieces.
constexpr int32_t LINE_PIECE = 1024;

// An owned copy that stays a text even when empty (str_dup gives null for empty texts).
char* line_copy(const char* text) {
    const size_t n = std::strlen(text);
    // The extra byte is for the terminator, so an empty line still gets a block of 1 byte and null
    // can only mean that memory ran out.
    auto* copy = static_cast<char*>(mem_realloc(nullptr, static_cast<int32_t>(n + 1)));
    if (copy)
        std::memcpy(copy, text, n + 1);
    return copy;
}

int32_t append_line(txt_lines_t* list, const char* text) {
    auto* line = mem_new_zeroed<txt_line_t>();
    if (!line)
        return err_raise(ST_NO_MEMORY);
    line->text = line_copy(text);
    if (!line->text) {
        // The node is not linked yet, so freeing the list later would not reach it.
        mem_release(line);
        return err_raise(ST_NO_MEMORY);
    }
    dlist_append(list, line);
    return ST_OK;
}

int32_t build_index(txt_lines_t* list) {
    // An empty list keeps a null index, which txt_lines_at checks for.
    if (list->count == 0)
        return ST_OK;
    const auto bytes = static_cast<int32_t>(sizeof(txt_line_t*)) * list->count;
    list->index = static_cast<txt_line_t**>(mem_realloc(nullptr, bytes));
    if (!list->index)
        return err_raise(ST_NO_MEMORY);
    int32_t i = 0;
    // The array was sized from count, so count must equal the number of linked nodes. Lines
    // appended later are not in the index.
    for (txt_line_t* line = list->head; line; line = line->next)
        list->index[i++] = line;
    return ST_OK;
}

// Reads one physical line, however long, into `line` (reset first): -1 at the end of the file.
int32_t read_whole_line(FILE* file, tbuf_t* line) {
    (void)tbuf_reset(line); // never null here
    char piece[LINE_PIECE];
    int32_t count = 0;
    // Tells an empty line, which was read but has no characters, from the end of the file.
    bool any = false;
    while (file_read_line_n(piece, LINE_PIECE, file, &count) == ST_OK) {
        any = true;
        // The count includes the newline that is cut from the piece: "abc" and a newline give
        // length 3 and count 4, so the line is complete. Equal numbers mean no newline was met,
        // and reading goes on. A last line without a newline ends when the next read fails.
        const bool line_ends = static_cast<int32_t>(std::strlen(piece)) < count;
        if (const int32_t status = tbuf_add(line, piece))
            return status;
        if (line_ends)
            break;
    }
    return any ? ST_OK : -1;
}

} // namespace

int32_t txt_lines_read(txt_lines_t* list, const char* path) {
    if (!list || !path)
        return err_raise(ST_BAD_ARG);
    FILE* file = nullptr;
    if (const int32_t status = file_open(path, "r", &file))
        return status;
    // One buffer serves all lines; append_line copies its text before the next line overwrites it.
    tbuf_t line;
    (void)tbuf_init(&line); // a local buffer
    int32_t status = ST_OK;
    while (status == ST_OK && read_whole_line(file, &line) == ST_OK)
        status = append_line(list, line.data ? line.data : ""); // an empty line never grew it
    (void)tbuf_free_text(&line); // a local buffer
    (void)file_close(file); // read only: closing cannot lose anything
    if (status == ST_OK)
        status = build_index(list);
    return status;
}

int32_t txt_lines_load(const char* path, txt_lines_t** result) {
    if (!result)
        return err_raise(ST_BAD_ARG);
    *result = nullptr;
    if (!path)
        return err_raise(ST_BAD_ARG);
    auto* list = mem_new_zeroed<txt_lines_t>();
    if (!list)
        return err_raise(ST_NO_MEMORY);
    list->path = str_dup(path);
    if (txt_lines_read(list, path) == ST_NO_MEMORY) {
        // Frees the lines appended before memory ran out as well, so nothing is left for the
        // caller to release.
        txt_lines_free(list);
        return ST_NO_MEMORY;
    }
    *result = list;
    return ST_OK;
}

void txt_lines_free(txt_lines_t* list) {
    if (!list)
        return;
    // The text goes before the node that points to it. The index only borrows the nodes, so its
    // array is freed without touching them.
    dlist_release(list, [](txt_line_t* line) {
        mem_release(line->text);
        mem_release(line);
    });
    mem_release(list->index);
    mem_release(list->path);
    mem_release(list);
}

txt_line_t* txt_lines_at(const txt_lines_t* list, int32_t i) {
    // With 3 lines, 0 to 2 are valid, while -1 and 3 give null.
    if (!list || !list->index || i < 0 || i >= list->count)
        return nullptr;
    return list->index[i];
}

const char* txt_lines_text(const txt_lines_t* list, int32_t i) {
    const txt_line_t* line = txt_lines_at(list, i);
    // Null means there is no such line; an empty line gives an empty text.
    return line ? line->text : nullptr;
}

int32_t txt_lines_save(const txt_lines_t* list, const char* path) {
    if (!list || !path)
        return err_raise(ST_BAD_ARG);
    // Walks the links, so a list without an index can be saved too. The first failed write stops
    // the loop and its status goes back to file_replace_with.
    return file_replace_with(path, [list](FILE* file) {
        int32_t status = ST_OK;
        for (const txt_line_t* line = list->head; line && status == ST_OK; line = line->next)
            if (line->text)
                status = file_write_line(line->text, file);
        return status;
    });
}

int32_t int_copy(const int32_t* source, int32_t* target) {
    if (!source)
        return err_raise(ST_BAD_ARG);
    // A null target counts as success, but the source is checked first and must be set even then.
    if (target)
        *target = *source;
    return 0;
}
