#pragma once

// The attributes of a layer: its marks, kind, names, source path, the aperture set and drill list
// it refers to, a keyed value list and the display record that the display context reads. The
// engine's computations read the kind, the marks, the names and the two references; the display
// record is carried and stored only.

#include "engine/base/number_sets.h"
#include "engine/layers/image_view.h"

#include <cstdint>

struct aptfile_t;
struct drlfile_t;
struct layer_t;
struct layer_table_t;

enum : uint32_t {
    LAYER_DELETED = 0x1,   // skipped by every find, count and walk; freed with the table
    LAYER_CHANGED = 0x400, // processed by the loop command or selected; cleared once written
};

// Layer kinds the engine itself tells apart.
enum : int32_t {
    LAYER_KIND_NONE = -1,
    LAYER_KIND_DRILL = 1009,
    LAYER_KIND_ACRYLIC_DRILL_TOP = 1018,
    LAYER_KIND_ACRYLIC_DRILL_BOTTOM = 1019,
};

// Colours come in three pairs; -1 as a pair's second colour or as the whole of pairs 1 and 2 means
// "the same as the first colour".
struct layer_display_t {
    char* text;           // owned, null by default
    int32_t colour[3][2]; // pair 0 defaults to 3 and 3, pairs 1 and 2 to -1 and -1
    int32_t switch_a;
    int32_t switch_b;
};

// A layer's reference to one entry of the layer settings list: the entry's name and the two values
// the envs section's layer-name table gives for it.
struct layer_setting_ref_t {
    char* name; // owned
    int32_t a;
    int32_t b;
};

constexpr int32_t LAYER_SETTING_SLOTS = 100;

struct layer_attr_t {
    uint32_t flags;
    int32_t kind; // LAYER_KIND_NONE when the layer has none
    char* name;   // owned: the source file's name without folder and extension
    char* text2;  // owned, stored with the project, not interpreted by the engine
    char* source; // owned: full path of the file the layer was read from
    // The coordinate digits and unit of the Gerber file the layer was read from (0 digits when
    // it was not read from one), which a save takes when its caller does not fix the digits.
    int32_t source_integers;
    int32_t source_decimals;
    int32_t source_inch;
    image_view_t view;    // the image placement of that file, which its figures do not show
    int32_t stored;       // stored with the project, not interpreted by the engine
    aptfile_t* aptset;    // not owned: lives in the project's aperture-set registry
    drlfile_t* drills;    // not owned: lives in the project's drill-list registry
    keyrec_list_t keyed;  // key and value (values[0]) pairs
    char* pending_aptset; // owned: read from a project file until resolved
    char* pending_drills;
    layer_display_t display;
    int32_t width_index; // -1 for none
    int32_t spare_display;
    // Built by layer_settings_bind (layer_settings_refs.h): one entry per distinct name of the
    // layer settings list, and per setting slot the entry of its name (null when none).
    int32_t setting_count;
    layer_setting_ref_t* settings; // owned array of setting_count entries
    layer_setting_ref_t* setting_slots[LAYER_SETTING_SLOTS];
};

// The record's defaults (nothing is released), and its texts and lists released followed by the
// defaults again.
void layer_attr_init(layer_attr_t* attr);
void layer_attr_reset(layer_attr_t* attr);

// 1 for the drill kinds 1009, 1018 and 1019.
int32_t layer_kind_is_drill(int32_t kind);
// The position of a kind in the kind list (1000 .. 1022, 1100 .. 1102, 2000, 2001, -1); a kind not
// in the list gives 0. The kind at a position; a position outside the list gives -1.
int32_t layer_kind_index(int32_t kind);
int32_t layer_kind_of_index(int32_t index);

// The class of the engine's message texts that name the layer kinds, numbered by kind position.
constexpr const char* LAYER_KIND_TEXTS = "wqd/dbio/info/layer";

// Attributes of one layer.
const char* layer_name(const layer_t* layer);
// The name to show: the layer's name, or, when it is empty, the message text of its kind's position
// (a scratch text, valid until the scratch buffer comes round again; the message files' undefined
// form when the text is missing). "" for a null layer.
const char* layer_display_name(const layer_t* layer);
[[nodiscard]] int32_t layer_set_name(layer_t* layer, const char* name);
const char* layer_source(const layer_t* layer);
// The copy is replaced only when the text differs.
[[nodiscard]] int32_t layer_set_source(layer_t* layer, const char* path);
int32_t layer_kind(const layer_t* layer);
[[nodiscard]] int32_t layer_set_kind(layer_t* layer, int32_t kind);
// 1 when the layer's kind is a drill kind (0 for a null layer).
int32_t layer_is_drill(const layer_t* layer);

[[nodiscard]] int32_t layer_flags_set(layer_t* layer, uint32_t bits);
[[nodiscard]] int32_t layer_flags_clear(layer_t* layer, uint32_t bits);
// 1 when any of the bits is set (0 for a null layer).
int32_t layer_flags_test(const layer_t* layer, uint32_t bits);
[[nodiscard]] int32_t layer_mark_changed(layer_t* layer);
[[nodiscard]] int32_t layer_clear_changed(layer_t* layer);
int32_t layer_is_changed(const layer_t* layer);
// Sets the changed mark on every live layer whose number lies in the selection text ("*" for all,
// ','-separated numbers and ranges).
[[nodiscard]] int32_t layer_mark_selected(const char* selection);
[[nodiscard]] int32_t layer_mark_selected_in(layer_table_t* table, const char* selection);

// The value of a key in the layer's keyed value list, appended when missing.
[[nodiscard]] int32_t layer_set_keyed_value(layer_t* layer, int32_t value, int32_t key);
[[nodiscard]] int32_t layer_keyed_reset(layer_t* layer);
// The name of the aperture set the layer is to refer to once a project file is resolved.
[[nodiscard]] int32_t layer_set_pending_aptset(layer_t* layer, const char* name);
[[nodiscard]] int32_t layer_clear_pending_aptset(layer_t* layer);
