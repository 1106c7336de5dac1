#pragma once

// Spare line segments. A reader that builds and drops many short loops of lines (the contours
// of Gerber regions) keeps the segments of a dropped loop, each still holding its element and
// line record, and fills them again for the next loop: three blocks fewer to allocate and free
// per edge. A spare list is a plain loop that owns its segments (release it with loop_clear);
// it keeps at most a few thousand segments and frees the others.

#include "engine/element/loop.h"

// Appends a copy of the element as loop_add_seg does; a line is copied into a spare segment
// when the spare list (may be null) has one, without allocating.
[[nodiscard]] int32_t loop_add_seg_spare(loop_t* loop, const elem_t* e, void* user, loop_t* spare);
// Empties the loop as loop_clear does, except that its owned line segments go to the spare list
// while it has room (null: loop_clear itself).
[[nodiscard]] int32_t loop_clear_to_spare(loop_t* loop, loop_t* spare);
