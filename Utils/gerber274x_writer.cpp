// The RS-274X writer: exchange paths become block records of a named layer (SetLineData), and
// the whole data set becomes the lines of a file (MakeLines, WriteLines).

#include "Utils/gerber274x.h"
#include "Utils/gerber_code_names.h"
#include "Utils/inch_factor.h"

#include "Utils/utils_math.h"

#include "usrcl/utility/shared_runs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <ostream>
#include <stdexcept>
#include <string_view>

namespace cutils {

namespace {

// The short text of a coordinate kept with a record (double_to_string's), without a string in
// between.
template <class Text> void assign_short(Text& text, double value) {
    char buffer[40];
    text.assign(std::string_view(buffer, print_short(value, buffer, sizeof buffer)));
}

// Builds the records of one call of SetLineData.
class LineDataMaker {
public:
    explicit LineDataMaker(const std::vector<TAperture>& apertures) : apertures_(apertures) {
        AddPolarity(true);
    }

    void Path(int pen, const TutilsPath& path);
    std::vector<TGerberData>& records() { return records_; }
    // Room for the most records the paths can make, so that the records are never moved as
    // they grow: a vertex makes at most two (an arc's move to its start and the arc), a path
    // at most four more (its polarity, a region's begin and end, the closing draw).
    void Reserve(const std::vector<TGeomStructure1>& paths) {
        std::size_t most = records_.size();
        for (const TGeomStructure1& entry : paths)
            most += 2 * entry.third.vertices.size() + 4;
        records_.reserve(most);
    }

private:
    TGerberData& Add(int kind, int operation, int aperture) {
        records_.emplace_back();
        TGerberData& r = records_.back();
        r.kind = kind;
        r.operation = operation;
        r.aperture = static_cast<std::int16_t>(aperture);
        r.line = static_cast<int>(records_.size());
        return r;
    }
    void AddPolarity(bool dark_polarity) {
        TGerberData& r = Add(gkPlain, goNone, 0);
        r.text.assign(dark_polarity ? "%LPD*%" : "%LPC*%");
        dark_ = dark_polarity;
    }
    // Positive paths need dark polarity, negative ones clear.
    void Switch(bool positive) {
        if (positive && !dark_)
            AddPolarity(true);
        else if (!positive && dark_)
            AddPolarity(false);
    }
    TGerberData& Point(int kind, int operation, double x, double y) {
        TGerberData& r = Add(kind, operation, aperture_);
        r.x = x;
        r.y = y;
        assign_short(r.x_text, x);
        assign_short(r.y_text, y);
        r.flags = gfCoordinates;
        return r;
    }
    void Outline(const TutilsPath& path);

    const std::vector<TAperture>& apertures_;
    std::vector<TGerberData> records_;
    bool dark_ = true;
    int aperture_ = -1;
};

void LineDataMaker::Path(int pen, const TutilsPath& path) {
    if (pen >= 0 && pen < static_cast<int>(apertures_.size()))
        aperture_ = apertures_[pen].number;
    switch (path.kind) {
    case 2:
        if (aperture_ == -1)
            throw std::runtime_error("TGerber274::SetLineData() : elligal aperture index");
        Switch(path.positive);
        for (const TutilsVertex& v : path.vertices)
            Point(gkG01, goFlash, v.x, v.y);
        break;
    case 17:
        for (const TutilsVertex& v : path.vertices)
            Point(gkG01, goMove, v.x, v.y);
        break;
    case 5:
    case 12:
    case 15:
        Outline(path);
        break;
    default:
        break;
    }
}

void LineDataMaker::Outline(const TutilsPath& path) {
    const bool region = path.closed && path.filled;
    if (region) {
        aperture_ = -1;
        Switch(path.positive);
        Add(gkG36, goNone, 0);
    } else if (!path.closed) {
        Switch(path.positive);
    } else if (path.positive && !dark_) {
        AddPolarity(true);
    }
    if (path.vertices.empty()) {
        if (region)
            Add(gkG37, goNone, 0);
        return;
    }
    bool started = false;
    int draws = 0;
    int next_kind = records_.back().kind;
    double px = path.vertices.front().x, py = path.vertices.front().y;
    double first_x = px, first_y = py;

    // One record to (x, y): a draw with the pending kind (an arc its own), or the move that
    // starts the outline. Except at the first vertex, coordinates equal to the previous point's
    // are left out, and a record left with nothing to say is dropped again.
    const auto emit = [&](double x, double y, bool draw, int arc_kind, double i, double j,
                          bool omit_equal) {
        const int kind = draw ? (arc_kind ? arc_kind : next_kind) : gkG01;
        const int before = next_kind;
        TGerberData& r = Point(kind, draw ? goDraw : goMove, x, y);
        if (arc_kind) {
            r.i = i;
            r.j = j;
            assign_short(r.i_text, i);
            assign_short(r.j_text, j);
        }
        if (!draw && !started) {
            started = true;
            first_x = x;
            first_y = y;
        }
        if (omit_equal) {
            if (x == px)
                r.x_text.clear();
            if (y == py)
                r.y_text.clear();
        }
        px = x;
        py = y;
        next_kind = (kind == gkG02 || kind == gkG03) ? gkG01 : (kind == gkG01 ? gkPlain : kind);
        if (r.x_text.empty() && r.y_text.empty() && r.i == 0.0 && r.j == 0.0) {
            records_.pop_back();
            next_kind = before;
        } else if (draw) {
            ++draws;
        }
    };

    for (std::size_t k = 0; k < path.vertices.size(); ++k) {
        const TutilsVertex& v = path.vertices[k];
        const bool first = k == 0;
        if (v.arc && v.radius > 0.0) {
            double length = 0.0;
            if (!calc_arc_length(v.radius, v.start_angle, v.end_angle, length) ||
                !(std::fabs(length) >= 0.001))
                continue;
            const double sx = v.x + v.radius * std::cos(v.start_angle);
            const double sy = v.y + v.radius * std::sin(v.start_angle);
            const double ex = v.x + v.radius * std::cos(v.end_angle);
            const double ey = v.y + v.radius * std::sin(v.end_angle);
            if (sx != px || sy != py || !started)
                emit(sx, sy, started && !first, 0, 0.0, 0.0, !first);
            const int arc_kind = v.start_angle > v.end_angle ? gkG02 : gkG03;
            emit(ex, ey, true, arc_kind, v.x - sx, v.y - sy, !first);
        } else {
            // A draw once the outline has started (a first vertex that was dropped does not
            // leave the outline without its move).
            emit(v.x, v.y, started, 0, 0.0, 0.0, !first);
        }
    }
    if (path.closed && started && !is_same_point(px, py, first_x, first_y, 0.0001))
        emit(first_x, first_y, true, 0, 0.0, 0.0, true);
    // A stroke of no length still prints its aperture once: its draw stays, with both
    // coordinates.
    if (!path.closed && started && draws == 0)
        emit(px, py, true, 0, 0.0, 0.0, false);
    if (region)
        Add(gkG37, goNone, 0);
}

// snprintf's buffer of the coordinate and size texts, kept so that the texts stay cut as it
// cut them.
constexpr std::size_t kNumberBuffer = 64;
constexpr int kMostDecimals = 12;

// "%.*f" of the value; one that rounds to zero from below is written without its sign.
std::size_t fixed_chars(double value, int decimals, char (&buffer)[kNumberBuffer]) {
    const std::size_t length =
        print_fixed(value, std::clamp(decimals, 0, kMostDecimals), buffer, sizeof buffer);
    if (buffer[0] == '-' && std::strspn(buffer + 1, "0.") == length - 1) {
        std::memmove(buffer, buffer + 1, length);
        return length - 1;
    }
    return length;
}

std::string fixed(double value, int decimals) {
    char buffer[kNumberBuffer];
    return std::string(buffer, fixed_chars(value, decimals, buffer));
}

// A coordinate word: the letter and the fixed text without its decimal point (the format
// states where the point lies).
void append_coordinate(std::string& line, char letter, double value, int decimals) {
    char buffer[kNumberBuffer];
    const std::size_t length = fixed_chars(value, decimals, buffer);
    char word[kNumberBuffer + 1];
    std::size_t size = 0;
    word[size++] = letter;
    for (std::size_t k = 0; k < length; ++k)
        if (buffer[k] != '.')
            word[size++] = buffer[k];
    line.append(word, size);
}

std::string size_text(double value) {
    char buffer[kNumberBuffer];
    return std::string(buffer, print_fixed(value, 4, buffer, sizeof buffer));
}

// The hole of a standard aperture: one value for a round hole, two for a rectangular one (the
// older form the format still reads); nothing without a hole.
std::string hole_text(const TAperture& a, double unit) {
    if (!(a.hole1 > 0.0))
        return std::string();
    std::string text = "X" + size_text(a.hole1 / unit);
    if (a.hole2 > 0.0)
        text += "X" + size_text(a.hole2 / unit);
    return text;
}

// Macro parameters are written as the aperture holds them: they stay in the unit of the file
// they were read from, and the macro bodies carry the conversion (see WrittenMacroLine).
std::string aperture_shape(const TAperture& a, double unit) {
    switch (a.kind) {
    case apCircle:
        return "C," + size_text(a.size1 / unit) + hole_text(a, unit);
    case apPolygon:
        return "P," + size_text(a.size1 / unit) + "X" + std::to_string(a.vertices) + "X" +
               size_text(a.size2) + hole_text(a, unit);
    case apRectangle:
        return "R," + size_text(a.size1 / unit) + "X" + size_text(a.size2 / unit) +
               hole_text(a, unit);
    case apOblong:
        return "O," + size_text(a.size1 / unit) + "X" + size_text(a.size2 / unit) +
               hole_text(a, unit);
    case apMacro: {
        std::string text = a.macro_name;
        for (std::size_t k = 0; k < a.parameters.size(); ++k)
            text += (k == 0 ? "," : "X") + double_to_string(a.parameters[k]);
        return text;
    }
    default:
        return std::string();
    }
}

// A macro line of the document (its sizes in millimetres) in the unit of the file: the lengths
// of an inch file divided by the inch factor; a line that names no known primitive as it is.
std::string written_macro_line(const std::string& line, double unit) {
    std::string out;
    if (unit == 1.0 || !TGerber274x::ScaleMacroLine(line, out, 1.0 / unit))
        return line;
    return out;
}

// How the blocks' coordinates are printed: the file's unit, the offsets, the decimals.
struct block_format {
    double unit, offset_x, offset_y;
    int x_decimals, y_decimals;
};

// The line of one block.
std::string block_line(const TGerberData& r, const block_format& f) {
    std::string line;
    if (r.has_coordinates()) {
        // The code names hold no point, so only the numbers lose theirs.
        line = GerberGCodeName(static_cast<unsigned>(r.kind));
        if (!r.x_text.empty())
            append_coordinate(line, 'X', r.x / f.unit + f.offset_x, f.x_decimals);
        if (!r.y_text.empty())
            append_coordinate(line, 'Y', r.y / f.unit + f.offset_y, f.y_decimals);
        if (r.i != 0.0 || r.j != 0.0) {
            if (!r.i_text.empty())
                append_coordinate(line, 'I', r.i / f.unit, f.x_decimals);
            if (!r.j_text.empty())
                append_coordinate(line, 'J', r.j / f.unit, f.y_decimals);
        }
        line += GerberDCodeName(static_cast<unsigned>(r.operation));
        line += '*';
    } else if (!r.text.empty()) {
        line = r.text.str();
        if (line != "%LPD*%" && line != "%LPC*%")
            line += "*";
    } else {
        line = GerberGCodeName(static_cast<unsigned>(r.kind)) +
               GerberDCodeName(static_cast<unsigned>(r.operation)) + "*";
    }
    return line;
}

// Fewer blocks than this are printed by the calling thread alone; the most threads that print
// a file's blocks, and the runs each of them gets on average.
constexpr std::size_t kSharedBlockLines = 20000;
constexpr int kMostBlockThreads = 8;
constexpr std::size_t kBlockRunsPerThread = 4;

std::string now_text() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%Y/%m/%d %H:%M:%S", &local);
    return buffer;
}

} // namespace

void TGerber274x::SetLineData(const std::vector<TGeomStructure1>& paths,
                              const std::string& layer_name) {
    LineDataMaker maker(apertures_);
    maker.Reserve(paths);
    for (const TGeomStructure1& entry : paths)
        maker.Path(entry.first, entry.third);
    bool found = false;
    for (TLayerGerber& layer : layers_) {
        if (layer.name != layer_name)
            continue;
        layer.blocks.insert(layer.blocks.end(), maker.records().begin(), maker.records().end());
        found = true;
    }
    if (!found) {
        layers_.emplace_back();
        layers_.back().name = layer_name;
        layers_.back().blocks = std::move(maker.records());
    }
}

void TGerber274x::MakeLines(double offset_x, double offset_y, std::vector<std::string>& lines,
                            int helpers) {
    lines.clear();
    const TGerber274Param& p = param_;
    const int xi = std::clamp(p.x_int_digits, 0, 9), xd = std::clamp(p.x_dec_digits, 0, 9);
    const int yi = std::clamp(p.y_int_digits, 0, 9), yd = std::clamp(p.y_dec_digits, 0, 9);
    lines.push_back("G04 " + p.title + " *");
    lines.push_back("G04 ------------------ Header Informations *");
    lines.push_back("G04 File Created at " + now_text() + "*");
    lines.push_back("G04 ------------------ End Header Infomations *");
    lines.push_back("%FSLAX" + std::to_string(xi) + std::to_string(xd) + "Y" + std::to_string(yi) +
                    std::to_string(yd) + "*%");
    lines.push_back(p.inch ? "%MOIN*%" : "%MOMM*%");
    // The coordinates written already hold the offsets and mirroring applied when they were
    // read, so the file states none of them again.
    lines.push_back("%IR" + double_to_string(p.image_rotation) + "*IP" +
                    (p.positive ? "POS*" : "NEG*") + "OFA0.00000B0.00000*MIA0B0*SFA" +
                    fixed(p.scale_x, 5) + "B" + fixed(p.scale_y, 5) + "*%");
    const double unit = p.inch ? kMillimetresPerInch : 1.0;
    for (const TGBMacroAperture& macro : macros_) {
        if (macro.lines.empty()) {
            lines.push_back("%AM" + macro.name + "*%");
            continue;
        }
        lines.push_back("%AM" + macro.name + "*");
        for (std::size_t k = 0; k < macro.lines.size(); ++k)
            lines.push_back(written_macro_line(macro.lines[k], unit) +
                            (k + 1 == macro.lines.size() ? "*%" : "*"));
    }

    // Apertures below D10 cannot be written: their blocks move to a free table entry or to a
    // new number.
    struct Usage {
        int number;
        bool used;
    };
    std::vector<Usage> usage;
    int next_free = 0;
    for (const TAperture& a : apertures_) {
        usage.push_back({a.number, false});
        next_free = std::max(next_free, a.number);
    }
    ++next_free;
    for (const TLayerGerber& layer : layers_) {
        int last = -1;
        for (const TGerberData& r : layer.blocks) {
            if (!r.has_coordinates() || r.aperture < 0 || r.aperture == last)
                continue;
            last = r.aperture;
            for (Usage& u : usage)
                if (u.number == last)
                    u.used = true;
        }
    }
    const auto renumber = [this](int from, int to) {
        for (TLayerGerber& layer : layers_)
            for (TGerberData& r : layer.blocks)
                if (r.aperture == from)
                    r.aperture = static_cast<std::int16_t>(to);
    };
    const std::size_t original = apertures_.size();
    for (std::size_t k = 0; k < original; ++k) {
        if (!usage[k].used || apertures_[k].number >= 10)
            continue;
        std::size_t last_used = 0;
        for (std::size_t u = 0; u < usage.size(); ++u)
            if (usage[u].used)
                last_used = u;
        const int old_number = apertures_[k].number;
        if (last_used + 1 < usage.size() && last_used + 1 < apertures_.size()) {
            const std::size_t target = last_used + 1;
            usage[target].used = true;
            renumber(old_number, apertures_[target].number);
            TAperture shape = apertures_[k];
            shape.number = apertures_[target].number;
            apertures_[target] = shape;
        } else if (next_free <= 32767) {
            renumber(old_number, next_free);
            TAperture copy = apertures_[k];
            copy.number = next_free;
            usage.push_back({next_free, true});
            ++next_free;
            AddAperture(copy);
        }
    }
    for (std::size_t k = 0; k < apertures_.size(); ++k) {
        if (apertures_[k].number < 10 || k >= usage.size() || !usage[k].used)
            continue;
        const std::string shape = aperture_shape(apertures_[k], unit);
        if (!shape.empty())
            lines.push_back("%ADD" + std::to_string(apertures_[k].number) + shape + "*%");
    }
    lines.push_back("G75*");

    // Each block's line depends on the block alone; only the aperture selections between them
    // follow the order. Their places are found first, and a large layer's blocks are then
    // printed in runs by several threads.
    struct placed_block {
        const TGerberData* block;
        std::size_t line;
    };
    std::vector<placed_block> placed;
    for (const TLayerGerber& layer : layers_) {
        int last = 0;
        placed.reserve(placed.size() + layer.blocks.size());
        for (const TGerberData& r : layer.blocks) {
            if (r.aperture >= 0 && r.aperture != last) {
                lines.push_back("G54D" + std::to_string(r.aperture) + "*");
                last = r.aperture;
            }
            placed.push_back({&r, lines.size()});
            lines.emplace_back();
        }
    }
    const block_format format{unit, offset_x, offset_y, xd, yd};
    if (helpers < 0)
        helpers = usrcl::utility::helpers_for(placed.size(), kSharedBlockLines, kMostBlockThreads);
    const std::size_t runs = static_cast<std::size_t>(helpers + 1) * kBlockRunsPerThread;
    usrcl::utility::work_runs_shared(usrcl::utility::even_runs(placed.size(), runs), helpers,
                                     [&](std::size_t first, std::size_t end) {
                                         for (std::size_t k = first; k < end; ++k)
                                             lines[placed[k].line] =
                                                 block_line(*placed[k].block, format);
                                     });
    lines.push_back("M02*");
}

int TGerber274x::WriteLines(double offset_x, double offset_y, std::ostream& out) {
    std::vector<std::string> lines;
    MakeLines(offset_x, offset_y, lines);
    if (lines.empty())
        return 0;
    // One write of the whole text: a stream insertion per line cost more than its line.
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 1;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return 1;
}

} // namespace cutils
