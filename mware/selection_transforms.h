#pragma once

// The frame the transforming edits share: the listed geometry turned into transformed copies,
// collected per run of one layer (single edges first, cut out of their chains, then the whole
// patterns), each copy with its source's story, pen and properties.

#include "mware/pattern_lists.h"
#include "mware/selected_geoms.h"

#include <functional>
#include <list>
#include <vector>

namespace mware {

// Appends the copies one figure gives (none when it has no such copy).
using figure_transform =
    std::function<void(const db_cad2::figure_type&, std::vector<db_cad2::figure_type>&)>;

// The new pattern of an edit's copy: the source's story, the pen (-1: none) and the source's
// properties, with the marks and undo stamps that belong to the source alone cleared.
db_cad2::pattern_type copy_pattern(const db_cad2::pattern_type& source, db_cad2::figure_type made,
                                   int pen_index);

// Fills `work` with the copies of the listed geometry and, per run, the ids of the sources;
// true when at least one copy was made.
bool build_work_list(const std::vector<selected_geom>& list, const figure_transform& copies,
                     std::list<lb_pats>& work);

} // namespace mware
