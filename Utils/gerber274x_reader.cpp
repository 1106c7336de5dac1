// The RS-274X reader: tokenises the file into blocks, keeps parameter settings in the format
// block, apertures and macros in their tables, and every data block as a record of the last
// layer, without converting any coordinate.

#include "Utils/empty_file_message.h"
#include "Utils/gerber274x.h"
#include "Utils/gerber_code_names.h"
#include "Utils/gerber_include_files.h"
#include "Utils/gerber_unit_changes.h"
#include "Utils/text_bytes.h"

#include "platform/file_io.h"
#include "platform/large_pages.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace cutils {

namespace {

constexpr std::size_t kMaxBlock = 8191;
constexpr std::size_t kMaxValue = 20;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The code of each character a coordinate value is written with ("0"-"9", "+", "-", ".", "E";
// not "e"), -1 for the others.
std::array<signed char, 256> word_characters() {
    std::array<signed char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const bool value = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E';
        table[c] = static_cast<signed char>(value ? TValueText::code_of(static_cast<char>(c)) : -1);
    }
    return table;
}

const std::array<signed char, 256> kWordCharacters = word_characters();

// A non-negative whole number of at most nine digits; -1 otherwise.
int read_count(std::string_view text) {
    if (text.empty() || text.size() > 9)
        return -1;
    int n = 0;
    for (char c : text) {
        if (!is_digit(c))
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The kind number of a G code text ("G01", "G1" ...), 0 when it is not in the table.
int g_code_kind(std::string_view code) {
    struct Entry {
        const char* text;
        int kind;
    };
    static const Entry table[] = {
        {"G00", gkG00}, {"G01", gkG01}, {"G1", gkG01},  {"G02", gkG02}, {"G2", gkG02},
        {"G03", gkG03}, {"G3", gkG03},  {"G04", gkG04}, {"G10", gkG10}, {"G11", gkG11},
        {"G12", gkG12}, {"G13", gkG13}, {"G17", gkG17}, {"G36", gkG36}, {"G37", gkG37},
        {"G54", gkG54}, {"G55", gkG55}, {"G70", gkG70}, {"G71", gkG71}, {"G74", gkG74},
        {"G75", gkG75}, {"G90", gkG90}, {"G91", gkG91}, {"G95", gkG95},
    };
    for (const Entry& e : table)
        if (code == e.text)
            return e.kind;
    return 0;
}

// "A" value "B" value of IO, OF and SF. Either may be left out (IO and OF move by 0 along an axis
// they do not name) unless `both` asks for both (SF); false when a value is no number or no
// axis is named.
bool read_ab(std::string_view value, double& a, double& b, bool both) {
    const std::size_t bpos = value.find('B');
    const bool has_a = !value.empty() && value[0] == 'A';
    const bool has_b = bpos != std::string_view::npos;
    if ((!has_a && (bpos != 0 || both)) || (!has_b && both) || (!has_a && !has_b))
        return false;
    double va = 0.0, vb = 0.0;
    if (has_a && !ReadGerberNumber(value.substr(1, has_b ? bpos - 1 : std::string_view::npos), va))
        return false;
    if (has_b && !ReadGerberNumber(value.substr(bpos + 1), vb))
        return false;
    a = va;
    b = vb;
    return true;
}

} // namespace

bool ParseFormatSpec(const std::string& value, TGerber274Param& param) {
    std::size_t pos = 0;
    if (!value.empty() && (value[0] == 'L' || value[0] == 'T')) {
        param.zero_omission = value[0] == 'L' ? 1 : 2;
        param.absolute = value.size() > 1 && value[1] == 'A';
        pos = value.size() > 1 && (value[1] == 'A' || value[1] == 'I') ? 2 : 1;
    } else if (!value.empty() && (value[0] == 'A' || value[0] == 'I')) {
        param.absolute = value[0] == 'A';
        pos = 1;
    }
    if (param.zero_omission == 0)
        param.zero_omission = 1;
    bool have_x = false, have_y = false;
    int xi = param.x_int_digits, xd = param.x_dec_digits;
    int yi = param.y_int_digits, yd = param.y_dec_digits;
    while (pos < value.size()) {
        const char letter = value[pos++];
        std::size_t start = pos;
        while (pos < value.size() && is_digit(value[pos]))
            ++pos;
        const std::string_view digits(value.data() + start, pos - start);
        switch (letter) {
        case 'X':
        case 'Y':
            if (digits.size() >= 2) {
                (letter == 'X' ? xi : yi) = digits[0] - '0';
                (letter == 'X' ? xd : yd) = digits[1] - '0';
                (letter == 'X' ? have_x : have_y) = true;
            }
            break;
        case 'N':
            param.n_digits = std::max(0, read_count(digits));
            break;
        case 'G':
            param.g_digits = std::max(0, read_count(digits));
            break;
        case 'D':
            param.d_digits = std::max(0, read_count(digits));
            break;
        case 'M':
            param.m_digits = std::max(0, read_count(digits));
            break;
        default:
            break;
        }
    }
    if (!have_x || !have_y)
        return false;
    param.x_int_digits = xi;
    param.x_dec_digits = xd;
    param.y_int_digits = yi;
    param.y_dec_digits = yd;
    param.fs_given = true;
    param.digits_given = true;
    return true;
}

// The state of one read: the data set it fills, the parse state that lives only while the
// file is read, and the error text of the last rejected parameter or refused block.
class TGerberReader {
public:
    TGerberReader(TGerber274x& set, TGerber274x::TLayerGerber& layer)
        : set_(set), layer_(layer), inch_in_force_(set.param_.inch) {
        for (std::size_t k = 0; k < set_.macros_.size(); ++k)
            macro_index_[set_.macros_[k].name].push_back(k);
    }

    bool ParseBlock(std::string_view block, bool parameter_mode, int line);
    const std::string& error() const { return error_; }
    void clear_error() { error_.clear(); }

private:
    TGerberData& NewRecord(int line);
    bool ParseDataBlock(std::string_view block, int line);
    bool ParseGBlock(std::string_view block, int line);
    bool ParseFollowingWord(std::string_view rest, int line);
    bool ParseCoordinates(std::string_view rest, TGerberData& record);
    bool ParseParameter(std::string_view block, int line);
    bool ReadParameter(std::string_view code, std::string_view value);
    bool DefineAperture(std::string_view value);
    void StateUnit(bool inch);
    void SetError(const std::string& text) { error_ = text; }

    TGerber274x& set_;
    TGerber274x::TLayerGerber& layer_;
    std::string error_;
    // The macros by name, in the order they were defined.
    std::unordered_map<std::string, std::vector<std::size_t>> macro_index_;
    // What the aperture definitions of this file have cost so far (see DefineAperture).
    double macro_text_ = 0.0;
    double outline_points_ = 0.0;
    // The unit in force (MO, G70, G71); the format block keeps the unit the file stated first,
    // the file's unit.
    bool inch_in_force_ = false;
    bool unit_stated_ = false;
};

namespace {

// The aperture definitions of one file may evaluate this many characters of macro text and
// make this many outline points: a board's apertures take a few thousand of each, while a
// few bytes defining a macro of thousands of primitives and thousands of apertures using it
// would otherwise take minutes and gigabytes.
constexpr double kMaxMacroText = 1e7;
constexpr double kMaxOutlinePoints = 1e6;

double macro_text_size(const TGBMacroAperture& macro) {
    double size = 0.0;
    for (const std::string& line : macro.lines)
        size += static_cast<double>(line.size()) + 1.0;
    return size;
}

double outline_points(const TAperture& aperture) {
    double points = 0.0;
    for (const TMacroPolygon<double>& polygon : aperture.polygons)
        points += static_cast<double>(polygon.points.size());
    return points;
}

} // namespace

// AD: the first definition of a D number stays. Raises std::runtime_error when the file's
// definitions together cost more than the limits above.
bool TGerberReader::DefineAperture(std::string_view value) {
    TAperture aperture;
    const bool parsed = TGerber274x::ParseApertureDefinition(std::string(value), aperture);
    outline_points_ += outline_points(aperture);
    if (!parsed)
        return false;
    set_.param_.ad_given = true;
    if (aperture.kind == apNone || set_.ApertureIndex(aperture.number) >= 0)
        return true;
    if (aperture.kind == apMacro) {
        const auto found = macro_index_.find(aperture.macro_name);
        if (found != macro_index_.end()) {
            for (std::size_t k : found->second) {
                const TGBMacroAperture& macro = set_.macros_[k];
                macro_text_ += macro_text_size(macro);
                if (macro_text_ > kMaxMacroText)
                    break;
                TGerber274x::InstantiateMacro(aperture, macro);
            }
        }
        outline_points_ += outline_points(aperture);
    }
    const TGerber274Param& p = set_.param_;
    if (unit_stated_ && inch_in_force_ != p.inch &&
        !BringApertureToFileUnit(aperture, UnitChangeRatio(inch_in_force_, p.inch), set_.macros_))
        return false;
    if (macro_text_ > kMaxMacroText || outline_points_ > kMaxOutlinePoints)
        throw std::runtime_error(
            "The aperture definitions of this file are too large (more "
            "than " +
            std::to_string(static_cast<long>(kMaxOutlinePoints)) + " outline points or " +
            std::to_string(static_cast<long>(kMaxMacroText)) + " characters of macro text)");
    set_.AddAperture(aperture);
    return true;
}

// The first unit the file states is the file's (over a unit the format block was given before
// the read); each statement sets the unit in force after it.
void TGerberReader::StateUnit(bool inch) {
    TGerber274Param& p = set_.param_;
    if (!unit_stated_)
        p.inch = inch;
    p.mo_given = true;
    unit_stated_ = true;
    inch_in_force_ = inch;
}

TGerberData& TGerberReader::NewRecord(int line) {
    layer_.blocks.emplace_back();
    TGerberData& r = layer_.blocks.back();
    r.aperture = static_cast<std::int16_t>(set_.current_aperture_);
    r.line = line;
    return r;
}

bool TGerberReader::ParseBlock(std::string_view block, bool parameter_mode, int line) {
    if (parameter_mode)
        return ParseParameter(block, line);
    return ParseDataBlock(block, line);
}

namespace {

int selection_number(std::string_view digits) {
    return GerberDCodeNumber(("D" + std::string(digits)).c_str());
}

} // namespace

int GerberDCodeNumber(const char* word) {
    if (!word || word[0] != 'D')
        return -1;
    std::string_view digits(word + 1);
    digits = digits.substr(0, digits.find_first_of("*M"));
    const int n = read_count(digits);
    return n > 32767 ? -1 : n;
}

int ClassifyGerberGCode(std::string_view word, std::string& rest) {
    std::size_t code_size = std::min<std::size_t>(2, word.size());
    if (word.size() > 2 && is_digit(word[2]))
        code_size = 3;
    rest.assign(word.substr(code_size));
    return g_code_kind(word.substr(0, code_size));
}

bool TGerberReader::ParseDataBlock(std::string_view block, int line) {
    switch (block[0]) {
    case 'D': {
        if (block == "D03" || block == "D3") {
            TGerberData& r = NewRecord(line);
            r.kind = gkG55;
            r.operation = goFlash;
        } else if (block == "D02" || block == "D2") {
            TGerberData& r = NewRecord(line);
            r.kind = gkG01;
            r.operation = goMove;
            r.flags = gfMove;
            set_.draw_state_ = false;
        } else if (block == "D01" || block == "D1") {
            TGerberData& r = NewRecord(line);
            r.kind = gkG01;
            r.operation = goDraw;
            set_.draw_state_ = true;
        } else {
            // A number beyond what the aperture table can hold stops the read where it stands,
            // so no figure is drawn with no aperture behind it.
            const std::string_view digits = block.substr(1);
            const int selected = selection_number(digits);
            if (selected < 0 && !digits.empty() &&
                digits.find_first_not_of("0123456789") == std::string_view::npos) {
                SetError("found illegal D code(" + std::string(block) + ") data at " +
                         std::to_string(line));
                return false;
            }
            set_.current_aperture_ = selected;
            TGerberData& r = NewRecord(line);
            r.kind = gkG54;
        }
        return true;
    }
    case 'G':
        return ParseGBlock(block, line);
    case 'X':
    case 'Y':
    case 'I': {
        const bool arc = set_.arc_mode_ == gkG02 || set_.arc_mode_ == gkG03;
        TGerberData* r = nullptr;
        if (arc && !layer_.blocks.empty() && !layer_.blocks.back().has_coordinates() &&
            (layer_.blocks.back().kind == gkG02 || layer_.blocks.back().kind == gkG03))
            r = &layer_.blocks.back();
        else
            r = &NewRecord(line);
        if (!arc)
            set_.arc_mode_ = gkPlain;
        if (!ParseCoordinates(block, *r))
            return false;
        r->kind = set_.arc_mode_;
        return true;
    }
    case 'M': {
        TGerberData& r = NewRecord(line);
        r.kind = gkPlain;
        r.flags = gfMCode;
        return true;
    }
    default:
        return true;
    }
}

bool TGerberReader::ParseGBlock(std::string_view block, int line) {
    std::string rest_text;
    const int kind = ClassifyGerberGCode(block, rest_text);
    const std::string_view rest = rest_text;
    set_.arc_mode_ = kind;
    switch (kind) {
    case 0:
        SetError("found illegal G code(" + std::string(rest) + ") data at " + std::to_string(line));
        return false;
    case gkG00:
    case gkG01: {
        TGerberData& r = NewRecord(line);
        if (!ParseCoordinates(rest, r))
            return false;
        r.kind = kind;
        return true;
    }
    case gkG02:
    case gkG03:
    case gkG10:
    case gkG11:
    case gkG12:
    case gkG13:
    case gkG17: {
        TGerberData& r = NewRecord(line);
        if (!ParseCoordinates(rest, r))
            return false;
        r.kind = kind;
        if (!rest.empty() && set_.arc_mode_ != gkG02 && set_.arc_mode_ != gkG03)
            set_.arc_mode_ = 0;
        return true;
    }
    case gkG04:
        NewRecord(line).kind = gkG04;
        return true;
    case gkG36: {
        const bool copy = !layer_.blocks.empty() && layer_.blocks.back().has_coordinates() &&
                          layer_.blocks.back().operation == goMove;
        const TGerberData last = copy ? layer_.blocks.back() : TGerberData();
        TGerberData& r = NewRecord(line);
        r.kind = gkG36;
        r.operation = goMove;
        if (copy)
            layer_.blocks.push_back(last);
        return ParseFollowingWord(rest, line);
    }
    case gkG37:
    case gkG74:
    case gkG75:
    case gkG95: {
        TGerberData& r = NewRecord(line);
        r.kind = kind;
        r.operation = goMove;
        return ParseFollowingWord(rest, line);
    }
    case gkG54: {
        const int n = rest.size() > 1 && rest[0] == 'D' ? selection_number(rest.substr(1)) : -1;
        if (n < 0) {
            SetError("found illegal D code number(" + std::string(rest) + ") data at " +
                     std::to_string(line));
            return false;
        }
        set_.current_aperture_ = n;
        NewRecord(line).kind = gkG54;
        return true;
    }
    case gkG55: {
        unsigned op = goNone;
        ParseGerberDCode(rest, op);
        if (op == goNone) {
            SetError("found illegal D code number(" + std::string(rest) + ") data at " +
                     std::to_string(line));
            return false;
        }
        TGerberData& r = NewRecord(line);
        r.kind = gkG55;
        r.operation = static_cast<std::int32_t>(op);
        return true;
    }
    case gkG70:
    case gkG71:
        StateUnit(kind == gkG70);
        NewRecord(line).kind = kind;
        return ParseFollowingWord(rest, line);
    case gkG90:
    case gkG91:
        set_.param_.fs_given = true;
        set_.param_.absolute = kind == gkG90;
        NewRecord(line).kind = kind;
        return ParseFollowingWord(rest, line);
    default:
        return true;
    }
}

// Older writers put a mode code and the next word into one block ("G75G03I150J0X3550Y1701D01"
// draws the circle it names): the words after a code that takes no operands are a block of
// their own.
bool TGerberReader::ParseFollowingWord(std::string_view rest, int line) {
    if (rest.empty() || std::string_view("GDXYI").find(rest[0]) == std::string_view::npos)
        return true;
    return ParseDataBlock(rest, line);
}

namespace {

// The operation of a D value of a coordinate block: "01" or "1" draws, "02" or "2" moves, "03"
// or "3" flashes; goNone for any other text. Read from the characters in place: this is asked
// of nearly every block.
int coordinate_operation(const TValueText& d) {
    const std::size_t size = d.size();
    if (size == 0 || size > 2 || (size == 2 && d.at(0) != '0'))
        return goNone;
    switch (d.at(size - 1)) {
    case '1':
        return goDraw;
    case '2':
        return goMove;
    case '3':
        return goFlash;
    default:
        return goNone;
    }
}

} // namespace

bool TGerberReader::ParseCoordinates(std::string_view rest, TGerberData& record) {
    TValueText* target = nullptr;
    TValueText d_value;
    char last_letter = 0;
    bool ok = true;
    bool point = false;
    const auto code_of = [](char c) { return kWordCharacters[static_cast<unsigned char>(c)]; };
    const char* p = rest.data();
    const char* const end = p + rest.size();
    while (p != end) {
        const char c = *p++;
        const int code = code_of(c);
        if (code >= 0) {
            // A value's character after a "*" (or with no letter before it) continues the
            // value before; a letter's own run is read below.
            if (!target || !target->push_code(code)) {
                ok = false;
                break;
            }
            point |= code == TValueText::kPoint;
            continue;
        }
        switch (c) {
        case 'X':
            target = &record.x_text;
            break;
        case 'Y':
            target = &record.y_text;
            break;
        case 'I':
            target = &record.i_text;
            break;
        case 'J':
            target = &record.j_text;
            break;
        case 'D':
            target = &d_value;
            break;
        case '*':
            continue;
        default:
            ok = false;
            break;
        }
        if (!ok)
            break;
        if (c != 'D') {
            record.flags |= gfCoordinates;
            last_letter = c;
        }
        // The letter's value, its run of value characters, at once.
        p = target->assign_run(p, end, code_of, point);
        if (!p) {
            ok = false;
            break;
        }
    }
    if (point)
        record.flags |= gfDecimalPoint;
    if (ok) {
        if (last_letter == 'X' || last_letter == 'Y') {
            record.kind = gkG01;
            set_.arc_mode_ = gkG01;
        }
        const int operation = coordinate_operation(d_value);
        if (d_value.empty()) {
            record.operation = set_.draw_state_ ? goDraw : goMove;
        } else if (operation == goDraw) {
            record.operation = goDraw;
            set_.draw_state_ = true;
        } else if (operation == goMove) {
            record.operation = goMove;
            record.flags |= gfMove;
            set_.draw_state_ = false;
        } else if (operation == goFlash) {
            record.operation = goFlash;
        } else {
            ok = false;
        }
    }
    record.text.assign(rest);
    if (!ok)
        SetError("Read erro at " + std::to_string(record.line) + "\n" + std::string(rest) +
                 "Ellegal charcter or D code ");
    return ok;
}

bool TGerberReader::ParseParameter(std::string_view block, int line) {
    TGerberData& r = NewRecord(line);
    r.kind = gkParameter;
    r.text.assign(block);
    const std::string_view code = block.substr(0, std::min<std::size_t>(2, block.size()));
    const std::string_view value = block.substr(code.size());
    if (!ReadParameter(code, value))
        SetError("found illegal header data at " + std::to_string(line));
    return true;
}

bool TGerberReader::ReadParameter(std::string_view code, std::string_view value) {
    TGerber274Param& p = set_.param_;
    // IO, OF and SF: "A" value "B" value, stored by data axis through the AS assignment.
    const auto unit_now = [&p, this] {
        if (!p.mo_given)
            return TGerber274Param::kUnitOfFile;
        return inch_in_force_ ? TGerber274Param::kUnitInch : TGerber274Param::kUnitMillimetre;
    };
    const auto axis_pair = [&p, value](double& x, double& y, bool& given, bool both) {
        double a = 0, b = 0;
        if (!read_ab(value, a, b, both))
            return false;
        x = p.axis_a == 'X' ? a : b;
        y = p.axis_a == 'X' ? b : a;
        given = true;
        return true;
    };
    if (code == "AS") {
        if (value.size() < 4 || value[0] != 'A' || value[2] != 'B')
            return false;
        p.axis_a = value[1];
        p.axis_b = value[3];
        p.as_given = true;
    } else if (code == "FS") {
        return ParseFormatSpec(std::string(value), p);
    } else if (code == "IF") {
        p.include_files.emplace_back(value);
    } else if (code == "IJ") {
        const std::size_t b = value.find('B');
        if (value.empty() || value[0] != 'A' || b == std::string_view::npos)
            return false;
        p.ij_a = std::string(value.substr(1, b - 1));
        p.ij_b = std::string(value.substr(b + 1));
        p.ij_given = true;
    } else if (code == "IN") {
        p.image_name = std::string(value);
    } else if (code == "IO") {
        p.io_unit = unit_now();
        return axis_pair(p.io_x, p.io_y, p.io_given, false);
    } else if (code == "IP") {
        if (value != "POS" && value != "NEG")
            return false;
        p.positive = value == "POS";
        p.ip_given = true;
    } else if (code == "IR") {
        double rotation = 0;
        if (!ReadGerberNumber(value, rotation))
            return false;
        p.image_rotation = rotation;
        p.ir_given = true;
    } else if (code == "KO") {
        p.knockout = std::string(value);
    } else if (code == "LP") {
        if (value.empty() || (value[0] != 'C' && value[0] != 'D'))
            return false;
        set_.dark_polarity_ = value[0] == 'D';
    } else if (code == "MI") {
        // MIA0B1 or MIB1A0: letters at the first and third place, digits after them.
        if (value.size() < 4 || (value[0] != 'A' && value[0] != 'B') ||
            (value[2] != 'A' && value[2] != 'B'))
            return false;
        bool a = false, b = false;
        (value[0] == 'A' ? a : b) = value[1] != '0';
        (value[2] == 'A' ? a : b) = value[3] != '0';
        p.mirror_x = p.axis_a == 'X' ? a : b;
        p.mirror_y = p.axis_a == 'X' ? b : a;
        p.mi_given = true;
    } else if (code == "MO") {
        // Anything but inch is read as millimetres, as RecordStatesUnit reads it.
        StateUnit(value == "IN");
    } else if (code == "OF") {
        p.of_unit = unit_now();
        return axis_pair(p.offset_x, p.offset_y, p.of_given, false);
    } else if (code == "PF") {
        p.plotter_film = std::string(value);
    } else if (code == "SF") {
        return axis_pair(p.scale_x, p.scale_y, p.sf_given, true);
    } else if (code == "SR") {
        double values[4] = {0, 0, 0, 0};
        std::size_t pos = 0;
        while (pos < value.size()) {
            const char* letters = "XYIJ";
            const char* at = std::strchr(letters, value[pos]);
            if (!at || value[pos] == '\0')
                return false;
            std::size_t end = ++pos;
            while (end < value.size() && (is_digit(value[end]) || value[end] == '+' ||
                                          value[end] == '-' || value[end] == 'E'))
                ++end;
            if (end < value.size() && !std::strchr(letters, value[end]))
                return false;
            const std::string_view number = value.substr(pos, end - pos);
            if (!number.empty() && !ReadGerberNumber(number, values[at - letters]))
                return false;
            pos = end;
        }
        p.sr_x = values[0];
        p.sr_y = values[1];
        p.sr_i = values[2];
        p.sr_j = values[3];
        p.sr_given = true;
    } else if (code == "AD") {
        return DefineAperture(value);
    } else if (code == "AM") {
        set_.macro_open_ = true;
        set_.macro_name_ = std::string(value);
        macro_index_[set_.macro_name_].push_back(set_.macros_.size());
        set_.macros_.emplace_back(set_.macro_name_);
    } else if (code == "LN") {
        if (value.empty())
            set_.current_layer_name_ =
                set_.layer_base_name_ + std::to_string(set_.layer_counter_++);
        else
            set_.current_layer_name_ = std::string(value);
        p.reserved_text = set_.current_layer_name_;
        layer_.name = set_.current_layer_name_;
    } else if (code == "RO" || code == "TF" || code == "TA" || code == "TO" || code == "TD") {
        // Rotation and the attributes of the X2 extension describe the data; they change no
        // geometry.
    } else {
        return false;
    }
    return true;
}

namespace {

// Line breaks: a line feed, a carriage return, or the pair of both count one line.
struct LineCounter {
    int line = 1;
    bool after_cr = false;
    void take(char c) {
        if (c == '\n') {
            if (!after_cr)
                ++line;
            after_cr = false;
        } else {
            ++line;
            after_cr = true;
        }
    }
};

// Bytes compared sixteen at a time as a vector (GCC vector extensions, so any target).
constexpr std::size_t kRunBlock = 16;
using RunBlock = unsigned char __attribute__((vector_size(kRunBlock)));

// A set of characters, asked of one character or of a block of sixteen at once.
template <unsigned char... C> struct CharacterSet {
    static constexpr bool has(int c) { return ((c == C) || ...); }
    // Each byte of the block 0xFF where it is of the set, 0 where not.
    static RunBlock in(RunBlock b) { return ((b == C) | ...); }
};

// The characters that have a meaning of their own in the block cutting; every other one is
// plain and only joins the block text.
using StopCharacters = CharacterSet<'\n', '\r', ' ', '%', '*', ';', '[', ':', 0xFF>;

constexpr std::array<bool, 256> plain_characters() {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = !StopCharacters::has(c);
    return table;
}

constexpr std::array<bool, 256> kPlain = plain_characters();

inline bool is_plain(char c) {
    return kPlain[static_cast<unsigned char>(c)];
}

// The end of the run of plain characters from `from` (the first character that is not plain,
// or `size`). Sixteen characters are compared at once: a run is most of a block, and a file is
// read block by block.

std::size_t plain_run_end(const char* data, std::size_t from, std::size_t size) {
    std::size_t k = from;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    for (; k + kRunBlock <= size; k += kRunBlock) {
        RunBlock b;
        std::memcpy(&b, data + k, kRunBlock);
        const RunBlock stop = StopCharacters::in(b);
        std::uint64_t halves[2];
        std::memcpy(halves, &stop, kRunBlock);
        // The first byte in memory is the lowest of each half.
        if (halves[0])
            return k + static_cast<std::size_t>(__builtin_ctzll(halves[0])) / 8;
        if (halves[1])
            return k + 8 + static_cast<std::size_t>(__builtin_ctzll(halves[1])) / 8;
    }
#endif
    while (k < size && is_plain(data[k]))
        ++k;
    return k;
}

// Whether the block begins with "G04", the comment code (three compares, no library call: this
// is asked of every block).
inline bool starts_comment(const char* block) {
    return block[0] == 'G' && block[1] == '0' && block[2] == '4';
}

// The "*" that end blocks, counted sixteen bytes at a time: each byte of a vector of counts
// counts the marks at its place, for as many blocks of sixteen as a byte holds before they are
// summed. A file holds a mark every dozen bytes or so, and a search call per mark cost several
// times as much.
std::size_t count_block_ends(std::string_view bytes) {
    constexpr std::size_t kRoundsPerSum = 255;
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t count = 0;
    std::size_t k = 0;
    while (k + kRunBlock <= size) {
        RunBlock counts = {};
        for (std::size_t round = 0; round < kRoundsPerSum && k + kRunBlock <= size;
             ++round, k += kRunBlock) {
            RunBlock b;
            std::memcpy(&b, data + k, kRunBlock);
            const RunBlock marks = b == '*'; // 0xFF where a mark is
            counts -= marks;
        }
        for (std::size_t lane = 0; lane < kRunBlock; ++lane)
            count += counts[lane];
    }
    for (; k < size; ++k)
        count += data[k] == '*';
    return count;
}

// Older files often close with a program end that lacks its "*".
bool is_end_block(const std::string& block) {
    return block == "M00" || block == "M01" || block == "M02" || block == "M2" || block == "M0";
}

void show_error(const std::string& text) {
    platform::user_services().message_box(text, "Error", platform::MB_OK | platform::MB_ICONERROR);
}

} // namespace

// The user learns once per file which of its image parameters the figures do not follow.
void TGerber274x::ReportUnappliedParameters() const {
    const std::vector<std::string> unapplied = UnappliedParameters();
    if (unapplied.empty())
        return;
    std::string text =
        "The figures of " + param_.title + " do not follow these image parameters of the file:";
    for (const std::string& u : unapplied)
        text += "\n" + u;
    platform::user_services().message_box(text, "Info",
                                          platform::MB_OK | platform::MB_ICONINFORMATION);
}

bool TGerber274x::LoadFromFile(const std::string& file_name, TGerberProgress progress) {
    std::string bytes;
    if (!platform::read_file(file_name, bytes)) {
        param_.title = file_name;
        show_error("Cannot read the file " + file_name);
        return false;
    }
    // Most files include nothing: their bytes are read where they were loaded, not copied.
    if (!HasGerberIncludes(bytes))
        return LoadFromBytes(bytes, file_name, progress);
    std::vector<TRefusedInclude> refused;
    const std::string expanded = ExpandGerberIncludes(bytes, file_name, refused);
    if (!refused.empty()) {
        std::string text;
        for (const TRefusedInclude& r : refused)
            text += RefusedIncludeText(r) + "\n";
        platform::user_services().message_box(text + file_name, "Warning",
                                              platform::MB_OK | platform::MB_ICONWARNING);
    }
    return LoadFromBytes(expanded, file_name, progress);
}

bool TGerber274x::LoadFromBytes(const std::string& bytes, const std::string& file_name,
                                TGerberProgress progress) {
    param_.title = file_name;
    if (bytes.empty()) {
        platform::user_services().message_box(EmptyFileMessage(), "", platform::MB_OK);
        return false;
    }
    // Old systems pad a file to the end of its last disk sector with NUL bytes: the padding
    // ends the data, as the 0xFF mark does. The data is read where it lies, not copied.
    std::string_view text(bytes);
    if (text.back() == '\0') {
        const std::size_t last = text.find_last_not_of('\0');
        if (last != std::string_view::npos)
            text = text.substr(0, last + 1);
    }
    return LoadText(text, file_name, progress);
}

bool TGerber274x::LoadText(std::string_view bytes, const std::string& file_name,
                           TGerberProgress progress) {
    // Gerber data is text: a control byte before the end mark means a file of another kind
    // that merely carries a Gerber name.
    const std::size_t binary = FirstBinaryByte(bytes);
    if (binary != std::string::npos) {
        show_error("The file is not Gerber text: " + BinaryByteText(bytes, binary) +
                   ".\nFile : " + file_name + "\n");
        return false;
    }
    layers_.emplace_back();
    TLayerGerber& layer = layers_.back();
    // The layer starts with the polarity in force before its first block; the switches inside
    // it are records of their own.
    layer.dark = dark_polarity_;
    // A record for each block, which ends at its "*": counted first, so that the records never
    // move to a larger array while the file is read (a move touches all their pages again).
    // Reserving costs address space only; the pages are touched as records are added.
    const std::size_t blocks = count_block_ends(bytes);
    // Filled page by page, megabytes of records would cost a fault per 4 KiB: the room is
    // rounded to whole large pages and asked for those the records will fill (the layer is
    // new, so nothing lives in its room yet).
    const std::size_t records = std::min<std::size_t>(blocks + 16, 4000000);
    layer.blocks.reserve(platform::large_page_capacity(records, sizeof(TGerberData)));
    platform::prepare_large_pages(layer.blocks.data(),
                                  layer.blocks.capacity() * sizeof(TGerberData),
                                  records * sizeof(TGerberData));
    TGerberReader reader(*this, layer);

    std::string block;
    block.reserve(kMaxBlock + 1);
    std::vector<std::string> macro_lines;
    LineCounter lines;
    bool parameter_mode = false;
    bool comment = false;
    bool cancel = false;
    std::size_t consumed = 0;
    int reported = 1;
    const std::size_t size = bytes.size();

    const auto close_macro = [&]() {
        if (!block.empty())
            macro_lines.push_back(block);
        block.clear();
        if (!macros_.empty())
            macros_.back().lines = std::move(macro_lines);
        macro_lines.clear();
        macro_name_.clear();
        macro_open_ = false;
    };
    const auto fail = [&](const std::string& shown) {
        show_error(shown.find("\nFile : ") == std::string::npos
                       ? shown + "File : " + file_name + "\n"
                       : shown);
        if (macro_open_)
            close_macro();
        return false;
    };

    // A block at its "*": one of "0..." is dropped, a macro line kept, any other block parsed.
    // False when the reading stops: an error (reported) or a cancel.
    const auto end_block = [&](std::string_view text) {
        consumed += text.size();
        if (text[0] == '0')
            return true; // dropped without a look
        if (macro_open_) {
            macro_lines.emplace_back(text);
            return true;
        }
        if (!reader.ParseBlock(text, parameter_mode, lines.line))
            return fail("There is error data\nLine number : " + std::to_string(lines.line) + "\n" +
                        (reader.error().empty()
                             ? std::string()
                             : reader.error() + " (" + std::string(text) + ")\n"));
        const int percent = static_cast<int>(consumed * 100 / size);
        ++consumed;
        if (progress && percent > reported) {
            progress(std::string(), percent, cancel);
            ++reported;
            if (cancel)
                return false;
        }
        return true;
    };

    const char* const data = bytes.data();
    try {
        for (std::size_t k = 0; k < size; ++k) {
            if (!comment && is_plain(data[k])) {
                // A run of plain characters joins the block at once.
                const std::size_t end = plain_run_end(data, k + 1, size);
                const std::size_t length = end - k;
                if (block.empty() && end < size && data[end] == '*' && length <= kMaxBlock &&
                    !(length >= 3 && starts_comment(data + k))) {
                    // A whole block in one run, as nearly every block is: read where it lies,
                    // not copied into the block first. The "*" is taken with it.
                    lines.after_cr = false;
                    if (!end_block(std::string_view(data + k, length)))
                        return false;
                    k = end;
                    continue;
                }
                const std::size_t before = block.size();
                block.append(data + k, std::min(end - k, kMaxBlock + 1 - before));
                lines.after_cr = false;
                if (block.size() > kMaxBlock) {
                    block.resize(47);
                    return fail("There is error data\nLine number : " + std::to_string(lines.line) +
                                "\n (" + block + "...)\n");
                }
                if (before < 3 && block.size() >= 3 && starts_comment(block.data())) {
                    // A comment starts once the block reads "G04": the rest is skipped.
                    comment = true;
                    block.clear();
                    k += 3 - before - 1;
                    continue;
                }
                k = end - 1;
                continue;
            }
            const char c = data[k];
            if (static_cast<unsigned char>(c) == 0xFF)
                break;
            if (comment) {
                if (c == '*')
                    comment = false;
                else if (c == '\r' || c == '\n') {
                    lines.take(c);
                    comment = false;
                }
                continue;
            }
            if (c == '\n' || c == '\r') {
                lines.take(c);
                continue;
            }
            lines.after_cr = false;
            if (c == ' ')
                continue;
            if (!parameter_mode && !macro_open_ && (c == ';' || c == '[' || c == ':')) {
                block.push_back(c);
                return fail("There is error data\nLine number : " + std::to_string(lines.line) +
                            "\n" +
                            (reader.error().empty() ? std::string()
                                                    : reader.error() + " (" + block + ")\n"));
            }
            if (c == '%') {
                if (macro_open_)
                    close_macro();
                parameter_mode = !parameter_mode;
                continue;
            }
            if (c != '*') {
                block.push_back(c);
                if (block.size() > kMaxBlock) {
                    block.resize(47);
                    return fail("There is error data\nLine number : " + std::to_string(lines.line) +
                                "\n (" + block + "...)\n");
                }
                if (block.size() == 3 && block == "G04") {
                    comment = true;
                    block.clear();
                }
                continue;
            }
            if (block.empty())
                continue;
            if (!end_block(block))
                return false;
            block.clear();
        }
    } catch (const std::exception& e) {
        return fail("There is error data\nLine number : " + std::to_string(lines.line) + "\n" +
                    e.what() + "\n");
    }
    if (parameter_mode || (!block.empty() && block[0] != '0' && !is_end_block(block)))
        return fail(
            "The file ends in the middle of a block\nLine number : " + std::to_string(lines.line) +
            "\n (" + block.substr(0, 47) + ")\nFile : " + file_name + "\n");
    if (macro_open_)
        close_macro();
    if (progress)
        progress(std::string(), 100, cancel);
    ReportUnappliedParameters();
    layer.name = layer_base_name_ + std::to_string(layer_counter_++);
    return true;
}

} // namespace cutils
