#pragma once

// Small DXF drawings for the reader and conversion tests, written as group lists.

#include "Utils/dxf_basis.h"

#include <string>
#include <utility>
#include <vector>

namespace dxf_test {

using Groups = std::vector<std::pair<int, std::string>>;

// The groups as DXF text (code line, value line), closed by an EOF record.
inline std::string dxf_text(const Groups& groups) {
    std::string text;
    for (const auto& [code, value] : groups)
        text += std::to_string(code) + "\n" + value + "\n";
    return text + "0\nEOF\n";
}

// One section around the groups.
inline Groups section(const std::string& name, const Groups& body) {
    Groups out{{0, "SECTION"}, {2, name}};
    out.insert(out.end(), body.begin(), body.end());
    out.push_back({0, "ENDSEC"});
    return out;
}

inline Groups join(std::initializer_list<Groups> parts) {
    Groups out;
    for (const Groups& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Reads the groups into `document`; the trace goes to `trace`.
inline bool read(cutils::Tdxf_basis& document, const Groups& groups, std::string& trace) {
    return document.dxf_in_bytes(dxf_text(groups), trace, nullptr);
}

template <class Record> const Record& entity(const cutils::Tdxf_basis& document, std::size_t i) {
    auto it = document.entities.entities.begin();
    std::advance(it, static_cast<long>(i));
    return dynamic_cast<const Record&>(**it);
}

} // namespace dxf_test
