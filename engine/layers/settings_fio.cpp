#include "engine/layers/settings_fio.h"

#include "engine/base/dates.h"
#include "engine/base/fields.h"
#include "engine/layers/engine_settings.h"
#include "engine/layers/engine_settings_section.h"

#include <string>

namespace {

constexpr char kName[] = "qvs-setup-fio";

enum : int32_t {
    KEY_FORMAT_FIRST = 100, // the formats at 100, 110, ... 140
    KEY_FORMAT_STEP = 10,
    KEY_HISTORY_MAX = 200,
    KEY_HISTORY_PATH = 210,
    KEY_HISTORY_TIME = 220,
    KEY_300 = 300,
    KEY_310 = 310,
    KEY_SCALE = 320,
    KEY_350 = 350,
    KEY_360 = 360,
    KEY_370 = 370,
    KEY_400 = 400,
    KEY_410 = 410,
};

// The stored format a key names, or -1.
int32_t format_of_key(int32_t key) {
    const int32_t offset = key - KEY_FORMAT_FIRST;
    if (offset < 0 || offset % KEY_FORMAT_STEP != 0 ||
        offset / KEY_FORMAT_STEP >= GBR_STORED_FORMATS)
        return -1;
    return offset / KEY_FORMAT_STEP;
}

// Reads one section: the path of a 210 line waits for the time of the 220 line after it.
class FioReader {
public:
    explicit FioReader(setup_fio_t* record) : record_(record) {}

    void line(const setf_line_t& line) {
        const int32_t format = format_of_key(line.key);
        if (format >= 0) {
            std::string word;
            (void)fld_word(line.text, 0, &word); // a missing word stays empty
            // A line that is no format line leaves the record at its defaults.
            (void)gbr_format_from_fmt_line(&record_->gerber.formats[format], word.c_str());
            return;
        }
        switch (line.key) {
        case KEY_HISTORY_MAX:
            return read_maximum(line);
        case KEY_HISTORY_PATH:
            pending_.clear();
            (void)fld_word(line.text, 0, &pending_); // a missing word stays empty
            return;
        case KEY_HISTORY_TIME:
            return read_time(line);
        case KEY_300:
            return setup_line_int(line, &record_->value_300);
        case KEY_310:
            return setup_line_int(line, &record_->value_310);
        case KEY_SCALE:
            return setup_line_real(line, &record_->scale_320);
        case KEY_350:
            return setup_line_int(line, &record_->value_350);
        case KEY_360:
            return setup_line_real(line, &record_->value_360);
        case KEY_370:
            return setup_line_real(line, &record_->value_370);
        case KEY_400:
            return setup_line_int(line, &record_->value_400);
        case KEY_410:
            return setup_line_int(line, &record_->value_410);
        default:
            return;
        }
    }

private:
    void read_maximum(const setf_line_t& line) {
        int32_t maximum = 0;
        setup_line_int(line, &maximum);
        // The record's own list is never null.
        (void)gbr_history_set_max(&record_->history,
                                  maximum > 0 ? maximum : GBR_HISTORY_DEFAULT_MAX);
    }

    void read_time(const setf_line_t& line) {
        if (pending_.empty())
            return;
        std::string word;
        (void)fld_word(line.text, 0, &word); // a missing word stays empty
        date_t time{};
        date_parse_fields(word.c_str(), &time);
        // An entry that finds no memory is left out; the rest of the file still reads.
        (void)gbr_history_add(&record_->history, pending_.c_str(), &time);
        pending_.clear();
    }

    setup_fio_t* record_;
    std::string pending_;
};

void write_history(setf_t* file, const file_history_t& history) {
    setf_printf(file, KEY_HISTORY_MAX, "%d", history.maximum);
    for (int32_t i = 0; i < history.count; ++i) {
        const file_history_entry_t& entry = history.entries[i];
        setf_write(file, KEY_HISTORY_PATH, fld_quote(entry.path ? entry.path : ""));
        setf_write(file, KEY_HISTORY_TIME, date_text_fields_scratch(&entry.time));
    }
}

} // namespace

setup_fio_t* setup_fio() {
    return &setup_root()->fio;
}

setup_fio_t* setup_fio_of(setup_t* root) {
    return root ? &root->fio : nullptr;
}

void setup_fio_defaults(setup_fio_t* record) {
    if (!record)
        return;
    *record = setup_fio_t{};
    record->scale_320 = 1.0;
    record->value_370 = 1.0;
    (void)gbr_settings_defaults(&record->gerber); // the record's own settings are never null
    (void)gbr_history_init(&record->history);     // the record's own list is never null
}

void setup_fio_release(setup_fio_t* record) {
    if (record)
        (void)gbr_history_release(&record->history); // the record's own list is never null
}

int32_t setup_fio_reset(setup_fio_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    setup_fio_release(record);
    setup_fio_defaults(record);
    return ST_OK;
}

int32_t setup_fio_init(setup_fio_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    setup_fio_defaults(record);
    return ST_OK;
}

void setup_fio_assign(setup_fio_t source, setup_fio_t* destination) {
    if (!destination)
        return;
    // Copy the history before the destination lets go of its own: the source may share it.
    file_history_t history{};
    // Entries that find no memory are left out of the copy; the settings are still assigned.
    (void)gbr_history_assign(&history, &source.history);
    (void)setup_fio_reset(destination); // cannot fail: the destination is not null
    *destination = source;
    // The format records point at their own texts: copy them through their own assign.
    // Both records are never null.
    (void)gbr_settings_assign(&destination->gerber, &source.gerber);
    destination->history = history;
}

int32_t setup_fio_read(setf_t* file, setup_fio_t* record) {
    FioReader reader(record);
    return setup_section_read(file, record, SETUP_SECTION_LEVEL, kName, setup_fio_reset,
                              [&reader](const setf_line_t& line) { reader.line(line); });
}

int32_t setup_fio_write(setf_t* file, const setup_fio_t* record) {
    if (!file || !record)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, SETUP_SECTION_LEVEL, kName);
    for (int32_t i = 0; i < GBR_STORED_FORMATS; ++i)
        setf_write(file, KEY_FORMAT_FIRST + i * KEY_FORMAT_STEP,
                   gbr_format_to_fmt_line(&record->gerber.formats[i]));
    write_history(file, record->history);
    setf_printf(file, KEY_300, "%d", record->value_300);
    setf_printf(file, KEY_310, "%d", record->value_310);
    setup_write_real(file, KEY_SCALE, record->scale_320);
    setf_printf(file, KEY_350, "%d", record->value_350);
    setup_write_real(file, KEY_360, record->value_360);
    setup_write_real(file, KEY_370, record->value_370);
    setf_printf(file, KEY_400, "%d", record->value_400);
    setf_printf(file, KEY_410, "%d", record->value_410);
    setf_end_section(file, SETUP_SECTION_LEVEL, kName);
    return ST_OK;
}

void setup_fio_defaults_cur() {
    setup_fio_defaults(setup_fio());
}
void setup_fio_release_cur() {
    setup_fio_release(setup_fio());
}
int32_t setup_fio_reset_cur() {
    return setup_fio_reset(setup_fio());
}
int32_t setup_fio_init_cur() {
    return setup_fio_init(setup_fio());
}
void setup_fio_assign_cur(setup_fio_t source) {
    setup_fio_assign(source, setup_fio());
}
int32_t setup_fio_read_cur(setf_t* file) {
    return setup_fio_read(file, setup_fio());
}
int32_t setup_fio_write_cur(setf_t* file) {
    return setup_fio_write(file, setup_fio());
}
