#pragma once

// The narrow-path debug level: 0 at start; the narrow-path commands load it from the settings
// before they search, and the searches and result views read it. Level 2 traces the segments
// and arcs a search examines on the main view in exclusive-or.

namespace mware {

constexpr int kNarrowTraceLevel = 2;

int narrow_debug_level();
void set_narrow_debug_level(int level);
// Key "NARROWPATH_DEBUG" of section "Study"; the level stays as it was when the key is missing.
void LoadNarrowDebugLevel();

} // namespace mware
