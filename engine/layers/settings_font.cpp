/*
 * Keeps one font record in step with its section of the settings file and manages the heap texts
 * that the record owns. A read puts the record into its initialised state and then hands it line
 * by line to a switch on the key, while a write emits the same keys in ascending order. Defaults
 * and init overwrite the owned pointers without freeing them, so a record already in use has to go
 * through release or reset first. The functions ending in _cur apply the same operations to the
 * record inside the engine's settings root.
 */
#include "engine/layers/settings_font.h"

#include "engine/base/fields.h"
#include "engine/base/memory.h"
#include "engine/base/strings.h"
#include "engine/base/text_field.h"
#include "engine/layers/engine_settings.h"
#include "engine/layers/engine_settings_section.h"

#include <cmath>
#include <string>

namespace {

constexpr char kName[] = "qvs-setup-font";
constexpr char kFontFile[] = "line.fnt";
// Absolute, not relative: the smallest non-zero default compared with it, 0.0001, is still a
// hundred times larger.
constexpr double kEqualTolerance = 1e-6;

enum : int32_t {
    KEY_NAME = 100,
    KEY_TEXT = 101,
    KEY_102 = 102,
    KEY_103 = 103,
    KEY_FONT_FILE = 104,
    KEY_105 = 105,
    KEY_110 = 110,
    KEY_111 = 111,
    KEY_112 = 112,
    KEY_113 = 113,
    KEY_114 = 114,
    KEY_115 = 115,
};

// The old name goes first, so with several lines of this key the last one decides, even when its
// name is refused and the record ends up with none.
void read_name(const setf_line_t& line, setup_font_t* record) {
    mem_release(record->name);
    record->name = nullptr;
    std::string code, name;
    (void)fld_word(line.text, 0, &code); // a missing word stays empty
    txtenc_decode_to(code.c_str(), &name);
    // The limit itself is already too long: a decoded name of 31 bytes is kept, one of 32 leaves
    // the name null.
    if (static_cast<int32_t>(name.size()) < FONT_NAME_LIMIT)
        record->name = str_dup(name.c_str());
}

// Frees the text that init placed here, or that of an earlier line with this key, before taking
// ownership of the new copy.
void read_font_file(const setf_line_t& line, setup_font_t* record) {
    mem_release(record->font_file);
    record->font_file = fld_word_dup(line.text, 0);
}

// Keys without a case are ignored, so unknown lines do not stop a read.
void read_line(const setf_line_t& line, setup_font_t* record) {
    switch (line.key) {
    case KEY_NAME:
        return read_name(line, record);
    case KEY_TEXT:
        return setup_line_text_element(line, &record->text);
    case KEY_102:
        return setup_line_int(line, &record->value_102);
    case KEY_103:
        return setup_line_int(line, &record->value_103);
    case KEY_FONT_FILE:
        return read_font_file(line, record);
    case KEY_105:
        return setup_line_real(line, &record->value_105);
    case KEY_110:
        return setup_line_int(line, &record->value_110);
    case KEY_111:
        return setup_line_int(line, &record->value_111);
    case KEY_112:
        return setup_line_real(line, &record->value_112);
    case KEY_113:
        return setup_line_real(line, &record->value_113);
    case KEY_114:
        return setup_line_real(line, &record->value_114);
    case KEY_115:
        return setup_line_int(line, &record->value_115);
    default:
        return;
    }
}

// With the tolerance 1e-6, 0.2 and 0.2000005 count as equal, 0.2 and 0.20001 do not. A NaN on
// either side makes the comparison false.
bool near(double a, double b) {
    return std::fabs(a - b) <= kEqualTolerance;
}

} // namespace

setup_font_t* setup_font() {
    return &setup_root()->font;
}

setup_font_t* setup_font_of(setup_t* root) {
    return root ? &root->font : nullptr;
}

void setup_font_defaults(setup_font_t* record) {
    if (!record)
        return;
    *record = setup_font_t{};
    (void)etext_init(&record->text); // cannot fail: the record is set
    // The numbers not set here, such as value_102, keep the zero from the value initialisation
    // above.
    record->value_103 = -1;
    record->value_105 = 0.2;
    record->value_110 = 1;
    record->value_111 = 1;
    record->value_112 = 0.0001;
    record->value_113 = 0.01;
    record->value_114 = 0.1;
    record->value_115 = 16;
}

void setup_font_release(setup_font_t* record) {
    if (!record)
        return;
    // Both pointers are nulled after the release, so a second release or a later reset cannot free
    // the same text twice. The plain numbers keep their values.
    mem_release(record->name);
    mem_release(record->font_file);
    record->name = nullptr;
    record->font_file = nullptr;
    etext_clear(&record->text);
}

int32_t setup_font_reset(setup_font_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    // Release must come first, because the defaults overwrite the only pointers to the owned
    // texts.
    setup_font_release(record);
    setup_font_defaults(record);
    return ST_OK;
}

int32_t setup_font_init(setup_font_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    setup_font_defaults(record);
    record->font_file = str_dup(kFontFile);
    return ST_OK;
}

// The by-value parameter is a shallow copy whose pointers still belong to the caller's record.
// They are replaced by duplicates, which the destination then owns. The null check comes before
// any duplication, so that early return leaves nothing allocated.
void setup_font_assign(setup_font_t source, setup_font_t* destination) {
    if (!destination)
        return;
    // Copy the owned parts before the destination lets go of its own: the source may share them.
    source.name = str_dup(source.name);
    source.font_file = str_dup(source.font_file);
    etext_t text{};
    (void)etext_copy(source.text, &text); // out of memory is recorded as the last error
    source.text = text;
    (void)setup_font_reset(destination); // cannot fail: the destination is not null
    *destination = source;
}

int32_t setup_font_read(setf_t* file, setup_font_t* record) {
    // Reset frees what the record held, then init, which frees nothing, can safely set the font
    // file. Init alone would leak the old texts.
    return setup_section_read(
        file, record, SETUP_SECTION_LEVEL, kName,
        [](setup_font_t* r) {
            (void)setup_font_reset(r); // cannot fail: the reader hands a record
            (void)setup_font_init(r);  // cannot fail: the reader hands a record
        },
        [record](const setf_line_t& line) { read_line(line, record); });
}

int32_t setup_font_write(setf_t* file, const setup_font_t* record) {
    if (!file || !record)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, SETUP_SECTION_LEVEL, kName);
    // A null and an empty name both produce no line, so either one reads back as null.
    if (record->name && *record->name)
        setf_write(file, KEY_NAME, txtenc_encode_str(record->name));
    setup_write_text_element(file, KEY_TEXT, &record->text);
    setf_printf(file, KEY_102, "%d", record->value_102);
    setf_printf(file, KEY_103, "%d", record->value_103);
    // Written even when no font file is set, since without this line a read would leave the
    // initial "line.fnt" in place.
    setf_write(file, KEY_FONT_FILE, fld_quote(str_nonnull(record->font_file)));
    setup_write_real(file, KEY_105, record->value_105);
    setf_printf(file, KEY_110, "%d", record->value_110);
    setf_printf(file, KEY_111, "%d", record->value_111);
    setup_write_real(file, KEY_112, record->value_112);
    setup_write_real(file, KEY_113, record->value_113);
    setup_write_real(file, KEY_114, record->value_114);
    setf_printf(file, KEY_115, "%d", record->value_115);
    setf_end_section(file, SETUP_SECTION_LEVEL, kName);
    return ST_OK;
}

int32_t setup_font_equal(const setup_font_t* a, const setup_font_t* b) {
    if (!a || !b)
        return 0;
    return str_cmp(a->name, b->name) == 0 && str_cmp(a->font_file, b->font_file) == 0 &&
           near(a->value_105, b->value_105) && near(a->value_112, b->value_112) &&
           near(a->value_113, b->value_113) && near(a->value_114, b->value_114) &&
           a->value_110 == b->value_110 && a->value_111 == b->value_111 &&
           a->value_115 == b->value_115;
}

void setup_font_defaults_cur() {
    setup_font_defaults(setup_font());
}
void setup_font_release_cur() {
    setup_font_release(setup_font());
}
int32_t setup_font_reset_cur() {
    return setup_font_reset(setup_font());
}
int32_t setup_font_init_cur() {
    return setup_font_init(setup_font());
}
// Passing the engine's own record by value works too, because the duplicates are made before the
// reset frees the originals.
void setup_font_assign_cur(setup_font_t source) {
    setup_font_assign(source, setup_font());
}
int32_t setup_font_read_cur(setf_t* file) {
    return setup_font_read(file, setup_font());
}
int32_t setup_font_write_cur(setf_t* file) {
    return setup_font_write(file, setup_font());
}
