#pragma once

// The writer's output in a test: a format record of the coordinate digits asked for, and the
// bytes a writer in a format writes for some steps (a file of a temporary folder, read back).

#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_numbers.h"
#include "engine/gerber/rs_writer.h"

#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace writer_output {

// RS-274X blocks ending in "*", in the unit with the digits and zero omission given.
inline gbr_format_t format_of(int32_t unit, int32_t integers, int32_t decimals,
                              int32_t zero_omit = GBR_ZERO_LEADING, int32_t incremental = 0) {
    gbr_format_t f;
    EXPECT_EQ(0, gbr_format_init(&f));
    f.inch = unit;
    f.integers = integers;
    f.decimals = decimals;
    f.zero_omit = zero_omit;
    f.incremental = incremental;
    f.code = 1;
    f.file_format = 1;
    EXPECT_EQ(0, gbr_format_set_eob(&f, "*"));
    return f;
}

// The bytes a writer in the format writes for the steps.
inline std::string written(const gbr_format_t& format,
                           const std::function<void(rs_ctx_t*)>& steps) {
    testing_support::TempDir dir;
    const std::string path = dir.file("blocks.gbr");
    rs_ctx_t* ctx = nullptr;
    EXPECT_EQ(0, rs_open_write(path.c_str(), &ctx));
    if (!ctx)
        return {};
    EXPECT_EQ(0, rs_set_format(ctx, &format));
    steps(ctx);
    EXPECT_EQ(0, rs_finish_output(ctx));
    EXPECT_EQ(0, rs_close(ctx));
    return testing_support::file_contents(path);
}

} // namespace writer_output
