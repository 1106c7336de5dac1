#include "engine/layers/run_params_utils.h"

#include "engine/base/fields.h"
#include "engine/base/memory.h"
#include "engine/base/strings.h"
#include "engine/layers/engine_settings.h"
#include "engine/layers/engine_settings_section.h"

#include <string>

namespace {

constexpr char kName[] = "qvs-setup-utils";

enum : int32_t {
    KEY_STEP_A = 100,
    KEY_STEP_B = 101,
    KEY_NAME = 102,
    KEY_MODE = 110,
    KEY_TOLERANCES = 120,
    KEY_180 = 180,
    KEY_DISTANCE = 200,
    KEY_LAYER = 210,
    KEY_220 = 220,
    KEY_300 = 300,
    KEY_310 = 310,
    KEY_320 = 320,
    KEY_330 = 330,
    KEY_400 = 400,
    KEY_410 = 410,
};

void read_name(const setf_line_t& line, setup_utils_t* record) {
    mem_release(record->name);
    record->name = fld_word_dup(line.text, 0);
}

void read_tolerances(const setf_line_t& line, setup_utils_t* record) {
    std::string items;
    (void)fld_word(line.text, 0, &items); // a missing word stays empty
    tol_parse(items.c_str(), &record->tolerances);
}

void read_line(const setf_line_t& line, setup_utils_t* record) {
    switch (line.key) {
    case KEY_STEP_A:
        return setup_line_real(line, &record->step_a);
    case KEY_STEP_B:
        return setup_line_real(line, &record->step_b);
    case KEY_NAME:
        return read_name(line, record);
    case KEY_MODE:
        return setup_line_int(line, &record->mode);
    case KEY_TOLERANCES:
        return read_tolerances(line, record);
    case KEY_180:
        return setup_line_int(line, &record->flag_180);
    case KEY_DISTANCE:
        return setup_line_real(line, &record->distance);
    case KEY_LAYER:
        return setup_line_int(line, &record->layer);
    case KEY_220:
        return setup_line_int(line, &record->flag_220);
    case KEY_300:
        return setup_line_int(line, &record->switch_300);
    case KEY_310:
        return setup_line_int(line, &record->switch_310);
    case KEY_320:
        return setup_line_int(line, &record->switch_320);
    case KEY_330:
        return setup_line_real(line, &record->value_330);
    case KEY_400:
        return setup_line_real(line, &record->value_400);
    case KEY_410:
        return setup_line_real(line, &record->value_410);
    default:
        return;
    }
}

} // namespace

setup_utils_t* setup_utils() {
    return &setup_root()->utils;
}

setup_utils_t* setup_utils_of(setup_t* root) {
    return root ? &root->utils : nullptr;
}

void setup_utils_defaults(setup_utils_t* record) {
    if (!record)
        return;
    *record = setup_utils_t{};
    record->step_a = 0.001;
    record->step_b = 0.000001;
    record->mode = 1;
    (void)tol_init(&record->tolerances); // record is not null
    record->distance = 0.02;
    record->layer = -1;
    record->switch_320 = 1;
    record->value_330 = 0.001;
    record->value_400 = 0.01;
    record->value_410 = 0.1;
}

void setup_utils_release(setup_utils_t* record) {
    if (record) {
        mem_release(record->name);
        record->name = nullptr;
    }
}

int32_t setup_utils_reset(setup_utils_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    setup_utils_release(record);
    setup_utils_defaults(record);
    return ST_OK;
}

int32_t setup_utils_init(setup_utils_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    setup_utils_defaults(record);
    return ST_OK;
}

void setup_utils_assign(setup_utils_t source, setup_utils_t* destination) {
    if (!destination)
        return;
    // Copy the name before the destination lets go of its own: the source may share it.
    char* name = str_dup(source.name);
    (void)setup_utils_reset(destination); // cannot fail: the destination is not null
    *destination = source;
    destination->name = name;
}

int32_t setup_utils_read(setf_t* file, setup_utils_t* record) {
    return setup_section_read(file, record, SETUP_SECTION_LEVEL, kName, setup_utils_reset,
                              [record](const setf_line_t& line) { read_line(line, record); });
}

int32_t setup_utils_write(setf_t* file, const setup_utils_t* record) {
    if (!file || !record)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, SETUP_SECTION_LEVEL, kName);
    setup_write_real(file, KEY_STEP_A, record->step_a);
    setup_write_real(file, KEY_STEP_B, record->step_b);
    if (record->name && *record->name)
        setf_write(file, KEY_NAME, record->name);
    setf_printf(file, KEY_MODE, "%d", record->mode);
    char tolerances[TOL_TEXT_SIZE];
    tol_format(&record->tolerances, tolerances);
    setf_write(file, KEY_TOLERANCES, tolerances);
    setf_printf(file, KEY_180, "%d", record->flag_180);
    setup_write_real(file, KEY_DISTANCE, record->distance);
    setf_printf(file, KEY_LAYER, "%d", record->layer);
    setf_printf(file, KEY_220, "%d", record->flag_220);
    setf_printf(file, KEY_300, "%d", record->switch_300);
    setf_printf(file, KEY_310, "%d", record->switch_310);
    setf_printf(file, KEY_320, "%d", record->switch_320);
    setup_write_real(file, KEY_330, record->value_330);
    setup_write_real(file, KEY_400, record->value_400);
    setup_write_real(file, KEY_410, record->value_410);
    setf_end_section(file, SETUP_SECTION_LEVEL, kName);
    return ST_OK;
}

void setup_utils_defaults_cur() {
    setup_utils_defaults(setup_utils());
}
void setup_utils_release_cur() {
    setup_utils_release(setup_utils());
}
int32_t setup_utils_reset_cur() {
    return setup_utils_reset(setup_utils());
}
int32_t setup_utils_init_cur() {
    return setup_utils_init(setup_utils());
}
void setup_utils_assign_cur(setup_utils_t source) {
    setup_utils_assign(source, setup_utils());
}
int32_t setup_utils_read_cur(setf_t* file) {
    return setup_utils_read(file, setup_utils());
}
int32_t setup_utils_write_cur(setf_t* file) {
    return setup_utils_write(file, setup_utils());
}
