#pragma once

// One run of qxpath-cam from its command line: the conditions read, the files classified and
// loaded into a document made from the system file's templates, the conversions run, the
// program planned and written (atomically: no file where anything failed), one line per tool
// printed. Messages of the libraries (a reader's fault with its file and line) go to `errors`.

#include <ostream>
#include <string>
#include <vector>

namespace cam_cli {

inline constexpr const char* kProgramName = "qxpath-cam";

// Exit statuses.
inline constexpr int kExitWritten = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// `arguments` without the program's name.
int RunCam(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

// The board's name for the program's header: the longest common beginning of the files' names
// without their endings, trimmed of separators ("pic_programmer" of "pic_programmer-F_Cu.gbr"
// and "pic_programmer-Edge_Cuts.gbr"), else the first file's name without its ending.
std::string BoardNameOfFiles(const std::vector<std::string>& files);

} // namespace cam_cli
