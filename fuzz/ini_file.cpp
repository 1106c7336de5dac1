// Settings files: the input is the file. Every section and value is read; the file written
// back, read and written again must be the same.

#include "platform/ini_file.h"
#include "platform/sysutils.h"

#include "fuzz/round_trip.h"

namespace {

// Reads everything and writes the file back in place; false when the file cannot be read.
bool read_and_write_back(const std::string& path) {
    try {
        TMemIniFile ini(path);
        for (const std::string& section : ini.ReadSections()) {
            for (const std::string& key : ini.ReadSection(section)) {
                (void)ini.ReadString(section, key, "");
                (void)ini.ReadInteger(section, key, 0);
                (void)ini.ReadFloat(section, key, 0.0);
            }
        }
        ini.UpdateFile();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "input.ini");
    if (!read_and_write_back(path))
        return 0;
    const std::string once = fuzz::file_text(path);
    fuzz::check(read_and_write_back(path), "a written settings file reads back");
    fuzz::check(fuzz::file_text(path) == once, "a written settings file reads back the same");
    return 0;
}
