#pragma once
// RS-274X block input: the bytes of a Gerber file (and of the files it includes) cut into
// parameter blocks (the text between two "%") and data blocks (the text up to the end-of-block
// character). On the way, character codes are converted, control characters removed, comments
// ended at line ends, and include files (IF) read in place. Blocks are handed out as pointers
// into the current file's buffer, valid until the next call.
#include "engine/gerber/rs_ctx.h"

#include <cstdint>
#include <cstdio>
#include <string>

struct rs_file_t {
    char* name;
    FILE* handle;
    char mode[4];
    char* buffer;
    int32_t capacity;
    int32_t length; // bytes held in the buffer
    char* cursor;   // first character not handed out yet; null: refill
    int32_t param;  // -1 new, 0 the last block was a parameter block, 1 a data block
    rs_file_t* next;
    rs_file_t* prev;
};

// Bytes read from a file at a time; the outermost file advances the progress by one step per
// piece.
constexpr int32_t RS_PIECE = 8192;
// The longest block the reader accepts; a longer one is dropped with message 1040, so that a
// file without terminators cannot make the reader hold it whole.
constexpr int32_t RS_MAX_BLOCK = 16 * 1024 * 1024;
// Include files nested deeper than this are not opened.
constexpr int32_t RS_MAX_INCLUDE_DEPTH = 10;
// One reading opens at most this many include files: files that include each other several
// times could otherwise branch into 2^depth opens within the depth limit. A file that is being
// read already (a file including itself, directly or through others) is never opened again
// inside itself; either refusal is message 1010 with the include's path.
constexpr int32_t RS_MAX_INCLUDE_FILES = 64;

// The path of the file an "IF<name>*" parameter names: the text after "IF" without its "*" and
// trailing blanks, relative to the main file's folder; empty when the name leaves that folder
// (an absolute name, ".." above it, a link out of it), which is then not read.
std::string rs_include_path(const char* main, const char* parameter);

[[nodiscard]] int32_t rs_file_open(rs_ctx_t* ctx, const char* path, const char* mode);
void rs_file_pop(rs_ctx_t* ctx);
// The file being read (null when none is open). Asked for every block, so defined here.
inline rs_file_t* rs_file_top(rs_ctx_t* ctx) {
    return ctx ? ctx->inputs.tail : nullptr;
}
// 1 when the file being read has the block state `flag` (rs_file_t::param), else 0.
inline int32_t rs_file_in_param(rs_ctx_t* ctx, int32_t flag) {
    const rs_file_t* top = rs_file_top(ctx);
    return top && top->param == flag ? 1 : 0;
}
void rs_file_set_param(rs_ctx_t* ctx, int32_t flag);
// Detects the end-of-block character when the format has none (statistics over the file) and
// rewinds the top file.
void rs_detect_eob(rs_ctx_t* ctx);
// The next non-empty block: 0 with *text set, -1 at the end of all input, -3 on cancel.
[[nodiscard]] int32_t rs_next_block(rs_ctx_t* ctx, char** text);
// Upper-cases, then keeps only G M D T X Y Z I J + - . and digits; the new length.
int32_t rs_filter_data_block(char* text, int32_t length);
// What the filter makes of each byte (256 entries, 0 for a byte it drops): a block whose every
// byte maps to itself comes out of the filter as it is.
const char* rs_data_char_map();
