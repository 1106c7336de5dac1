#pragma once

// An NC drill (Excellon-like) data set: the tool table, the number format and one record per
// statement that carries meaning. Coordinates are kept as the texts read, because the number
// format (digit counts, zero omission, unit) may still change after reading, through the
// conversion conditions or the user's confirmation; the positions are computed from the texts
// whenever the format is final (`ConvertCoordinates`). The same object is filled from drill
// geometry and written back as a drill program.

#include "Utils/aperture.h"
#include "Utils/gerber274_param.h"
#include "Utils/utils_math.h"
#include "usrcl/io/composite2_prim.h"
#include "usrcl/io/utils_geom.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace cutils {

// The drill format block: the Gerber format block, whose fields the drill code uses as
//   fs_given       format given (the header named TZ or LZ, or the file said G90/G91),
//   zero_omission  1 leading zeros omitted ("TZ"), 2 trailing zeros omitted ("LZ"),
//   mo_given       unit given, inch the unit,
//   io_x, io_y     image offset, offset_x, offset_y offset, mirror_x, mirror_y mirrors,
//   title          the file name, ad_given tools defined with their sizes,
//   reserved_flag_a  lines end with a line feed (else with an asterisk),
// followed by five integers of its own.
struct TDrillParam : TGerber274Param {
    std::int32_t reserved[4] = {0, 0, 0, 0}; // carried along unread
    std::int32_t tool_cancel = 0;            // 1: the writer leaves out the closing "T00"

    bool line_feed_ends() const { return reserved_flag_a; }
};

// One statement of a drill file.
struct TDrillData {
    enum Kind : std::int32_t { kCoordinate = 0, kHeader = 1 }; // 2 to 24: G classes
    enum Flag : std::uint16_t {
        kComment = 1,
        kHasCoordinates = 2,
        kExcluded = 4,
        kSlot = 8,       // a second position (x2, y2) ends the hole: a slot
        kRoute = 16,     // a slot cut by the lowered tool in route mode (M15 to M16)
        kArc = 32,       // the route cut is an arc (G02 clockwise, G03 counter-clockwise)
        kRouteMove = 64, // the G00 move to where a routed slot starts
    };
    static constexpr std::size_t kTextSize = 20;      // coordinate texts: 19 characters and a 0
    static constexpr std::size_t kStatementSize = 45; // statement text: 44 characters and a 0

    double x = 0, y = 0;   // position, from the texts or from geometry
    double x2 = 0, y2 = 0; // end of a slot
    char x_text[kTextSize] = {};
    char y_text[kTextSize] = {};
    char x2_text[kTextSize] = {};
    char y2_text[kTextSize] = {};
    char a_text[kTextSize] = {}; // radius of a routed arc (the A word)
    std::int32_t kind = kCoordinate;
    std::int32_t hit_kind = 0; // 2: the statement makes a hole
    std::int32_t repeat = 0;   // R count; 0 none
    std::int32_t tool = -1;    // tool number in force; -1 none
    std::int32_t line = 0;     // statement counter of the file
    std::uint16_t flags = 0;
    double distance = 0; // from the origin; set when records are made from geometry
    char text[kStatementSize] = {};

    bool has(Flag flag) const { return (flags & flag) != 0; }

    // Copies as much of the text as the field holds, with its terminating zero.
    template <std::size_t N> static void set_text(char (&field)[N], const std::string& text) {
        const std::size_t n = text.copy(field, N - 1);
        field[n] = '\0';
    }
};

// Reports reading progress: message text (not filled by the reader), percentage, cancel flag.
using TDrillProgress = std::function<void(std::string&, int, bool&)>;

using TDrillPoint = usrcl::geometric::dpoint2;

// The arc of a routed cut: centre, radius and the counter-clockwise angles (radians, end above
// start) it covers.
struct TDrillRouteArc {
    TDrillPoint centre;
    double radius = 0;
    double start_angle = 0;
    double end_angle = 0;
};

// Entries of the message table that the drill reader and the drill load show.
constexpr int kDrillLineMessage = 1140;      // the line of a statement that cannot be read
constexpr int kDrillStatementMessage = 1141; // why: a character or code drill data do not use
constexpr int kDrillGCodeMessage = 1142;     // why: a G code drill data do not use
constexpr int kDrillRouteQuestion = 1143;    // read the routed slots of the file?

// Classes of drill G codes.
constexpr int kDrillG00 = 2;
constexpr int kDrillG01 = 3;
constexpr int kDrillG02 = 4; // clockwise
constexpr int kDrillG03 = 5; // counter-clockwise
constexpr int kDrillG90 = 22;
constexpr int kDrillG91 = 23;

inline bool is_route_arc_class(int cls) {
    return cls == kDrillG02 || cls == kDrillG03;
}

class TNCDrill {
public:
    TNCDrill();

    // Reading ------------------------------------------------------------------------------

    // Reads the whole file. False after an empty file, a bad statement (both reported through
    // the message service) or a cancel from the progress callback; the records read before a
    // bad statement stay. Statements skipped with a reason are appended to `ignored`. A file
    // that cannot be opened is reported and answers false.
    bool LoadFromFile(const std::string& file_name, std::string& ignored,
                      const TDrillProgress& progress = nullptr);
    // Interprets one statement; false means the file cannot be read on, and `message` says why.
    bool InterpretStatement(const std::string& statement, bool header, int line,
                            std::string& message);
    // Header keywords (INCH, METRIC with TZ or LZ, M00) and header tool definitions.
    void ReadHeaderStatement(const std::string& statement);
    // Parses a coordinate statement (R, X, Y, slot and code fields, and with `arc` the A radius
    // of a circular route) into a record; sets the coordinates-seen flag.
    bool ParseCoordinates(const std::string& statement, TDrillData& record, bool arc = false);

    // Positions and the drill layer ---------------------------------------------------------

    // Fills the positions of every record with coordinates from its texts and the format.
    // Raises EConvertError "illegal data found at: " + line when a text is not a number.
    void ConvertCoordinates();
    // One hit record into figures (flashes, or a slot's oval outline); see the source.
    void AddHitFigures(const TDrillData& record, double scale, std::vector<TComposite2Triple>& out,
                       double& last_x, double& last_y, bool tools_only, bool slots_as_points);
    // Appends a layer "drill layer" with the hits' figures. With `ask`, the user is asked once
    // whether the slots routed with the lowered tool are read (No leaves them out), and every
    // other statement that makes no hole is put to the user, an answer other than Yes giving
    // false; that pass collects tools only. `tools` receives the tool table (with tools added for
    // hits whose tool had no entry).
    bool MakeDrillLayer(double scale, std::vector<TGeometricDatasComposite>& layers, bool ask,
                        bool slots_as_points, std::vector<TAperture>& tools);
    // Positions of every hit in record order, slots taken as points.
    bool GetHitPositions(double scale, std::vector<TDrillPoint>& positions);
    // The same positions in groups, a new group at every change of tool, with each group's
    // tool index. Without hits: one empty group with tool index -1.
    bool GetHitPositionsByTool(double scale, std::vector<std::vector<TDrillPoint>>& groups,
                               std::vector<int>& tool_indexes);
    // The number of hit records that make holes, known before any format is chosen.
    std::size_t HitCount() const;
    // Extents of all hits in millimetres; false without statements or hits.
    bool GetHitExtents(double& min_x, double& min_y, double& max_x, double& max_y);

    // Writing --------------------------------------------------------------------------------

    // One record per vertex of every flash path, with the tool of the path's aperture index.
    // Raises std::runtime_error when a flash comes before any path named a tool.
    void SetLineData(const std::vector<TGeomStructure1>& paths);
    // The lines of the drill program, each with its line end.
    void MakeLines(std::vector<std::string>& lines) const;
    bool WriteLines(std::ostream& out) const;

    // The data set ----------------------------------------------------------------------------

    // Empties tools and records and resets the format, keeping the line-end and tool-cancel
    // settings of the writer.
    void Clear();
    void SetTools(const std::vector<TAperture>& tools) { tools_ = tools; }
    const std::vector<TAperture>& Tools() const { return tools_; }
    void GetParam(TDrillParam& param) const { param = param_; }
    // Takes a new format and recomputes every position; returns the number of records.
    int SetParam(const TDrillParam& param);
    const TDrillParam& Param() const { return param_; }
    TDrillParam& Param() { return param_; }
    const std::vector<TDrillData>& Statements() const { return statements_; }
    int CurrentTool() const { return current_tool_; }
    bool CoordinatesSeen() const { return coordinates_seen_; }

private:
    bool InterpretHeader(const std::string& statement, int line);
    bool InterpretToolStatement(const std::string& statement, int line, std::string& message);
    bool InterpretGStatement(const std::string& statement, int line, std::string& message);
    bool InterpretHit(const std::string& statement, int line, std::string& message);
    void AppendHeaderRecord(const std::string& statement, int line);
    void TakeRouteStatement(TDrillData& record);
    // Asks once whether the routed slots are read; when not, they are excluded.
    void AskForRoutes();
    TAperture& ToolEntry(int number);
    int FindTool(int number) const;
    double ConvertText(const char* text, bool is_x, int line) const;
    // Walks one hit record: calls visit(tool index, position, slot end or nullptr, slot
    // radius) for every hole (or slot) it makes.
    template <class Visit>
    void VisitHit(const TDrillData& record, double scale, double& last_x, double& last_y,
                  bool tools_only, bool slots_as_points, Visit&& visit);
    // Every hole of the hit records, slots taken as points: visit(tool index, position).
    template <class Visit> void VisitHoles(double scale, Visit&& visit);

    std::vector<TAperture> tools_;
    TDrillParam param_;
    double window_[4] = {-1, -1, 1, 1}; // carried along unread
    std::vector<TDrillData> statements_;
    std::int32_t reserved_ = 0;
    std::int32_t current_tool_ = -1;
    bool coordinates_seen_ = false;
    std::int32_t header_stops_ = 0;   // M00 statements; also the tool of hits without one
    std::int32_t next_auto_tool_ = 0; // number of a comment tool line without a number
    bool tool_definitions_seen_ = false;
    // False from a G80 (canned cycle cancelled) to the next G81, G05 or tool selection:
    // coordinates then only move the tool.
    bool drilling_ = true;
    // Route mode: the tool lowered (M15 to M16 or M17), and the texts of the last point a
    // route statement reached.
    bool tool_down_ = false;
    std::string route_x_;
    std::string route_y_;
    std::size_t route_move_ = std::string::npos; // the record of the last G00 move
};

// The decimal text of a number through an output string stream.
std::string int_to_string(int value);

} // namespace cutils
