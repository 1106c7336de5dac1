/*
 * Converts drill records to and from their ten-item text form and manages drill lists and the
 * lists that own them. Writing and parsing mirror each other: both count on the same item order,
 * and commas inside the note are recovered from the surplus of items. idr_copy fills a drill list
 * without freeing what it held, so callers hand it a new or reset one. Members stay linked while
 * their content is replaced, because resetting and copying preserve next and prev.
 */
#include "engine/layers/drill_list.h"

#include "engine/base/dlist.h"
#include "engine/base/fields.h"
#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <vector>

namespace {

using usrcl::math::kPi;
constexpr size_t kItems = 10;
// Counted from 0: five items stand before the text and four after it, which is how both ends of
// the text are found in a longer line.
constexpr size_t kTextItem = 5;

// Indexed by the form code, so the order must follow the codes from DHOLE_ROUND to
// DHOLE_SLOT_SQUARE.
constexpr const char* kFormNames[] = {"normal", "long-round", "long-square"};

// The text item of a record line: item 5, or, when the text itself held commas, the items from
// 5 up to the last four joined again.
std::string text_item(const std::vector<std::string>& items) {
    if (items.size() <= kItems)
        return items.size() > kTextItem ? items[kTextItem] : std::string();
    std::string text = items[kTextItem];
    // With 12 items the loop stops before 12 - 4 = 8: items 5, 6 and 7 are the text, and 8 to 11
    // the trailing numbers.
    for (size_t i = kTextItem + 1; i < items.size() - (kItems - kTextItem - 1); ++i)
        text += "," + items[i];
    return text;
}

// The text as an item of a record line. The reader splits the line at every comma and takes one
// pair of enclosing quotes off each piece, so a piece of the text that is itself enclosed in
// quotes is written within one more pair; every other piece is written as it stands.
std::string text_as_items(const char* text) {
    const std::string whole = str_nonnull(text);
    std::string out;
    for (size_t begin = 0;;) {
        const size_t comma = whole.find(',', begin);
        const std::string piece =
            whole.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
        // The text a,"b",c is written as a,""b"",c so that the reader's unquoting gives back "b".
        // A lone quote character is not a pair, hence the size test.
        const bool enclosed = piece.size() > 1 && piece.front() == '"' && piece.back() == '"';
        out += enclosed ? '"' + piece + '"' : piece;
        if (comma == std::string::npos)
            return out;
        out += ',';
        begin = comma + 1;
    }
}

// The items after the text, counted from the line's end when the text held commas.
const char* item_after_text(const std::vector<std::string>& items, size_t n) {
    // For 12 items the surplus is 2, so item 6 is looked up at 8. A line of ten items or fewer has
    // no surplus, and an item beyond its end reads as empty text.
    const size_t surplus = items.size() > kItems ? items.size() - kItems : 0;
    const size_t at = n + surplus;
    return at < items.size() ? items[at].c_str() : "";
}

const char* item(const std::vector<std::string>& items, size_t n) {
    return n < items.size() ? items[n].c_str() : "";
}

// idr_init that leaves a member in its place in a list of drill lists.
void keep_links_init(idr_t* list) {
    idr_t* const next = list->next;
    idr_t* const prev = list->prev;
    idr_init(list);
    list->next = next;
    list->prev = prev;
}

void release_member(idr_t* member) {
    idr_clear(member);
    mem_release(member);
}

} // namespace

const char* drill_form_name(int32_t form) {
    return form >= DHOLE_ROUND && form <= DHOLE_SLOT_SQUARE ? kFormNames[form] : "?";
}

int32_t drill_form_code(const char* name) {
    for (int32_t form = DHOLE_ROUND; form <= DHOLE_SLOT_SQUARE; ++form)
        if (name && str_icmp(name, kFormNames[form]) == 0)
            return form;
    return DHOLE_ROUND;
}

void drill_rec_text(const drill_rec_t* rec, std::string* out) {
    if (!out)
        return;
    out->clear();
    if (!rec)
        return;
    // txt_real hands out scratch texts, so each one is appended before the next is made.
    *out = drill_form_name(rec->kind);
    *out += ',';
    *out += txt_int(rec->count_a);
    for (double value : {rec->size_x, rec->size_y, rec->angle * 180.0 / kPi}) {
        *out += ',';
        *out += txt_real(value);
    }
    *out += ',';
    *out += text_as_items(rec->text);
    *out += ',';
    *out += txt_real(rec->value_b);
    *out += ',';
    *out += txt_int(rec->count_c);
    for (double value : {rec->value_d, rec->value_e}) {
        *out += ',';
        *out += txt_real(value);
    }
}

int32_t drill_rec_parse(const char* text, drill_rec_t* rec) {
    if (!text || !rec)
        return ST_OK;
    const std::vector<std::string> items = fld_items(text, ',');
    const std::string note = text_item(items);
    // rec->text must be null or owned on entry, since it is freed here. The new pointer is stored
    // even when it is null, so the record does not keep a freed text. The numbers are filled in
    // either way, and a memory failure is reported last.
    char* copy = str_dup(note.c_str());
    mem_release(rec->text);
    rec->text = copy;
    rec->word0 = 0;
    rec->kind = drill_form_code(item(items, 0));
    rec->count_a = txt_atoi(item(items, 1));
    rec->size_x = txt_atof(item(items, 2));
    rec->size_y = txt_atof(item(items, 3));
    // Stored in radians but written in degrees: 90 in the text becomes about 1.5708 here.
    rec->angle = txt_atof(item(items, 4)) * kPi / 180.0;
    rec->value_b = txt_atof(item_after_text(items, 6));
    rec->count_c = txt_atoi(item_after_text(items, 7));
    rec->value_d = txt_atof(item_after_text(items, 8));
    rec->value_e = txt_atof(item_after_text(items, 9));
    return !note.empty() && !copy ? err_raise(ST_NO_MEMORY) : ST_OK;
}

int32_t idr_apt_of_dcode(idr_t* list, int32_t dcode, apt_t* out) {
    if (!list || !out)
        return err_raise(ST_BAD_ARG);
    dtool_t* tool = nullptr;
    // Cannot fail: the list and out are given; a missing D code leaves it null.
    (void)idr_tool_of_dcode(list, dcode, &tool);
    if (!tool)
        return ST_NOT_FOUND;
    return dhole_to_apt(&tool->hole, out);
}

int32_t idr_set_name(char** slot, const char* text) {
    if (!slot)
        return err_raise(ST_BAD_ARG);
    // Duplicating before freeing lets text point into the slot's own old string. When memory runs
    // out, the old name is gone as well and the slot is null.
    char* copy = str_dup(text);
    mem_release(*slot);
    *slot = copy;
    return text && *text && !copy ? err_raise(ST_NO_MEMORY) : ST_OK;
}

void idr_reset(idr_t* list) {
    if (!list)
        return;
    idr_clear(list);
    keep_links_init(list);
}

int32_t idr_copy(idr_t* target, const char* name, const dtool_t* by_number,
                 const dtool_t* by_dcode) {
    if (!target)
        return err_raise(ST_BAD_ARG);
    // Whatever the target still holds would be lost here, so it has to be emptied beforehand. The
    // three copy steps below all run even if one fails, and the last failure is returned.
    keep_links_init(target);
    int32_t status = ctab_list_fill(by_number, idr_by_number(target));
    if (const int32_t st = ctab_list_fill(by_dcode, idr_by_dcode(target)))
        status = st;
    if (const int32_t st = idr_set_name(&target->name, name))
        status = st;
    return status;
}

int32_t idr_sort(idr_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    // Both lists are sorted even when the first sort fails, and the first failure is the one
    // reported.
    const int32_t status = ctab_list_sort(idr_by_number(list));
    const int32_t st = ctab_list_sort(idr_by_dcode(list));
    return status ? status : st;
}

void idr_list_init(idr_list_t* list) {
    if (list)
        *list = idr_list_t{};
}

void idr_list_clear(idr_list_t* list) {
    if (list)
        dlist_release(list, release_member);
}

int32_t idr_list_add(idr_list_t* list, idr_t** out) {
    if (out)
        *out = nullptr;
    if (!list)
        return err_raise(ST_BAD_ARG);
    idr_t* member = mem_new_zeroed<idr_t>();
    if (!member)
        return err_raise(ST_NO_MEMORY);
    idr_init(member);
    dlist_append(list, member);
    if (out)
        *out = member;
    return ST_OK;
}

int32_t idr_list_find(const idr_list_t* list, const char* name, idr_t** out) {
    if (!list || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    for (idr_t* member = list->head; member; member = member->next) {
        if (str_icmp(member->name, name) == 0) {
            *out = member;
            break;
        }
    }
    return ST_OK;
}

int32_t idr_list_get(idr_list_t* list, const char* name, idr_t** out) {
    if (const int32_t status = idr_list_find(list, name, out))
        return status;
    if (*out)
        return ST_OK;
    if (const int32_t status = idr_list_add(list, out))
        return status;
    // If the name cannot be copied, the new member stays in the list unnamed and out still points
    // to it.
    return idr_set_name(&(*out)->name, name);
}

int32_t idr_list_remove(idr_list_t* list, const char* name) {
    idr_t* member = nullptr;
    if (const int32_t status = idr_list_find(list, name, &member))
        return status;
    if (!member)
        return err_raise(ST_BAD_ARG);
    // Unlinking comes first because it needs the member's links, which release_member frees.
    dlist_unlink(list, member);
    release_member(member);
    return ST_OK;
}

int32_t idr_list_copy(idr_list_t* target, const idr_t* first) {
    if (!target)
        return err_raise(ST_BAD_ARG);
    idr_list_init(target);
    for (const idr_t* member = first; member; member = member->next) {
        idr_t* copy = nullptr;
        // The copy joins the target before it is filled, so after a failure idr_list_clear on the
        // target still frees it.
        if (const int32_t status = idr_list_add(target, &copy))
            return status;
        if (const int32_t status =
                idr_copy(copy, member->name, member->list0.head, member->list1.head))
            return status;
    }
    return ST_OK;
}

// The error code is neither 0 nor 1, so test the result against 1 rather than for non-zero.
int32_t idr_list_equal(idr_list_t* a, idr_list_t* b) {
    if (!a || !b)
        return a == b ? 1 : err_raise(ST_BAD_ARG);
    if (a->count != b->count)
        return 0;
    for (idr_t *x = a->head, *y = b->head; x && y; x = x->next, y = y->next)
        if (!idr_equal(x, y))
            return 0;
    return 1;
}
