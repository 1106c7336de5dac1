// The DXF test of the file kind detection: the first lines of a DXF file are group code and
// value pairs that open the HEADER section.

#include "Utils/file_content_kind.h"
#include "Utils/stringutils.h"

#include "platform/sysutils.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace cutils {

namespace {

constexpr std::size_t kMinimumLines = 10;

// The header variables that DXF writers put at the start of the HEADER section.
constexpr std::string_view kHeaderVariables[] = {
    "$ACADMAINTVER",  "$ACADVER",         "$ANGBASE",       "$ANGDIR",
    "$ATTDIA",        "$ATTMODE",         "$ATTREQ",        "$AUNITS",
    "$AUPREC",        "$BLIPMODE",        "$CECOLOR",       "$CELTSCALE",
    "$CELTYPE",       "$CELWEIGHT",       "$CHAMFERA",      "$CHAMFERB",
    "$CHAMFERC",      "$CHAMFERD",        "$CLAYER",        "$CMLJUST",
    "$CMLSCALE",      "$CMLSTYLE",        "$COORDS",        "$CPSNID",
    "$CEPSNTYPE",     "$DELOBJ",          "$DIMADEC",       "$DIMALT",
    "$DIMALTD",       "$DIMALTF",         "$DIMALTRND",     "$DIMALTTD",
    "$DIMALTTZ",      "$DIMALTU",         "$DIMALTZ",       "$DIMAPOST",
    "$DIMASO",        "$DIMASZ",          "$DIMATFIT",      "$DIMAUNIT",
    "$DIMAZIN",       "$DIMBLK",          "$DIMBLK1",       "$DIMBLK2",
    "$DIMCEN",        "$DIMCLRD",         "$DIMCLRE",       "$DIMCLRT",
    "$DIMDEC",        "$DIMDLE",          "$DIMDLI",        "$DIMDSEP",
    "$DIMEXE",        "$DIMEXO",          "$DIMFAC",        "$DIMFIT",
    "$DIMGAP",        "$DIMJUST",         "$DIMLDRBLK",     "$DIMLFAC",
    "$DIMLIM",        "$DIMLUNIT",        "$DIMLWD",        "$DIMLWE",
    "$DIMPOST",       "$DIMRND",          "$DIMSAH",        "$DIMSCALE",
    "$DIMSD1",        "$DIMSD2",          "$DIMSE1",        "$DIMSE2",
    "$DIMSHO",        "$DIMSOXD",         "$DIMSTYLE",      "$DIMTAD",
    "$DIMTDEC",       "$DIMTFAC",         "$DIMTIH",        "$DIMTIX",
    "$DIMTM",         "$DIMTMOVE",        "$DIMTOFL",       "$DIMTOH",
    "$DIMTOL",        "$DIMTOLJ",         "$DIMTP",         "$DIMTSZ",
    "$DIMTVP",        "$DIMTXSTY",        "$DIMTXT",        "$DIMTZIN",
    "$DIMUNIT",       "$DIMUPT",          "$DIMZIN",        "$DISPSILH",
    "$DRAGMODE",      "$DWGCODEPAGE",     "$ELEVATION",     "$ENDCAPS",
    "$EXTMAX",        "$EXTMIN",          "$EXTNAMES",      "$FILLETRAD",
    "$FILLMODE",      "$FINGERPRINTGUID", "$HANDLING",      "$HANDSEED",
    "$INSBASE",       "$INSUNITS",        "$JOINSTYLE",     "$LIMCHECK",
    "$LIMMAX",        "$LIMMIN",          "$LTSCALE",       "$LUNITS",
    "$LUPREC",        "$LWDISPLAY",       "$MAXACTVP",      "$MEASUREMENT",
    "$MENU",          "$MIRRTEXT",        "$ORTHOMODE",     "$OSMODE",
    "$PDMODE",        "$PDSIZE",          "$PELEVATION",    "$PEXTMAX",
    "$PEXTMIN",       "$PICKSTYLE",       "$PINSBASE",      "$PLIMCHECK",
    "$PLIMMAX",       "$PLIMMIN",         "$PLINEGEN",      "$PLINEWID",
    "$PROXYGRAPHICS", "$PSLTSCALE",       "$PSTYLEMODE",    "$PSVPSCALE",
    "$PUCSBASE",      "$PUCSNAME",        "$PUCSORG",       "$PUCSORGBACK",
    "$PUCSORGBOTTOM", "$PUCSORGFRONT",    "$PUCSORGLEFT",   "$PUCSORGRIGHT",
    "$PUCSORGTOP",    "$PUCSORTHOREF",    "$PUCSORTHOVIEW", "$PUCSXDIR",
    "$PUCSYDIR",      "$QTEXTMODE",       "$REGENMODE",     "$SHADEDGE",
    "$SHADEDIF",      "$SKETCHINC",       "$SKPOLY",        "$SPLFRAME",
    "$SPLINESEGS",    "$SPLINETYPE",      "$SURFTAB1",      "$SURFTAB2",
    "$SURFTYPE",      "$SURFU",           "$SURFV",         "$TDCREATE",
    "$TDINDWG",       "$TDUCREATE",       "$TDUPDATE",      "$TDUSRTIMER",
    "$TDUUPDATE",     "$TEXTSIZE",        "$TEXTSTYLE",     "$THICKNESS",
    "$TILEMODE",      "$TRACEWID",        "$TREEDEPTH",     "$UCSBASE",
    "$UCSNAME",       "$UCSORG",          "$UCSORGBACK",    "$UCSORGBOTTOM",
    "$UCSORGFRONT",   "$UCSORGLEFT",      "$UCSORGRIGHT",   "$UCSORGTOP",
    "$UCSORTHOREF",   "$UCSORTHOVIEW",    "$UCSXDIR",       "$UCSYDIR",
    "$UNITMODE",      "$USERI1",          "$USERI2",        "$USERI3",
    "$USERI4",        "$USERI5",          "$USERR1",        "$USERR2",
    "$USERR3",        "$USERR4",          "$USERR5",        "$USRTIMER",
    "$VERSIONGUID",   "$VISRETAIN",       "$WORLDVIEW",     "$XEDIT",
    "$HIDETEXT",      "$HYPERLINKBASE",
};

enum class ValueKind { text, real, integer, invalid };

bool in(int code, int low, int high) {
    return code >= low && code <= high;
}

// The value type of a group code, by the ranges of the DXF reference.
ValueKind value_kind(int code) {
    if (in(code, 1, 9) || in(code, 100, 105) || in(code, 300, 369) || in(code, 390, 399) ||
        in(code, 410, 419) || in(code, 430, 439) || in(code, 470, 481) || code == 999 ||
        in(code, 1000, 1009))
        return ValueKind::text;
    if (in(code, 10, 59) || in(code, 110, 149) || in(code, 210, 239) || in(code, 460, 469) ||
        in(code, 1010, 1059))
        return ValueKind::real;
    if (in(code, 60, 79) || in(code, 90, 99) || in(code, 160, 179) || in(code, 270, 299) ||
        in(code, 370, 389) || in(code, 400, 409) || in(code, 420, 429) || in(code, 440, 459) ||
        in(code, 1060, 1071))
        return ValueKind::integer;
    return ValueKind::invalid;
}

// A whole word as a decimal integer with an optional sign.
bool read_integer(const std::string& word, long& value) {
    if (word.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(word.c_str(), &end, 10);
    return end == word.c_str() + word.size() && errno == 0 &&
           word.find_first_of(" \t") == std::string::npos;
}

bool value_fits(int code, const std::string& value) {
    long integer = 0;
    switch (value_kind(code)) {
    case ValueKind::text:
        return true;
    case ValueKind::real:
        return IsRealNumberText(value);
    case ValueKind::integer:
        return read_integer(value, integer);
    case ValueKind::invalid:
        break;
    }
    return false;
}

void log_pair(TDetectionLog* log, const std::string& code, const std::string& value) {
    if (log != nullptr)
        log->Write("  " + code + " -> " + value);
}

} // namespace

bool IsDxfHeaderVariable(const std::string& word, TDetectionLog* log) {
    if (std::find(std::begin(kHeaderVariables), std::end(kHeaderVariables), word) !=
        std::end(kHeaderVariables))
        return true;
    if (log != nullptr)
        log->Write("Auto Determin Function\nin DXF Header analize part\nundefined Header item "
                   "name = " +
                   word + "\n");
    return false;
}

bool ExamineDxf(const std::vector<TDetectionLine>& lines, TDetectionLog* log) {
    write_detection_log(log, " DXF Examin");
    if (lines.size() < kMinimumLines) {
        write_detection_log(log,
                            " not recognize DXF due to empty file or file has less than 10 lines");
        return false;
    }
    for (const TDetectionLine& line : lines)
        if (line.size() != 1) {
            write_detection_log(
                log, " not recognize DXF due to empty word or more than 1 word per a line");
            return false;
        }
    auto word = [&](std::size_t index) -> const std::string& { return lines[index][0]; };

    long code = 0;
    log_pair(log, word(0), word(1));
    log_pair(log, word(2), word(3));
    if (!read_integer(word(0), code) || code != 0 || word(1) != "SECTION" ||
        !read_integer(word(2), code) || word(3) != "HEADER")
        return false;

    bool section_open = true;
    std::size_t counted = 4;
    for (std::size_t i = 4; i < lines.size(); i += 2) {
        if (!read_integer(word(i), code))
            return false;
        if (i + 1 == lines.size()) { // a last code line without its value
            ++counted;
            break;
        }
        const std::string& value = word(i + 1);
        log_pair(log, word(i), value);
        bool pair_counted = true;
        if (code == 9) {
            if (!IsDxfHeaderVariable(value, log))
                return false;
        } else if (code == 0) {
            const char* expected = section_open ? "ENDSEC" : "SECTION";
            pair_counted = value == expected;
            if (pair_counted)
                section_open = !section_open;
        } else if (code == 2) {
            if (!section_open)
                return false;
        } else if (!value_fits(static_cast<int>(code), value)) {
            return false;
        }
        counted += pair_counted ? 2 : 0;
    }
    if (log != nullptr) {
        log->Write("  ===================");
        log->Write(" num of source words = " + std::to_string(lines.size()) +
                   " ::: num of analyzed words = " + std::to_string(counted));
    }
    return counted == lines.size();
}

} // namespace cutils
