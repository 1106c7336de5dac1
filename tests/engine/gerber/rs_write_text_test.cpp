// Texts written by the element writer: drawn in the stroke font as lines and arcs.

#include "engine/element/elem_records.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_write_elem.h"
#include "engine/gerber/rs_writer.h"

#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

size_t count_of(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

std::string written(const testing_support::TempDir& dir, const char* text) {
    const std::string path = dir.file("text.gbr");
    rs_ctx_t* ctx = nullptr;
    EXPECT_EQ(rs_open_write(path.c_str(), &ctx), 0);
    if (!ctx)
        return {};
    char owned[8] = {};
    std::snprintf(owned, sizeof owned, "%s", text);
    mark_t mark{{1.0, 2.0}, 7.0, 0.0, owned};
    const elem_t element{ELEM_MARK, &mark};
    EXPECT_EQ(rs_write_elem(ctx, &element), 0);
    EXPECT_EQ(rs_finish_output(ctx), 0);
    EXPECT_EQ(0, rs_close(ctx));
    return testing_support::file_contents(path);
}

TEST(RsWriteText, TextsAreDrawnInTheStrokeFont) {
    testing_support::TempDir dir;
    // "T" is two lines and "-" one, each started by a move: at size 7 mm (100 per cell unit)
    // the T's bar starts at (1 + 0.4, 2 + 6.7) mm, the cell of the "-" 5.61 mm further right.
    const std::string t = written(dir, "T-");
    EXPECT_EQ(count_of(t, "D02"), 3u) << t;
    EXPECT_EQ(count_of(t, "D01"), 3u) << t;
    EXPECT_NE(t.find("X1400Y8700D02"), std::string::npos) << t;
    EXPECT_NE(t.find("X7110Y5500D02"), std::string::npos) << t;
    // "O" is four clockwise arcs through the hand-drawn points, one after the other.
    const std::string o = written(dir, "O");
    EXPECT_EQ(count_of(o, "G02X"), 4u) << o;
    EXPECT_EQ(count_of(o, "D02"), 1u) << o;
    EXPECT_TRUE(written(dir, " ").find("D01") == std::string::npos);
}

} // namespace
