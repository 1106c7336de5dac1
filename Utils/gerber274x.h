#pragma once

// One RS-274X (extended Gerber) data set: the aperture table with its D-code map, the format
// block, the aperture macros and the parsed blocks of every layer read. The reader fills it from
// a file without converting coordinates; ConvertGData decodes the coordinate texts and
// BuildGeometry turns the blocks into flashes, draw chains and region outlines. The writer goes
// the other way: SetLineData turns exchange paths into blocks and MakeLines / WriteLines print
// the file.

#include "Utils/aperture.h"
#include "Utils/gerber274_param.h"
#include "Utils/gerber_quadrant_arc.h"
#include "Utils/utils_math.h"

#include "usrcl/io/composite2_prim.h"
#include "usrcl/io/utils_geom.h"

#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cutils {

// A text of at most N characters stored inline, so that a block record never allocates.
template <std::size_t N> class TShortText {
public:
    TShortText() { buf_[0] = '\0'; }
    TShortText(std::string_view text) { assign(text); } // NOLINT: plain conversion wanted
    // Keeps the first N characters.
    void assign(std::string_view text) {
        size_ = static_cast<std::uint8_t>(text.size() < N ? text.size() : N);
        std::memcpy(buf_, text.data(), size_);
        buf_[size_] = '\0';
    }
    bool push_back(char c) {
        if (size_ >= N)
            return false;
        buf_[size_++] = c;
        buf_[size_] = '\0';
        return true;
    }
    void clear() {
        size_ = 0;
        buf_[0] = '\0';
    }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {buf_, size_}; }
    std::string str() const { return std::string(buf_, size_); }
    const char* c_str() const { return buf_; }
    bool operator==(std::string_view text) const { return view() == text; }

private:
    char buf_[N + 1];
    std::uint8_t size_ = 0;
};

// A coordinate value as written (digits, "+", "-", "." and "E"), at most 20 characters, packed
// two to a byte: the value texts are most of a block record, and records are most of the
// memory a large file takes.
class TValueText {
public:
    static constexpr std::size_t kCapacity = 20;

    // The characters unpacked, for reading.
    struct Unpacked {
        char data[kCapacity + 1];
        std::size_t size;
        std::string_view view() const { return {data, size}; }
    };

    TValueText() = default;
    // False, text unchanged, for a character outside the value set or a 21st character.
    bool push_back(char c) {
        const int code = encode(c);
        return code >= 0 && push_code(code);
    }
    // Appends the character of a code of the value set (see code_of); false, text unchanged,
    // for a 21st character.
    bool push_code(int code) {
        if (size_ >= kCapacity)
            return false;
        // A character at an even place starts its cell, whose upper half is then empty; one
        // at an odd place fills that half. Characters are only ever appended, so the cell's
        // old content never needs keeping.
        std::uint8_t& cell = cells_[size_ / 2];
        cell = static_cast<std::uint8_t>(size_ % 2 ? cell | code << 4 : code);
        ++size_;
        return true;
    }
    // Replaces the text with the run of value characters from p to end, read by code_of (a
    // character whose code is negative ends the run); where the run ended, or nullptr for a
    // run longer than kCapacity, whose first kCapacity characters are then kept. point is set
    // if a kept character is ".". Packs a whole cell at a time with the count held aside: the
    // block reader spends most of its time on these runs.
    template <class CodeOf>
    const char* assign_run(const char* p, const char* end, CodeOf code_of, bool& point) {
        std::size_t n = 0;
        while (p != end) {
            const int low = code_of(*p);
            if (low < 0)
                break;
            if (n == kCapacity) {
                size_ = static_cast<std::uint8_t>(n);
                return nullptr;
            }
            point |= low == kPoint;
            ++p;
            const int high = p != end ? code_of(*p) : -1;
            if (high < 0) {
                cells_[n / 2] = static_cast<std::uint8_t>(low);
                ++n;
                break;
            }
            point |= high == kPoint;
            cells_[n / 2] = static_cast<std::uint8_t>(low | high << 4);
            n += 2;
            ++p;
        }
        size_ = static_cast<std::uint8_t>(n);
        return p;
    }
    // The code of a character of the value set, -1 for any other ("e" reads as "E").
    static int code_of(char c) { return encode(c); }
    // The text, or as much of it as fits the value set and the capacity.
    void assign(std::string_view text) {
        clear();
        for (char c : text)
            if (!push_back(c))
                break;
    }
    void clear() { size_ = 0; }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    char at(std::size_t k) const { return kCharacters[code_at(k)]; }
    // The code of the character at place k (see code_of).
    int code_at(std::size_t k) const { return k % 2 ? cells_[k / 2] >> 4 : cells_[k / 2] & 0x0F; }
    // The whole number that the digits from place `from` up to `to` make (at most 19 of them,
    // which 64 bits hold), read a cell at a time: the coordinate decoding reads every value of
    // a file, and unpacking it first cost as much as the reading. False, value unchanged, for
    // a code there that is not a digit.
    bool digits_value(std::size_t from, std::size_t to, std::uint64_t& value) const {
        std::uint64_t v = 0;
        std::size_t k = from;
        if (k < to && k % 2) {
            const unsigned digit = cells_[k / 2] >> 4;
            if (digit > 9)
                return false;
            v = digit;
            ++k;
        }
        for (; k + 1 < to; k += 2) {
            const unsigned low = cells_[k / 2] & 0x0Fu, high = cells_[k / 2] >> 4;
            if (low > 9 || high > 9)
                return false;
            v = v * 100 + low * 10 + high;
        }
        if (k < to) {
            const unsigned digit = cells_[k / 2] & 0x0Fu;
            if (digit > 9)
                return false;
            v = v * 10 + digit;
        }
        value = v;
        return true;
    }
    // A cell at a time: the coordinate decoding unpacks every value of a file.
    Unpacked unpacked() const {
        Unpacked u;
        for (std::size_t k = 0; k < size_; k += 2) {
            u.data[k] = kCharacters[cells_[k / 2] & 0x0F];
            u.data[k + 1] = kCharacters[cells_[k / 2] >> 4];
        }
        u.data[size_] = '\0';
        u.size = size_;
        return u;
    }
    // The codes of the characters (see code_of) into out, which holds kCapacity of them; the
    // count. For a reader of the values that looks at codes rather than characters.
    std::size_t codes(std::uint8_t* out) const {
        for (std::size_t k = 0; k < size_; k += 2) {
            out[k] = cells_[k / 2] & 0x0F;
            out[k + 1] = cells_[k / 2] >> 4;
        }
        return size_;
    }
    std::string str() const { return std::string(unpacked().view()); }
    // Whether the text holds a decimal point or an exponent.
    bool has_point_or_exponent() const {
        for (std::size_t k = 0; k < size_; ++k) {
            const char c = at(k);
            if (c == '.' || c == 'E')
                return true;
        }
        return false;
    }
    bool operator==(std::string_view text) const { return unpacked().view() == text; }

    // The codes of the value set: digits are their own values.
    static constexpr int kPlus = 10, kMinus = 11, kPoint = 12, kExponent = 13;

private:
    // The characters by their codes; the two spare codes read as "0" (never stored).
    static constexpr char kCharacters[17] = "0123456789+-.E00";

    static int encode(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        switch (c) {
        case '+':
            return kPlus;
        case '-':
            return kMinus;
        case '.':
            return kPoint;
        case 'E':
        case 'e':
            return kExponent;
        default:
            return -1;
        }
    }

    std::uint8_t cells_[kCapacity / 2] = {};
    std::uint8_t size_ = 0;
};

// Kind numbers of a block record: 0 a plain coordinate block, 1 a parameter block, 2 to 22 the
// G codes in the order of the table below.
enum TGerberKind : std::int32_t {
    gkPlain = 0,
    gkParameter = 1,
    gkG00 = 2,
    gkG01 = 3,
    gkG02 = 4, // clockwise arc
    gkG03 = 5, // counter-clockwise arc
    gkG04 = 6,
    gkG10 = 7,
    gkG11 = 8,
    gkG12 = 9,
    gkG13 = 10,
    gkG17 = 11,
    gkG36 = 12, // region start
    gkG37 = 13, // region end
    gkG54 = 14, // aperture selection
    gkG55 = 15,
    gkG70 = 16, // inch
    gkG71 = 17, // millimetres
    gkG74 = 18, // single-quadrant arcs
    gkG75 = 19, // multi-quadrant arcs
    gkG90 = 20, // absolute
    gkG91 = 21, // incremental
    gkG95 = 22,
};

// Operations of a block record.
enum TGerberOperation : std::int32_t {
    goNone = 0,
    goDraw = 1,  // D01
    goMove = 2,  // D02
    goFlash = 3, // D03
    goD06 = 4,
};

// Flags of a block record.
constexpr std::uint16_t gfMove = 0x01;
constexpr std::uint16_t gfCoordinates = 0x02;
constexpr std::uint16_t gfMCode = 0x04;
constexpr std::uint16_t gfDecimalPoint = 0x10;
constexpr std::uint16_t gfSingleQuadrant = 0x20;
constexpr std::uint16_t gfUnstatedQuadrant = 0x40; // an arc before any G74 or G75

// One parsed block.
struct TGerberData {
    double x = 0.0; // file units after ConvertGData; millimetres in records of SetLineData
    double y = 0.0;
    double i = 0.0;
    double j = 0.0;
    TValueText x_text; // the value as written; empty when the letter is absent
    TValueText y_text;
    TValueText i_text;
    TValueText j_text;
    std::int32_t kind = gkPlain;
    std::int32_t operation = goNone;
    std::int16_t aperture = 0; // D number current when the block was read
    std::uint16_t flags = 0;
    TShortText<47> text; // parameter text, parsed coordinate text, or a polarity switch
    std::int32_t line = 0;

    bool has_coordinates() const { return (flags & gfCoordinates) != 0; }
};

// Progress of a long read: text (always empty), percent, and a flag the callee sets to cancel.
using TGerberProgress = void (*)(const std::string& text, int percent, bool& cancel);

// (clear region number, dark region number): a clear region lying inside a dark one.
using TRegionPair = std::pair<int, int>;

class TGerber274x {
public:
    struct TLayerGerber {
        bool dark = true;
        std::string name;
        std::vector<TGerberData> blocks;
    };

    TGerber274x();

    // Empties the data set; the layer counter and the current aperture number stay.
    void Reset();

    void SetApertures(const std::vector<TAperture>& apertures);
    const std::vector<TAperture>& Apertures() const { return apertures_; }
    void SetParam(const TGerber274Param& param) { param_ = param; }
    const TGerber274Param& Param() const { return param_; }
    void SetMacros(const macro_table& macros) { macros_ = macros; }
    const macro_table& Macros() const { return macros_; }
    void ClearLayers() { layers_.clear(); }
    const std::vector<TLayerGerber>& Layers() const { return layers_; }
    // Index in the aperture table of the aperture with this D number, -1 when there is none.
    int ApertureIndex(int d_number) const;

    // Arcs before the file's first G74 or G75 are read by the rule for a file that states no
    // quadrant mode (Utils/gerber_quadrant_arc.h); cleared (the load's quarter-arc box), they
    // are single-quadrant arcs.
    void SetMultiQuadrantDefault(bool on) { multi_quadrant_default_ = on; }
    bool MultiQuadrantDefault() const { return multi_quadrant_default_; }

    // Reads a file into a new layer record. Messages go to the user; false on an empty file,
    // an error in the data (the message names the line) or a cancel. What was read before the
    // error stays in the object.
    bool LoadFromFile(const std::string& file_name, TGerberProgress progress = nullptr);
    // The same reader over bytes in memory; the name stands for the file's.
    bool LoadFromBytes(const std::string& bytes, const std::string& file_name,
                       TGerberProgress progress = nullptr);

    // Gives every D number that the blocks use without defining it a circle of size x 0.0001,
    // then copies the table out. Always true.
    bool CompleteApertures(double size, std::vector<TAperture>& out);

    // Converts the data and gives the extents of all coordinates in file units; false when
    // there are none.
    bool GetExtents(double& min_x, double& min_y, double& max_x, double& max_y);

    // Share of coordinate steps whose last two digits lie strictly between 0 and threshold:
    // millimetre data (0.4 and more) against inch data. 0 with fewer than 20 coordinate blocks.
    double SmallStepRatio(double threshold) const;

    // The image parameters that the file gave and that the geometry does not follow, one
    // short description each (empty when the geometry is complete).
    std::vector<std::string> UnappliedParameters() const;

    // Aperture definitions and macros.
    static bool ParseApertureDefinition(const std::string& value, TAperture& aperture);
    static bool InstantiateMacro(TAperture& aperture, const TGBMacroAperture& macro);
    // Rewrites one macro line so that its sizes are multiplied by factor: constant sizes are
    // evaluated and scaled, sizes that depend on the aperture's parameters are wrapped in a
    // scaling expression, so that every aperture of the macro keeps its own sizes. Variable
    // definitions and comments stay as they are. False for an empty line or an unknown code.
    static bool ScaleMacroLine(const std::string& line, std::string& out, double factor);

    // Coordinates: decodes every value text into file units, with offsets and mirroring.
    // Raises std::runtime_error naming the line when a value cannot be formed.
    void ConvertGData();
    // Flashes, draw chains and region outlines of every layer, appended to figures (one list
    // per layer); pairs receives the clear regions lying inside dark ones when asked.
    void BuildGeometry(double factor, std::vector<TGeometricDatasComposite>& figures,
                       std::vector<TRegionPair>& pairs, bool find_pairs);

    // Writer.
    void SetLineData(const std::vector<TGeomStructure1>& paths, const std::string& layer_name);
    // The file's lines; a large data set's blocks printed by the calling thread and `helpers`
    // more (as many as the processors allow when negative), the same lines.
    void MakeLines(double offset_x, double offset_y, std::vector<std::string>& lines,
                   int helpers = -1);
    int WriteLines(double offset_x, double offset_y, std::ostream& out);

private:
    friend class TGerberReader;
    friend class TGerberGeometryBuilder;

    // LoadFromBytes past its checks of the whole file, over the data up to its padding.
    bool LoadText(std::string_view bytes, const std::string& file_name, TGerberProgress progress);
    void ReportUnappliedParameters() const;
    void SetApertureIndex(int d_number, int index);
    void AddAperture(const TAperture& aperture);
    int AddDefaultCircle(int d_number, double diameter);

    std::vector<TAperture> apertures_;
    std::vector<int> dcode_map_;
    TGerber274Param param_;
    macro_table macros_;
    std::vector<TLayerGerber> layers_;
    int current_aperture_ = 0;
    bool draw_state_ = false;
    bool dark_polarity_ = true;
    bool macro_open_ = false;
    std::string macro_name_;
    int layer_counter_ = 1;
    std::string layer_base_name_ = "gerber_layer";
    std::string current_layer_name_;
    int arc_mode_ = 0;
    bool multi_quadrant_default_ = true;
};

// Reads an FS value into the format block; false (block unchanged in its digit counts) when
// the X or Y field is missing.
bool ParseFormatSpec(const std::string& value, TGerber274Param& param);

// Evaluates one aperture-macro expression with the aperture's variables ($1 is the first).
// Raises EConvertError for a text that is not an expression, a division by zero or nesting
// deeper than the evaluator allows.
bool GetMacroCode(const std::string& expression, const TAperture& aperture, double& value);

// The arc of a Gerber circular move from start to end with the centre offsets; mirror flags
// reverse the offsets and the direction per axis. True when the result is a full circle.
// Raises std::runtime_error for a chord of length 0 in single-quadrant mode or an end on the
// centre.
bool make_gerber_to_arc2(double start_x, double start_y, double end_x, double end_y, double i,
                         double j, bool clockwise, bool single_quadrant, bool mirror_x,
                         bool mirror_y, usrcl::geometric::darc2& arc);
// The same by the quadrant mode (Utils/gerber_quadrant_arc.h); `step` is one unit of the
// format's last digit in the points' unit.
bool make_gerber_to_arc2(double start_x, double start_y, double end_x, double end_y, double i,
                         double j, bool clockwise, TArcQuadrantMode mode, double step,
                         bool mirror_x, bool mirror_y, usrcl::geometric::darc2& arc);

// The box of a knockout parameter "KO" C|D X.. Y.. I.. J.. (corner and size in file units), and
// whether it clears; false for a knockout by a margin (K) or a text that is no such box.
bool ReadKnockoutBox(std::string_view text, bool& clear, double box[4]);

// The margin of a knockout parameter "KO" C|D K.. given by its margin alone (file units), and
// whether it clears; false for any other text.
bool ReadKnockoutMargin(std::string_view text, bool& clear, double& margin);

// The whole text as one finite decimal number (sign, point and exponent allowed); false
// otherwise.
bool ReadGerberNumber(std::string_view text, double& value);

// The value of a coordinate text in file units under the format block (see the format's
// coordinate rules); false when the text is not a number.
bool DecodeGerberCoordinate(std::string_view text, bool decimal, int zero_mode, int integer_digits,
                            int decimal_digits, double& value);
// The same of a packed value text: its digits are read from the codes, unpacked only when the
// value has a point or an exponent.
bool DecodeGerberCoordinate(const TValueText& text, bool decimal, int zero_mode, int integer_digits,
                            int decimal_digits, double& value);

// The kind number of a Gerber G word (its code is "G", the next character and a third one when
// that is a digit); rest receives the characters after the code. 0 for a code not in the table.
int ClassifyGerberGCode(std::string_view word, std::string& rest);

// The D number of a word "D" + digits, up to a "*" or "M"; -1 when the word does not start
// with "D" or the digits are no number that a block record can hold.
int GerberDCodeNumber(const char* word);

} // namespace cutils
