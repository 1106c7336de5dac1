#pragma once

// Figure lists loaded into a layer that already exists: artwork flashes and chains (drill data,
// a Gerber file named by a plug-in) and machining paths (the engine's outlines and offsets).

#include "usrcl/geometric2/polyarc2.h"

#include <optional>

namespace mware {

// Which chains of a list a path load takes, by their polarity; any other value takes both.
enum path_polarity : int { dark_paths_only = 0, clear_paths_only = 1, both_polarities = 2 };

// The machining path of one chain of a path load: the chain's vertices and closed flag, neither
// filled nor negative. Dark and clear chains run in opposite directions; with `dark_forward` the
// dark ones keep their direction and the clear ones are reversed, without it the other way
// round. Empty when the polarity choice leaves the chain out.
std::optional<usrcl::geometric::dpolyarc2> machining_path(const usrcl::geometric::dpolyarc2& chain,
                                                          bool clear, int polarity,
                                                          bool dark_forward);

} // namespace mware
