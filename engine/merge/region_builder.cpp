// The region contour builder on the contour repair.

#include "engine/merge/region_builder.h"

// rgn_t is an alias of crep_t, so these calls pass the pointer on unchanged and return the
// repair's status as it is.
int32_t rgn_new(rgn_t** out) {
    return crep_new(out);
}

int32_t rgn_add(rgn_t* builder, const elem_t* e, void* tag) {
    return crep_add_elem(builder, e, tag);
}

int32_t rgn_split(rgn_t* builder, loops_t** out) {
    return crep_run(builder, out);
}

int32_t rgn_free(rgn_t* builder) {
    return crep_free(builder);
}

// A null builder reads as 0, not as an error status.
int32_t rgn_turn_count(const rgn_t* builder) {
    return builder ? builder->params.turns.count : 0;
}

int32_t rgn_spike_count(const rgn_t* builder) {
    return builder ? builder->params.spikes.count : 0;
}
