#pragma once
// How deep a layer's group tree nests, checked once a project file's layer is read. Arrays hang
// sub-groups they own or share; every walk of the tree (boxes, drawing, writing) goes down one
// level per call and through shared groups too. A real project nests a few levels (a repeat
// with a transform is two), so a file whose groups nest deeper than PFILE_MAX_GROUP_NESTING,
// whose shared references lead back into a group they hang below, or whose sharing makes a walk
// of the tree visit more than PFILE_MAX_GROUP_VISITS groups is refused rather than walked.
#include <cstdint>

struct arr_group_t;
struct layer_t;

constexpr int32_t PFILE_MAX_GROUP_NESTING = 64;
constexpr int64_t PFILE_MAX_GROUP_VISITS = int64_t{1} << 22;

// 1 when every tree of the layer (the root group and each free group) stays within the limits
// and leads back into none of its own groups; 0 otherwise. Walks with a stack of its own, so any
// tree can be checked.
[[nodiscard]] int32_t pfile_group_nesting_ok(const layer_t* layer);
