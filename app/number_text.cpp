#include "app/number_text.h"

#include <cstdio>

std::string FixedText(double value, int decimals) {
    // Wide enough for the largest double in fixed notation.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%1.*f", decimals, value);
    return buffer;
}
