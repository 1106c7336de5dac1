#include "engine/layers/lib_apt_file.h"

#include "engine/base/fields.h"
#include "engine/base/files.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/layers/apt_init.h"
#include "engine/layers/gap_text.h"
#include "engine/layers/lib_apt_shapes.h"
#include "usrcl/math/pi.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kTol = 1e-6;
using usrcl::math::kPi;

// The text right behind "<tag>:" where the tag stands as a whole word, or null.
const char* tag_value(const char* row, const char* tag) {
    if (!row || !tag || !*tag)
        return nullptr;
    const std::string key = std::string(tag) + ':';
    const bool word_tag = std::isalnum(static_cast<unsigned char>(tag[0])) != 0;
    for (const char* p = std::strstr(row, key.c_str()); p; p = std::strstr(p + 1, key.c_str())) {
        if (!word_tag || p == row || !std::isalnum(static_cast<unsigned char>(p[-1])))
            return p + key.size();
    }
    return nullptr;
}

bool turned(double degrees) {
    return std::fabs(degrees) >= kTol;
}

// The values of one row, read as its shape needs them.
struct Row {
    apt_list_t* list;
    const char* text;
    int32_t unit;
    int32_t dcode;
    std::string style;

    double length(const char* tag) const { return aplib_length(text, tag, unit); }
    double real(const char* tag) const { return aplib_real(text, tag); }
    aplib_corners_t corners() const {
        return aplib_corners_t{0, aplib_int(text, "ur"), aplib_int(text, "ul"),
                               aplib_int(text, "ll"), aplib_int(text, "lr")};
    }
    int32_t put(int32_t type, double s0, double s1 = 0.0) const {
        apt_list_put_sizes(list, dcode, type, s0, s1, nullptr);
        return ST_OK;
    }
};

int32_t square_row(const Row& r) {
    const double a = r.real("a");
    if (turned(a))
        return aplib_square(r.list, r.dcode, r.length("s"), a);
    return r.put(APT_SQUARE, r.length("s"));
}

int32_t rectangle_row(const Row& r) {
    const double a = r.real("a");
    const double w = r.length("w");
    const double h = r.length("h");
    if (r.style == "Sq")
        return turned(a) ? aplib_rect(r.list, r.dcode, w, h, a) : r.put(APT_RECTANGLE, w, h);
    const aplib_corners_t corners = r.corners();
    if (r.style == "Rnd")
        return aplib_rect_r(r.list, r.dcode, w, h, r.length("r"), &corners, a);
    if (r.style == "Cham")
        return aplib_rect_c(r.list, r.dcode, w, h, r.length("c"), &corners, a);
    return ST_OK;
}

int32_t octagon_row(const Row& r) {
    const double w = r.length("w");
    const double a = r.real("a");
    if (r.style == "Reg") {
        if (!turned(a))
            return r.put(APT_OCTAGON, w);
        const double c = w / 2 - std::tan(kPi / 8) * w / 2; // the cut of a regular octagon
        return aplib_octagon(r.list, r.dcode, w, w, c, a);
    }
    if (r.style == "Irr")
        return aplib_octagon(r.list, r.dcode, w, r.length("h"), r.length("c"), a);
    return ST_OK;
}

// A simple thermal's spokes point at its angle plus its spoke angle. The angle goes into the
// record that is put, so an earlier aperture under the same D code keeps its own.
int32_t thermal_row(const Row& r) {
    if (r.style != "Simple")
        return ST_OK;
    apt_t thermal{};
    // Cannot fail: the record is given.
    (void)apt_init_thermal(&thermal, r.length("od"), r.length("id"));
    // Whole turns off each angle first, so that the sum stays finite and within two turns.
    const double degrees = std::fmod(r.real(" a"), 360.0) + std::fmod(r.real("sa"), 360.0);
    thermal.angle = degrees * kPi / 180.0;
    apt_list_put(r.list, r.dcode, &thermal, nullptr);
    return ST_OK;
}

int32_t donut_row(const Row& r) {
    if (r.style == "Rnd")
        return r.put(APT_DONUT, r.length("od"), r.length("id"));
    if (r.style == "Sq")
        return aplib_donut_s(r.list, r.dcode, r.length("os"), r.length("is"), r.real("a"));
    return ST_OK;
}

bool starts(const char* line, const char* prefix) {
    return str_iprefix_cmp(line, prefix) == 0;
}

} // namespace

int32_t aplib_units(const char* line) {
    return line && std::strstr(line, "Mills") ? APLIB_UNIT_MILS : APLIB_UNIT_MM;
}

double aplib_length(const char* row, const char* tag, int32_t unit) {
    const char* value = tag_value(row, tag);
    if (!value)
        return 0.0;
    int32_t n = 0;
    double v = 0.0;
    switch (unit) {
    case APLIB_UNIT_2NM:
        gap_leading_int(value, &n);
        return 2.0 * n / 1000000.0;
    case APLIB_UNIT_MM:
        gap_leading_real(value, &v);
        return v;
    case APLIB_UNIT_MILS:
        gap_leading_int(value, &n);
        return n * 25.4 / 1000.0;
    default:
        return 0.0;
    }
}

double aplib_real(const char* row, const char* tag) {
    double v = 0.0;
    gap_leading_real(tag_value(row, tag), &v);
    return v;
}

int32_t aplib_int(const char* row, const char* tag) {
    int32_t n = 0;
    gap_leading_int(tag_value(row, tag), &n);
    return n;
}

int32_t aplib_row(apt_list_t* list, const char* row, int32_t unit) {
    if (!list || !row)
        return err_raise(ST_BAD_ARG);
    const std::vector<std::string> words = fld_words(row);
    if (words.size() < 2)
        return ST_OK;
    Row r{list, row, unit, 0, words.size() > 2 ? words[2] : std::string()};
    if (!gap_leading_int(words[0].c_str(), &r.dcode))
        return ST_OK;
    const double a = r.real("a");
    switch (gap_shape_type(words[1].c_str())) {
    case APT_ROUND:
        return r.put(APT_ROUND, r.length("d"));
    case APT_SQUARE:
        return square_row(r);
    case APT_RECTANGLE:
        return rectangle_row(r);
    case APT_OBLONG: // a turned oblong has no form here
        return turned(a) ? ST_OK : r.put(APT_OBLONG, r.length("w"), r.length("h"));
    case APT_OCTAGON:
        return octagon_row(r);
    case APT_TARGET: // nor has a turned target
        return turned(a) ? ST_OK : r.put(APT_TARGET, r.length("d"));
    case APT_THERMAL:
        return thermal_row(r);
    case APT_DONUT:
        return donut_row(r);
    default:
        break;
    }
    return ST_OK;
}

int32_t aplib_read(FILE* file, apt_list_t* list, int32_t mode) {
    if (!file || !list)
        return err_raise(ST_BAD_ARG);
    bool in_library = false;
    bool in_apertures = false;
    int32_t unit = mode == 3 ? APLIB_UNIT_MM : APLIB_UNIT_2NM;
    char line[GAP_LINE_SIZE];
    while (gap_read_line(line, file) == ST_OK) {
        if (mode == 3 && !in_library && !in_apertures && starts(line, "Units:"))
            unit = aplib_units(line);
        if (in_library) {
            // The library's own content (shape definitions) is passed over whole.
            in_library = !starts(line, "*END_CAP_LIBRARY");
            continue;
        }
        if (starts(line, "*CAP_LIBRARY")) {
            in_library = true;
            continue;
        }
        if (starts(line, "*APERTURES2"))
            in_apertures = true;
        else if (starts(line, "*END_APERTURES"))
            in_apertures = false;
        else if (in_apertures)
            // A row that cannot be stored is skipped; the rest of the library is read.
            (void)aplib_row(list, line, unit);
    }
    return ST_OK;
}
