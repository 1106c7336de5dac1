#pragma once

// Chains of drawing steps in millionths, the unit of compact paths, which ipath_from_steps
// encodes:
//
//   type 1  line to `end`
//   type 2  clockwise arc to `end` about aux->pt
//   type 3  counter-clockwise arc to `end` about aux->pt
//   type 4  arc to `end` through aux->pt
//   type 5  skipped
//
// Steps of any other type draw nothing but move the current point to their end. The chain
// does not own its steps or their auxiliary records.

#include "engine/element/ielem_records.h"

#include <cstdint>

// The auxiliary record of an arc step: a tag word, then the centre or through point.
struct istep_aux_t {
    int32_t tag;
    ipt_t pt;
};

struct istep_t {
    int32_t type;
    ipt_t end;
    const istep_aux_t* aux; // null: an arc step draws nothing
    istep_t* next;
};

struct istep_chain_t {
    istep_t* first;
    istep_t* last;
};
