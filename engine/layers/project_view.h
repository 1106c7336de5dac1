#pragma once
// A project's display record and current selection. The display record keeps the current display
// area with a history of 64 areas to go back and forward in, and the display settings a new
// project copies from the envs section; the selection is the current layer, the current D code
// (for layers that are not drill layers) and the current tool (for drill layers).
//
// Each view operation works on the current project's record; the `_in` twin takes the record.
#include "engine/element/elem_records.h"
#include "engine/layers/settings_envs.h"

#include <cstdint>

constexpr int32_t VIEW_HISTORY = 64;

struct view_settings_t {
    int32_t first;                     // envs key 100
    int32_t pair_count;                // envs key 110 (the pairs held are at most 16)
    envs_pair_t pairs[ENVS_PAIR_ROOM]; // envs key 120
    int32_t second;                    // envs key 130
    int32_t margin_mode;               // envs key 140: 1 half the envs margin, 2 six units
    int32_t third;                     // envs key 150
    double scale;                      // 1.0
};

struct view_t {
    box_t current;
    int32_t count;  // areas in the history up to the current one
    int32_t newest; // the end of the forward history
    box_t history[VIEW_HISTORY];
    view_settings_t settings;
};

// All zero; the settings copied from the envs section with scale 1.0.
[[nodiscard]] int32_t view_init_in(view_t* view);
[[nodiscard]] int32_t view_settings_init_in(view_t* view);
[[nodiscard]] int32_t view_set_scale_in(view_t* view, double scale);
// The box becomes current and the newest area of the history (the oldest dropped when it holds
// 64); what lay ahead after going back is forgotten.
[[nodiscard]] int32_t view_push_in(view_t* view, box_t box);
// The area before / after the current one (null when there is none), and going there.
const box_t* view_peek_back_in(const view_t* view);
[[nodiscard]] int32_t view_back_in(view_t* view);
const box_t* view_peek_forward_in(const view_t* view);
[[nodiscard]] int32_t view_forward_in(view_t* view);
// Widens the box by the display margin divided by the scale.
[[nodiscard]] int32_t view_margin_in(const view_t* view, box_t* box);

view_t* prj_view();
[[nodiscard]] int32_t view_init();
[[nodiscard]] int32_t view_settings_init();
[[nodiscard]] int32_t view_set_scale(double scale);
[[nodiscard]] int32_t view_push(box_t box);
const box_t* view_peek_back();
[[nodiscard]] int32_t view_back();
const box_t* view_peek_forward();
[[nodiscard]] int32_t view_forward();
[[nodiscard]] int32_t view_margin(box_t* box);

// The current selection of the current project: {layer 1, D code 10, tool 1} after init.
[[nodiscard]] int32_t prj_sel_init();
int32_t prj_sel_layer();
[[nodiscard]] int32_t prj_sel_set_layer(int32_t number);
int32_t prj_sel_dcode();
[[nodiscard]] int32_t prj_sel_set_dcode(int32_t dcode);
int32_t prj_sel_tool();
[[nodiscard]] int32_t prj_sel_set_tool(int32_t tool);
// The code drawing goes on with: -1 while the display context holds or when the current layer does
// not exist; the current tool on a drill layer, else the current D code.
int32_t prj_sel_code();
