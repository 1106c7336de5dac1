#pragma once

// The corner piece between the side lines of two stroked segments. At a joint where a stroked
// path turns, the side lines of the two segments overlap on the inner side and leave a wedge
// open on the outer side; the patch closes the wedge with a sharp (mitre) corner.

#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/io/utils_geom.h"

namespace cutils {

// prev_lower, prev_upper: the side lines of the preceding segment; next_lower, next_upper those
// of the following one, in the same side order (their directions do not matter). corner: the
// joint angle (calc_vector_angle at the joint from the preceding segment's start to the
// following one's end; either sign). When both the crossing of the inner side lines and the
// mitre point where the outer side lines' extensions meet are found, the quadrilateral inner
// crossing, end of the preceding outer line, mitre point, start of the following outer line is
// appended to the patch as four corner points. The index of the pair of lines that gave the
// mitre point, the mitre point and the inner crossing are written when found.
void make_mitre_patch(const TutilsLine& prev_lower, const TutilsLine& prev_upper,
                      const TutilsLine& next_lower, const TutilsLine& next_upper,
                      const double& corner, int& index,
                      usrcl::geometric::dpolyarc2::arcs_type& patch, double& mitre_x,
                      double& mitre_y, double& inner_x, double& inner_y);

} // namespace cutils
