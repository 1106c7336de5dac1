// Reading an NC drill file into statement records: statements are assembled byte by byte
// (spaces dropped, comments kept whole), then interpreted one at a time by their first
// character. Coordinates stay texts here; ConvertCoordinates turns them into positions.

#include "Utils/empty_file_message.h"
#include "Utils/message_format.h"
#include "Utils/nc_drill.h"
#include "Utils/nc_drill_statements.h"
#include "Utils/public_messages.h"
#include "Utils/text_bytes.h"

#include "platform/file_io.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace cutils {

namespace {

constexpr std::size_t kMaxCoordinateText = TDrillData::kTextSize - 1;
// Repeats of one statement; a larger count is taken for damage, since each repeat becomes a
// figure and a few bytes could otherwise ask for billions of them.
constexpr int kMaxRepeat = 100000;

bool starts_with(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The fields of one coordinate statement while it is scanned.
struct CoordinateFields {
    enum Field { kNone, kRepeat, kX, kY, kX2, kY2, kCode, kG, kRadius };
    std::string repeat, x, y, x2, y2, code, g, radius;
    Field field = kNone;
    bool slot = false;

    std::string* text(Field f) {
        switch (f) {
        case kRepeat:
            return &repeat;
        case kX:
            return &x;
        case kY:
            return &y;
        case kX2:
            return &x2;
        case kY2:
            return &y2;
        case kCode:
            return &code;
        case kG:
            return &g;
        case kRadius:
            return &radius;
        default:
            return nullptr;
        }
    }
    // G85: the statement is a slot, and the coordinates after the code give its end.
    bool is_slot_code() const {
        int number = 0;
        return TryStrToInt(g, number) && number == 85;
    }
    static bool is_coordinate(Field f) {
        return f == kX || f == kY || f == kX2 || f == kY2 || f == kRadius;
    }
};

// The G classes of route mode: G00 positioning, G01 linear, G02 and G03 circular.
bool is_route_class(int cls) {
    return cls == kDrillG00 || cls == kDrillG01 || is_route_arc_class(cls);
}

bool is_hit_code(const std::string& code) {
    static const char* const kCodes[] = {"02", "2", "03", "3", "05", "5"};
    return std::any_of(std::begin(kCodes), std::end(kCodes),
                       [&](const char* c) { return code == c; });
}

// A tool selection (T01, T01X1Y2) rather than a tool definition (T01C0.8).
bool selects_tool(const std::string& statement) {
    TDrillToolStatement tool;
    const int result = parse_drill_tool_statement(statement, tool);
    return statement[0] == 'T' && (result == kToolSelect || result == kToolWithCoords);
}

// The reason a statement cannot be read; the failure text adds the line and the statement.
std::string read_error() {
    return mware::PublishedMessageOr(kDrillStatementMessage,
                                     "The statement holds a character or a code that drill data "
                                     "do not use.");
}

} // namespace

bool TNCDrill::LoadFromFile(const std::string& file_name, std::string& ignored,
                            const TDrillProgress& progress) {
    std::string bytes;
    if (!platform::read_file(file_name, bytes)) {
        platform::user_services().message_box(file_name + "\nファイルを開けません", "Error",
                                              platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    if (bytes.empty()) {
        platform::user_services().message_box(EmptyFileMessage(), "", platform::MB_OK);
        return false;
    }
    // NUL bytes are skipped below (files written in two-byte characters); other control bytes
    // mean a file of another kind.
    const std::size_t binary = FirstBinaryByte(bytes, true);
    if (binary != std::string::npos) {
        platform::user_services().message_box(
            "The file is not NC drill text: " + BinaryByteText(bytes, binary) +
                ".\nFile : " + file_name,
            "Error", platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    // A failed load leaves the data set as it was.
    TNCDrill before = *this;
    param_.title = file_name;
    statements_.reserve(statements_.size() + 1 +
                        static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));

    std::string statement;
    bool in_comment = false;
    bool body = false;
    int line = 1;
    int reported = 1;
    std::string failure;
    // An M48 header runs to "%" or M95; tool definitions and unit words inside it are header
    // statements. Outside such a header a T starts the body, as do a coordinate statement and a
    // tool selection (a header without its end must not swallow the holes).
    bool header_open = false;
    auto interpret = [&](int at) {
        if (!body) {
            if (statement == "M48")
                header_open = true;
            else if (statement[0] == 'X' || statement[0] == 'Y' || selects_tool(statement))
                body = true;
        }
        if (statement == "M95")
            body = true;
        std::string message;
        if (InterpretStatement(statement, !body, at, message)) {
            if (!message.empty())
                ignored += "無視しました:" + message + " (" + statement + ")\n";
            statement.clear();
            return true;
        }
        failure = mware::FormatMessageText(
                      mware::PublishedMessageOr(kDrillLineMessage,
                                                "Line %d of the drill file cannot be read."),
                      {static_cast<long long>(at)}) +
                  "\n";
        if (!message.empty())
            failure += message + " (" + statement + ")\n";
        return false;
    };

    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\0')
            continue;
        if (in_comment) {
            if (c == '\n') {
                std::string message;
                InterpretStatement(statement, true, line, message);
                statement.clear();
                in_comment = false;
                ++line;
            } else if (c != '\r') {
                statement += c;
            }
            continue;
        }
        switch (c) {
        case ';':
            // A comment after a statement on the same line ends that statement first.
            if (!statement.empty() && !interpret(line))
                break;
            in_comment = true;
            statement += c;
            break;
        case ' ':
            break;
        case '%':
            body = true;
            break;
        case '*':
        case '\r':
        case '\n':
            if (!statement.empty() && !interpret(line))
                break;
            if (c == '\n')
                ++line;
            break;
        default:
            if (c == 'T' && !header_open)
                body = true;
            statement += c;
            break;
        }
        if (!failure.empty())
            break;
        if (progress) {
            const int percent = static_cast<int>(50 * static_cast<long long>(i + 1) /
                                                 static_cast<long long>(bytes.size()));
            if (percent > reported) {
                std::string text;
                bool cancel = false;
                progress(text, percent, cancel);
                reported = percent;
                if (cancel) {
                    *this = std::move(before);
                    return false;
                }
            }
        }
    }
    // The last statement of a file without a final line end still counts.
    if (failure.empty() && !statement.empty()) {
        if (in_comment) {
            std::string message;
            InterpretStatement(statement, true, line, message);
        } else {
            interpret(line);
        }
    }
    if (!failure.empty()) {
        *this = std::move(before);
        platform::user_services().message_box(failure, "Error",
                                              platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    return true;
}

bool TNCDrill::InterpretStatement(const std::string& statement, bool header, int line,
                                  std::string& message) {
    if (statement.empty())
        return true;
    if (header)
        return InterpretHeader(statement, line);
    switch (statement[0]) {
    case 'M':
        if (statement == "M15")
            tool_down_ = true;
        else if (statement == "M16" || statement == "M17")
            tool_down_ = false;
        AppendHeaderRecord(statement, line);
        return true;
    case 'I':
        // The unit statement: the T of a header word (FMAT, METRIC) has already started the
        // body in many files, and the unit must not be lost there.
        if (starts_with(statement, "INCH")) {
            AppendHeaderRecord(statement, line);
            return true;
        }
        message = "unknown statement";
        return true;
    case 'T':
        return InterpretToolStatement(statement, line, message);
    case 'G':
        return InterpretGStatement(statement, line, message);
    case 'R':
    case 'X':
    case 'Y':
        return InterpretHit(statement, line, message);
    case ';':
        return InterpretHeader(statement, line);
    default:
        message = "unknown statement";
        return true;
    }
}

bool TNCDrill::InterpretHeader(const std::string& statement, int line) {
    int number = -1;
    double diameter = 0;
    if (statement[0] == ';' && !tool_definitions_seen_ &&
        parse_drill_tool_comment(statement, number, diameter)) {
        if (number < 0)
            number = next_auto_tool_++;
        TAperture& tool = ToolEntry(number);
        tool.kind = apCircle;
        tool.size1 = diameter;
        param_.ad_given = true;
        return true;
    }
    AppendHeaderRecord(statement, line);
    return true;
}

void TNCDrill::AppendHeaderRecord(const std::string& statement, int line) {
    ReadHeaderStatement(statement);
    TDrillData record;
    record.kind = TDrillData::kHeader;
    record.line = line;
    if (statement[0] == ';')
        record.flags = TDrillData::kComment;
    TDrillData::set_text(record.text, statement);
    statements_.push_back(record);
}

void TNCDrill::ReadHeaderStatement(const std::string& statement) {
    const std::size_t comma = statement.find(',');
    const std::string keyword = statement.substr(0, comma);
    std::string argument;
    if (comma != std::string::npos) {
        for (std::size_t i = comma + 1; i < statement.size(); ++i) {
            if (statement[i] != ',')
                argument += statement[i];
        }
    }
    if (keyword == "INCH" || keyword == "METRIC") {
        param_.mo_given = true;
        param_.inch = keyword == "INCH";
        if (argument == "TZ") {
            param_.fs_given = true;
            param_.zero_omission = kLeadingZerosOmitted;
        } else if (argument == "LZ") {
            param_.fs_given = true;
            param_.zero_omission = kTrailingZerosOmitted;
        } else {
            param_.fs_given = false;
        }
    } else if (keyword == "M00") {
        ++header_stops_;
    }
    TDrillToolStatement tool;
    if (argument.empty() && statement[0] == 'T' &&
        parse_drill_tool_statement(statement, tool) != kToolNone) {
        TAperture entry;
        entry.number = tool.tool;
        entry.kind = apCircle;
        entry.size1 = tool.diameter;
        tools_.push_back(entry);
        param_.ad_given = true;
        tool_definitions_seen_ = true;
    }
}

bool TNCDrill::InterpretToolStatement(const std::string& statement, int line,
                                      std::string& message) {
    TDrillToolStatement tool;
    switch (parse_drill_tool_statement(statement, tool)) {
    case kToolSelect:
        current_tool_ = tool.tool;
        drilling_ = true;
        return true;
    case kToolDiameter:
    case kToolFeed:
        if (FindTool(tool.tool) < 0) {
            TAperture& entry = ToolEntry(tool.tool);
            entry.kind = apCircle;
            entry.size1 = tool.diameter;
            param_.ad_given = true;
        }
        // Comment tool lines no longer override the file's own definitions.
        tool_definitions_seen_ = true;
        current_tool_ = tool.tool;
        drilling_ = true;
        return true;
    case kToolWithCoords:
        current_tool_ = tool.tool;
        drilling_ = true;
        return InterpretHit(statement.substr(static_cast<std::size_t>(tool.position) - 1), line,
                            message);
    default:
        message = "unreadable tool statement";
        return true;
    }
}

bool TNCDrill::InterpretGStatement(const std::string& statement, int line, std::string& message) {
    std::string rest;
    const int cls = drill_g_code_class(statement, rest);
    switch (cls) {
    case 0:
        message = mware::PublishedMessageOr(kDrillGCodeMessage,
                                            "The G code is not one that drill data use.");
        return false;
    case 7: // G05 drill mode: route mode ends
        tool_down_ = false;
        drilling_ = true;
        return true;
    case 21: // G81 drill cycle
        drilling_ = true;
        return true;
    case 20: // G80: the canned cycle ends; coordinates move the tool only
        drilling_ = false;
        return true;
    case kDrillG90:
    case kDrillG91: {
        param_.fs_given = true;
        param_.absolute = cls == kDrillG90;
        TDrillData record;
        record.kind = cls;
        record.tool = 0;
        record.line = line;
        TDrillData::set_text(record.text, statement);
        statements_.push_back(record);
        return true;
    }
    default: {
        TDrillData record;
        if (!ParseCoordinates(rest, record, is_route_arc_class(cls))) {
            message = read_error();
            return false;
        }
        record.kind = cls;
        record.tool = current_tool_;
        record.line = line;
        TDrillData::set_text(record.text, statement);
        if (is_route_class(cls) && param_.absolute)
            TakeRouteStatement(record);
        statements_.push_back(record);
        return true;
    }
    }
}

// Route mode in absolute coordinates: G00 moves to where a route starts, M15 lowers the tool,
// and G01, G02 and G03 cut from the last point to their own while it is down (until M16 or M17
// raise it). A cut becomes a slot from the last point to its end, an arc slot for G02 and G03,
// and the G00 move before it part of that slot; a G00 that starts no cut stays a move.
void TNCDrill::TakeRouteStatement(TDrillData& record) {
    const bool cut = record.kind != kDrillG00 && tool_down_ && record.hit_kind == 0 &&
                     record.has(TDrillData::kHasCoordinates) && record.repeat == 0;
    const std::string end_x = record.x_text[0] ? record.x_text : route_x_;
    const std::string end_y = record.y_text[0] ? record.y_text : route_y_;
    if (cut) {
        TDrillData::set_text(record.x2_text, end_x);
        TDrillData::set_text(record.y2_text, end_y);
        TDrillData::set_text(record.x_text, route_x_);
        TDrillData::set_text(record.y_text, route_y_);
        record.hit_kind = 2;
        record.flags |= TDrillData::kSlot | TDrillData::kRoute;
        if (is_route_arc_class(record.kind))
            record.flags |= TDrillData::kArc;
        if (record.tool == -1)
            record.tool = header_stops_;
        // The move to where the cut starts belongs to the slot.
        if (route_move_ < statements_.size())
            statements_[route_move_].flags |= TDrillData::kRouteMove;
        route_move_ = std::string::npos;
    } else if (record.kind == kDrillG00) {
        route_move_ = statements_.size(); // the record about to be appended
    }
    route_x_ = end_x;
    route_y_ = end_y;
}

bool TNCDrill::InterpretHit(const std::string& statement, int line, std::string& message) {
    TDrillData record;
    if (!ParseCoordinates(statement, record)) {
        message = read_error();
        return false;
    }
    if (!drilling_) {
        message = "move without drilling";
        return true;
    }
    record.hit_kind = 2;
    record.tool = current_tool_ != -1 ? current_tool_ : header_stops_;
    record.line = line;
    statements_.push_back(record);
    return true;
}

bool TNCDrill::ParseCoordinates(const std::string& statement, TDrillData& out, bool arc) {
    using F = CoordinateFields;
    F fields;
    if (!param_.absolute) {
        fields.x = "0";
        fields.y = "0";
    }
    std::uint16_t flags = 0;
    for (const char c : statement) {
        F::Field next = F::kNone;
        switch (c) {
        case 'R':
            next = F::kRepeat;
            break;
        case 'X':
        case 'Y':
            if (fields.field == F::kG && fields.is_slot_code())
                fields.slot = true;
            if (c == 'X')
                next = fields.slot ? F::kX2 : F::kX;
            else
                next = fields.slot ? F::kY2 : F::kY;
            break;
        case 'M':
        case 'D':
            next = F::kCode;
            break;
        case 'G':
            next = F::kG;
            break;
        case 'A':
            if (arc)
                next = F::kRadius;
            break;
        default:
            break;
        }
        if (next != F::kNone) {
            if (next == F::kRepeat || (F::is_coordinate(next) && next != F::kRadius)) {
                flags |= TDrillData::kHasCoordinates;
                fields.text(next)->clear();
            }
            if (next == F::kG)
                fields.g.clear();
            fields.field = next;
            continue;
        }
        if (c == '*') {
            if (std::string* text = fields.text(fields.field))
                text->clear();
            continue;
        }
        if (!is_drill_number_character(c))
            return false;
        std::string* text = fields.text(fields.field);
        if (text == nullptr)
            continue;
        *text += c;
        if (F::is_coordinate(fields.field) && text->size() > kMaxCoordinateText)
            return false;
    }
    TDrillData record;
    if (!fields.repeat.empty() &&
        (!TryStrToInt(fields.repeat, record.repeat) || record.repeat > kMaxRepeat))
        return false;
    if (!fields.code.empty()) {
        if (!is_hit_code(fields.code))
            return false;
        record.hit_kind = 2;
    }
    coordinates_seen_ = true;
    if (fields.slot)
        flags |= TDrillData::kSlot;
    record.flags = flags;
    TDrillData::set_text(record.x_text, fields.x);
    TDrillData::set_text(record.y_text, fields.y);
    TDrillData::set_text(record.x2_text, fields.x2);
    TDrillData::set_text(record.y2_text, fields.y2);
    TDrillData::set_text(record.a_text, fields.radius);
    TDrillData::set_text(record.text, statement);
    out = record;
    return true;
}

int TNCDrill::FindTool(int number) const {
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        if (tools_[i].number == number)
            return static_cast<int>(i);
    }
    return -1;
}

TAperture& TNCDrill::ToolEntry(int number) {
    const int index = FindTool(number);
    if (index >= 0)
        return tools_[static_cast<std::size_t>(index)];
    TAperture entry;
    entry.number = number;
    tools_.push_back(entry);
    return tools_.back();
}

} // namespace cutils
