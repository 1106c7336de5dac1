#include "engine/gerber/tbl_reader.h"

#include "engine/base/code_pages.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/gerber/gbr_table.h"
#include "engine/gerber/gbr_table_numbers.h"
#include "engine/gerber/rs_input.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int32_t kMaxDepth = 10;
constexpr int32_t kMaxUnfinished = 3072;
constexpr int32_t kFirstAperture = 10;

// The interpreter's state for one reading.
struct tbl_state_t {
    tbl_callback_t callback = nullptr;
    void* user_data = nullptr;
    tbl_block_hook_t hook = nullptr;
    int32_t interpolation = 1; // 1 linear, 2 clockwise, 3 counter-clockwise
    int32_t operation = 2;     // 1 draw, 2 move, 3 flash
    int32_t quadrant = 0;      // 0 multi, 5 single
    int32_t x = 0;
    int32_t y = 0;
    int32_t aperture = 0;
    std::string folder;
    int32_t depth = 0;
};

tbl_state_t g_state;

const gbr_table_t* table() {
    return &gbr_table_reader()->table;
}

int32_t round_half_away(double v) {
    const double r = v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5);
    return static_cast<int32_t>(r > INT32_MAX ? INT32_MAX : r < INT32_MIN ? INT32_MIN : r);
}

ipt_t convert(int32_t x, int32_t y) {
    return {tbl_convert(x), tbl_convert(y)};
}

void report(tbl_report_t r) {
    if (!g_state.callback)
        return;
    r.aperture = g_state.aperture;
    r.user_data = g_state.user_data;
    if (gbr_table_reader()->axis == 0) {
        // Axes exchanged: mirrored at the diagonal, arcs turn the other way.
        std::swap(r.start.x, r.start.y);
        std::swap(r.end.x, r.end.y);
        std::swap(r.centre.x, r.centre.y);
        r.dir = -r.dir;
    }
    g_state.callback(&r);
}

int32_t distance(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    return round_half_away(std::hypot(static_cast<double>(ax) - bx, static_cast<double>(ay) - by));
}

// Single-quadrant centre by the position of the end, exact in integers; false when start and end
// share an axis.
bool quadrant_centre(int32_t mode, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t i,
                     int32_t j, int32_t* cx, int32_t* cy) {
    if (x0 == x1 || y0 == y1)
        return false;
    // The rows of the single-quadrant table: where the end lies decides the signs.
    const bool left = x0 > x1;  // the end lies left of the start
    const bool below = y0 > y1; // the end lies below the start
    const int32_t sx = (mode == 2) == below ? -1 : 1;
    const int32_t sy = (mode == 2) == left ? 1 : -1;
    *cx = gbr_saturate(static_cast<int64_t>(x0) + static_cast<int64_t>(sx) * i);
    *cy = gbr_saturate(static_cast<int64_t>(y0) + static_cast<int64_t>(sy) * j);
    return true;
}

void plot_arc(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t i, int32_t j) {
    // The centre is a coordinate like any other: it stops at the int32 range.
    int32_t cx = gbr_saturate(static_cast<int64_t>(x0) + i);
    int32_t cy = gbr_saturate(static_cast<int64_t>(y0) + j);
    const int32_t mode = g_state.interpolation;
    if (g_state.quadrant == 5 && !quadrant_centre(mode, x0, y0, x1, y1, i, j, &cx, &cy)) {
        if (x0 == x1 && y0 == y1) {
            tbl_report_t point{TBL_POINT, 0, convert(x1, y1), convert(x1, y1), {}, 0, 0, nullptr};
            report(point);
            return;
        }
        tbl_report_t line{TBL_LINE, 0, convert(x0, y0), convert(x1, y1), {}, 0, 0, nullptr};
        report(line);
        return;
    }
    const int32_t dir = mode == 2 ? -1 : 1;
    const int32_t radius = tbl_convert(distance(x0, y0, cx, cy));
    if (x0 == x1 && y0 == y1) {
        if (radius > 0) {
            tbl_report_t circle{TBL_CIRCLE, 0,   convert(cx, cy), convert(cx, cy), convert(cx, cy),
                                radius,     dir, nullptr};
            report(circle);
        }
        return;
    }
    tbl_report_t arc{TBL_ARC, 0,   convert(x0, y0), convert(x1, y1), convert(cx, cy),
                     radius,  dir, nullptr};
    if (radius > 0)
        report(arc);
}

// Cuts the joined pieces at the table's end-of-block text and hands each block on; -1 when the
// hook stops the reading.
int32_t read_stream(FILE* stream, const gbr_table_t* t);

int32_t read_include(const char* block) {
    const char* name = std::strstr(block, "%IF");
    if (!name)
        return 0;
    std::string file = name + 3;
    while (!file.empty() && (file.back() == '*' || file.back() == '%'))
        file.pop_back();
    if (g_state.depth >= kMaxDepth)
        return -1;
    FILE* stream = std::fopen((g_state.folder + file).c_str(), "rb");
    if (!stream)
        return 0;
    ++g_state.depth;
    const int32_t result = read_stream(stream, table());
    --g_state.depth;
    std::fclose(stream);
    return result;
}

int32_t read_stream(FILE* stream, const gbr_table_t* t) {
    const std::string eob = t->eob && t->eob[0] ? t->eob : "*";
    std::string pending;
    char piece[1025];
    for (;;) {
        const int32_t got = tbl_read_piece(stream, t, piece, sizeof piece);
        if (got < 0)
            return 0;
        if (t->file_kind == 2) {
            if (std::strstr(piece, "%IF")) {
                if (read_include(piece) < 0)
                    return -1;
            } else if (rs_table_block(piece) < 0) {
                return -1;
            }
            continue;
        }
        pending += piece;
        size_t at = 0;
        for (size_t cut = pending.find(eob, at); cut != std::string::npos;
             cut = pending.find(eob, at)) {
            const std::string block = pending.substr(at, cut - at);
            at = cut + eob.size();
            if (block.find("%IF") != std::string::npos) {
                if (read_include(block.c_str()) < 0)
                    return -1;
            } else if (rs_table_block(block.c_str()) < 0) {
                return -1;
            }
        }
        pending.erase(0, at);
        if (static_cast<int32_t>(pending.size()) >= kMaxUnfinished)
            pending.clear();
    }
}

} // namespace

int32_t tbl_convert(int32_t raw) {
    double v = raw;
    if (table()->units == 1)
        v = round_half_away(v * 25.4);
    return round_half_away(v / 10.0);
}

void tbl_set_block_hook(tbl_block_hook_t hook) {
    g_state.hook = hook;
}

void rs_axis_word_set() {
    gbr_table_reader()->axis = 1;
}

void rs_axis_word_clear() {
    gbr_table_reader()->axis = 0;
}

int32_t tbl_read_piece(FILE* stream, const gbr_table_t* t, char* text, int32_t size) {
    if (!stream || !t || !text || size < 2)
        return err_raise(ST_BAD_ARG);
    char raw[1024];
    for (;;) {
        if (sig_is_cancel())
            return -1;
        const size_t got = std::fread(raw, 1, std::min<size_t>(sizeof raw, size - 1), stream);
        if (got == 0)
            return -1;
        const int32_t n = static_cast<int32_t>(got);
        switch (t->code) {
        case 2:
            cp_from_ebcdic_inplace(raw, n);
            break;
        case 3:
            cp_from_iso_inplace(raw, n);
            break;
        case 4:
            cp_from_eia_inplace(raw, n);
            break;
        default:
            break;
        }
        const char* eob = t->eob ? t->eob : "";
        int32_t out = 0;
        for (int32_t k = 0; k < n; ++k) {
            const auto c = static_cast<unsigned char>(raw[k]);
            if ((c >= 0x20 && c < 0x80) || (c && std::strchr(eob, c)))
                text[out++] = static_cast<char>(c);
        }
        text[out] = 0;
        if (out > 0)
            return out;
    }
}

int32_t rs_table_words(const gbr_table_t* t, const char* text, tbl_words_t* words) {
    for (tbl_word_t& w : words->slot)
        w = tbl_word_t{1, 0};
    const char* p = text;
    while (*p) {
        const char* start = p;
        while (*p && !(*p >= '0' && *p <= '9') && *p != '-' && *p != '+' && *p != '.')
            ++p;
        const std::string letters(start, static_cast<size_t>(p - start));
        const char* number = p;
        if (*p == '-' || *p == '+')
            ++p;
        while ((*p >= '0' && *p <= '9') || *p == '.')
            ++p;
        const std::string digits(number, static_cast<size_t>(p - number));
        if (letters.empty() && digits.empty())
            break;
        const int32_t type = letters.empty() ? -1 : gbr_word_letter(t, letters.c_str());
        if (type < 1 || type > 9)
            continue;
        int32_t value = 0;
        // An unreadable word counts as 0.
        (void)gbr_word_value(t, digits.c_str(), type, &value);
        if (type <= GBR_WORD_J)
            value = gbr_word_scale(value);
        tbl_word_t& slot = words->slot[type - 1];
        if (!slot.absent)
            return 1;
        slot = tbl_word_t{0, value};
    }
    return 0;
}

int32_t tbl_exec_block(const tbl_words_t* words) {
    const gbr_codes_t& codes = table()->codes;
    const tbl_word_t& g = words->slot[GBR_WORD_G - 1];
    const tbl_word_t& d = words->slot[GBR_WORD_D - 1];
    const tbl_word_t& wx = words->slot[GBR_WORD_X - 1];
    const tbl_word_t& wy = words->slot[GBR_WORD_Y - 1];
    const tbl_word_t& wi = words->slot[GBR_WORD_I - 1];
    const tbl_word_t& wj = words->slot[GBR_WORD_J - 1];
    if (!g.absent) {
        if (g.value == codes.g_comment)
            return 0;
        g_state.interpolation = 1;
        if (g.value == codes.g_clockwise)
            g_state.interpolation = 2;
        else if (g.value == codes.g_counter)
            g_state.interpolation = 3;
        else if (g.value == 75)
            g_state.quadrant = 0;
        else if (g.value == 74)
            g_state.quadrant = 5;
    } else if (wi.absent && wj.absent) {
        g_state.interpolation = 1;
    }
    bool selected = false;
    if (!d.absent) {
        if (d.value == codes.d_move)
            g_state.operation = 2;
        else if (d.value == codes.d_draw)
            g_state.operation = 1;
        else if (d.value == codes.d_flash)
            g_state.operation = 3;
        else if (d.value >= kFirstAperture) {
            g_state.aperture = d.value;
            selected = true;
            tbl_report_t change{TBL_APERTURE, 0, {}, {}, {}, 0, 0, nullptr};
            report(change);
        }
    }
    const bool incremental = table()->coordinate_type == 1;
    int32_t x = incremental ? 0 : g_state.x;
    int32_t y = incremental ? 0 : g_state.y;
    if (!wx.absent)
        x = wx.value;
    else if (!incremental && table()->abs_zero == 0)
        x = 0;
    if (!wy.absent)
        y = wy.value;
    else if (!incremental && table()->abs_zero == 0)
        y = 0;
    if (incremental) {
        x = gbr_saturate(static_cast<int64_t>(g_state.x) + x);
        y = gbr_saturate(static_cast<int64_t>(g_state.y) + y);
    }
    const bool plots = !wx.absent || !wy.absent || !wi.absent || !wj.absent ||
                       (!d.absent && d.value < kFirstAperture);
    if (plots) {
        if (g_state.operation == 3) {
            tbl_report_t point{TBL_POINT, 0, convert(x, y), convert(x, y), {}, 0, 0, nullptr};
            report(point);
        } else if (g_state.operation == 1 && g_state.interpolation == 1) {
            const ipt_t a = convert(g_state.x, g_state.y);
            const ipt_t b = convert(x, y);
            if (a.x != b.x || a.y != b.y) {
                tbl_report_t line{TBL_LINE, 0, a, b, {}, 0, 0, nullptr};
                report(line);
            }
        } else if (g_state.operation == 1) {
            plot_arc(g_state.x, g_state.y, x, y, wi.absent ? 0 : wi.value,
                     wj.absent ? 0 : wj.value);
        }
        g_state.x = x;
        g_state.y = y;
    }
    if (selected && g_state.operation == 3)
        g_state.operation = 2;
    return 0;
}

int32_t rs_table_block(const char* text) {
    std::string block;
    for (const char* p = text; *p; ++p)
        if (*p != ' ' && *p != '\t')
            block += *p;
    if (block.empty() || block.compare(0, 3, "G04") == 0)
        return 0;
    if (g_state.hook) {
        const int32_t answer = g_state.hook(block.c_str());
        if (answer == -1)
            return -1;
        if (answer != 0)
            return 0;
    }
    block.resize(
        static_cast<size_t>(rs_filter_data_block(&block[0], static_cast<int32_t>(block.size()))));
    tbl_words_t words;
    if (rs_table_words(table(), block.c_str(), &words))
        return 0;
    return tbl_exec_block(&words);
}

namespace {

// Opens the file, loads the table and the value pairs (count of them, 0 to 2) into the reader
// state and reads the file block by block.
int32_t read_with_pairs(const char* path, const gbr_table_t* t, const int32_t* const pairs[2],
                        int32_t count, tbl_callback_t callback, void* user_data) {
    if (!path || !t)
        return err_raise(ST_BAD_ARG);
    for (int32_t k = 0; k < count; ++k)
        if (!pairs[k])
            return err_raise(ST_BAD_ARG);
    FILE* stream = std::fopen(path, "rb");
    if (!stream)
        return err_raise(ST_READ_OPEN);
    (void)gbr_table_reader_load(t); // not null: checked above
    for (int32_t k = 0; k < count; ++k) {
        gbr_table_reader()->pairs[k][0] = pairs[k][0];
        gbr_table_reader()->pairs[k][1] = pairs[k][1];
    }
    const tbl_block_hook_t hook = g_state.hook;
    g_state = tbl_state_t{};
    g_state.hook = hook;
    g_state.callback = callback;
    g_state.user_data = user_data;
    const std::string whole(path);
    const size_t cut = whole.find_last_of("/\\");
    g_state.folder = cut == std::string::npos ? "" : whole.substr(0, cut + 1);
    read_stream(stream, t);
    std::fclose(stream);
    return -1;
}

} // namespace

int32_t rs_table_read(const char* path, const gbr_table_t* t, tbl_callback_t callback,
                      void* user_data) {
    return read_with_pairs(path, t, nullptr, 0, callback, user_data);
}

int32_t rs_table_read2(const char* path, const gbr_table_t* t, const int32_t pair[2],
                       tbl_callback_t callback, void* user_data) {
    const int32_t* const pairs[2] = {pair, nullptr};
    return read_with_pairs(path, t, pairs, 1, callback, user_data);
}

int32_t rs_table_read3(const char* path, const gbr_table_t* t, const int32_t first[2],
                       const int32_t second[2], tbl_callback_t callback, void* user_data) {
    const int32_t* const pairs[2] = {first, second};
    return read_with_pairs(path, t, pairs, 2, callback, user_data);
}
