#pragma once

// What every kernel file takes from the engine base and the element model: status codes and
// the common error return, the allocator and the element records. Element services beyond the
// records (temporaries, boxes, reversal) are included where they are used.

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/elem_records.h"
#include "engine/element/ielem_records.h"
#include "engine/element/kern_err.h"
