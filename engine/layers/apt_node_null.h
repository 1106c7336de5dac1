#pragma once

// Whether an aperture list entry draws nothing: outline and drawing code skip such entries
// instead of producing zero-width geometry.

struct apt_node_t;

// 1 for a missing entry, or a round (or untyped) aperture whose diameter is below 1e-6
// (negative included); every other shape counts as drawing, whatever its size.
int apt_node_is_null(const apt_node_t* node);
