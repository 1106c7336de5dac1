#pragma once

// A list of recently used files, newest first and kept to a capacity: the main window's
// recent-document list behind the File menu's recent-file submenu.

#include <cstddef>
#include <string>
#include <vector>

namespace cutils {

class TRecentFile {
public:
    explicit TRecentFile(std::size_t capacity = 10) : Capacity(capacity) {}

    // The most entries kept.
    std::size_t Capacity;

    // Puts path at the front: an equal older entry (compared exactly, letter case included)
    // moves up instead of being listed twice, and the oldest entry goes when the list grows
    // beyond the capacity. An empty path changes nothing.
    void Add(const std::string& path);
    // Copies the entries, newest first; answers their number.
    int GetFiles(std::vector<std::string>& files) const;

    const std::vector<std::string>& Entries() const { return entries_; }
    void SetEntries(const std::vector<std::string>& entries);

    // The same rule on a plain list, for lists kept elsewhere (the settings record).
    static void AddTo(std::vector<std::string>& list, const std::string& path,
                      std::size_t capacity);

private:
    std::vector<std::string> entries_;
};

} // namespace cutils
