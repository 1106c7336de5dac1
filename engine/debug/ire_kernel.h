#pragma once

// Drawing the kernel's working records into the current debug drawing (ire_writer.h): point
// views and lists, paths, aperture item groups and dimension annotations. The drawers live here,
// above the records they draw, so the kernel itself never reaches up to the debug writer. With
// no drawing open every call writes nothing.

#include "engine/dimension/dim_records.h"
#include "engine/kernel/aperture_items.h"
#include "engine/kernel/point_list.h"
#include "engine/kernel/point_pools.h"

#include <cstdint>

struct epath_t;

// The points: a move to the first, a stroke to each further one, and with close set a stroke
// back to the first.
void pvec_draw(const pvec_t* view, int32_t close);
// Every node in list order, removed ones too: a move to the first point, a stroke to each
// further one, and when closed a stroke back to the first.
void ptlist_ire(const ptlist_t* list, int32_t closed);
// Every part of the path; its part walk stays where it was.
void epath_ire(epath_t* path);
// Every item of every group: its tag, then its element.
void agroups_dump(const agroups_t* list);
// The dimension generated afresh, element by element; nothing for a null record.
[[nodiscard]] int32_t dim_debug_draw(const dim_t* dim);
