#pragma once
// How the project file's readers walk its sections: a reader is called right after its section's
// opening line and reads every line whose key lies above the section's level, one progress step a
// line; the first line at or below the level ends the section and is handed back to the enclosing
// reader. A reader that finds a line it cannot take (an item that does not parse) marks the load
// damaged, so that the load gives up without touching the engine's projects.
#include "engine/base/settings_file.h"

#include <cstdint>

// 0 at the section's end, -1 at the end of the file, -3 when the host cancelled.
template <typename Handle>
[[nodiscard]] int32_t pfile_read_section(setf_t* file, int32_t level, Handle handle) {
    if (const int32_t status = setf_enter(file, level, nullptr))
        return status;
    setf_line_t line;
    int32_t status = 0;
    while ((status = setf_read_step(file, &line)) == 0)
        handle(line);
    (void)setf_pop_level(file); // entered above, so a level to leave
    return status == SETF_END_OF_SECTION ? 0 : status;
}

// 1 when the line opens the sub-section (its key is the level, its text begins with the name,
// letter case ignored).
inline bool pfile_opens(const setf_line_t& line, int32_t level, const char* name) {
    return setf_line_differs(&line, level, name) == 0;
}

// The damage mark of the load in progress: the status the load is refused with, kept from the
// first mark (an item that does not parse marks PFILE_DAMAGED).
void pfile_damage_clear();
void pfile_damage_mark();
void pfile_damage_mark_as(int32_t status);
bool pfile_damaged();
int32_t pfile_damage();
