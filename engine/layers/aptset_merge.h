#pragma once

// Merging aperture sets: the apertures of one set (or of an aperture file) taken into another
// set by apt_list_merge, the renumbered D codes recorded in a remap list. The target owns all it
// points to afterwards: the custom shapes its new apertures use are copied into its own shape
// list, so the source may be released right away.

#include <cstdint>

struct aptfile_t;
struct remap_list_t;

// Null arguments: nothing.
void aptset_merge(aptfile_t* target, const aptfile_t* source, remap_list_t* remap);
// Reads the aperture file (its form detected) into a temporary set, merges it into the target
// and releases it. A file that cannot be opened (0xF004) merges nothing and leaves the remap
// list empty.
[[nodiscard]] int32_t aptset_merge_file(const char* path, aptfile_t* target, remap_list_t* remap);
