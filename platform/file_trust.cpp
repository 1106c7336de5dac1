#include "platform/file_trust.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

using Problem = FileTrust::Problem;

// The parts of a path, last first, so that the next one is taken from the back.
void push_parts(const fs::path& path, std::vector<std::string>& pending) {
    std::vector<std::string> parts;
    for (const fs::path& part : path.relative_path())
        parts.push_back(part.string());
    pending.insert(pending.end(), parts.rbegin(), parts.rend());
}

std::string parent_of(const std::string& folder) {
    const std::string parent = fs::path(folder).parent_path().string();
    return parent.empty() ? "/" : parent;
}

Problem problem_of(const struct stat& status, bool last) {
    if (status.st_uid != 0 && status.st_uid != ::getuid())
        return Problem::OtherOwner;
    if (last && !S_ISREG(status.st_mode))
        return Problem::NotAFile;
    const bool sticky_folder = !last && (status.st_mode & S_ISVTX) != 0;
    if ((status.st_mode & S_IWOTH) != 0 && !sticky_folder)
        return Problem::WorldWritable;
    if ((status.st_mode & S_IWGRP) != 0 && !sticky_folder)
        return Problem::GroupWritable;
    return Problem::None;
}

FileTrust found(Problem problem, const std::string& place, uid_t owner = 0) {
    FileTrust trust;
    trust.problem = problem;
    trust.place = place;
    trust.owner = owner;
    return trust;
}

} // namespace

FileTrust check_file_trust(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error || path.empty())
        return found(Problem::Unreadable, path);
    std::vector<std::string> pending;
    push_parts(absolute, pending);
    // `current` is always a real folder, reached without links and already looked at.
    std::string current = "/";
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0)
        return found(Problem::Unreadable, current);
    if (const Problem problem = problem_of(status, pending.empty()); problem != Problem::None)
        return found(problem, current, status.st_uid);
    int links = 0;
    while (!pending.empty()) {
        const std::string name = pending.back();
        pending.pop_back();
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            current = parent_of(current);
            continue;
        }
        const std::string next = current == "/" ? "/" + name : current + "/" + name;
        if (::lstat(next.c_str(), &status) != 0)
            return found(Problem::Unreadable, next);
        if (S_ISLNK(status.st_mode)) {
            if (++links > kMostLinks)
                return found(Problem::TooManyLinks, next);
            const fs::path target = fs::read_symlink(next, error);
            if (error)
                return found(Problem::Unreadable, next);
            if (target.is_absolute())
                current = "/";
            push_parts(target, pending);
            continue;
        }
        if (const Problem problem = problem_of(status, pending.empty()); problem != Problem::None)
            return found(problem, next, status.st_uid);
        current = next;
    }
    return FileTrust{};
}

} // namespace platform
