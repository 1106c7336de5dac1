#pragma once

// The placement transform of each element kind, applied to the real record in place
// (elem_transform in engine/element/xform.h looks the kind up in the kernel's operation table,
// engine/kernel/kern_kind_ops.h). Arcs and circles stay round with the x scale; a single mirror
// turns the sense of arcs and path arcs.

#include "engine/element/xform.h"

namespace kind_transform {
void point(void* data, const xform_t* t);
void line(void* data, const xform_t* t);
void arc(void* data, const xform_t* t);
void circle(void* data, const xform_t* t);
void rect(void* data, const xform_t* t);
void parray(void* data, const xform_t* t);
void pchain(void* data, const xform_t* t);
void pchain2(void* data, const xform_t* t);
void group(void* data, const xform_t* t);
void plist(void* data, const xform_t* t);
void mark(void* data, const xform_t* t);
void box(void* data, const xform_t* t);
void text(void* data, const xform_t* t);
void path(void* data, const xform_t* t);
} // namespace kind_transform
