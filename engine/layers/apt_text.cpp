/*
 * Converts an aperture record to and from one comma-separated line. Writing and reading share a
 * fixed item order: type, sizes, angle, a placeholder, then the two names, so a change to one
 * direction has to be made in the other as well. Names pass through the text encoding on the way
 * out and are decoded into new heap texts on the way in, which the record then owns.
 */
#include "engine/layers/apt_text.h"

#include "engine/base/fields.h"
#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/base/text_field.h"
#include "engine/element/angles.h"

#include <string>
#include <vector>

namespace {

constexpr int32_t kNameItem = 8;
constexpr int32_t kShapeNameItem = 9;

void add_item(std::string* out, const char* text) {
    out->push_back(',');
    out->append(text);
}

void add_name(std::string* out, const char* name) {
    out->push_back(',');
    std::string encoded;
    // Null and empty names both give an empty item, so an empty name reads back as null.
    if (name && *name)
        txtenc_encode_to(name, &encoded);
    out->append(encoded);
}

// Lines with too few items are accepted: a missing item reads as an empty text.
const char* item_at(const std::vector<std::string>& items, int32_t n) {
    return n < static_cast<int32_t>(items.size()) ? items[n].c_str() : "";
}

// The decoded name of an item as a new heap text; none for an empty item.
char* decoded_name(const char* item) {
    if (!*item)
        return nullptr;
    std::string name;
    txtenc_decode_to(item, &name);
    return str_dup(name.c_str());
}

} // namespace

int32_t apt_to_text(const apt_t* apt, std::string* out) {
    if (!apt || !out)
        return err_raise(ST_BAD_ARG);
    *out = txt_int(apt->type);
    for (double size : apt->size)
        add_item(out, txt_real_record(size));
    // The record holds radians, the text degrees: pi/2 is written as 90.
    add_item(out, txt_real_record(apt->angle * 180.0 / K_PI));
    add_item(out, "-");
    add_name(out, apt->name);
    add_name(out, apt->shape_name);
    return 0;
}

const char* apt_text(const apt_t* apt) {
    std::string text;
    if (apt_to_text(apt, &text) != 0)
        return nullptr;
    char* scratch = txt_scratch();
    (void)str_copy(scratch, TXT_SCRATCH_SIZE, text.c_str()); // cut to the scratch size
    return scratch;
}

int32_t apt_from_text(const char* text, apt_t* apt) {
    if (!text || !apt)
        return err_raise(ST_BAD_ARG);
    const std::vector<std::string> items = fld_items(text, ',');
    apt->type = txt_atoi(item_at(items, 0));
    for (int32_t i = 0; i < APT_SIZE_SLOTS; ++i)
        apt->size[i] = txt_atof(item_at(items, 1 + i));
    apt->angle = txt_atof(item_at(items, 6)) * K_PI / 180.0;
    // Item 7 is a placeholder.
    mem_release(apt->name);
    apt->name = decoded_name(item_at(items, kNameItem));
    // The old text is released before its pointer is overwritten, as nothing else here keeps it.
    mem_release(apt->shape_name);
    apt->shape_name = decoded_name(item_at(items, kShapeNameItem));
    return 0;
}
