#include "engine/layers/aptio.h"

#include "engine/base/status.h"
#include "engine/layers/apt_content.h"
#include "engine/layers/apt_text_lists.h"
#include "engine/layers/cap_apertures.h"
#include "engine/layers/cap_file.h"
#include "engine/layers/fap_file.h"
#include "engine/layers/gap_file.h"
#include "engine/layers/iap_file.h"

namespace {

using detect_fn = int32_t (*)(const char* path);
using load_fn = int32_t (*)(const char* path, apt_list_t* list);

// The table's loaders answer a status; the fap-file loader cannot fail and answers nothing.
int32_t fap_load_form(const char* path, apt_list_t* list) {
    fap_load(path, list);
    return 0;
}

struct form_t {
    detect_fn is_form;
    load_fn load;
};

// The recognised forms in the order they are tested; the first whose test holds reads the file.
constexpr form_t kForms[] = {
    {iap_is_file, iap_load},      // "0:IAP_FILE" section
    {gap_is_file, gap_load},      // "! GAPFile" first line
    {cap_is_file, cap_file_load}, // a first line of sixteen '#'
    {fap_is_file, fap_load_form}, // "0:fap-file" section
    {ckd_is_file, ckd_load},      // first word "ckd"
};

int32_t has_apertures(const apt_list_t* list) {
    return aptcontent_count(list) > 0 ? 1 : 0;
}

} // namespace

int32_t aptio_load(const char* path, apt_list_t* list) {
    if (!path)
        return err_raise(ST_BAD_ARG);
    aptcontent_init(list);
    for (const form_t& form : kForms)
        if (form.is_form(path)) {
            form.load(path, list);
            return 1;
        }
    (void)dlist_load(path, list); // a file that cannot be read gives no apertures, told below
    return has_apertures(list);
}

int32_t aptio_load_kind(const char* path, int32_t kind, apt_list_t* list) {
    if (!path)
        return err_raise(ST_BAD_ARG);
    aptcontent_init(list);
    switch (kind) {
    case APTIO_IAP:
        (void)iap_load(path, list); // a file that cannot be read gives no apertures, told below
        break;
    case APTIO_GAP:
        (void)gap_load(path, list); // a file that cannot be read gives no apertures, told below
        break;
    case APTIO_CUSTOM:
        // A file that cannot be read gives no apertures, told below.
        (void)cap_file_load(path, list);
        break;
    case APTIO_DLIST:
        (void)dlist_load(path, list); // a file that cannot be read gives no apertures, told below
        break;
    case APTIO_CKD:
        (void)ckd_load(path, list); // a file that cannot be read gives no apertures, told below
        break;
    case APTIO_APLINE:
        (void)apline_load(path, list); // a file that cannot be read gives no apertures, told below
        break;
    case APTIO_DETECT:
    case APTIO_DETECT_TOO:
        aptio_load(path, list);
        break;
    default:
        break;
    }
    return has_apertures(list);
}

int32_t aptio_save(const char* path, const apt_list_t* list) {
    return iap_save(path, list);
}
