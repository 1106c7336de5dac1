// Gerber table files: the input is a table file. What was read is written and read again and
// must write the same text (every field reads back as written); the lines after the table are
// read as words with the table's number format.

#include "engine/base/status.h"
#include "engine/gerber/gbr_table.h"
#include "engine/gerber/gbr_table_numbers.h"

#include "fuzz/fuzz_support.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::string text_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void read_words(const gbr_table_t& table, const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find("#GERBER_TABLE_END");
    if (end == std::string::npos)
        return;
    std::istringstream lines(input.substr(end));
    std::string line;
    std::getline(lines, line);
    for (int count = 0; count < 64 && std::getline(lines, line); ++count) {
        int32_t value = 0;
        (void)gbr_word_value(&table, line.c_str(), gbr_word_letter(&table, line.c_str()), &value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "input.gtb");
    gbr_table_t table;
    (void)gbr_table_init(&table); // a local record is never null
    if (gbr_table_read_file(path.c_str(), &table) == ST_OK) {
        read_words(table, data, size);
        const std::string first = fuzz::work_folder() + "/first.gtb";
        const std::string second = fuzz::work_folder() + "/second.gtb";
        fuzz::check(gbr_table_write_file(first.c_str(), &table, nullptr) == ST_OK, "write");
        gbr_table_t back;
        (void)gbr_table_init(&back); // a local record is never null
        fuzz::check(gbr_table_read_file(first.c_str(), &back) == ST_OK, "read back");
        fuzz::check(gbr_table_write_file(second.c_str(), &back, nullptr) == ST_OK, "write again");
        fuzz::check(text_of(first) == text_of(second), "a written table reads back the same");
    }
    (void)gbr_table_error(0); // clears the recorded code
    gbr_table_pool_free();
    return 0;
}
