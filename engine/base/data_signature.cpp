#include "engine/base/data_signature.h"

#include "engine/base/files.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <cstring>

void dsig_line_make(const char* text, char out[DSIG_SIZE]) {
    uint32_t sums[20] = {};
    const size_t length = static_cast<size_t>(str_length(text));
    if (length > 0) {
        const size_t steps = length > 20 ? length : 20;
        for (size_t i = 0; i < steps; ++i)
            sums[i % 20] += static_cast<uint32_t>(
                static_cast<int32_t>(static_cast<signed char>(text[i % length])));
    }
    // Each group mixes all twenty sums with its own multipliers (an LCG-style walk).
    uint32_t groups[4];
    for (uint32_t g = 0; g < 4; ++g) {
        uint32_t h = 2166136261u + g * 16777619u;
        for (uint32_t i = 0; i < 20; ++i)
            h = (h ^ (sums[(i + g * 5) % 20] + i)) * 16777619u;
        groups[g] = h % 10000u;
    }
    std::snprintf(out, DSIG_SIZE, "%04u-%04u-%04u-%04u", groups[0], groups[1], groups[2],
                  groups[3]);
}

int32_t dsig_file_open(const char* text, const char* path, const char* mode, std::FILE** out) {
    if (out)
        *out = nullptr;
    if (!path || !mode || !out)
        return err_raise(ST_BAD_ARG);
    std::FILE* file = nullptr;
    if (const int32_t status = file_open(path, mode, &file))
        return status;
    char signature[DSIG_SIZE];
    dsig_line_make(text, signature);
    if (mode[0] == 'r' || mode[0] == 'R') {
        char line[1024];
        if (file_read_line(line, sizeof line, file) != ST_OK || std::strcmp(line, signature) != 0) {
            (void)file_close(file); // read only: closing cannot lose anything
            return ST_OK;
        }
    } else {
        std::fprintf(file, "%s\n", signature);
    }
    *out = file;
    return ST_OK;
}
