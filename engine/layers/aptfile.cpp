#include "engine/layers/aptfile.h"

#include "engine/base/dlist.h"
#include "engine/base/files.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/layers/apt_content.h"
#include "engine/layers/aptio.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The counter of a name of the form "<stem>_<number>" with the number written as a counter is
// (decimal, no sign, no leading zero); 0 for any other name.
size_t counter_of(const char* name, const std::string& stem) {
    if (!name || std::strncmp(name, stem.c_str(), stem.size()) != 0 || name[stem.size()] != '_')
        return 0;
    const char* digits = name + stem.size() + 1;
    if (*digits < '1' || *digits > '9')
        return 0;
    size_t value = 0;
    for (const char* d = digits; *d; ++d) {
        if (*d < '0' || *d > '9' || value > SIZE_MAX / 20)
            return 0;
        value = value * 10 + static_cast<size_t>(*d - '0');
    }
    return value;
}

} // namespace

void aptfiles_init(aptfiles_t* registry) {
    if (registry)
        *registry = aptfiles_t{};
}

void aptfiles_clear(aptfiles_t* registry) {
    if (!registry)
        return;
    dlist_release(registry, [](aptfile_t* set) { aptfile_free(set); });
}

int32_t aptfile_new(aptfiles_t* registry, const char* name, aptfile_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!registry)
        return 0;
    // The unique name is taken before the set joins the registry.
    char* unique = str_dup(aptfile_unique_name(registry, name));
    aptfile_t* set = nullptr;
    (void)aptfile_add(registry, &set); // a set that cannot be made stays null, handled below
    if (!set) {
        mem_release(unique);
        return 0;
    }
    set->name = unique;
    *out = set;
    return 0;
}

int32_t aptfile_add(aptfiles_t* registry, aptfile_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!registry)
        return 0;
    aptfile_t* set = mem_new_zeroed<aptfile_t>();
    if (!set)
        return err_raise(ST_NO_MEMORY);
    aptfile_init(set);
    dlist_append(registry, set);
    *out = set;
    return 0;
}

int32_t aptfile_find(const aptfiles_t* registry, const char* name, aptfile_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!registry || !name)
        return err_raise(ST_BAD_ARG);
    for (aptfile_t* set = registry->head; set; set = set->next)
        if (str_cmp(set->name, name) == 0) {
            *out = set;
            break;
        }
    return 0;
}

// One walk over the registry: the counters already taken are marked and the first free one
// from 2 is chosen, the same name as trying "_2", "_3" ... in turn, without a walk per try (a
// long-lived project gets a set per load, and trying in turn cost the square of their number).
const char* aptfile_unique_name(const aptfiles_t* registry, const char* name) {
    static std::string candidate;
    if (!name || !registry)
        return name;
    const std::string stem(name);
    bool name_taken = false;
    std::vector<bool> taken(static_cast<size_t>(registry->count) + 3, false);
    for (const aptfile_t* set = registry->head; set; set = set->next) {
        if (str_cmp(set->name, name) == 0)
            name_taken = true;
        const size_t counter = counter_of(set->name, stem);
        if (counter < taken.size())
            taken[counter] = true;
    }
    if (!name_taken)
        return name;
    size_t counter = 2;
    while (taken[counter])
        ++counter;
    candidate = stem + "_" + std::to_string(counter);
    return candidate.c_str();
}

void aptfile_remove(aptfiles_t* registry, aptfile_t* set) {
    if (!registry || !set)
        return;
    dlist_unlink(registry, set);
    aptfile_free(set);
}

void aptfile_init(aptfile_t* set) {
    if (!set)
        return;
    *set = aptfile_t{};
    aptcontent_init(&set->apts);
}

void aptfile_term(aptfile_t* set) {
    if (!set)
        return;
    mem_release(set->name);
    mem_release(set->name2);
    set->name = nullptr;
    set->name2 = nullptr;
    (void)aptcontent_reset(&set->apts); // set is not null
}

void aptfile_free(aptfile_t* set) {
    if (!set)
        return;
    aptfile_term(set);
    mem_release(set);
}

void aptfile_set_name2(aptfile_t* set, const char* text) {
    if (!set)
        return;
    char* copy = str_dup(text);
    mem_release(set->name2);
    set->name2 = copy;
}

int32_t aptfile_load(const char* path, aptfile_t* set) {
    if (!set)
        return 0;
    if (!path)
        return err_raise(ST_BAD_ARG);
    if (!file_exists(path))
        return err_raise(ST_READ_OPEN);
    (void)aptcontent_reset(&set->apts); // cannot fail: the set is not null
    aptio_load(path, &set->apts);
    aptfile_set_name2(set, path);
    return 0;
}

int32_t aptfile_save(const char* path, const aptfile_t* set) {
    if (!set)
        return 0;
    return aptio_save(path, &set->apts);
}
