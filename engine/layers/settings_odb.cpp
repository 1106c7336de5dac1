/*
 * Holds a flat settings record of integers, reals and a short name, and moves it to and from its
 * section of a settings file. Lines arrive through setup_section_read and are matched to fields by
 * key; the writer uses the same keys. Since the name sits inside the record, copying and resetting
 * are plain struct assignments with nothing to free. The _cur functions apply each operation to
 * the record inside setup_root().
 */
#include "engine/layers/settings_odb.h"

#include "engine/base/fields.h"
#include "engine/base/strings.h"
#include "engine/layers/engine_settings.h"
#include "engine/layers/engine_settings_section.h"

#include <string>

namespace {

constexpr char kName[] = "qvs-setup-odb";

enum : int32_t {
    KEY_100 = 100,
    KEY_110 = 110,
    KEY_120 = 120,
    KEY_SCALE_A = 130,
    KEY_SCALE_B = 140,
    KEY_150 = 150,
    KEY_NAME = 160,
};

// Takes only the first word of the line. The size comes from sizeof on the array member, 36 bytes,
// so at most 35 characters and the terminator fit: a 40-character word loses its last five.
// Turning name into a pointer would make sizeof give the pointer's size instead.
void read_name(const setf_line_t& line, setup_odb_t* record) {
    std::string word;
    (void)fld_word(line.text, 0, &word); // a missing word stays empty
    // A longer word is cut to the record's room.
    (void)str_ncopy(record->name, sizeof record->name, word.c_str(), sizeof record->name - 1);
}

void read_line(const setf_line_t& line, setup_odb_t* record) {
    switch (line.key) {
    case KEY_100:
        return setup_line_int(line, &record->value_100);
    case KEY_110:
        return setup_line_int(line, &record->value_110);
    case KEY_120:
        return setup_line_int(line, &record->value_120);
    case KEY_SCALE_A:
        return setup_line_real(line, &record->scale_a);
    case KEY_SCALE_B:
        return setup_line_real(line, &record->scale_b);
    case KEY_150:
        return setup_line_real(line, &record->value_150);
    case KEY_NAME:
        return read_name(line, record);
    // Lines with other keys are skipped and change nothing.
    default:
        return;
    }
}

} // namespace

setup_odb_t* setup_odb() {
    return &setup_root()->odb;
}

setup_odb_t* setup_odb_of(setup_t* root) {
    return root ? &root->odb : nullptr;
}

void setup_odb_defaults(setup_odb_t* record) {
    // The values go by member order, not key order: the name is the fourth member, ahead of the
    // reals, so 1.0, 1.0 and 0.1 land in scale_a, scale_b and value_150. A member added to the
    // struct needs its value at the same place here.
    if (record)
        *record = {0, 0, 0, {}, 1.0, 1.0, 0.1};
}

void setup_odb_release(setup_odb_t*) {}

int32_t setup_odb_reset(setup_odb_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    setup_odb_defaults(record);
    return ST_OK;
}

// Same result as reset; both may be used on a record in any state, as no old content has to be
// freed.
int32_t setup_odb_init(setup_odb_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    setup_odb_defaults(record);
    return ST_OK;
}

void setup_odb_assign(setup_odb_t source, setup_odb_t* destination) {
    // The assignment copies the characters of the name too, so the two records share nothing
    // afterwards.
    if (destination)
        *destination = source;
}

int32_t setup_odb_read(setf_t* file, setup_odb_t* record) {
    return setup_section_read(file, record, SETUP_SECTION_LEVEL, kName, setup_odb_reset,
                              [record](const setf_line_t& line) { read_line(line, record); });
}

int32_t setup_odb_write(setf_t* file, const setup_odb_t* record) {
    if (!file || !record)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, SETUP_SECTION_LEVEL, kName);
    setf_printf(file, KEY_100, "%d", record->value_100);
    setf_printf(file, KEY_110, "%d", record->value_110);
    setf_printf(file, KEY_120, "%d", record->value_120);
    setup_write_real(file, KEY_SCALE_A, record->scale_a);
    setup_write_real(file, KEY_SCALE_B, record->scale_b);
    setup_write_real(file, KEY_150, record->value_150);
    // An empty name gets no line at all. Quoting matters because read_name takes one word:
    // unquoted, a name such as "north grid" would come back as "north".
    if (record->name[0])
        setf_write(file, KEY_NAME, fld_quote(record->name));
    setf_end_section(file, SETUP_SECTION_LEVEL, kName);
    return ST_OK;
}

void setup_odb_defaults_cur() {
    setup_odb_defaults(setup_odb());
}
void setup_odb_release_cur() {
    setup_odb_release(setup_odb());
}
int32_t setup_odb_reset_cur() {
    return setup_odb_reset(setup_odb());
}
int32_t setup_odb_init_cur() {
    return setup_odb_init(setup_odb());
}
void setup_odb_assign_cur(setup_odb_t source) {
    setup_odb_assign(source, setup_odb());
}
int32_t setup_odb_read_cur(setf_t* file) {
    return setup_odb_read(file, setup_odb());
}
int32_t setup_odb_write_cur(setf_t* file) {
    return setup_odb_write(file, setup_odb());
}
