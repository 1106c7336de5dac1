#include "engine/layers/run_params_options.h"

#include "engine/base/progress.h"
#include "engine/layers/engine_settings.h"
#include "engine/layers/engine_settings_section.h"

namespace {

constexpr char kName[] = "qvs-setup-options";
constexpr char kScmaskName[] = "qvs-setup-option_scmask";
constexpr char kLoopmaskName[] = "qvs-setup-option_loopmask";

enum : int32_t { KEY_100 = 100, KEY_110 = 110, KEY_120 = 120 };

// Hands a subsection's opening line to its reader; every other line is skipped.
void read_options_line(setf_t* file, const setf_line_t& line, setup_options_t* record) {
    if (setf_line_differs(&line, SETUP_SUBSECTION_LEVEL, kScmaskName) == 0)
        // A subsection cut short keeps what was read.
        (void)setup_scmask_read(file, &record->scmask);
    else if (setf_line_differs(&line, SETUP_SUBSECTION_LEVEL, kLoopmaskName) == 0)
        // A subsection cut short keeps what was read.
        (void)setup_loopmask_read(file, &record->loopmask);
}

} // namespace

setup_options_t* setup_options() {
    return &setup_root()->options;
}

setup_options_t* setup_options_of(setup_t* root) {
    return root ? &root->options : nullptr;
}

void setup_options_defaults(setup_options_t* record) {
    if (record) {
        setup_scmask_defaults(&record->scmask);
        setup_loopmask_defaults(&record->loopmask);
    }
}

void setup_options_release(setup_options_t*) {}

int32_t setup_options_reset(setup_options_t* record) {
    setup_options_defaults(record);
    return ST_OK;
}

int32_t setup_options_init(setup_options_t* record) {
    setup_options_defaults(record);
    return ST_OK;
}

void setup_options_assign(setup_options_t source, setup_options_t* destination) {
    if (destination) {
        setup_scmask_assign(source.scmask, &destination->scmask);
        setup_loopmask_assign(source.loopmask, &destination->loopmask);
    }
}

int32_t setup_options_read(setf_t* file, setup_options_t* record) {
    if (!file || !record)
        return err_raise(ST_BAD_ARG);
    (void)setup_options_reset(record); // cannot fail: the record is not null
    if (const int32_t status = setf_enter(file, SETUP_SECTION_LEVEL, kName))
        return status;
    setf_line_t line;
    int32_t status = ST_OK;
    for (;;) {
        if (sig_is_cancel()) {
            status = SETF_CANCELLED;
            break;
        }
        status = setf_read(file, &line);
        if (status != ST_OK)
            break;
        read_options_line(file, line, record);
    }
    (void)setf_pop_level(file); // entered above, so a level to leave
    return status == SETF_END_OF_SECTION ? ST_OK : status;
}

int32_t setup_options_write(setf_t* file, const setup_options_t* record) {
    if (!file || !record)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, SETUP_SECTION_LEVEL, kName);
    // Cannot fail: the file and the record are given.
    (void)setup_scmask_write(file, &record->scmask);
    // Cannot fail: the file and the record are given.
    (void)setup_loopmask_write(file, &record->loopmask);
    setf_end_section(file, SETUP_SECTION_LEVEL, kName);
    return ST_OK;
}

setup_scmask_t* setup_scmask() {
    return &setup_options()->scmask;
}

void setup_scmask_defaults(setup_scmask_t* record) {
    if (record)
        *record = {0.03, 90.0};
}

void setup_scmask_release(setup_scmask_t*) {}

int32_t setup_scmask_reset(setup_scmask_t* record) {
    setup_scmask_defaults(record);
    return ST_OK;
}

int32_t setup_scmask_init(setup_scmask_t* record) {
    setup_scmask_defaults(record);
    return ST_OK;
}

void setup_scmask_assign(setup_scmask_t source, setup_scmask_t* destination) {
    if (destination)
        *destination = source;
}

int32_t setup_scmask_read(setf_t* file, setup_scmask_t* record) {
    return setup_section_read(file, record, SETUP_SUBSECTION_LEVEL, kScmaskName, setup_scmask_reset,
                              [record](const setf_line_t& line) {
                                  if (line.key == KEY_100)
                                      setup_line_real(line, &record->value_a);
                                  else if (line.key == KEY_110)
                                      setup_line_real(line, &record->value_b);
                              });
}

int32_t setup_scmask_write(setf_t* file, const setup_scmask_t* record) {
    if (!record)
        return ST_OK;
    if (!file)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, SETUP_SUBSECTION_LEVEL, kScmaskName);
    setup_write_real(file, KEY_100, record->value_a);
    setup_write_real(file, KEY_110, record->value_b);
    setf_end_section(file, SETUP_SUBSECTION_LEVEL, kScmaskName);
    return ST_OK;
}

setup_loopmask_t* setup_loopmask() {
    return &setup_options()->loopmask;
}

void setup_loopmask_defaults(setup_loopmask_t* record) {
    if (record)
        *record = {0.03, 1, 2.0};
}

void setup_loopmask_release(setup_loopmask_t*) {}

int32_t setup_loopmask_reset(setup_loopmask_t* record) {
    setup_loopmask_defaults(record);
    return ST_OK;
}

int32_t setup_loopmask_init(setup_loopmask_t* record) {
    setup_loopmask_defaults(record);
    return ST_OK;
}

void setup_loopmask_assign(setup_loopmask_t source, setup_loopmask_t* destination) {
    if (destination)
        *destination = source;
}

int32_t setup_loopmask_read(setf_t* file, setup_loopmask_t* record) {
    return setup_section_read(file, record, SETUP_SUBSECTION_LEVEL, kLoopmaskName,
                              setup_loopmask_reset, [record](const setf_line_t& line) {
                                  if (line.key == KEY_100)
                                      setup_line_real(line, &record->value_a);
                                  else if (line.key == KEY_110)
                                      setup_line_int(line, &record->count);
                                  else if (line.key == KEY_120)
                                      setup_line_real(line, &record->value_b);
                              });
}

int32_t setup_loopmask_write(setf_t* file, const setup_loopmask_t* record) {
    if (!record)
        return ST_OK;
    if (!file)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, SETUP_SUBSECTION_LEVEL, kLoopmaskName);
    setup_write_real(file, KEY_100, record->value_a);
    setf_printf(file, KEY_110, "%d", record->count);
    setup_write_real(file, KEY_120, record->value_b);
    setf_end_section(file, SETUP_SUBSECTION_LEVEL, kLoopmaskName);
    return ST_OK;
}

void setup_options_defaults_cur() {
    setup_options_defaults(setup_options());
}
void setup_options_release_cur() {
    setup_options_release(setup_options());
}
int32_t setup_options_reset_cur() {
    return setup_options_reset(setup_options());
}
int32_t setup_options_init_cur() {
    return setup_options_init(setup_options());
}
void setup_options_assign_cur(setup_options_t source) {
    setup_options_assign(source, setup_options());
}
int32_t setup_options_read_cur(setf_t* file) {
    return setup_options_read(file, setup_options());
}
int32_t setup_options_write_cur(setf_t* file) {
    return setup_options_write(file, setup_options());
}
void setup_scmask_defaults_cur() {
    setup_scmask_defaults(setup_scmask());
}
void setup_scmask_release_cur() {
    setup_scmask_release(setup_scmask());
}
int32_t setup_scmask_reset_cur() {
    return setup_scmask_reset(setup_scmask());
}
int32_t setup_scmask_init_cur() {
    return setup_scmask_init(setup_scmask());
}
void setup_scmask_assign_cur(setup_scmask_t source) {
    setup_scmask_assign(source, setup_scmask());
}
int32_t setup_scmask_read_cur(setf_t* file) {
    return setup_scmask_read(file, setup_scmask());
}
int32_t setup_scmask_write_cur(setf_t* file) {
    return setup_scmask_write(file, setup_scmask());
}
void setup_loopmask_defaults_cur() {
    setup_loopmask_defaults(setup_loopmask());
}
void setup_loopmask_release_cur() {
    setup_loopmask_release(setup_loopmask());
}
int32_t setup_loopmask_reset_cur() {
    return setup_loopmask_reset(setup_loopmask());
}
int32_t setup_loopmask_init_cur() {
    return setup_loopmask_init(setup_loopmask());
}
void setup_loopmask_assign_cur(setup_loopmask_t source) {
    setup_loopmask_assign(source, setup_loopmask());
}
int32_t setup_loopmask_read_cur(setf_t* file) {
    return setup_loopmask_read(file, setup_loopmask());
}
int32_t setup_loopmask_write_cur(setf_t* file) {
    return setup_loopmask_write(file, setup_loopmask());
}
