#pragma once

// The contour diagnostic level: set once by the program's settings loader from
// "CONTOURE_DEBUGLAYER_DIAGNOSIS" (0 when the key is absent or not a number) and kept for the
// whole run. At 1 or above the arc merging of the chain reduction writes trace lines.

namespace usrcl::geometric {

inline int& contour_diagnosis_level_storage() {
    static int level = 0;
    return level;
}

inline int contour_diagnosis_level() {
    return contour_diagnosis_level_storage();
}
inline void set_contour_diagnosis_level(int level) {
    contour_diagnosis_level_storage() = level;
}

} // namespace usrcl::geometric
