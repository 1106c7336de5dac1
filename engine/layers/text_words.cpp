#include "engine/layers/text_words.h"

#include "engine/base/files.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/text_buffer.h"

#include <cstdlib>
#include <cstring>

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// The joined text grows in large steps: custom aperture files are read whole.
constexpr int32_t JOINED_GROWTH = 32768;
// Lines are read in pieces of this size; a piece without its newline continues the line.
constexpr int32_t LINE_PIECE = 1024;

void drop_carriage_return(char* line) {
    const size_t n = std::strlen(line);
    if (n > 0 && line[n - 1] == '\r')
        line[n - 1] = '\0';
}

// Appends one piece: a blank first when it starts a new line and the text is not empty.
int32_t append_piece(tbuf_t* joined, const char* piece, bool new_line) {
    if (!*piece)
        return ST_OK;
    if (new_line && tbuf_length(joined) > 0)
        if (const int32_t status = tbuf_add(joined, " "))
            return status;
    return tbuf_add(joined, piece);
}

} // namespace

const char* txt_word(const char* text, int32_t size, char* word) {
    if (!word || size <= 0)
        return text;
    word[0] = '\0';
    if (!text || !*text)
        return nullptr;
    while (is_blank(*text))
        ++text;
    int32_t n = 0;
    while (*text && !is_blank(*text) && n < size - 1)
        word[n++] = *text++;
    word[n] = '\0';
    while (*text && !is_blank(*text))
        ++text;
    return text;
}

const char* txt_word_int(const char* text, int32_t* value) {
    char word[TXT_WORD_SIZE];
    const char* next = txt_word(text, TXT_WORD_SIZE, word);
    if (value)
        *value = next ? std::atoi(word) : 0;
    return next;
}

const char* txt_word_real(const char* text, double* value) {
    char word[TXT_WORD_SIZE];
    const char* next = txt_word(text, TXT_WORD_SIZE, word);
    if (value)
        *value = next ? std::atof(word) : 0.0;
    return next;
}

int32_t txt_file_joined(const char* path, char** result) {
    if (!result)
        return err_raise(ST_BAD_ARG);
    *result = nullptr;
    FILE* file = nullptr;
    if (!path || !*path || file_open(path, "r", &file) != ST_OK)
        return ST_OK;
    tbuf_t joined;
    // A local buffer.
    (void)tbuf_init(&joined);
    (void)tbuf_set_growth(&joined, JOINED_GROWTH, JOINED_GROWTH);
    char piece[LINE_PIECE];
    int32_t count = 0;
    bool new_line = true;
    int32_t status = ST_OK;
    while (status == ST_OK && file_read_line_n(piece, LINE_PIECE, file, &count) == ST_OK) {
        const bool line_ends = static_cast<int32_t>(std::strlen(piece)) < count;
        if (line_ends)
            drop_carriage_return(piece);
        status = append_piece(&joined, piece, new_line);
        new_line = line_ends;
    }
    (void)file_close(file); // read only: closing cannot lose anything
    if (status != ST_OK || tbuf_length(&joined) == 0) {
        (void)tbuf_free_text(&joined); // a local buffer
        return ST_OK;
    }
    *result = joined.data;
    return ST_OK;
}
