#pragma once

// Merging the apertures of one aperture list (an aperture file read for a layer) into another
// (the layer's): D codes the target does not use are taken over as they are; a D code the
// target already uses for a different aperture is renumbered to the target's code of an equal
// aperture, added under a new code when there is none, and the renumbering is recorded.

struct apt_list_t;
struct remap_list_t;

// The remap list is emptied first and then holds one pair per renumbered source D code. Any
// null argument: nothing. Out of memory leaves the affected D code unmerged (0x1001 recorded).
int apt_list_merge(apt_list_t* target, const apt_list_t* source, remap_list_t* remap);
