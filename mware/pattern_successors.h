#pragma once

// The successor of a pattern that an edit replaces: built from its figure with another pen,
// carrying its properties without the selection mark; registration gives it a new handle.

#include "mware/db_cad2.h"

#include <list>

namespace mware {

// The pattern's first outline as a line-and-arc chain with the closed, filled and clear flags
// of its state word; drawn with the pen (and the story), or without pen when closed and filled
// or when the index is -1. False for a figure without outline.
bool outline_successor(const db_cad2::pattern_type& source, int pen_index,
                       std::list<db_cad2::pattern_type>& out);

// A flash again at its place and angle, dark, with the pen. False for any other figure.
bool flash_successor(const db_cad2::pattern_type& source, int pen_index,
                     std::list<db_cad2::pattern_type>& out);

} // namespace mware
