#include "engine/layers/fap_file.h"

#include "engine/base/fields.h"
#include "engine/base/number_text.h"
#include "engine/base/settings_file.h"
#include "engine/base/strings.h"
#include "engine/layers/apt_names.h"
#include "engine/layers/setf_section.h"

#include <string>
#include <vector>

namespace {

constexpr char kFileMark[] = "fap-file";
constexpr char kTableSection[] = "fap-apertures-table";
constexpr int32_t kTableLevel = 4;
constexpr int32_t kApertureKey = 1000;

// A type of the classic name table, matched in full with any letter case; "undefined" and
// "custom" do not describe an aperture of this table.
int32_t type_of_name(const std::string& word) {
    int32_t count = 0;
    const char* const* names = apt_names(&count);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t type = apt_type_of_index(i);
        if (type != APT_NONE && type != APT_CUSTOM && str_icmp(names[i], word.c_str()) == 0)
            return type;
    }
    return APT_NONE;
}

} // namespace

int32_t fap_is_file(const char* path) {
    return setf_file_is(path, 0, kFileMark);
}

int32_t fap_parse_line(const char* text, apt_list_t* list) {
    const std::vector<std::string> words = fld_words(text);
    if (words.size() < 2)
        return 0;
    const int32_t type = type_of_name(words[1]);
    if (type == APT_NONE)
        return 0;
    const auto size = [&](size_t n) { return n < words.size() ? txt_atof(words[n].c_str()) : 0.0; };
    apt_t apt{};
    apt.type = type;
    apt.size[0] = size(2);
    apt.size[1] = size(3);
    apt_list_put(list, txt_atoi(words[0].c_str()), &apt, nullptr);
    return 0;
}

void fap_load(const char* path, apt_list_t* list) {
    setf_t* file = nullptr;
    if (!path || setf_open(path, "r", &file) != 0)
        return;
    if (setf_find(file, kTableLevel, kTableSection) == 0)
        // Cannot fail: a line that is not an aperture is skipped.
        (void)setf_read_section(file, kTableLevel, kTableSection, [&](const setf_line_t& line) {
            if (line.key == kApertureKey)
                (void)fap_parse_line(line.text, list);
        });                 // a missing or short section keeps the lines read so far
    (void)setf_close(file); // the file was only read
}
