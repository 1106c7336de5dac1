#include "mware/tool_diameter_list.h"

#include "mware/display_units.h"

namespace mware {

std::vector<ShownDiameter> ShowDiameters(const std::vector<double>& diameters, int metric) {
    std::vector<ShownDiameter> rows;
    rows.reserve(diameters.size());
    for (double diameter : diameters)
        rows.push_back({format_display_length(diameter, metric), diameter});
    return rows;
}

bool ReadDiameters(const std::vector<std::string>& texts, const std::vector<ShownDiameter>& shown,
                   int metric, std::vector<double>& diameters) {
    std::vector<double> values;
    for (std::size_t row = 0; row < texts.size(); ++row) {
        const std::string& text = texts[row];
        if (text.empty())
            continue;
        double value = 0.0;
        const bool read = row < shown.size()
                              ? (value = shown[row].millimetres,
                                 take_display_length(shown[row].text, text, metric, value))
                              : parse_display_length(text, metric, value);
        if (!read)
            return false;
        values.push_back(value);
    }
    diameters = std::move(values);
    return true;
}

} // namespace mware
