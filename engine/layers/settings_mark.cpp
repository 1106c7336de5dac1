/*
 * Holds the mark settings of the engine's shared record, one text element and four integers, and
 * moves them to and from their section of a settings file. On reading, setup_section_read passes
 * lines to a callback that picks the field by key; writing puts out the same keys in ascending
 * order. Reset and init both come down to the defaults function and differ from it only in
 * reporting a null record. The _cur functions and the two getters work on the record inside
 * setup_root().
 */
#include "engine/layers/settings_mark.h"

#include "engine/layers/engine_settings.h"
#include "engine/layers/engine_settings_section.h"

namespace {

constexpr char kName[] = "qvs-setup-mark";

// These numbers are the file format: read_line and setup_mark_write must use the same key for a
// field, or its value does not come back.
enum : int32_t { KEY_TEXT = 100, KEY_110 = 110, KEY_120 = 120, KEY_130 = 130, KEY_140 = 140 };

void read_line(const setf_line_t& line, setup_mark_t* record) {
    switch (line.key) {
    case KEY_TEXT:
        return setup_line_text_element(line, &record->text);
    case KEY_110:
        return setup_line_int(line, &record->value_110);
    case KEY_120:
        return setup_line_int(line, &record->value_120);
    case KEY_130:
        return setup_line_int(line, &record->value_130);
    case KEY_140:
        return setup_line_int(line, &record->value_140);
    // An unknown key is passed over without an error, and the record stays as it is.
    default:
        return;
    }
}

} // namespace

setup_mark_t* setup_mark() {
    return &setup_root()->mark;
}

setup_mark_t* setup_mark_of(setup_t* root) {
    return root ? &root->mark : nullptr;
}

void setup_mark_defaults(setup_mark_t* record) {
    if (!record)
        return;
    *record = setup_mark_t{};
    (void)etext_init(&record->text); // cannot fail: the record is set
    // Has to follow the blanket clearing above, which sets this number to 0 along with the other
    // three.
    record->value_140 = 8;
}

void setup_mark_release(setup_mark_t*) {}

int32_t setup_mark_reset(setup_mark_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    setup_mark_defaults(record);
    return ST_OK;
}

// Same result as reset. No release is needed before the defaults, since the record owns nothing
// that could be lost.
int32_t setup_mark_init(setup_mark_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    setup_mark_defaults(record);
    return ST_OK;
}

void setup_mark_assign(setup_mark_t source, setup_mark_t* destination) {
    if (destination)
        *destination = source;
}

int32_t setup_mark_read(setf_t* file, setup_mark_t* record) {
    // If a key occurs twice, both lines go to the same field, one after the other.
    return setup_section_read(file, record, SETUP_SECTION_LEVEL, kName, setup_mark_reset,
                              [record](const setf_line_t& line) { read_line(line, record); });
}

int32_t setup_mark_write(setf_t* file, const setup_mark_t* record) {
    if (!file || !record)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, SETUP_SECTION_LEVEL, kName);
    setup_write_text_element(file, KEY_TEXT, &record->text);
    // The numbers are written even at their defaults, so a fresh record gives 0 under keys 110 to
    // 130 and 8 under key 140.
    setf_printf(file, KEY_110, "%d", record->value_110);
    setf_printf(file, KEY_120, "%d", record->value_120);
    setf_printf(file, KEY_130, "%d", record->value_130);
    setf_printf(file, KEY_140, "%d", record->value_140);
    setf_end_section(file, SETUP_SECTION_LEVEL, kName);
    return ST_OK;
}

void setup_mark_defaults_cur() {
    setup_mark_defaults(setup_mark());
}
void setup_mark_release_cur() {
    setup_mark_release(setup_mark());
}
int32_t setup_mark_reset_cur() {
    return setup_mark_reset(setup_mark());
}
int32_t setup_mark_init_cur() {
    return setup_mark_init(setup_mark());
}
void setup_mark_assign_cur(setup_mark_t source) {
    setup_mark_assign(source, setup_mark());
}
int32_t setup_mark_read_cur(setf_t* file) {
    return setup_mark_read(file, setup_mark());
}
int32_t setup_mark_write_cur(setf_t* file) {
    return setup_mark_write(file, setup_mark());
}

// Fetches the value from the shared record at each call, so a later read, assign or reset shows at
// once.
int32_t setup_mark_key110() {
    return setup_mark()->value_110;
}
int32_t setup_mark_key120() {
    return setup_mark()->value_120;
}
