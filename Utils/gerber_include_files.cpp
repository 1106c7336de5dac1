#include "Utils/gerber_include_files.h"

#include "platform/contained_path.h"
#include "platform/file_io.h"
#include "platform/interface_language.h"

#include <sys/stat.h>

#include <algorithm>

#include <utility>

namespace cutils {

namespace {

// A file by its device and inode, so that two names of one file are one.
using TFileId = std::pair<unsigned long long, unsigned long long>;

bool file_id(const std::string& path, TFileId& id) {
    struct stat s {};
    if (::stat(path.c_str(), &s) != 0)
        return false;
    id = {static_cast<unsigned long long>(s.st_dev), static_cast<unsigned long long>(s.st_ino)};
    return true;
}

// The expansion of one main file: its folder, the files being read and what it has read.
struct TExpansion {
    std::string folder;
    std::vector<TFileId> chain;
    int includes = 0;
    std::vector<TRefusedInclude>& refused;

    std::string Expand(const std::string& bytes, int depth);
    // The text that stands for the include named `name`: the file's expanded text, or empty
    // (with the reason in `refused`) when it is not read.
    bool Include(const std::string& name, int depth, std::string& text);
};

bool TExpansion::Include(const std::string& name, int depth, std::string& text) {
    const std::string path = platform::path_inside_folder(folder, name);
    TFileId id{};
    TRefusedInclude::TReason reason = TRefusedInclude::kUnreadable;
    if (path.empty())
        reason = TRefusedInclude::kLeavesFolder;
    else if (depth >= kMaxIncludeDepth || includes >= kMaxIncludeFiles)
        reason = TRefusedInclude::kTooMany;
    else if (!file_id(path, id))
        reason = TRefusedInclude::kUnreadable;
    else if (std::find(chain.begin(), chain.end(), id) != chain.end())
        reason = TRefusedInclude::kLoops;
    else {
        std::string bytes;
        if (platform::read_file(path, bytes)) {
            ++includes;
            chain.push_back(id);
            text = Expand(bytes, depth + 1);
            chain.pop_back();
            return true;
        }
    }
    refused.push_back({name, reason});
    return false;
}

std::string TExpansion::Expand(const std::string& bytes, int depth) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t from = 0;
    for (std::size_t at = bytes.find("%IF"); at != std::string::npos;
         at = bytes.find("%IF", at + 1)) {
        // "%IF<name>*%": a parameter block of the one include parameter.
        const std::size_t star = bytes.find('*', at + 3);
        if (star == std::string::npos || star + 1 >= bytes.size() || bytes[star + 1] != '%')
            continue;
        std::string text;
        if (!Include(bytes.substr(at + 3, star - at - 3), depth, text))
            continue;
        out.append(bytes, from, at - from);
        out += text;
        from = star + 2;
        at = star + 1;
    }
    out.append(bytes, from, std::string::npos);
    return out;
}

} // namespace

bool HasGerberIncludes(const std::string& bytes) {
    return bytes.find("%IF") != std::string::npos;
}

std::string ExpandGerberIncludes(const std::string& bytes, const std::string& file_name,
                                 std::vector<TRefusedInclude>& refused) {
    if (!HasGerberIncludes(bytes))
        return bytes;
    const std::size_t cut = file_name.find_last_of('/');
    TExpansion expansion{
        cut == std::string::npos ? std::string() : file_name.substr(0, cut), {}, 0, refused};
    TFileId main{};
    if (file_id(file_name, main))
        expansion.chain.push_back(main);
    return expansion.Expand(bytes, 0);
}

std::string RefusedIncludeText(const TRefusedInclude& refused) {
    static const platform::UiText kReasons[] = {
        {"it names a file outside the folder of the file",
         "ファイルのフォルダの外のファイルを指しています"},
        {"it leads back to a file being read", "読み込み中のファイルに戻ります"},
        {"includes nest too deep or are too many",
         "インクルードの入れ子が深すぎるか、数が多すぎます"},
        {"the file cannot be read", "ファイルを読み込めません"},
    };
    return std::string(platform::in_user_language("Include file ", "インクルードファイル ")) +
           refused.name + ": " + kReasons[refused.reason].shown();
}

} // namespace cutils
