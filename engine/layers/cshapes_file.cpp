#include "engine/layers/cshapes_file.h"

#include "engine/base/fields.h"
#include "engine/base/number_text.h"
#include "engine/base/settings_file.h"
#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_records.h"
#include "engine/element/loop.h"
#include "engine/element/path.h"
#include "engine/element/sflash.h"
#include "engine/layers/apt_text.h"
#include "engine/layers/elem_text.h"
#include "engine/layers/setf_section.h"

#include <string>

namespace {

constexpr char kFileSection[] = "CUSTOM_FILE";

enum : int32_t {
    KEY_NAME = 100,
    KEY_ID = 101,
    KEY_POLARITY = 110,
    KEY_ITEM_TYPE = 120,
    KEY_APERTURE = 200,
    KEY_FLASH_ELEM = 210,
    KEY_FLASH_PATH_BEGIN = 220,
    KEY_FLASH_PATH_PART = 230,
    KEY_FLASH_PATH_END = 240,
    KEY_PATH_ELEM = 300,
};

void write_elem(setf_t* file, int32_t key, const elem_t* e) {
    setf_write(file, key, elem_text(e));
}

// The length of the name as the writer quotes it (fld_quote).
std::size_t quoted_length(const std::string& name) {
    const bool quoted = name.empty() || name.find_first_of(" \t\"") != std::string::npos;
    std::size_t length = name.size() + (quoted ? 2 : 0);
    for (const char c : name)
        length += c == '"' ? 1 : 0;
    return length;
}

// Cuts a shape name to what its written line holds: a read line is cut at the file's line size,
// and a name that came from such a line can need more room once quoted (a lone quote is doubled
// and the name closed), so that its written line would be cut again on the next read.
void fit_name(std::string* name) {
    // A physical line holds SETF_LINE_SIZE - 1 bytes with its newline; "100\t:" goes first.
    const std::size_t room = SETF_LINE_SIZE - 2 - std::to_string(KEY_NAME).size() - 2;
    while (quoted_length(*name) > room) {
        const std::size_t over = quoted_length(*name) - room;
        name->resize(name->size() > over ? name->size() - over : 0);
    }
}

// Whether a shape can keep the element as a flash or a side of a path: a record its copy
// refuses (a rectangle or circle whose code is not 1 to 3) would leave a flash without element,
// which is written as an empty record and then read as no flash at all. An arc whose sense is
// neither 1 nor -1 draws nothing and has no box, but turning its path to the item's side gives
// it a sense, so that the written shape would read back as another one.
bool shape_keeps(const elem_t& e) {
    if (elem_kind(e.flags) == ELEM_ARC) {
        const int32_t dir = static_cast<const arc_t*>(e.data)->dir;
        if (dir != 1 && dir != -1)
            return false;
    }
    elem_t copy{};
    if (elem_copy(e.flags, e.data, &copy) != ST_OK || !copy.data)
        return false;
    elem_free_data(copy.flags, copy.data);
    return true;
}

void write_flash(setf_t* file, const sflash_t* flash) {
    std::string apt;
    (void)apt_to_text(&flash->apt, &apt); // cannot fail: the record and the text are given
    setf_write(file, KEY_APERTURE, apt.c_str());
    if (elem_kind(flash->elem.flags) != ELEM_PATH) {
        write_elem(file, KEY_FLASH_ELEM, &flash->elem);
        return;
    }
    setf_write(file, KEY_FLASH_PATH_BEGIN, "(");
    elem_t path = flash->elem; // the part walk keeps its cursor in the element
    for (elem_t* part = elem_first_part(&path); part; part = elem_next_part(&path))
        write_elem(file, KEY_FLASH_PATH_PART, part);
    setf_write(file, KEY_FLASH_PATH_END, ")");
}

void write_shape(setf_t* file, const shape_t* shape) {
    setf_write(file, KEY_NAME, fld_quote(shape->name));
    setf_printf(file, KEY_ID, "%d", shape->id);
    for (const shape_item_t* item = shape->head; item; item = item->next) {
        setf_printf(file, KEY_POLARITY, "%d", item->polarity);
        setf_printf(file, KEY_ITEM_TYPE, "%d", item->type);
        if (item->type == SITEM_FLASH && item->data) {
            write_flash(file, static_cast<const sflash_t*>(item->data));
        } else if (item->type == SITEM_PATH && item->data) {
            const auto* loop = static_cast<const loop_t*>(item->data);
            for (const seg_t* seg = loop->head; seg; seg = seg->next)
                write_elem(file, KEY_PATH_ELEM, seg->elem);
        }
    }
}

// The state of reading one section: the shape being filled, the polarity and aperture of the
// items that follow, an open path item, and a path element being collected for a flash.
class shape_reader {
public:
    explicit shape_reader(shapes_t* shapes) : shapes_(shapes) {}
    ~shape_reader() {
        apt_free(&apt_);
        (void)epath_elem_free(&collected_); // cannot fail: the element is set
    }
    shape_reader(const shape_reader&) = delete;
    shape_reader& operator=(const shape_reader&) = delete;

    void line(const setf_line_t& line) {
        std::string word;
        (void)fld_word(line.text, 0, &word); // a missing word stays empty
        switch (line.key) {
        case KEY_NAME:
            close_path();
            fit_name(&word);
            // no memory leaves shape_ null: its records are skipped
            (void)shapes_add(shapes_, word.c_str(), &shape_);
            break;
        case KEY_ID:
            if (shape_)
                shape_->id = txt_atoi(word.c_str());
            break;
        case KEY_POLARITY:
            polarity_ = txt_atoi(word.c_str());
            break;
        case KEY_ITEM_TYPE:
            close_path();
            if (shape_ && txt_atoi(word.c_str()) == SITEM_PATH)
                path_open_ = shape_begin_path(shape_, polarity_) == 0;
            break;
        case KEY_APERTURE:
            // Cannot fail: the record and the text are given.
            (void)apt_from_text(word.c_str(), &apt_);
            break;
        case KEY_FLASH_ELEM:
            add_flash(word.c_str());
            break;
        case KEY_FLASH_PATH_BEGIN:
        case KEY_FLASH_PATH_PART:
        case KEY_FLASH_PATH_END:
            collect(line.key, word.c_str());
            break;
        case KEY_PATH_ELEM:
            add_to_path(word.c_str());
            break;
        default:
            break;
        }
    }

    void finish() {
        close_path();
        for (shape_t* s = shapes_->head; s; s = s->next)
            shape_update_box(s);
    }

private:
    void close_path() {
        if (path_open_ && shape_)
            (void)shape_close_path(shape_); // only no memory, which the command reports
        path_open_ = false;
    }

    // A flash ends an open path item. The writer always starts a new item first; in a file
    // where a flash follows the path's elements directly, the path is still closed (and turned
    // by its polarity) before the flash takes its place as the last item.
    void add_flash(const char* record) {
        close_path();
        elem_t e{};
        if (shape_ && elem_text_read(record, &e) == 0 && e.data && shape_keeps(e))
            // only no memory, which the command reports
            (void)shape_add_flash(shape_, polarity_, &apt_, &e);
    }

    void collect(int32_t key, const char* record) {
        if (key == KEY_FLASH_PATH_BEGIN && !collecting_) {
            // Only no memory, which the command reports: the path's parts are then skipped.
            collecting_ = epath_elem_init(&collected_) == 0;
        } else if (key == KEY_FLASH_PATH_PART && collecting_) {
            elem_t e{};
            if (elem_text_read(record, &e) == 0 && e.data && shape_keeps(e))
                (void)epath_append(&collected_, &e); // cannot fail: the target is a path
        } else if (key == KEY_FLASH_PATH_END && collecting_) {
            close_path();
            if (shape_)
                // only no memory, which the command reports
                (void)shape_add_flash(shape_, polarity_, &apt_, &collected_);
            (void)epath_elem_free(&collected_); // cannot fail: the element is set
            collecting_ = false;
        }
    }

    void add_to_path(const char* record) {
        elem_t e{};
        if (path_open_ && shape_ && elem_text_read(record, &e) == 0 && e.data && shape_keeps(e))
            (void)shape_path_add(shape_, &e); // only no memory, which the command reports
    }

    shapes_t* shapes_;
    shape_t* shape_ = nullptr;
    int32_t polarity_ = SHAPE_DARK;
    apt_t apt_{};
    bool path_open_ = false;
    bool collecting_ = false;
    elem_t collected_{};
};

} // namespace

int32_t cshapes_read(setf_t* file, shapes_t* shapes, int32_t level, const char* name) {
    if (!file || !shapes)
        return err_raise(ST_BAD_ARG);
    shape_reader reader(shapes);
    (void)setf_read_section(file, level, name, [&](const setf_line_t& line) {
        reader.line(line);
    }); // a missing or short section keeps the lines read so far
    reader.finish();
    return 0;
}

int32_t cshapes_write(setf_t* file, const shapes_t* shapes, int32_t level, const char* name) {
    if (!file || !shapes)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, level, name);
    for (const shape_t* shape = shapes->head; shape; shape = shape->next)
        if (shape->name && *shape->name)
            write_shape(file, shape);
    setf_end_section(file, level, name);
    return 0;
}

int32_t cshapes_load(const char* path, shapes_t* shapes) {
    if (!path || !shapes)
        return err_raise(ST_BAD_ARG);
    return setf_load_section(path, kFileSection, [&](setf_t* file) {
        // The load reports an unreadable file; a section cut short keeps what was read.
        (void)cshapes_read(file, shapes, 0, kFileSection);
    });
}

int32_t cshapes_save(const char* path, const shapes_t* shapes) {
    if (!path || !shapes)
        return err_raise(ST_BAD_ARG);
    return setf_save_file(path, ST_FILE_OP, [&](setf_t* file) {
        // Cannot fail: the file and the shapes are given; write errors are reported on closing.
        (void)cshapes_write(file, shapes, 0, kFileSection);
    });
}
