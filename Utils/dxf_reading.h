#pragma once

// What the DXF section readers share: value conversions and the lines of the trace text.

#include "Utils/dxf_groups.h"
#include "Utils/stringutils.h"

#include "platform/sysutils.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace cutils {

// Values of groups: reals by StringToDouble (floats narrowed to single precision; values that are
// not finite, or not finite in single precision, are refused), integers by StringToInt or, for
// fixed digit fields, CStrToInt. Each raises EConvertError on bad text.
inline double dxf_double(const std::string& value) {
    const double number = StringToDouble(value.c_str());
    // "nan" and "inf" read as numbers but are none in DXF: they would put undefined coordinates
    // into the document.
    if (!std::isfinite(number))
        throw EConvertError("string to double convert error: illegal number");
    return number;
}
inline float dxf_float(const std::string& value) {
    const float number = static_cast<float>(dxf_double(value));
    if (!std::isfinite(number)) // beyond single precision
        throw EConvertError("string to double convert error: illegal number");
    return number;
}
inline std::int32_t dxf_int(const std::string& value) {
    return StringToInt(value, false);
}
inline std::int32_t dxf_cint(const std::string& value) {
    return CStrToInt(value.c_str());
}

// Codes 10+offset, 20+offset, 30+offset: the x, y and z of one point.
inline bool is_point_code(int code, int offset) {
    return code == 10 + offset || code == 20 + offset || code == 30 + offset;
}

// "(" line ") : " code " -> " value "\n" with `prefix` in front of the "(".
inline void append_group_line(std::string& trace, const char* prefix,
                              const TDXFCodeValueInfo& group) {
    trace += prefix;
    trace += '(';
    trace += std::to_string(group.line);
    trace += ") : ";
    trace += std::to_string(group.code);
    trace += " -> ";
    trace += group.value;
    trace += '\n';
}

// The reader's text for a group it does not know, then the group's line.
inline void append_unknown_group(std::string& trace, const char* text,
                                 const TDXFCodeValueInfo& group, const char* prefix = "") {
    trace += text;
    append_group_line(trace, prefix, group);
}

} // namespace cutils
