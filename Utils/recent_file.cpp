#include "Utils/recent_file.h"

#include <algorithm>

namespace cutils {

void TRecentFile::AddTo(std::vector<std::string>& list, const std::string& path,
                        std::size_t capacity) {
    if (path.empty())
        return;
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    list.insert(list.begin(), path);
    if (list.size() > capacity)
        list.resize(capacity);
}

void TRecentFile::Add(const std::string& path) {
    AddTo(entries_, path, Capacity);
}

int TRecentFile::GetFiles(std::vector<std::string>& files) const {
    files = entries_;
    return static_cast<int>(files.size());
}

void TRecentFile::SetEntries(const std::vector<std::string>& entries) {
    entries_.clear();
    // Oldest first, so that the first entry ends at the front and duplicates keep their most
    // recent place.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        Add(*it);
}

} // namespace cutils
