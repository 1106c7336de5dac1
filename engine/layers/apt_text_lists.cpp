/*
 * Fills an aperture list from three line-based text formats and recognises one of them by its
 * first meaningful line. Each loader hands its line parser to a shared line reader, and the
 * parsers keep nothing between lines, so entries reach the list in file order. A line that a
 * parser cannot use is skipped without an error. Only one loader reports a file that cannot be
 * opened; the other two return 0 either way.
 */
#include "engine/layers/apt_text_lists.h"

#include "engine/base/fields.h"
#include "engine/base/files.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/length_units.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Serves both as the limit below which a second size counts as missing and as the tolerance for
// two equal sizes.
constexpr double kSizeEps = 1e-6;
constexpr int32_t kLineSize = 1024;
// Length unit codes of lunit_to_mm.
constexpr int32_t kUnitInch = 1;
constexpr int32_t kUnitMil = 2;

struct keyword_t {
    const char* prefix;
    int32_t type;
};

// Keyword prefixes in the order they are tried; the first that begins the word decides.
constexpr keyword_t kDlistKeywords[] = {
    {"re", APT_RECTANGLE}, {"ob", APT_OBLONG}, {"oc", APT_OCTAGON}, {"ou", APT_LASER_ON},
    {"s", APT_SQUARE},     {"d", APT_DONUT},   {"r", APT_ROUND},
};

// "re" has to stand before "r": a word such as "rect" begins with both, and the first match would
// make it round.
constexpr keyword_t kCkdKeywords[] = {
    {"d", APT_DONUT},      {"ob", APT_OBLONG}, {"oc", APT_OCTAGON}, {"ou", APT_LASER_ON},
    {"re", APT_RECTANGLE}, {"s", APT_SQUARE},  {"r", APT_ROUND},
};

template <size_t N> int32_t keyword_type(const keyword_t (&table)[N], const std::string& word) {
    for (const keyword_t& k : table)
        if (str_iprefix_cmp(word.c_str(), k.prefix) == 0)
            return k.type;
    return APT_NONE;
}

// Calls `parse` with every line of the file, line ends (also "\r\n") removed, until it returns
// false. 0xF004 when the file cannot be opened.
template <typename Parse> int32_t for_each_line(const char* path, Parse parse) {
    FILE* file = path ? fio_open(path, "r") : nullptr;
    if (!file)
        return ST_READ_OPEN;
    char line[kLineSize];
    // Any status but ST_OK ends the reading, and the result is still 0 once the file has been
    // opened.
    while (file_read_line(line, sizeof line, file) == ST_OK) {
        const size_t length = std::strlen(line);
        if (length > 0 && line[length - 1] == '\r')
            line[length - 1] = '\0';
        // Leaves only the loop, so the file is closed on an early stop too.
        if (!parse(line))
            break;
    }
    (void)fio_close(file); // the file was only read
    return 0;
}

bool is_blank_or_comment(const char* line) {
    return line[0] == '\0' || line[0] == ';';
}

double word_real(const std::vector<std::string>& words, size_t n) {
    return n < words.size() ? txt_atof(words[n].c_str()) : 0.0;
}

// "D10 0 254 [127]": D code behind the first character, form code 0-3, sizes in micrometres.
void dlist_numeric(const std::vector<std::string>& words, int32_t* dcode, int32_t* type, double* s0,
                   double* s1) {
    // Indexed by the form code, so the order of the entries is part of the file format.
    constexpr int32_t kForms[] = {APT_ROUND, APT_SQUARE, APT_RECTANGLE, APT_OBLONG};
    const int32_t form = txt_atoi(words[1].c_str());
    // The text is checked as well as the value, because a word that is no number could read as 0
    // and pass for a round aperture.
    if (form < 0 || form > 3 || !txt_is_int(words[1].c_str()))
        return;
    const bool two_sizes = form >= 2;
    // An early return leaves the caller's D code 0 and type APT_NONE, which makes it drop the
    // line. With all words present, "D10 2 254 127" gives a rectangle of 0.254 by 0.127 mm.
    if (two_sizes && words.size() < 4)
        return;
    *dcode = txt_atoi(words[0].c_str() + 1);
    *type = kForms[form];
    *s0 = txt_atoi(words[2].c_str()) / 1000.0;
    *s1 = two_sizes ? txt_atoi(words[3].c_str()) / 1000.0 : 0.0;
}

// A size text of an "AP" line: mils with an 'L', inches with an 'I', else millimetres.
double apline_size(const std::string& text) {
    double mm = txt_atof(text.c_str());
    // 'L' is tested before 'I' because "MIL" holds both letters and would otherwise be taken as
    // inches.
    if (text.find('L') != std::string::npos)
        (void)lunit_to_mm(kUnitMil, mm, &mm); // mil is a known unit
    else if (text.find('I') != std::string::npos)
        (void)lunit_to_mm(kUnitInch, mm, &mm); // inch is a known unit
    return mm;
}

} // namespace

void dlist_parse_line(const char* line, apt_list_t* list) {
    const std::vector<std::string> words = fld_words(line);
    // Three words are required even for APT_LASER_ON, which reads no size; the numeric form relies
    // on this check for its third word.
    if (words.size() < 3)
        return;
    int32_t dcode = 0;
    int32_t type = keyword_type(kDlistKeywords, words[1]);
    double s0 = 0.0;
    double s1 = 0.0;
    if (type != APT_NONE) {
        // In the keyword form the whole first word is the number, while the numeric form skips its
        // first character.
        dcode = txt_atoi(words[0].c_str());
        if (type != APT_LASER_ON)
            s0 = word_real(words, 2);
        if (type == APT_RECTANGLE || type == APT_OBLONG)
            s1 = word_real(words, 3);
    } else {
        // Tried only when the second word matches no keyword, since a form code is a digit.
        dlist_numeric(words, &dcode, &type, &s0, &s1);
    }
    if (dcode > 0 && type != APT_NONE)
        apt_list_put_sizes(list, dcode, type, s0, s1, nullptr);
}

void ckd_parse_line(const char* line, apt_list_t* list) {
    // The heading line that identifies such a file carries no aperture.
    if (is_blank_or_comment(line) || str_prefix_cmp(line, "ckd") == 0)
        return;
    const std::vector<std::string> words = fld_words(line);
    if (words.size() < 2)
        return;
    const int32_t type = keyword_type(kCkdKeywords, words[1]);
    if (type == APT_NONE)
        return;
    const int32_t dcode = txt_atoi(words[0].c_str());
    const double a = word_real(words, 2);
    double b = word_real(words, 3);
    // One size stands for both: "20 rect 1.5" becomes 1.5 by 1.5.
    if (b < kSizeEps)
        b = a;
    apt_t apt{};
    apt.type = type;
    // The type decides how many sizes are kept, so a surplus number on the line is not stored.
    const int32_t sizes = apt_type_size_count(type);
    apt.size[0] = sizes >= 1 ? a : 0.0;
    apt.size[1] = sizes >= 2 ? b : 0.0;
    // D codes up to 9 are not taken as apertures in this format.
    if (dcode > 9)
        apt_list_append(list, dcode, &apt, nullptr);
}

// Returns 0 for skipped lines as well, so the result does not tell whether an entry was added.
int32_t apline_parse_line(const char* line, apt_list_t* list) {
    if (str_iprefix_cmp(line, "AP") != 0)
        return 0;
    // The number after the first 'D' anywhere in the line is the D code.
    const char* d = std::strchr(line, 'D');
    const int32_t dcode = d ? txt_atoi(d + 1) : 0;
    if (dcode == 0)
        return 0;
    const std::vector<std::string> items = fld_items(line, ',');
    const auto item = [&](size_t n) { return n < items.size() ? items[n] : std::string(); };
    std::string first = item(3);
    std::string second = item(4);
    // An item with a 'D' in the place of the first size is not a size, so both sizes become 0.
    if (first.find('D') != std::string::npos)
        first = second = "0.0";
    const double s1 = apline_size(first);
    double s2 = apline_size(second);
    // A missing second size repeats the first, which selects the plain form below.
    if (s2 < kSizeEps)
        s2 = s1;
    const bool same = std::fabs(s1 - s2) < kSizeEps;
    // Each shape code has a plain form (one size) and a form of two sizes.
    const std::string shape = item(1);
    bool plain = same;
    int32_t types[2] = {APT_NONE, APT_NONE};
    if (str_iprefix_cmp(shape.c_str(), "CI") == 0) {
        types[0] = APT_ROUND;
        types[1] = APT_OBLONG;
    } else if (str_iprefix_cmp(shape.c_str(), "SQ") == 0) {
        types[0] = APT_SQUARE;
        types[1] = APT_RECTANGLE;
    } else if (str_iprefix_cmp(shape.c_str(), "NC") == 0) {
        types[0] = APT_ROUND;
        types[1] = APT_DONUT;
        // A donut needs a second size smaller than the first: 2 and 1 give a donut, while 1 and 2
        // give a plain round of 1.
        plain = s1 - kSizeEps <= s2;
    } else {
        return 0;
    }
    // The plain form passes 0 as its second size, even where the line gave one.
    apt_list_put_sizes(list, dcode, types[plain ? 0 : 1], s1, plain ? 0.0 : s2, nullptr);
    return 0;
}

// The first line that is neither blank nor a comment decides; a file that cannot be opened, or has
// no such line, gives 0.
int32_t ckd_is_file(const char* path) {
    int32_t result = 0;
    for_each_line(path, [&](const char* line) {
        if (is_blank_or_comment(line))
            return true;
        std::string word;
        (void)fld_word(line, 0, &word); // a missing word stays empty
        result = str_iprefix_cmp(word.c_str(), "ckd") == 0 ? 1 : 0;
        return false;
    });
    return result;
}

int32_t dlist_load(const char* path, apt_list_t* list) {
    for_each_line(path, [&](const char* line) {
        dlist_parse_line(line, list);
        return true;
    });
    return 0;
}

int32_t ckd_load(const char* path, apt_list_t* list) {
    const int32_t status = for_each_line(path, [&](const char* line) {
        ckd_parse_line(line, list);
        return true;
    });
    // The reader's open failure is raised as ST_BAD_ARG, not passed on as ST_READ_OPEN.
    if (status != 0)
        return err_raise(ST_BAD_ARG);
    return 0;
}

int32_t apline_load(const char* path, apt_list_t* list) {
    for_each_line(path, [&](const char* line) {
        apline_parse_line(line, list);
        return true;
    });
    return 0;
}
