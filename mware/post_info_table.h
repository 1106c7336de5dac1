#pragma once

// The post information table of a machine line: per tool post (the ATC pocket or tool
// holder a tool sits in) the distance management of its tool, which the cutting-distance
// dialog shows and edits and the post information files (".CDM", by default "PostSTD.CDM")
// keep. Section PostInfo holds one key per post from "POSTNO01" on, its value
//   number,name,limit distance,cut distance,count
// with the distances in millimetres. The name is the text between the first comma and the
// last three, so a comma in a name is kept.

#include <array>
#include <cstdint>
#include <string>

namespace mware {

inline constexpr std::size_t kPostInfoCount = 30;

struct TPostInfoEntry {
    std::int32_t Number = 0;
    std::string Name;
    // The distance the tool may cut before it is to be changed, and the distance cut so far.
    double LimitDistance = 0;
    double CutDistance = 0;
    std::int32_t Count = 0;
};

// Entry i is the post numbered i + 1 (key "POSTNO%02d").
using TPostInfoTable = std::array<TPostInfoEntry, kPostInfoCount>;

// A table of empty posts, each with its number.
TPostInfoTable EmptyPostInfoTable();

// How many posts a machine line's file holds: 30, or fewer when the line's ATC numbers end
// below 30 (atc_upper above 0).
std::size_t PostInfoCountFor(int atc_upper);

// Reads the first count posts of the file (the others, and posts the file lacks, empty). The table is replaced only when
// the whole file was read: false, with the table as it was, when the file is missing; a file
// that cannot be read raises EInOutError, a value that is not a number EConvertError naming
// the file, section and key.
bool ReadPostInfoFile(const std::string& path, std::size_t count, TPostInfoTable& table);

// Writes the first count posts into the file, every other line kept, replaced whole through a
// temporary file; EInOutError when it cannot be read or written (the old file whole).
void WritePostInfoFile(const std::string& path, std::size_t count, const TPostInfoTable& table);

// Splits a path into its folder (without the separator that ends it) and its name, which keeps
// that separator at its front, so that folder + name is the path again. A path without a
// separator has an empty folder.
void SplitPostInfoPath(const std::string& path, std::string& folder, std::string& name);

} // namespace mware
