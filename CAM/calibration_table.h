#pragma once

// The machine's calibration table ("固有情報") as lines of text: "STGPAR=..." first, then
// "Type=<machine type>", "PRODUCTNO=<number>", one setting "key=value" per line and "EOF" last.
// Keys are the text before the first "=", untrimmed, compared in any letter case. On the PC
// the table is an ordinary text file of one line per line that the user chooses each time.

#include <string>
#include <vector>

namespace tarsis {

using TTableLines = std::vector<std::string>;

inline constexpr int kMaxTableLines = 200;
inline constexpr const char* kTableEnd = "EOF";

// The key of a line: the text before its first "=" (the whole line without one).
std::string TableKey(const std::string& line);
// Leading and trailing blanks and control characters dropped.
std::string TrimTableLine(const std::string& line);
// Replaces the value of the first line of the key in place, or appends "key=value".
void SetTableValue(TTableLines& lines, const std::string& key, const std::string& value);

// "OriginCross" in the shortest general form; "ATCNO%02u" and "%d, %d" of a pocket.
std::string OriginCrossText(double degrees);
std::string AtcPocketKey(unsigned pocket);
std::string AtcPocketValue(int x, int y);

// The corrections made before a table is written: lines that are empty after trimming are
// removed (last to first), an "EOF" that is not the last line is deleted, and a missing "EOF"
// at the end is appended.
struct TTableEndCorrections {
    bool BlankLinesRemoved = false;
    bool EofAppended = false;
};
TTableEndCorrections CorrectTableEnd(TTableLines& lines);

// Whether lines may go into the flash memory of the current machine: no line holds a control
// character within its trimmed text (a carriage return there would make the machine run the
// rest of the line as commands of their own), its first line marks a table, it holds no more lines
// than the machine reads back (empty lines are never sent) and its type line names the machine's
// type; the product number is reported for the caller to compare.
enum class TTableFit { Fits, ControlCharacter, NotATable, TooLong, OtherType, OtherProduct };
struct TTableCheck {
    TTableFit Fit = TTableFit::Fits;
    int Line = 0;        // ControlCharacter: the line's number, from 1
    std::string Type;    // the text after "Type="
    std::string Product; // the text after "PRODUCTNO="
};
// stored_product empty: any product number fits (a machine whose number was cleared to take
// a new table).
TTableCheck CheckTableFor(const TTableLines& lines, int machine_type,
                          const std::string& stored_product);

// Whether the lines end with the table's end marker: a read that ended early has none.
bool TableComplete(const TTableLines& lines);

// A table file's lines (text written on Windows converted); false when it cannot be read.
bool LoadTableFile(const std::string& path, TTableLines& lines);
// Writes the lines, one a line, replacing the file whole; false (the old file untouched) when
// that fails.
bool SaveTableFile(const std::string& path, const TTableLines& lines);

} // namespace tarsis
