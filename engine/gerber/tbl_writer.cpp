#include "engine/gerber/tbl_writer.h"

#include "engine/base/file_replace.h"
#include "engine/base/status.h"
#include "engine/gerber/gbr_table.h"

#include <cstring>
#include <string>

namespace {

struct tbl_output_t {
    bool open = false;
    bool failed = false;   // a write fell short: the close replaces nothing
    bool line_end = false; // the table's file format is text
    std::string path;
    file_text_t text{};
};

tbl_output_t g_output;

void drop_output() {
    if (g_output.open)
        file_text_discard(&g_output.text);
    g_output = tbl_output_t{};
}

} // namespace

int32_t tbl_open_output(const char* path, const gbr_table_t* table) {
    if (!path || !table)
        return err_raise(ST_BAD_ARG);
    drop_output();
    if (const int32_t status = file_text_open(&g_output.text))
        return err_raise(status);
    g_output.open = true;
    g_output.path = path;
    g_output.line_end = table->file_format == 1;
    return ST_OK;
}

int32_t tbl_write(const char* text) {
    if (!g_output.open || !text)
        return err_raise(ST_FILE_OP);
    const size_t size = std::strlen(text);
    bool whole = std::fwrite(text, 1, size, g_output.text.stream) == size;
    if (whole && g_output.line_end)
        whole = std::fputc('\n', g_output.text.stream) != EOF;
    if (!whole) {
        g_output.failed = true;
        return err_raise(ST_FILE_OP);
    }
    return ST_OK;
}

int32_t tbl_close_output() {
    if (!g_output.open)
        return err_raise(ST_FILE_OP);
    if (g_output.failed) {
        drop_output();
        return err_raise(ST_FILE_OP);
    }
    const int32_t status = file_text_replace(&g_output.text, g_output.path.c_str());
    g_output = tbl_output_t{};
    return status == ST_OK ? ST_OK : err_raise(ST_FILE_OP);
}
