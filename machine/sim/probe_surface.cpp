#include "machine/sim/probe_surface.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace machine::sim {

namespace {

// Exactly `count` finite decimal numbers separated by commas; false for anything else.
bool surface_numbers(std::string_view text, double* values, int count) {
    for (int i = 0; i < count; ++i) {
        const std::size_t comma = text.find(',');
        const bool last = i + 1 == count;
        if (last != (comma == std::string_view::npos))
            return false;
        const std::string_view number = text.substr(0, comma);
        // from_chars takes no '+'; a leading one is written often enough to allow it.
        const std::string_view digits = number.substr(!number.empty() && number[0] == '+');
        const char* end = digits.data() + digits.size();
        const auto [stop, error] =
            std::from_chars(digits.data(), end, values[i], std::chars_format::fixed);
        if (digits.empty() || error != std::errc() || stop != end || !std::isfinite(values[i]))
            return false;
        text = last ? std::string_view() : text.substr(comma + 1);
    }
    return true;
}

} // namespace

double TProbeSurface::HeightAt(double x, double y) const {
    switch (Kind) {
    case TKind::Plane:
        return Z0 + DX * x + DY * y;
    case TKind::Bowl: {
        const double r2 = x * x + y * y;
        if (r2 >= Radius * Radius)
            return std::numeric_limits<double>::infinity();
        return Z0 + Radius - std::sqrt(Radius * Radius - r2);
    }
    case TKind::Flat:
        break;
    }
    return Z0;
}

bool ParseProbeSurface(const std::string& text, TProbeSurface& surface) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string kind = text.substr(0, colon);
    const std::string_view values = std::string_view(text).substr(colon + 1);
    TProbeSurface parsed;
    double v[3];
    if (kind == "flat" && surface_numbers(values, v, 1)) {
        parsed.Z0 = v[0];
    } else if (kind == "plane" && surface_numbers(values, v, 3)) {
        parsed = {TProbeSurface::TKind::Plane, v[0], v[1], v[2], 0};
    } else if (kind == "bowl" && surface_numbers(values, v, 2) && v[1] > 0) {
        parsed = {TProbeSurface::TKind::Bowl, v[0], 0, 0, v[1]};
    } else {
        return false;
    }
    surface = parsed;
    return true;
}

} // namespace machine::sim
