/*
 * Keeps a linked registry of entries, each owning a file path and a drill list, and stores it as
 * nested DRLFILES, DRLFILE and IDR_FILE sections. Reading replaces the registry, merging moves
 * entries out of another one, and syncing makes the entries follow a separate idr_list_t, with
 * drlfiles_to_list copying the other way. Drill list names tie the two forms together. Entries own
 * their strings and tools, so removal unlinks an entry before releasing it.
 */
#include "engine/layers/drill_list_registry.h"

#include "engine/base/dlist.h"
#include "engine/base/fields.h"
#include "engine/base/memory.h"
#include "engine/base/settings_file.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/layers/drill_list_file.h"
#include "engine/layers/setf_section.h"

#include <string>

namespace {

// Each section sits two levels below its parent: with DRLFILES at 0, DRLFILE is at 2 and IDR_FILE
// at 4. Reader and writer must agree on this.
constexpr char kFileSection[] = "DRLFILES";
constexpr char kEntrySection[] = "DRLFILE";
constexpr char kListSection[] = "IDR_FILE";

enum : int32_t { KEY_PATH = 100 };

// The entry whose drill list has exactly this name; an unnamed list matches a null name.
drlfile_t* entry_named(const drlfiles_t* registry, const char* name) {
    for (drlfile_t* entry = registry->head; entry; entry = entry->next)
        if (str_cmp(entry->drills.name, name) == 0)
            return entry;
    return nullptr;
}

void release_entry(drlfile_t* entry) {
    drlfile_clear(entry);
    mem_release(entry);
}

int32_t read_entry(setf_t* file, drlfile_t* entry, int32_t level) {
    return setf_read_section(file, level, kEntrySection, [&](const setf_line_t& line) {
        if (line.key == KEY_PATH) {
            mem_release(entry->path);
            entry->path = fld_word_dup(line.text, 0);
        } else if (setf_line_differs(&line, level + 2, kListSection) == 0) {
            // A content read in part keeps what was read.
            (void)idr_read(file, &entry->drills, level + 2, kListSection);
        }
    });
}

// The name a merged drill list takes in the target: its own, or "<name>_<k>" with the lowest
// free k. Among count + 1 candidates one is always free.
void unique_name(const drlfiles_t* target, const char* name, std::string* out) {
    *out = name;
    // With Default and Default_1 taken, the plain name and k = 1 fail and k = 2 gives Default_2.
    // The comparison is exact, so default and Default can coexist.
    for (int32_t k = 1; entry_named(target, out->c_str()); ++k)
        *out = std::string(name) + "_" + std::to_string(k);
}

} // namespace

void drlfile_init(drlfile_t* entry) {
    if (!entry)
        return;
    *entry = drlfile_t{};
    idr_init(&entry->drills);
}

void drlfile_clear(drlfile_t* entry) {
    if (!entry)
        return;
    mem_release(entry->path);
    // Nulled so that a second clear or a later drlfile_set_path does not free the old path again.
    entry->path = nullptr;
    idr_reset(&entry->drills);
}

int32_t drlfile_set_path(drlfile_t* entry, const char* path) {
    if (!entry)
        return err_raise(ST_BAD_ARG);
    return idr_set_name(&entry->path, path);
}

int32_t drlfile_load(const char* path, drlfile_t* entry) {
    if (!entry)
        return err_raise(ST_BAD_ARG);
    // The old list is emptied even when the file turns out not to be a drill list, and the path is
    // recorded in that case too. A null path changes neither list nor path.
    const int32_t loaded = idr_file_load(path, &entry->drills);
    if (path)
        // Out of memory is recorded; the entry keeps the list it loaded.
        (void)drlfile_set_path(entry, path);
    return loaded;
}

int32_t drlfile_save(const char* path, const drlfile_t* entry) {
    return entry ? idr_file_save(path, &entry->drills) : 0;
}

void drlfiles_init(drlfiles_t* registry) {
    if (registry)
        *registry = drlfiles_t{};
}

void drlfiles_clear(drlfiles_t* registry) {
    if (registry)
        dlist_release(registry, release_entry);
}

int32_t drlfiles_new(drlfiles_t* registry, drlfile_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!registry)
        return err_raise(ST_BAD_ARG);
    drlfile_t* entry = mem_new_zeroed<drlfile_t>();
    if (!entry)
        return err_raise(ST_NO_MEMORY);
    drlfile_init(entry);
    dlist_append(registry, entry);
    *out = entry;
    return ST_OK;
}

void drlfiles_remove(drlfiles_t* registry, drlfile_t* entry) {
    if (!registry || !entry)
        return;
    dlist_unlink(registry, entry);
    release_entry(entry);
}

int32_t drlfiles_find(const drlfiles_t* registry, const char* name, drlfile_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    // A null name is refused here although entry_named could match it to an unnamed list;
    // drlfiles_sync calls entry_named directly and so keeps that match.
    if (!registry || !name)
        return err_raise(ST_BAD_ARG);
    *out = entry_named(registry, name);
    return ST_OK;
}

int32_t drlfiles_read(setf_t* file, drlfiles_t* registry, int32_t level, const char* name) {
    if (!file)
        return err_raise(ST_BAD_ARG);
    if (!registry)
        return ST_OK;
    drlfiles_clear(registry);
    return setf_read_section(file, level, name, [&](const setf_line_t& line) {
        drlfile_t* entry = nullptr;
        // A result of 0 means the line opens a DRLFILE section, whose lines read_entry then takes.
        // Other lines are ignored.
        if (setf_line_differs(&line, level + 2, kEntrySection) == 0 &&
            drlfiles_new(registry, &entry) == ST_OK)
            read_entry(file, entry, level + 2);
    });
}

int32_t drlfiles_write(setf_t* file, const drlfiles_t* registry, int32_t level, const char* name) {
    if (!file || !registry)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, level, name);
    for (const drlfile_t* entry = registry->head; entry; entry = entry->next) {
        setf_begin_section(file, level + 2, kEntrySection);
        setf_write(file, KEY_PATH, fld_quote(entry->path));
        // Cannot fail: the file and the list are given; write errors are reported on closing.
        (void)idr_write(file, &entry->drills, level + 4, kListSection);
        setf_end_section(file, level + 2, kEntrySection);
    }
    setf_end_section(file, level, name);
    return ST_OK;
}

int32_t drlfiles_load(const char* path, drlfiles_t* registry) {
    if (!path || !registry)
        return err_raise(ST_BAD_ARG);
    return setf_load_section(path, kFileSection, [&](setf_t* file) {
        // The load reports an unreadable file; a section cut short keeps what was read.
        (void)drlfiles_read(file, registry, 0, kFileSection);
    });
}

int32_t drlfiles_save(const char* path, const drlfiles_t* registry) {
    if (!path || !registry)
        return ST_OK;
    return setf_save_file(path, ST_BAD_ARG, [&](setf_t* file) {
        // Cannot fail: the file and the registry are given; write errors are reported on closing.
        (void)drlfiles_write(file, registry, 0, kFileSection);
    });
}

int32_t drlfiles_merge(drlfiles_t* target, drlfiles_t* source) {
    if (!target || !source)
        return err_raise(ST_BAD_ARG);
    int32_t status = ST_OK;
    // Entries are moved, not copied, so the source ends empty. Each one is appended before the
    // next name is checked, so two source entries of the same name also end up with different
    // names.
    while (drlfile_t* entry = source->head) {
        dlist_unlink(source, entry);
        // Unnamed entries move over unchanged, so the target can hold several of them.
        if (const char* name = entry->drills.name) {
            std::string unique;
            unique_name(target, name, &unique);
            // If the rename runs out of memory, the entry loses its name but is still moved, and
            // the failure is returned at the end.
            if (unique != name)
                if (const int32_t st = idr_set_name(&entry->drills.name, unique.c_str()))
                    status = st;
        }
        dlist_append(target, entry);
    }
    return status;
}

int32_t drlfiles_sync(drlfiles_t* registry, idr_list_t* lists) {
    if (!registry || !lists)
        return err_raise(ST_BAD_ARG);
    int32_t status = ST_OK;
    for (drlfile_t* entry = registry->head; entry;) {
        // Read now, because drlfiles_remove frees the entry.
        drlfile_t* const next = entry->next;
        idr_t* list = nullptr;
        // Cannot fail: the lists and out are given; a missing name leaves it null.
        (void)idr_list_find(lists, entry->drills.name, &list);
        if (!list) {
            drlfiles_remove(registry, entry);
        } else if (!idr_equal(&entry->drills, list)) {
            // idr_copy frees nothing, hence the reset. A name that matched only with letter case
            // ignored counts as different for idr_equal, so the entry takes the list's spelling
            // here; its path is kept.
            idr_reset(&entry->drills);
            if (const int32_t st =
                    idr_copy(&entry->drills, list->name, list->list0.head, list->list1.head))
                status = st;
        }
        entry = next;
    }
    // Entries matched above now carry their list's exact spelling unless a name copy failed, so an
    // exact lookup shows which lists still need an entry. New entries start without a path.
    for (idr_t* list = lists->head; list; list = list->next) {
        if (entry_named(registry, list->name))
            continue;
        drlfile_t* entry = nullptr;
        // No memory for an entry ends the pass at once, while a failed copy leaves a partial entry
        // and the pass goes on.
        if (const int32_t st = drlfiles_new(registry, &entry))
            return st;
        if (const int32_t st =
                idr_copy(&entry->drills, list->name, list->list0.head, list->list1.head))
            status = st;
    }
    return status;
}

int32_t drlfiles_to_list(const drlfiles_t* registry, idr_list_t* out) {
    if (!registry || !out)
        return err_raise(ST_BAD_ARG);
    // Nothing is freed, so out must not own members on entry. After a failure it holds the copies
    // made so far, which the caller has to release.
    idr_list_init(out);
    for (const drlfile_t* entry = registry->head; entry; entry = entry->next) {
        idr_t* copy = nullptr;
        if (const int32_t status = idr_list_add(out, &copy))
            return status;
        const idr_t& drills = entry->drills;
        if (const int32_t status =
                idr_copy(copy, drills.name, drills.list0.head, drills.list1.head))
            return status;
    }
    return ST_OK;
}
