#include "engine/base/memory.h"
#include "engine/base/text_buffer.h"
#include "engine/base/text_field.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(TextField, EncodedFormsOfShortInputs) {
    const struct {
        std::string bytes;
        std::string code;
    } cases[] = {
        {"Man", "TWFu_"}, {"M", "TQ==_"}, {"Ma", "TWE=_"}, {"", ""}, {"\xfb\xff", "-.8=_"},
    };
    for (const auto& c : cases) {
        std::string code;
        EXPECT_EQ(txtenc_encode(c.bytes.data(), static_cast<int32_t>(c.bytes.size()), &code),
                  static_cast<int32_t>(c.code.size()));
        EXPECT_EQ(code, c.code) << c.bytes;
    }
}

TEST(TextField, LinesOf72Characters) {
    std::string code;
    const std::string bytes54(54, 'x');
    txtenc_encode(bytes54.data(), 54, &code);
    EXPECT_EQ(code.size(), 73u);
    EXPECT_EQ(code.back(), '_');
    const std::string bytes55(55, 'x');
    txtenc_encode(bytes55.data(), 55, &code);
    EXPECT_EQ(code.substr(72), "_eA==_");
}

TEST(TextField, RoundTripsOfAnyBytes) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    const std::string texts[] = {"Arial, bold", "a b\tc", "x",
                                 "two\nlines",  all,      std::string(300, ',')};
    for (const std::string& text : texts) {
        std::string code;
        txtenc_encode(text.data(), static_cast<int32_t>(text.size()), &code);
        EXPECT_EQ(code.find_first_of(" ,/\t\n"), std::string::npos);
        std::string back;
        txtenc_decode(static_cast<int32_t>(code.size()), code.c_str(), &back);
        EXPECT_EQ(back, text);
    }
    std::string back;
    txtenc_decode_to(" TW\tFu\n_ TQ ==", &back); // blanks anywhere, '_' as a line break
    EXPECT_EQ(back, "ManM");
    EXPECT_STREQ(txtenc_decode_str(txtenc_encode_str("memo line")), "memo line");
}

TEST(TextBuffer, GrowthAndLines) {
    tbuf_t buffer;
    EXPECT_EQ(tbuf_init(&buffer), 0);
    EXPECT_EQ(tbuf_add(&buffer, "0123456789"), 0);
    EXPECT_EQ(buffer.cap, 1035);
    EXPECT_EQ(tbuf_add(&buffer, std::string(2000, 'x').c_str()), 0);
    EXPECT_EQ(buffer.cap, 3035);
    EXPECT_EQ(tbuf_length(&buffer), 2010);
    EXPECT_EQ(tbuf_reset(&buffer), 0);
    EXPECT_EQ(tbuf_add_line(&buffer, "a"), 0);
    EXPECT_EQ(tbuf_add(&buffer, "b\n"), 0);
    EXPECT_EQ(tbuf_add_encoded(&buffer, "Man"), 0);

    testing_support::TempDir dir;
    const std::string path = dir.file("lines.txt");
    std::FILE* file = std::fopen(path.c_str(), "w");
    EXPECT_EQ(tbuf_write_lines(&buffer, file), 0);
    std::fclose(file);
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    EXPECT_EQ(text.str(), "a\nb\nTWFu_\n");
    EXPECT_EQ(tbuf_free_text(&buffer), 0);
    EXPECT_STREQ(tbuf_text(&buffer), "");
}

TEST(Accumulation, ScratchForSmallAndTheBufferForLarge) {
    tacc_t acc;
    tacc_init_in(&acc);
    EXPECT_EQ(tacc_add_word_in(&acc, "a"), 0);
    EXPECT_EQ(tacc_add_word_in(&acc, "b c"), 0);
    EXPECT_STREQ(tacc_text_in(&acc), "a \"b c\"");
    EXPECT_NE(tacc_scratch_in(&acc, 100), acc.buf);
    char* large = tacc_scratch_in(&acc, 5000);
    EXPECT_EQ(large, acc.buf);
    EXPECT_GE(acc.cap, 5001);
    tacc_free_in(&acc);
}

} // namespace
