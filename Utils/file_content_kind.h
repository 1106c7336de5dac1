#pragma once

// The kind of a file judged by its first lines: the content reader collects at most 11 lines of
// words, and the examination reads them as Gerber, NC drill, DXF, plain text or binary, in this
// order. Only the program's own documents and TRACE/PAD boards are judged by their headers
// (mware/file_kind_detection.h), everything else by this content alone.

#include "Utils/detection_log.h"
#include "Utils/gerber_drill_words.h"

#include <istream>
#include <string>
#include <vector>

namespace cutils {

// Kind codes of the detection.
enum TFileKind : int {
    kFileKindUnknown = 0, // no file, or one line that is neither Gerber nor drill
    kFileKindDxf = 1,
    kFileKindGerber = 2,
    kFileKindDrill = 3,
    kFileKindDocument = 4, // the program's own document, by extension and header
    kFileKindTracePad = 5, // a TRACE/PAD board, by extension and header
    kFileKindText = 6,
    kFileKindEmpty = 7, // nothing but blanks, commas and line ends
    kFileKindBinary = 8,
};

// What the content reader collected.
struct TDetectionContent {
    std::vector<TDetectionLine> lines; // at most 11, in file order
    std::string joined;                // every byte read but CR and LF
    std::string read;                  // every byte read
};

// Reads words until 11 lines are complete, a line holds more than 1000 word characters or the
// stream ends. CR, and LF that is not at a line's start, end a line; blanks end a word, and so
// do commas except in a line that starts with "%" (aperture definitions stay one word).
TDetectionContent ReadDetectionContent(std::istream& in);

// The kind of content with at least one line: unknown, DXF, Gerber, drill, text or binary.
TFileKind ExamineContent(const std::vector<TDetectionLine>& lines, const std::string& joined,
                         TDetectionLog* log = nullptr);

// A DXF file starts with "0 SECTION 2 HEADER" (one word a line) and goes on in pairs of a group
// code and a value of that code's type; every line must take part.
bool ExamineDxf(const std::vector<TDetectionLine>& lines, TDetectionLog* log = nullptr);
// One of the header variable names that DXF writers put first.
bool IsDxfHeaderVariable(const std::string& word, TDetectionLog* log = nullptr);
// No word holds a control character other than TAB, LF, CR, 14, 15 and 26, nor a byte above 126.
bool HasNoBinaryCharacters(const std::vector<TDetectionLine>& lines, TDetectionLog* log = nullptr);

} // namespace cutils
