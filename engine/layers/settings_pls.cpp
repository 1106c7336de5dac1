/*
 * Holds a settings record with two heap texts among its numbers, and moves it to and from its
 * section of a settings file. The texts belong to the record, which sets the order of calls:
 * defaults and init overwrite the pointers without freeing, while release and reset free them
 * first. Reading replaces texts one line at a time, and assign gives the destination its own
 * copies. The _cur functions apply the same operations to the record inside setup_root().
 */
#include "engine/layers/settings_pls.h"

#include "engine/base/fields.h"
#include "engine/base/memory.h"
#include "engine/base/strings.h"
#include "engine/layers/engine_settings.h"
#include "engine/layers/engine_settings_section.h"

namespace {

constexpr char kName[] = "qvs-setup-pls";

enum : int32_t {
    KEY_A = 100,
    KEY_B = 110,
    KEY_TEXT_A = 120,
    KEY_TEXT_B = 130,
    KEY_140 = 140,
    KEY_150 = 150,
    KEY_160 = 160,
};

// Frees the text held so far, so a key that occurs twice leaves the later text and no lost block.
// The pointer must be null or own its block on entry.
void read_text(const setf_line_t& line, char** text) {
    mem_release(*text);
    *text = fld_word_dup(line.text, 0);
}

void read_line(const setf_line_t& line, setup_pls_t* record) {
    switch (line.key) {
    case KEY_A:
        return setup_line_real(line, &record->value_a);
    case KEY_B:
        return setup_line_real(line, &record->value_b);
    case KEY_TEXT_A:
        return read_text(line, &record->text_a);
    case KEY_TEXT_B:
        return read_text(line, &record->text_b);
    case KEY_140:
        return setup_line_int(line, &record->value_140);
    case KEY_150:
        return setup_line_int(line, &record->value_150);
    case KEY_160:
        return setup_line_int(line, &record->value_160);
    default:
        return;
    }
}

void write_text(setf_t* file, int32_t key, const char* text) {
    // Null and empty are treated alike and give no line, so an empty text is not told apart from a
    // missing one in the file.
    if (text && *text)
        setf_write(file, key, text);
}

} // namespace

setup_pls_t* setup_pls() {
    return &setup_root()->pls;
}

setup_pls_t* setup_pls_of(setup_t* root) {
    return root ? &root->pls : nullptr;
}

void setup_pls_defaults(setup_pls_t* record) {
    // Values go by member order: the closing 1 is value_160, the one number that does not start at
    // 0.
    if (record)
        *record = {0.0, 0.0, nullptr, nullptr, 0, 0, 1};
}

void setup_pls_release(setup_pls_t* record) {
    if (record) {
        mem_release(record->text_a);
        mem_release(record->text_b);
        // Cleared so that a second release, or a reset after it, does not free the same blocks
        // again. The numbers are left alone.
        record->text_a = nullptr;
        record->text_b = nullptr;
    }
}

int32_t setup_pls_reset(setup_pls_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    // Must come before the defaults, which set both pointers to null and would lose the blocks.
    setup_pls_release(record);
    setup_pls_defaults(record);
    return ST_OK;
}

// Ignores what the record held, so it suits one whose pointers are not set yet. Use reset on a
// record that already owns texts.
int32_t setup_pls_init(setup_pls_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    setup_pls_defaults(record);
    return ST_OK;
}

void setup_pls_assign(setup_pls_t source, setup_pls_t* destination) {
    if (!destination)
        return;
    // The copies are made before the destination is reset, because the source's pointers may be
    // the destination's own; the other way round they would be read after being freed. The
    // caller's texts stay the caller's, as only the by-value struct is changed here.
    source.text_a = str_dup(source.text_a);
    source.text_b = str_dup(source.text_b);
    (void)setup_pls_reset(destination); // cannot fail: the destination is not null
    *destination = source;
}

int32_t setup_pls_read(setf_t* file, setup_pls_t* record) {
    // The reset handed over must be the freeing one, since the record may hold texts from an
    // earlier read.
    return setup_section_read(file, record, SETUP_SECTION_LEVEL, kName, setup_pls_reset,
                              [record](const setf_line_t& line) { read_line(line, record); });
}

int32_t setup_pls_write(setf_t* file, const setup_pls_t* record) {
    if (!file || !record)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, SETUP_SECTION_LEVEL, kName);
    setup_write_real(file, KEY_A, record->value_a);
    setup_write_real(file, KEY_B, record->value_b);
    write_text(file, KEY_TEXT_A, record->text_a);
    write_text(file, KEY_TEXT_B, record->text_b);
    setf_printf(file, KEY_140, "%d", record->value_140);
    setf_printf(file, KEY_150, "%d", record->value_150);
    setf_printf(file, KEY_160, "%d", record->value_160);
    setf_end_section(file, SETUP_SECTION_LEVEL, kName);
    return ST_OK;
}

void setup_pls_defaults_cur() {
    setup_pls_defaults(setup_pls());
}
void setup_pls_release_cur() {
    setup_pls_release(setup_pls());
}
int32_t setup_pls_reset_cur() {
    return setup_pls_reset(setup_pls());
}
int32_t setup_pls_init_cur() {
    return setup_pls_init(setup_pls());
}
void setup_pls_assign_cur(setup_pls_t source) {
    setup_pls_assign(source, setup_pls());
}
int32_t setup_pls_read_cur(setf_t* file) {
    return setup_pls_read(file, setup_pls());
}
int32_t setup_pls_write_cur(setf_t* file) {
    return setup_pls_write(file, setup_pls());
}
