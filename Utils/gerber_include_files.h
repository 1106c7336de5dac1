#pragma once

// Include files of a Gerber file ("%IF<name>*%"): the named file's blocks stand where the
// parameter stands. Names are read relative to the main file's folder and must stay inside it;
// a name that leaves it, an include that leads back to a file being read, one nested too deep
// and one that cannot be read are left as they are (the parameter stays in the data, the figures
// it would add are missing) and are reported.

#include <string>
#include <vector>

namespace cutils {

// How deep includes may nest and how many one file may read in all.
inline constexpr int kMaxIncludeDepth = 10;
inline constexpr int kMaxIncludeFiles = 64;

// An include that was not read, and why.
struct TRefusedInclude {
    std::string name;
    enum TReason { kLeavesFolder, kLoops, kTooMany, kUnreadable } reason;
};

// Whether the text holds an include parameter; without one ExpandGerberIncludes gives the text
// as it is, and a reader can keep its own copy instead.
bool HasGerberIncludes(const std::string& bytes);

// `bytes` (the text of the file at `file_name`) with every include parameter that can be read
// replaced by the text of its file (itself expanded). The includes that were not read are
// added to `refused`.
std::string ExpandGerberIncludes(const std::string& bytes, const std::string& file_name,
                                 std::vector<TRefusedInclude>& refused);

// A refused include in the user's language, for a message.
std::string RefusedIncludeText(const TRefusedInclude& refused);

} // namespace cutils
