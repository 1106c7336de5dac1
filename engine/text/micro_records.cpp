#include "engine/text/micro_records.h"

#include "engine/element/ielem_ends.h"
#include "engine/items/gitem_iview.h"

namespace {

// Converts the record through the element view of its kind and copies the view's record out.
// The view (elem_int_view or ielem_to_elem) leaves `converted` null when it has no view.
template <typename From, typename To, typename View>
void convert(uint32_t kind, const From* in, To* out, View view) {
    if (in == nullptr || out == nullptr)
        return;
    const elem_t e{kind, const_cast<From*>(in)};
    elem_t* converted = nullptr;
    (void)view(&e, &converted); // no view leaves converted null
    if (converted != nullptr && converted->data != nullptr)
        *out = *static_cast<const To*>(converted->data);
}

} // namespace

void ipt_to_micro(const pt_t* in, ipt_t* out) {
    convert(ELEM_POINT, in, out, elem_int_view);
}

void ipt_from_micro(const ipt_t* in, pt_t* out) {
    convert(ELEM_POINT, in, out, ielem_to_elem);
}

void iline_to_micro(const line_t* in, iline_t* out) {
    convert(ELEM_LINE, in, out, elem_int_view);
}

void iline_from_micro(const iline_t* in, line_t* out) {
    convert(ELEM_LINE, in, out, ielem_to_elem);
}

void iarc_to_micro(const arc_t* in, iarc_t* out) {
    convert(ELEM_ARC, in, out, elem_int_view);
}

void iarc_from_micro(const iarc_t* in, arc_t* out) {
    convert(ELEM_ARC, in, out, ielem_to_elem);
}

void icircle_to_micro(const circle_t* in, icircle_t* out) {
    convert(ELEM_CIRCLE, in, out, elem_int_view);
}

void icircle_from_micro(const icircle_t* in, circle_t* out) {
    convert(ELEM_CIRCLE, in, out, ielem_to_elem);
}

void itext_to_micro(const etext_t* in, itext_t* out) {
    convert(ELEM_TEXT, in, out, elem_int_view);
}

void itext_from_micro(const itext_t* in, etext_t* out) {
    convert(ELEM_TEXT, in, out, ielem_to_elem);
}
