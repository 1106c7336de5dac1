#pragma once

// The values of the machine settings files: a key's value holds its fields separated by commas
// (or ";" where the file allows it). A field that is not a number of its kind raises
// EConvertError naming the file, the section and the key, so a damaged file is reported where
// the user can find the fault.

#include "platform/sysutils.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace mware {

// The fields of a value: up to count - 1 separated by commas (or ";" where allowed), the last
// one the rest of the text. Missing fields at the end are empty.
std::vector<std::string> split_fields(const std::string& text, std::size_t count,
                                      bool semicolons);

class FieldReader {
public:
    FieldReader(std::string path, std::string section, std::string key)
        : path_(std::move(path)), section_(std::move(section)), key_(std::move(key)) {}

    double real(const std::string& field) const;
    // A real that is neither infinite nor "nan": a position or a distance.
    double finite(const std::string& field) const;

    // An empty field is 0; a value outside Int is refused.
    template <class Int> Int integer(const std::string& field) const {
        const long long value = wide_integer(field);
        if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
            throw located("'" + field + "' is out of range");
        return static_cast<Int>(value);
    }

    std::int32_t flag(const std::string& field) const {
        return integer<std::int32_t>(field) != 0 ? 1 : 0;
    }

    EConvertError located(const std::string& what) const {
        return EConvertError(path_ + ": [" + section_ + "] " + key_ + ": " + what);
    }

private:
    long long wide_integer(const std::string& field) const;

    std::string path_;
    std::string section_;
    std::string key_;
};

} // namespace mware
