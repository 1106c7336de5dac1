#include "engine/layers/iap_file.h"

#include "engine/base/fields.h"
#include "engine/base/number_text.h"
#include "engine/base/settings_file.h"
#include "engine/base/status.h"
#include "engine/layers/apt_content.h"
#include "engine/layers/apt_text.h"
#include "engine/layers/cshapes_file.h"
#include "engine/layers/setf_section.h"

#include <string>

namespace {

constexpr char kFileSection[] = "IAP_FILE";
constexpr char kShapeSection[] = "IAP_CUSTOM";

enum : int32_t {
    KEY_DCODE = 100,
    KEY_APERTURE = 110,
};

} // namespace

int32_t iap_is_file(const char* path) {
    return setf_file_is(path, 0, kFileSection);
}

int32_t iap_load(const char* path, apt_list_t* list) {
    if (!path || !list)
        return err_raise(ST_BAD_ARG);
    return setf_load_section(path, kFileSection, [&](setf_t* file) {
        // The load reports an unreadable file; a section cut short keeps what was read.
        (void)iap_read(file, list, 0, kFileSection);
    });
}

int32_t iap_save(const char* path, const apt_list_t* list) {
    if (!path || !list)
        return 0;
    return setf_save_file(path, ST_BAD_ARG, [&](setf_t* file) {
        // Cannot fail: the file and the list are given; write errors are reported on closing.
        (void)iap_write(file, list, 0, kFileSection);
    });
}

int32_t iap_read(setf_t* file, apt_list_t* list, int32_t level, const char* name) {
    if (!file || !list)
        return err_raise(ST_BAD_ARG);
    (void)aptcontent_reset(list); // cannot fail: the list is not null
    apt_node_t* last = nullptr;
    const int32_t status = setf_read_section(file, level, name, [&](const setf_line_t& line) {
        std::string word;
        (void)fld_word(line.text, 0, &word); // a missing word stays empty
        if (line.key == KEY_DCODE) {
            if (apt_list_add(list, &last) == 0)
                last->dcode = txt_atoi(word.c_str());
        } else if (line.key == KEY_APERTURE) {
            if (last)
                // Cannot fail: the record and the text are given.
                (void)apt_from_text(word.c_str(), &last->apt);
        } else if (setf_line_differs(&line, level + 2, kShapeSection) == 0) {
            // Cannot fail: the file and the shapes are given.
            (void)cshapes_read(file, &list->shapes, level + 2, kShapeSection);
        }
    });
    aptcontent_link_shapes(list);
    return status;
}

int32_t iap_write(setf_t* file, const apt_list_t* list, int32_t level, const char* name) {
    if (!file || !list)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, level, name);
    std::string apt;
    for (const apt_node_t* node = list->head; node; node = node->next) {
        setf_printf(file, KEY_DCODE, "%d", node->dcode);
        (void)apt_to_text(&node->apt, &apt); // cannot fail: the record and the text are given
        setf_write(file, KEY_APERTURE, apt.c_str());
    }
    // Cannot fail: the file and the shapes are given; write errors are reported on closing.
    (void)cshapes_write(file, &list->shapes, level + 2, kShapeSection);
    setf_end_section(file, level, name);
    return 0;
}
