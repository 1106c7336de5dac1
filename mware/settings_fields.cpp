#include "mware/settings_fields.h"

#include "Utils/stringutils.h"

namespace mware {

std::vector<std::string> split_fields(const std::string& text, std::size_t count,
                                      bool semicolons) {
    const char* const separators = semicolons ? ",;" : ",";
    std::vector<std::string> fields;
    fields.reserve(count);
    std::size_t start = 0;
    while (fields.size() + 1 < count) {
        const std::size_t at = text.find_first_of(separators, start);
        if (at == std::string::npos)
            break;
        fields.emplace_back(text, start, at - start);
        start = at + 1;
    }
    fields.emplace_back(text, start); // the last field takes the rest, separators and all
    fields.resize(count);
    return fields;
}

double FieldReader::real(const std::string& field) const {
    try {
        return cutils::StringToDouble(field.c_str());
    } catch (const EConvertError& error) {
        throw located(error.what());
    }
}

double FieldReader::finite(const std::string& field) const {
    const double value = real(field);
    if (!std::isfinite(value))
        throw located("'" + field + "' is not a finite number");
    return value;
}

long long FieldReader::wide_integer(const std::string& field) const {
    if (field.find_first_not_of(" \t") == std::string::npos)
        return 0;
    int value = 0;
    if (!TryStrToInt(field, value))
        throw located("'" + field + "' is not an integer");
    return value;
}

} // namespace mware
