#pragma once

// The database's own texts in the user's language: the names of the point kinds and datums
// that the picking and snapping report, and the three progress texts of the artwork loads.

#include <string>
#include <vector>

namespace mware {

// Number of entries of the label table; entry 0 is the empty text.
inline constexpr int label_count = 29;

struct TLoadProgressTexts {
    std::string loading;      // start of a load
    std::string constructing; // while the patterns are built
    std::string finished;     // end of a load
};

// The 29 labels in Japanese for language 17, else in English.
std::vector<std::string> database_labels(int primary_language);
TLoadProgressTexts load_progress_texts(int primary_language);

} // namespace mware
