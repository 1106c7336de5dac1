#pragma once
// Each layer of drill data refers to one drill list of its project's registry (tools by number
// and by D code); several layers may share one. A layer asked for its drill list when it has none
// gets the registry's entry named "Default", made when missing. Here also: the tools of a layer by
// D code and size, their usage counts, and the conversion of a layer into a drill layer.
#include "engine/layers/drill_list.h"

#include <cstdint>
#include <map>

struct drlfile_t;
struct layer_t;

// Counts by D code.
using dcode_counts_t = std::map<int32_t, int32_t>;

// The layer's drill-list entry, the "Default" entry attached when it has none (null layer or no
// memory: null).
drlfile_t* layer_drill_list(layer_t* layer);
// Null layer or list: 0xF001.
[[nodiscard]] int32_t layer_set_drill_list(layer_t* layer, drlfile_t* list);
// The name of the layer's drill list ("" when it has none).
const char* layer_drill_list_name(layer_t* layer);
// Reads a drill-list file into the layer's drill list and records the path; the loader's status.
[[nodiscard]] int32_t layer_drill_list_load(layer_t* layer, const char* path);

// The tool of a D code in the layer's drill list (*out null when none).
[[nodiscard]] int32_t layer_tool_of_dcode(layer_t* layer, int32_t dcode, dtool_t** out);
[[nodiscard]] int32_t layer_tool_of_dcode_by_number(int32_t number, int32_t dcode, dtool_t** out);
// The first tool keyed by D code whose width lies within 1e-6 of the size (*out null when none);
// the _or_add form appends a round tool of that width under the list's lowest free D code.
[[nodiscard]] int32_t layer_tool_of_size(layer_t* layer, double size, dtool_t** out);
[[nodiscard]] int32_t layer_tool_of_size_or_add(layer_t* layer, double size, dtool_t** out);

// An entry of 0 for every tool of the layer's drill list keyed by D code, counted up by every live
// item drawn with that code.
[[nodiscard]] int32_t layer_count_tools(layer_t* layer, dcode_counts_t* out);
// layer_count_tools summed over every live layer that refers to the drill list of that name
// (exact name; none: out stays empty).
[[nodiscard]] int32_t drill_list_usage(const char* name, dcode_counts_t* out);

// Converts a layer into a drill layer of the kind: each D code its items use becomes a tool of
// the layer's drill list (its aperture as a drill record); a code whose tool exists with other
// sizes gets the list's lowest free code, and its items are renumbered. A kind that is not a drill
// kind returns 1 and changes nothing.
[[nodiscard]] int32_t layer_set_kind_renumber(layer_t* layer, int32_t kind);
[[nodiscard]] int32_t layer_set_kind_renumber_by_number(int32_t number, int32_t kind);

// A new entry of the current project's drill-list registry loaded from the file (*out null when
// it could not be made); the loader's status.
[[nodiscard]] int32_t prj_drill_list_from_file(const char* path, drlfile_t** out);
