#pragma once

// Aperture sets and their registry. A set is the content of one aperture file that was loaded,
// or one built for a layer: its apertures with their custom shapes, under a name that is unique
// within the registry, and the path of the file it came from. The registry owns its sets.

#include "engine/layers/apt_list.h"

#include <cstdint>

struct aptfile_t {
    char* name;      // owned; unique within the registry
    char* name2;     // owned: the source file when the set was loaded from one, or null
    apt_list_t apts; // owned content (apt_content.h)
    aptfile_t* next;
    aptfile_t* prev;
};

struct aptfiles_t {
    int32_t count;
    aptfile_t* head;
    aptfile_t* tail;
};

// The registry: emptied without releasing, and released set by set, then emptied.
void aptfiles_init(aptfiles_t* registry);
void aptfiles_clear(aptfiles_t* registry);

// A set of the registry under the unique form of the name (null out when the registry is null
// or no set can be made).
[[nodiscard]] int32_t aptfile_new(aptfiles_t* registry, const char* name, aptfile_t** out);
// A new empty set at the end of the registry (null out: 0xF001; null registry: nothing made;
// out of memory: 0x1001).
[[nodiscard]] int32_t aptfile_add(aptfiles_t* registry, aptfile_t** out);
// The first set whose name is exactly the name, or null (null registry or name: 0xF001).
[[nodiscard]] int32_t aptfile_find(const aptfiles_t* registry, const char* name, aptfile_t** out);
// The name itself when no set bears it; otherwise "name_2", then "name_3" ... the first that no
// set bears. The text lives until the next call.
const char* aptfile_unique_name(const aptfiles_t* registry, const char* name);
// Unlinks the set and releases it (null set: nothing).
void aptfile_remove(aptfiles_t* registry, aptfile_t* set);

// A set record's life: empty (names null, content empty), its names and content released (the
// record itself stays, so a set on the stack can be used), and the release of a heap set.
void aptfile_init(aptfile_t* set);
void aptfile_term(aptfile_t* set);
void aptfile_free(aptfile_t* set);
// The source file name becomes a copy of the text (the old one is released).
void aptfile_set_name2(aptfile_t* set, const char* text);

// Reads the aperture file (its form detected) into the set, replacing its content, and records
// the path as the set's source. A file that cannot be opened is 0xF004 and leaves the set as it
// was. Null set: nothing.
[[nodiscard]] int32_t aptfile_load(const char* path, aptfile_t* set);
// Writes the set's content as an aperture file (aptio_save). Null set: nothing.
[[nodiscard]] int32_t aptfile_save(const char* path, const aptfile_t* set);
