#include "engine/layers/cap_apertures.h"

#include "engine/base/status.h"
#include "engine/element/point_match.h"
#include "engine/kernel/shape.h"
#include "engine/layers/apt_content.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/cap_body.h"
#include "engine/layers/cap_file.h"
#include "engine/layers/cap_shapes.h"
#include "engine/layers/cap_table.h"

#include <algorithm>
#include <cmath>

namespace {

const char* shape_base(int32_t kind) {
    switch (kind) {
    case CAP_CUTSQR:
        return "$$Cutsqr";
    case CAP_CUTRND:
        return "$$Cutrnd";
    case CAP_THERMAL1:
        return "$$Thermal1";
    case CAP_THERMAL2:
        return "$$Thermal2";
    case CAP_THERMAL3:
        return "$$Thermal3";
    case CAP_THERMAL4:
        return "$$Thermal4";
    case CAP_CUSTOM:
        return "$$Custom";
    default:
        return nullptr;
    }
}

bool shape_named(const shapes_t* shapes, const cap_names_t* names, const std::string& name) {
    if (names)
        return names->count(name) > 0;
    shape_t* found = nullptr;
    (void)shapes_find(shapes, name.c_str(), &found); // not found leaves found null
    return found != nullptr;
}

int32_t fill_shape(const cap_entry_t* entry, shape_t* shape) {
    switch (entry->kind) {
    case CAP_CUTSQR:
        return cap_cutsqr_outline(entry, shape);
    case CAP_CUTRND:
        return cap_cutrnd_shape(entry, shape);
    case CAP_THERMAL1:
    case CAP_THERMAL2:
    case CAP_THERMAL3:
    case CAP_THERMAL4:
        return cap_thermal_shape(entry, shape);
    case CAP_CUSTOM:
        return cap_custom_outline(entry, shape);
    default:
        return ST_OK;
    }
}

} // namespace

int32_t cap_file_load(const char* path, apt_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    aptcontent_init(list);
    // Entries a caller left in the current table are released rather than dropped.
    (void)cap_clear_current();    // cannot fail: the current table exists
    (void)cap_reset_current();    // cannot fail: the current table exists
    (void)cap_read_current(path); // a file that cannot be read gives no entries
    cap_names_t names;
    for (const cap_entry_t* entry = cap_current()->head; entry; entry = entry->next)
        // Cannot fail: the list and the entry are given.
        (void)cap_entry_to_aperture(list, entry, &names);
    (void)cap_clear_current(); // cannot fail: the current table exists
    return ST_OK;
}

int32_t cap_entry_to_aperture(apt_list_t* list, const cap_entry_t* entry, cap_names_t* names) {
    if (!list || !entry)
        return err_raise(ST_BAD_ARG);
    if (entry->dcode <= 9)
        return ST_OK;
    const auto* v = static_cast<const double*>(entry->params);
    if (!v && cap_value_count(entry->kind) > 0)
        return ST_OK; // an entry without its values (made by hand) has nothing to give
    switch (entry->kind) {
    case CAP_ROUND:
        apt_list_put_sizes(list, entry->dcode, APT_ROUND, v[0], 0, nullptr);
        return ST_OK;
    case CAP_SQUARE:
        apt_list_put_sizes(list, entry->dcode, APT_SQUARE, v[0], 0, nullptr);
        return ST_OK;
    case CAP_LINE:
        apt_list_put_sizes(list, entry->dcode, APT_RECTANGLE, v[0], v[1], nullptr);
        return ST_OK;
    case CAP_BKFILL:
        apt_list_put_sizes(list, entry->dcode, APT_LASER_ON, 0, 0, nullptr);
        return ST_OK;
    case CAP_WHEMPTY:
        apt_list_put_sizes(list, entry->dcode, APT_LASER_OFF, 0, 0, nullptr);
        return ST_OK;
    default:
        if (shape_base(entry->kind))
            cap_custom_aperture(list, entry, names);
        return ST_OK;
    }
}

void cap_custom_aperture(apt_list_t* list, const cap_entry_t* entry, cap_names_t* names) {
    shape_t* shape = nullptr;
    // A shape that cannot be made stays null: no aperture.
    (void)cap_entry_shape(list, entry, &shape, names);
    if (!shape)
        return;
    box_t box{};
    (void)shape_box(shape, &box); // no shape: the zero box
    const double sx = 2 * std::max(std::fabs(box.xmin), std::fabs(box.xmax));
    const double sy = 2 * std::max(std::fabs(box.ymin), std::fabs(box.ymax));
    apt_node_t* node = nullptr;
    apt_list_put_custom(list, entry->dcode, APT_CUSTOM, sx, sy, shape->name, shape->name, &node);
    if (node)
        node->apt.shape = shape;
}

int32_t cap_entry_shape(apt_list_t* list, const cap_entry_t* entry, shape_t** out,
                        cap_names_t* names) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!list || !entry)
        return err_raise(ST_BAD_ARG);
    std::string name;
    // Cannot fail: the entry and the name are given.
    (void)cap_shape_name(entry, &name, &list->shapes, names);
    if (name.empty())
        return ST_OK;
    if (const int32_t status = shapes_add(&list->shapes, name.c_str(), out))
        return status;
    if (names)
        names->insert(name);
    return fill_shape(entry, *out);
}

int32_t cap_shape_name(const cap_entry_t* entry, std::string* out, const shapes_t* shapes,
                       const cap_names_t* names) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    out->clear();
    const char* base = entry ? shape_base(entry->kind) : nullptr;
    if (!base)
        return ST_OK;
    const std::string name = base + std::to_string(entry->dcode);
    *out = name;
    for (int32_t k = 1; shape_named(shapes, names, *out); ++k)
        *out = name + "_" + std::to_string(k);
    return ST_OK;
}

int32_t cap_cutsqr_outline(const cap_entry_t* entry, shape_t* shape) {
    if (!entry || !shape || !entry->params)
        return ST_OK;
    const auto* v = static_cast<const double*>(entry->params);
    const double h = v[0] / 2;
    const double c = v[1];
    const double d = h - c;
    if (c > h)
        return ST_OK;
    const pt_t corners[] = {{h, d}, {d, h}, {-d, h}, {-h, d}, {-h, -d}, {-d, -h}, {d, -h}, {h, -d}};
    // Without a cut the corner points meet; each is taken once so that no side has no length.
    pt_t outline[9];
    int32_t n = 0;
    for (const pt_t& p : corners)
        if (n == 0 || !pt_match(outline[n - 1], p))
            outline[n++] = p;
    if (n > 1 && pt_match(outline[n - 1], outline[0]))
        --n;
    outline[n++] = outline[0];
    return shape_add_polygon(shape, SHAPE_DARK, n, outline);
}

int32_t cap_custom_outline(const cap_entry_t* entry, shape_t* shape) {
    if (!entry || !shape || !entry->params)
        return ST_OK;
    return cbody_to_shape(&static_cast<const ccustom_t*>(entry->params)->body, shape);
}
