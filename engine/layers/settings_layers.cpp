/*
 * Keeps two small colour tables in the engine's shared settings record and stores them as one
 * section of a settings file. Reading hands a per-line callback to setup_section_read, which sorts
 * lines by key into the tables; writing goes through the same keys in fixed order. The stored
 * counts decide which slots are live, and code that walks a table bounds them by the table's room.
 * The functions ending in _cur run the same operations on the record inside setup_root(), which is
 * also where the two colour lookups search.
 */
#include "engine/layers/settings_layers.h"

#include "engine/base/fields.h"
#include "engine/layers/engine_settings.h"
#include "engine/layers/engine_settings_section.h"

#include <algorithm>
#include <string>

namespace {

// Used for both reading and writing, so a change here makes sections written under the old name
// unknown to the reader.
constexpr char kName[] = "qvs-setup-layers";

enum : int32_t { KEY_POSITION = 100, KEY_KIND = 110 };

constexpr int32_t kFirstKind = 1000;
// Needs at least LAYER_COLOUR_POSITION_ROOM values (16 now), because setup_layers_init reads one
// for each slot of the table.
constexpr int32_t kPositionColours[] = {2, 3, 7, 4, 9, 12, 24, 15, 10, 13, 25, 16, 11, 14, 26, 17};
// The order carries meaning: the value at index i belongs to kind 1000 + i. The table may grow to
// 64 values, the room of the kind table.
constexpr int32_t kKindColours[] = {2, 7, 24, 25, 3, 9, 12, 9, 12, 4, 19};

// Reads the line into the next free entry of a table; a full table skips it.
void read_entry(const setf_line_t& line, layer_colour_entry_t* table, int32_t room,
                int32_t* count) {
    if (*count >= room)
        return;
    // The slot is set back to its initial state before parsing, so nothing stale shows through. A
    // line without usable words still takes up a slot.
    layer_colour_entry_read(line.text, &table[*count]);
    ++*count;
}

// Does no bounds check of its own; setup_layers_assign passes counts already clamped to the
// target's room.
void copy_table(const layer_colour_entry_t* source, int32_t count, layer_colour_entry_t* target) {
    for (int32_t i = 0; i < count; ++i) {
        const colour3_t& c = source[i].colours;
        layer_colour_entry_set(&target[i], source[i].id, c.index[0], c.index[1], c.index[2]);
    }
}

void write_table(setf_t* file, int32_t key, const layer_colour_entry_t* table, int32_t count,
                 int32_t room) {
    // The clamp covers a count that was set badly: -1 writes nothing, and 20 in the position table
    // writes 16 entries.
    for (int32_t i = 0; i < std::clamp(count, 0, room); ++i)
        layer_colour_entry_write(file, key, &table[i]);
}

} // namespace

setup_layers_t* setup_layers() {
    return &setup_root()->layers;
}

setup_layers_t* setup_layers_of(setup_t* root) {
    return root ? &root->layers : nullptr;
}

void setup_layers_defaults(setup_layers_t* record) {
    if (record) {
        // Emptying only sets the counts to 0. Old entries stay in memory but are out of reach of
        // the lookups and the writer.
        record->position_count = 0;
        record->kind_count = 0;
    }
}

void setup_layers_release(setup_layers_t*) {}

int32_t setup_layers_reset(setup_layers_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    setup_layers_defaults(record);
    return ST_OK;
}

int32_t setup_layers_init(setup_layers_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    record->position_count = LAYER_COLOUR_POSITION_ROOM;
    for (int32_t i = 0; i < record->position_count; ++i) {
        const int32_t c = kPositionColours[i];
        // The id is the slot number from 0, and one colour fills all three places: slot 2 gets id
        // 2 and colours 7, 7, 7.
        layer_colour_entry_set(&record->position[i], i, c, c, c);
    }
    record->kind_count = static_cast<int32_t>(std::size(kKindColours));
    for (int32_t i = 0; i < record->kind_count; ++i) {
        const int32_t c = kKindColours[i];
        // For i = 2 this stores kind 1002 with colours 24, 24, 24.
        layer_colour_entry_set(&record->kind[i], kFirstKind + i, c, c, c);
    }
    return ST_OK;
}

// The source comes by value, so the whole record is copied first and may be the destination's own
// content. Only live entries are carried over; slots past the new counts keep what they held.
void setup_layers_assign(setup_layers_t source, setup_layers_t* destination) {
    if (!destination)
        return;
    destination->position_count = std::clamp(source.position_count, 0, LAYER_COLOUR_POSITION_ROOM);
    destination->kind_count = std::clamp(source.kind_count, 0, LAYER_COLOUR_KIND_ROOM);
    copy_table(source.position, destination->position_count, destination->position);
    copy_table(source.kind, destination->kind_count, destination->kind);
}

int32_t setup_layers_read(setf_t* file, setup_layers_t* record) {
    // The callback only appends, so the tables must be empty before the first line;
    // setup_layers_reset, handed over here, is what empties them. Lines with other keys are
    // ignored, and repeated ids become separate entries.
    return setup_section_read(file, record, SETUP_SECTION_LEVEL, kName, setup_layers_reset,
                              [record](const setf_line_t& line) {
                                  if (line.key == KEY_POSITION)
                                      read_entry(line, record->position, LAYER_COLOUR_POSITION_ROOM,
                                                 &record->position_count);
                                  else if (line.key == KEY_KIND)
                                      read_entry(line, record->kind, LAYER_COLOUR_KIND_ROOM,
                                                 &record->kind_count);
                              });
}

int32_t setup_layers_write(setf_t* file, const setup_layers_t* record) {
    if (!file || !record)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, SETUP_SECTION_LEVEL, kName);
    write_table(file, KEY_POSITION, record->position, record->position_count,
                LAYER_COLOUR_POSITION_ROOM);
    write_table(file, KEY_KIND, record->kind, record->kind_count, LAYER_COLOUR_KIND_ROOM);
    setf_end_section(file, SETUP_SECTION_LEVEL, kName);
    return ST_OK;
}

void setup_layers_defaults_cur() {
    setup_layers_defaults(setup_layers());
}
void setup_layers_release_cur() {
    setup_layers_release(setup_layers());
}
int32_t setup_layers_reset_cur() {
    return setup_layers_reset(setup_layers());
}
int32_t setup_layers_init_cur() {
    return setup_layers_init(setup_layers());
}
void setup_layers_assign_cur(setup_layers_t source) {
    setup_layers_assign(source, setup_layers());
}
int32_t setup_layers_read_cur(setf_t* file) {
    return setup_layers_read(file, setup_layers());
}
int32_t setup_layers_write_cur(setf_t* file) {
    return setup_layers_write(file, setup_layers());
}

void layer_colour_entry_init(layer_colour_entry_t* entry) {
    if (!entry)
        return;
    entry->id = 0;
    colour3_init(&entry->colours);
}

void layer_colour_entry_set(layer_colour_entry_t* entry, int32_t id, int32_t c1, int32_t c2,
                            int32_t c3) {
    if (!entry)
        return;
    entry->id = id;
    colour3_set(&entry->colours, c1, c2, c3);
}

void layer_colour_entry_read(const char* text, layer_colour_entry_t* entry) {
    if (!entry)
        return;
    // Comes before the text is looked at, so a null text or a missing word leaves defined values
    // in the entry.
    layer_colour_entry_init(entry);
    if (!text)
        return;
    (void)fld_word_int_keep(text, 0, &entry->id); // a missing number keeps the id
    std::string colours;
    if (fld_word(text, 1, &colours) == ST_OK)
        colour3_parse(colours.c_str(), &entry->colours);
}

void layer_colour_entry_write(setf_t* file, int32_t key, const layer_colour_entry_t* entry) {
    // Writes the two words layer_colour_entry_read expects: the id, a blank, then the colours.
    if (file && entry)
        setf_printf(file, key, "%d %s", entry->id, colour3_text(&entry->colours));
}

// Picks by slot and ignores the stored ids. With 16 entries, number 17 gives 17 % 16 - 1 = 0, the
// first entry; 16 gives -1 and so wraps to slot 15. Negative numbers also end at the last entry.
const colour3_t* layer_colour_by_position(int32_t number) {
    const setup_layers_t* record = setup_layers();
    const int32_t count = std::min(record->position_count, LAYER_COLOUR_POSITION_ROOM);
    // Must come before the remainder below, which would otherwise divide by zero on an empty
    // table.
    if (count <= 0)
        return nullptr;
    int32_t index = number % count - 1;
    if (index < 0)
        index = count - 1;
    // Points into the shared record, so refilling the table changes what a kept pointer shows.
    return &record->position[index].colours;
}

const colour3_t* layer_colour_by_kind(int32_t kind) {
    const setup_layers_t* record = setup_layers();
    const colour3_t* found = nullptr;
    // Runs on after a match on purpose of the rule that the last entry with a given id wins.
    for (int32_t i = 0; i < std::min(record->kind_count, LAYER_COLOUR_KIND_ROOM); ++i)
        if (record->kind[i].id == kind)
            found = &record->kind[i].colours;
    return found;
}
