#pragma once

// Classifiers of single drill statements: tool selections and definitions ("T01C0.8"), tool
// lines of header comments (";T3 Holesize = 32.0 MILS") and G codes. They keep no state.

#include <string>

namespace cutils {

// Digits, "+", "-", "." and "E": the characters of a number in a drill statement.
bool is_drill_number_character(char c);

// What a tool statement holds. B, S and H values are read over and not kept.
struct TDrillToolStatement {
    int tool = 0;
    double diameter = 0; // the C value
    double feed = 0;     // the F value
    int position = 0;    // 1-based position of the X or Y that ends the statement's tool part
};

// Result of parse_drill_tool_statement.
enum TDrillToolResult : int {
    kToolNone = -1,      // no tool number, or a number that does not convert
    kToolSelect = 0,     // T and a number alone
    kToolDiameter = 1,   // a C value was given
    kToolFeed = 2,       // an F value, no C value
    kToolWithCoords = 9, // T and a number followed by X or Y
};

// Scans a statement beginning with T: each of T, C, F, B, S and H selects a field that collects
// the number characters after it (digits, "+", "-", ".", "E"); other characters are passed over,
// but a number character before any field letter makes it no tool statement. "si" after tool
// digits ends the scan (a "size" word); X or Y ends it and records its position.
int parse_drill_tool_statement(const std::string& text, TDrillToolStatement& out);

// A tool line of a header comment: ";T<n> ... <diameter> [MILS]" with the diameter after an
// equals sign, as ";T3 Holesize =32.0 MILS" (0.032). True only when a positive diameter was
// read; tool is -1 for a line without a number.
bool parse_drill_tool_comment(const std::string& text, int& tool, double& diameter);

// The class of a G statement (G00 2, G01 3 ... G91 23, G40 24), 0 for an
// unknown code or a statement of two characters or fewer. The rest of the statement after the
// code, every asterisk left out, is appended to `rest`.
int drill_g_code_class(const std::string& statement, std::string& rest);

} // namespace cutils
