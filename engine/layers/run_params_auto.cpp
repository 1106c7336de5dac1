#include "engine/layers/run_params_auto.h"

#include "engine/layers/engine_settings.h"
#include "engine/layers/engine_settings_section.h"

namespace {

constexpr char kName[] = "qvs-setup-auto";
constexpr int32_t kDefaultNumber = 900;

enum : int32_t { KEY_FIRST = 100, KEY_110 = 110, KEY_120 = 120, KEY_130 = 130 };

} // namespace

setup_auto_t* setup_auto() {
    return &setup_root()->auto_;
}

setup_auto_t* setup_auto_of(setup_t* root) {
    return root ? &root->auto_ : nullptr;
}

void setup_auto_defaults(setup_auto_t* record) {
    if (record)
        *record = {kDefaultNumber, kDefaultNumber, kDefaultNumber, kDefaultNumber};
}

void setup_auto_release(setup_auto_t*) {}

int32_t setup_auto_reset(setup_auto_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    setup_auto_release(record);
    setup_auto_defaults(record);
    return ST_OK;
}

int32_t setup_auto_init(setup_auto_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    setup_auto_defaults(record);
    return ST_OK;
}

void setup_auto_assign(setup_auto_t source, setup_auto_t* destination) {
    if (destination)
        *destination = source;
}

int32_t setup_auto_read(setf_t* file, setup_auto_t* record) {
    return setup_section_read(file, record, SETUP_SECTION_LEVEL, kName, setup_auto_reset,
                              [record](const setf_line_t& line) {
                                  switch (line.key) {
                                  case KEY_FIRST:
                                      return setup_line_int(line, &record->first_layer);
                                  case KEY_110:
                                      return setup_line_int(line, &record->number_110);
                                  case KEY_120:
                                      return setup_line_int(line, &record->number_120);
                                  case KEY_130:
                                      return setup_line_int(line, &record->number_130);
                                  default:
                                      return;
                                  }
                              });
}

int32_t setup_auto_write(setf_t* file, const setup_auto_t* record) {
    if (!file || !record)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, SETUP_SECTION_LEVEL, kName);
    setf_printf(file, KEY_FIRST, "%d", record->first_layer);
    setf_printf(file, KEY_110, "%d", record->number_110);
    setf_printf(file, KEY_120, "%d", record->number_120);
    setf_printf(file, KEY_130, "%d", record->number_130);
    setf_end_section(file, SETUP_SECTION_LEVEL, kName);
    return ST_OK;
}

void setup_auto_defaults_cur() {
    setup_auto_defaults(setup_auto());
}
void setup_auto_release_cur() {
    setup_auto_release(setup_auto());
}
int32_t setup_auto_reset_cur() {
    return setup_auto_reset(setup_auto());
}
int32_t setup_auto_init_cur() {
    return setup_auto_init(setup_auto());
}
void setup_auto_assign_cur(setup_auto_t source) {
    setup_auto_assign(source, setup_auto());
}
int32_t setup_auto_read_cur(setf_t* file) {
    return setup_auto_read(file, setup_auto());
}
int32_t setup_auto_write_cur(setf_t* file) {
    return setup_auto_write(file, setup_auto());
}
