#pragma once

// Whether a text reads as Gerber (RS-274X) or as NC drill (Excellon-like) data. Each word is
// cut at asterisks into items, every item is judged by a small rule set chosen by its first
// character, and the share of recognised items decides: a Gerber pass first, a drill pass over
// the same items only when the Gerber pass fails. Marks carry context from item to item: the
// Gerber block mark (inside a "%" parameter block or after a G04 comment, where anything goes),
// the macro mark (an aperture macro was defined), the drill header mark (a header word or a
// comment was seen) and the drill tool mark (the last item selected a tool).
//
// Verdicts are the item itself when it is recognised and an empty text when it is not.

#include "Utils/detection_log.h"

#include <string>
#include <vector>

namespace cutils {

// The words of one line, in order; a word is never empty.
using TDetectionLine = std::vector<std::string>;

// Results of the examinations.
enum : int { kNeitherGerberNorDrill = 0, kReadsAsGerber = 1, kReadsAsDrill = 2 };

// The first lines of a file: Gerber when every item of the Gerber pass is recognised, else drill
// when every item of the drill pass is. The percentages are the shares recognised (0 for a pass
// that did not run).
int ExamineGerberOrDrillLines(const std::vector<TDetectionLine>& lines, int& gerber_percent,
                              int& drill_percent, TDetectionLog* log = nullptr);
// One text without line ends: the items between asterisks, the last (unfinished) one left out.
// Gerber when every examined item is recognised; drill when all but at most one are.
int ExamineGerberOrDrillStream(const std::string& text, TDetectionLog* log = nullptr);

// The verdicts of one item in its pass.
std::string AnalyzeGerberWord(const std::string& item, bool& block_mark, bool& macro_mark,
                              TDetectionLog* log = nullptr);
std::string AnalyzeDrillWord(const std::string& item, bool& header_mark, bool& tool_mark,
                             TDetectionLog* log = nullptr);

// The item rules.
bool AnalyzeGerberHeaderWord(const std::string& item, bool& macro_mark,
                             TDetectionLog* log = nullptr);
bool AnalyzeGerberDataWord(const std::string& item, TDetectionLog* log = nullptr);
bool IsGerberCharacters(const std::string& item);
bool AnalyzeDrillDataWord(const std::string& item, TDetectionLog* log = nullptr);
bool AnalyzeDrillTCodeWord(const std::string& item, TDetectionLog* log = nullptr);
bool AnalyzeDrillHeaderWord(const std::string& item, TDetectionLog* log = nullptr);

// "+", "-", ".", "E" and the digits.
bool IsNumberCharacter(char c);
// The whole text converts as a real number (StringToDouble); a conversion error is a no.
bool IsRealNumberText(const std::string& text);

} // namespace cutils
