#include "engine/layers/settings_envs.h"

#include "engine/base/fields.h"
#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/strings.h"
#include "engine/layers/engine_settings.h"
#include "engine/layers/engine_settings_section.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr char kName[] = "qvs-setup-envs";

enum : int32_t {
    KEY_100 = 100,
    KEY_PAIR_COUNT = 110,
    KEY_PAIR = 120,
    KEY_130 = 130,
    KEY_140 = 140,
    KEY_150 = 150,
    KEY_170 = 170,
    KEY_180 = 180,
    KEY_190 = 190,
    KEY_200 = 200,
    KEY_210 = 210,
    KEY_RATIO = 220,
    KEY_NAMED_COUNT = 230,
    KEY_NAMED = 240,
    KEY_250 = 250,
    KEY_MARGIN = 260,
    KEY_270 = 270,
    KEY_280 = 280,
    KEY_290 = 290,
    KEY_300 = 300,
    KEY_310 = 310,
    KEY_320 = 320,
};

int32_t bounded(int32_t count, int32_t room) {
    return std::clamp(count, 0, room);
}

// The index word of a table line, or -1 when it is missing, not a whole number, or outside the
// table's room: a damaged line must not land on entry 0.
int32_t line_index(const setf_line_t& line, int32_t room) {
    std::string word;
    if (fld_word(line.text, 0, &word) != ST_OK || word.empty())
        return -1;
    char* end = nullptr;
    const long index = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0')
        return -1;
    return index >= 0 && index < room ? static_cast<int32_t>(index) : -1;
}

void read_pair(const setf_line_t& line, setup_envs_t* record) {
    const int32_t index = line_index(line, ENVS_PAIR_ROOM);
    if (index < 0)
        return;
    setup_line_real_at(line, 1, &record->pairs[index].a);
    setup_line_real_at(line, 2, &record->pairs[index].b);
}

void read_named(const setf_line_t& line, setup_envs_t* record) {
    const int32_t index = line_index(line, ENVS_NAMED_ROOM);
    if (index < 0)
        return;
    envs_named_t& entry = record->named[index];
    mem_release(entry.name);
    entry.name = fld_word_dup(line.text, 1);
    // A missing number reads as 0.
    (void)setf_line_int(&line, 2, &entry.a);
    (void)setf_line_int(&line, 3, &entry.b);
}

template <typename T, typename Read>
void read_triple(const setf_line_t& line, T (&values)[3], Read read) {
    for (int32_t i = 0; i < 3; ++i)
        read(line, i, &values[i]);
}

void read_line(const setf_line_t& line, setup_envs_t* record) {
    switch (line.key) {
    case KEY_100:
        return setup_line_int(line, &record->value_100);
    case KEY_PAIR_COUNT:
        setup_line_int(line, &record->pair_count);
        record->pair_count = bounded(record->pair_count, ENVS_PAIR_ROOM);
        return;
    case KEY_PAIR:
        return read_pair(line, record);
    case KEY_130:
        return setup_line_int(line, &record->value_130);
    case KEY_140:
        return setup_line_int(line, &record->value_140);
    case KEY_150:
        return setup_line_int(line, &record->value_150);
    case KEY_170:
        return setup_line_int(line, &record->value_170);
    case KEY_180:
        return setup_line_int(line, &record->value_180);
    case KEY_190:
        return setup_line_int(line, &record->value_190);
    case KEY_200:
        return setup_line_int(line, &record->value_200);
    case KEY_210:
        return setup_line_int(line, &record->value_210);
    case KEY_250:
        return setup_line_int(line, &record->value_250);
    case KEY_RATIO:
        return setup_line_real(line, &record->ratio_220);
    case KEY_MARGIN:
        return setup_line_int(line, &record->margin_260);
    case KEY_NAMED_COUNT:
        setup_line_int(line, &record->named_count);
        record->named_count = bounded(record->named_count, ENVS_NAMED_ROOM);
        return;
    case KEY_NAMED:
        return read_named(line, record);
    case KEY_270:
        return setup_line_int(line, &record->value_270);
    case KEY_280:
        return setup_line_int(line, &record->value_280);
    case KEY_290:
        return read_triple(line, record->triple_290, setup_line_real_at);
    case KEY_300:
        return read_triple(line, record->triple_300, setup_line_real_at);
    case KEY_310:
        return read_triple(
            line, record->triple_310,
            // A missing number reads as 0.
            [](const setf_line_t& l, int32_t n, int32_t* out) { (void)setf_line_int(&l, n, out); });
    case KEY_320:
        return setup_line_int(line, &record->value_320);
    default:
        return;
    }
}

void write_pairs(setf_t* file, const setup_envs_t* record) {
    for (int32_t i = 0; i < bounded(record->pair_count, ENVS_PAIR_ROOM); ++i)
        setf_printf(file, KEY_PAIR, "%d %s %s", i, txt_real(record->pairs[i].a),
                    txt_real(record->pairs[i].b));
}

void write_named(setf_t* file, const setup_envs_t* record) {
    for (int32_t i = 0; i < bounded(record->named_count, ENVS_NAMED_ROOM); ++i) {
        const envs_named_t& entry = record->named[i];
        setf_printf(file, KEY_NAMED, "%d %s %d %d", i, fld_quote(str_nonnull(entry.name)), entry.a,
                    entry.b);
    }
}

void write_real_triple(setf_t* file, int32_t key, const double (&values)[3]) {
    setf_printf(file, key, "%s %s %s", txt_real(values[0]), txt_real(values[1]),
                txt_real(values[2]));
}

} // namespace

setup_envs_t* setup_envs() {
    return &setup_root()->envs;
}

setup_envs_t* setup_envs_of(setup_t* root) {
    return root ? &root->envs : nullptr;
}

void setup_envs_defaults(setup_envs_t* record) {
    if (!record)
        return;
    *record = setup_envs_t{};
    record->pair_count = 1;
    record->pairs[0] = {1.0, 1.0};
    record->value_130 = 1;
    record->value_150 = 2;
    record->value_180 = 1;
    record->value_190 = 1;
    record->value_200 = 1;
    record->ratio_220 = 0.8;
    record->margin_260 = 12;
    record->triple_290[0] = 2.0;
    record->triple_290[1] = 2.0;
    record->triple_290[2] = 1.1;
    record->triple_300[0] = 0.5;
    record->triple_300[1] = 0.5;
    record->triple_300[2] = 0.9;
}

void setup_envs_release(setup_envs_t* record) {
    if (!record)
        return;
    // Every slot, not only the first named_count: a file may name entries past its count.
    for (envs_named_t& entry : record->named) {
        mem_release(entry.name);
        entry.name = nullptr;
    }
}

int32_t setup_envs_reset(setup_envs_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    setup_envs_release(record);
    setup_envs_defaults(record);
    return ST_OK;
}

int32_t setup_envs_init(setup_envs_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    setup_envs_defaults(record);
    return ST_OK;
}

void setup_envs_assign(setup_envs_t source, setup_envs_t* destination) {
    if (!destination)
        return;
    // Copy the names before the destination lets go of its own: the source may share them.
    const int32_t count = bounded(source.named_count, ENVS_NAMED_ROOM);
    for (int32_t i = 0; i < ENVS_NAMED_ROOM; ++i)
        source.named[i].name = i < count ? str_dup(source.named[i].name) : nullptr;
    (void)setup_envs_reset(destination); // cannot fail: the destination is not null
    *destination = source;
}

int32_t setup_envs_read(setf_t* file, setup_envs_t* record) {
    return setup_section_read(file, record, SETUP_SECTION_LEVEL, kName, setup_envs_reset,
                              [record](const setf_line_t& line) { read_line(line, record); });
}

int32_t setup_envs_write(setf_t* file, const setup_envs_t* record) {
    if (!file || !record)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, SETUP_SECTION_LEVEL, kName);
    setf_printf(file, KEY_100, "%d", record->value_100);
    setf_printf(file, KEY_PAIR_COUNT, "%d", record->pair_count);
    write_pairs(file, record);
    setf_printf(file, KEY_130, "%d", record->value_130);
    setf_printf(file, KEY_140, "%d", record->value_140);
    setf_printf(file, KEY_150, "%d", record->value_150);
    setf_printf(file, KEY_170, "%d", record->value_170);
    setf_printf(file, KEY_180, "%d", record->value_180);
    setf_printf(file, KEY_190, "%d", record->value_190);
    setf_printf(file, KEY_200, "%d", record->value_200);
    setf_printf(file, KEY_210, "%d", record->value_210);
    setf_printf(file, KEY_250, "%d", record->value_250);
    setup_write_real(file, KEY_RATIO, record->ratio_220);
    setf_printf(file, KEY_MARGIN, "%d", record->margin_260);
    setf_printf(file, KEY_NAMED_COUNT, "%d", record->named_count);
    write_named(file, record);
    setf_printf(file, KEY_270, "%d", record->value_270);
    setf_printf(file, KEY_280, "%d", record->value_280);
    write_real_triple(file, KEY_290, record->triple_290);
    write_real_triple(file, KEY_300, record->triple_300);
    setf_printf(file, KEY_310, "%d %d %d", record->triple_310[0], record->triple_310[1],
                record->triple_310[2]);
    setf_printf(file, KEY_320, "%d", record->value_320);
    setf_end_section(file, SETUP_SECTION_LEVEL, kName);
    return ST_OK;
}

void setup_envs_defaults_cur() {
    setup_envs_defaults(setup_envs());
}
void setup_envs_release_cur() {
    setup_envs_release(setup_envs());
}
int32_t setup_envs_reset_cur() {
    return setup_envs_reset(setup_envs());
}
int32_t setup_envs_init_cur() {
    return setup_envs_init(setup_envs());
}
void setup_envs_assign_cur(setup_envs_t source) {
    setup_envs_assign(source, setup_envs());
}
int32_t setup_envs_read_cur(setf_t* file) {
    return setup_envs_read(file, setup_envs());
}
int32_t setup_envs_write_cur(setf_t* file) {
    return setup_envs_write(file, setup_envs());
}

const envs_named_t* envs_find_named(const char* name) {
    if (!name)
        return nullptr;
    const setup_envs_t* record = setup_envs();
    for (int32_t i = 0; i < bounded(record->named_count, ENVS_NAMED_ROOM); ++i)
        if (record->named[i].name && str_icmp(record->named[i].name, name) == 0)
            return &record->named[i];
    return nullptr;
}

int32_t envs_key170() {
    return setup_envs()->value_170;
}
