// Drill geometry to a drill program: hit records from flash paths, then a plain program of G81
// drill cycles, one tool block after another, without header or tool sizes.

#include "Utils/inch_factor.h"
#include "Utils/nc_drill.h"
#include "Utils/utils_math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace cutils {

namespace {

// Paths of another kind add no hits, though their index can still change the tool in SetLineData.
constexpr int kFlashPath = 2;
// More decimals than a double carries only write noise.
constexpr int kMaxDecimals = 15;

// The first snprintf call, given no buffer, returns the length the text needs, so a large value is
// not cut off. The second may write size() + 1 characters because its closing NUL falls on the
// string's own terminator. A negative count of decimals becomes 0; 1.5 with 3 decimals gives
// "1.500".
std::string format_number(double value, int decimals) {
    const int digits = std::clamp(decimals, 0, kMaxDecimals);
    const int size = std::snprintf(nullptr, 0, "%.*f", digits, value);
    std::string text(static_cast<std::size_t>(std::max(size, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", digits, value);
    return text;
}

} // namespace

std::string int_to_string(int value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

TNCDrill::TNCDrill() = default;

// Assigning a fresh object resets tools, statements and parameters together; the three parameters
// copied beforehand are the ones that survive.
void TNCDrill::Clear() {
    const TDrillParam kept = param_;
    *this = TNCDrill();
    param_.reserved_flag_a = kept.reserved_flag_a;
    param_.reserved_flag_b = kept.reserved_flag_b;
    param_.tool_cancel = kept.tool_cancel;
}

void TNCDrill::SetLineData(const std::vector<TGeomStructure1>& paths) {
    // Records are gathered aside, so when the exception below is thrown statements_ is left as it
    // was.
    std::vector<TDrillData> records;
    int tool = -1;
    for (const TGeomStructure1& path : paths) {
        // An index outside tools_ keeps the tool of an earlier path; the exception comes when
        // there is still none at a flash path.
        if (path.first >= 0 && static_cast<std::size_t>(path.first) < tools_.size())
            tool = tools_[static_cast<std::size_t>(path.first)].number;
        if (path.third.kind != kFlashPath)
            continue;
        if (tool == -1)
            throw std::runtime_error("TNCDrill::SetLineData() : elligal aperture index");
        for (const TutilsVertex& vertex : path.third.vertices) {
            TDrillData record;
            record.x = vertex.x;
            record.y = vertex.y;
            TDrillData::set_text(record.x_text, format_number(vertex.x, 6));
            TDrillData::set_text(record.y_text, format_number(vertex.y, 6));
            record.tool = tool;
            record.distance = std::hypot(vertex.x, vertex.y);
            record.flags = TDrillData::kHasCoordinates;
            records.push_back(record);
        }
    }
    statements_.insert(statements_.end(), records.begin(), records.end());
}

void TNCDrill::MakeLines(std::vector<std::string>& lines) const {
    lines.clear();
    const std::string end = param_.line_feed_ends() ? "\n" : "*";
    lines.push_back("%" + end);
    lines.push_back("G90" + end);
    const double divisor = param_.inch ? kMillimetresPerInch : 1.0;
    int last_tool = -1;
    for (const TDrillData& record : statements_) {
        // A tool block opens when the number changes, so tools 1, 1, 2, 1 give three blocks; a
        // record with -1 stays in the current one.
        if (record.tool != -1 && record.tool != last_tool) {
            char tool[16];
            std::snprintf(tool, sizeof tool, "T%02d", record.tool);
            lines.push_back(tool + end);
            lines.push_back("G81" + end);
            last_tool = record.tool;
        }
        std::string text;
        if (record.has(TDrillData::kHasCoordinates)) {
            text = "X" + format_number(record.x / divisor, param_.x_dec_digits) + "Y" +
                   format_number(record.y / divisor, param_.y_dec_digits);
            // Dropping the point leaves it implied by the count of decimals: 12.7 with three
            // decimals becomes "12.700" and then X12700. The trailing zeros have to stay for that
            // reason.
            text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
            text += end;
        }
        lines.push_back(text);
    }
    lines.push_back("G80" + end);
    lines.push_back("X0Y0" + end);
    if (param_.tool_cancel != 1)
        lines.push_back("T00" + end);
    lines.push_back("M02" + end);
}

bool TNCDrill::WriteLines(std::ostream& out) const {
    std::vector<std::string> lines;
    MakeLines(lines);
    for (const std::string& line : lines)
        out << line;
    return !lines.empty();
}

} // namespace cutils
