#pragma once

// The box sweep pair finder: every pair of elements whose bounding boxes meet, found by sorting
// the boxes along one axis and sweeping them with a list of active items, never by testing all
// pairs. Each candidate pair goes to the caller's callbacks, which decide what a pair means
// (touching elements, a ray crossing a loop, two loops to join).
//
// Calling order: sweep_new (or sweep_init of an embedded finder), settings, adds, sweep_run
// (may be repeated), sweep_free. Items keep the order of the adds; the sorted view is rebuilt
// by every run, from the last one's when items were only added since.

#include "engine/element/kernel_base.h"
#include "engine/element/apt_record.h"
#include "engine/kernel/box_sweep_pool.h"

#include <cstdint>

struct sweep_t;

struct sweep_item_t {
    int32_t id;  // the caller's number: a loop index, a class, a side
    elem_t elem; // own deep copy (copy mode) or the caller's element (reference mode)
    void* user;  // the caller's tag, never freed
    box_t box;   // fixed when the item is added
    sweep_item_t* next;
    sweep_item_t* prev;
};

// Callbacks: poll before each item (nonzero ends the run with that value); filter (0 = the pair
// goes on, -3 = abort, else skip); action (-3 = abort).
using sweep_poll_fn = int32_t (*)(sweep_t* finder);
using sweep_pair_fn = int32_t (*)(void* user, sweep_item_t* item, sweep_item_t* other);

enum : uint32_t { SWEEP_COPY = 0, SWEEP_REF = 1 };

struct sweep_t {
    uint32_t mode;    // SWEEP_REF or SWEEP_COPY (default)
    double tolerance; // gap below which two boxes meet (default 1e-6)
    uint32_t axis;    // 0 along x (default), else along y
    int32_t progress; // percent of the caller's range a run takes; 0 = no progress, no cancel
    // Nonzero: items of negative id meet only items of id 0 or more, and those only items of
    // negative id; pairs of one side never reach the callbacks (default 0: all pairs).
    int32_t split_by_sign;
    void* user; // handed to filter and action
    sweep_poll_fn poll;
    sweep_pair_fn filter;
    sweep_pair_fn action;
    uint32_t count;
    sweep_item_t* head;
    sweep_item_t* tail;
    sweep_item_t** sorted; // rebuilt by every run (see box_sweep_order.h), freed by clear
    uint32_t sorted_count; // items the sorted view holds (0: none)
    uint32_t sorted_axis;  // the axis it was sorted along
    sweep_pool_t pool;     // where the items live
};

[[nodiscard]] int32_t sweep_new(sweep_t** out);
[[nodiscard]] int32_t sweep_init(sweep_t* f);
[[nodiscard]] int32_t sweep_free(sweep_t* f);
[[nodiscard]] int32_t sweep_clear(sweep_t* f);
// Keeps the first n items; n = 0 also puts every setting back to its default.
[[nodiscard]] int32_t sweep_truncate(sweep_t* f, uint32_t n);
uint32_t sweep_count(const sweep_t* f);
[[nodiscard]] int32_t sweep_set_ref_mode(sweep_t* f);
[[nodiscard]] int32_t sweep_set_copy_mode(sweep_t* f);
[[nodiscard]] int32_t sweep_begin_progress(sweep_t* f);

// Adds one item; a null box takes the element's own box. A path is refused in reference mode
// (0xF003) and becomes one item per part in copy mode.
[[nodiscard]] int32_t sweep_add(sweep_t* f, int32_t id, const elem_t* elem, const box_t* box,
                                void* user);
[[nodiscard]] int32_t sweep_add_grown(sweep_t* f, int32_t id, const elem_t* elem, double width,
                                      void* user);
[[nodiscard]] int32_t sweep_add_apt(sweep_t* f, int32_t id, const elem_t* elem, const apt_t* apt,
                                    void* user);
// Element and box in fixed units of 1e-4 (converted before they are added; copy mode only,
// since the converted element is a temporary).
[[nodiscard]] int32_t sweep_add_fixed(sweep_t* f, int32_t id, const elem_t* elem, const box_t* box,
                                      void* user);
[[nodiscard]] int32_t sweep_add_fixed_grown(sweep_t* f, int32_t id, const elem_t* elem,
                                            int32_t width, void* user);
[[nodiscard]] int32_t sweep_add_point(sweep_t* f, int32_t id, double x, double y, void* user);
[[nodiscard]] int32_t sweep_add_point_grown(sweep_t* f, int32_t id, double x, double y,
                                            double width, void* user);
// Point and width in fixed units of 1e-4.
[[nodiscard]] int32_t sweep_add_point_fixed(sweep_t* f, int32_t id, int32_t x, int32_t y,
                                            void* user);
[[nodiscard]] int32_t sweep_add_point_fixed_grown(sweep_t* f, int32_t id, int32_t x, int32_t y,
                                                  int32_t width, void* user);
[[nodiscard]] int32_t sweep_add_line_data(sweep_t* f, int32_t id, const line_t* line, void* user);

// The test a run applies to a candidate pair when it has no filter: the two elements lie within
// 1e-6 of each other. A filter that only rules pairs out first calls it for the rest.
bool sweep_elements_meet(const sweep_item_t* item, const sweep_item_t* other);

// The sweep: 0, -3 (cancel or a callback's abort), the poll callback's value, or 0x1001 when
// the active list cannot grow.
[[nodiscard]] int32_t sweep_run(sweep_t* f);
