/*
 * Turns rows of signed run lengths into picture files. The export functions fix the plane, the
 * width and the row order, then hand rimg_write_rows a callback that yields row i in the order the
 * file needs. There write_row encodes the rows in memory and finish puts the header in front,
 * while a debug drawing goes out line by line. Rows must be coded in sequence, because each T.6
 * row is the reference of the next. A run file can be read back and sent down the same path as
 * another kind.
 */
#include "engine/outline/raster_image.h"

#include "engine/debug/ire_writer.h"
#include "engine/outline/raster_image_rows.h"

#include "engine/base/file_replace.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// ---- ITU-T T.4 code tables ------------------------------------------------------------------

const char* const WHITE_TERM[64] = {
    "00110101", "000111",   "0111",     "1000",     "1011",     "1100",     "1110",     "1111",
    "10011",    "10100",    "00111",    "01000",    "001000",   "000011",   "110100",   "110101",
    "101010",   "101011",   "0100111",  "0001100",  "0001000",  "0010111",  "0000011",  "0000100",
    "0101000",  "0101011",  "0010011",  "0100100",  "0011000",  "00000010", "00000011", "00011010",
    "00011011", "00010010", "00010011", "00010100", "00010101", "00010110", "00010111", "00101000",
    "00101001", "00101010", "00101011", "00101100", "00101101", "00000100", "00000101", "00001010",
    "00001011", "01010010", "01010011", "01010100", "01010101", "00100100", "00100101", "01011000",
    "01011001", "01011010", "01011011", "01001010", "01001011", "00110010", "00110011", "00110100"};

// Indexed by the run length, 0 to 63, as is the white table. The codes are kept as strings because
// their leading zeros and their lengths are part of the code.
const char* const BLACK_TERM[64] = {
    "0000110111",   "010",          "11",           "10",           "011",          "0011",
    "0010",         "00011",        "000101",       "000100",       "0000100",      "0000101",
    "0000111",      "00000100",     "00000111",     "000011000",    "0000010111",   "0000011000",
    "0000001000",   "00001100111",  "00001101000",  "00001101100",  "00000110111",  "00000101000",
    "00000010111",  "00000011000",  "000011001010", "000011001011", "000011001100", "000011001101",
    "000001101000", "000001101001", "000001101010", "000001101011", "000011010010", "000011010011",
    "000011010100", "000011010101", "000011010110", "000011010111", "000001101100", "000001101101",
    "000011011010", "000011011011", "000001010100", "000001010101", "000001010110", "000001010111",
    "000001100100", "000001100101", "000001010010", "000001010011", "000000100100", "000000110111",
    "000000111000", "000000100111", "000000101000", "000001011000", "000001011001", "000000101011",
    "000000101100", "000001011010", "000001100110", "000001100111"};

// Make-up codes of 64 .. 1728 by colour, index run / 64 - 1.
const char* const WHITE_MAKEUP[27] = {
    "11011",     "10010",     "010111",    "0110111",   "00110110",  "00110111",  "01100100",
    "01100101",  "01101000",  "01100111",  "011001100", "011001101", "011010010", "011010011",
    "011010100", "011010101", "011010110", "011010111", "011011000", "011011001", "011011010",
    "011011011", "010011000", "010011001", "010011010", "011000",    "010011011"};

const char* const BLACK_MAKEUP[27] = {
    "0000001111",    "000011001000",  "000011001001",  "000001011011",  "000000110011",
    "000000110100",  "000000110101",  "0000001101100", "0000001101101", "0000001001010",
    "0000001001011", "0000001001100", "0000001001101", "0000001110010", "0000001110011",
    "0000001110100", "0000001110101", "0000001110110", "0000001110111", "0000001010010",
    "0000001010011", "0000001010100", "0000001010101", "0000001011010", "0000001011011",
    "0000001100100", "0000001100101"};

// Make-up codes of 1792 .. 2560, shared by both colours.
const char* const EXTENDED_MAKEUP[13] = {
    "00000001000",  "00000001100",  "00000001101",  "000000010010", "000000010011",
    "000000010100", "000000010101", "000000010110", "000000010111", "000000011100",
    "000000011101", "000000011110", "000000011111"};

// Expects a multiple of 64 from 64 to 2560, which ccitt_run_code ensures. 1728 gives index 26, the
// last of a colour's table; 1792 gives 28 - 28 = 0, the first of the shared one.
const char* makeup_code(int32_t run, bool black) {
    int32_t i = run / 64 - 1;
    if (run <= 1728)
        return black ? BLACK_MAKEUP[i] : WHITE_MAKEUP[i];
    return EXTENDED_MAKEUP[run / 64 - 28];
}

// Bits packed most significant first.
struct bit_writer_t {
    // Holds whole bytes only. Up to seven further bits wait in the low end of acc, counted by
    // used, and don't appear here until align is called.
    std::string bytes;
    uint8_t acc = 0;
    int32_t used = 0;

    void put(const char* bits) {
        for (const char* b = bits; *b; ++b) {
            acc = static_cast<uint8_t>((acc << 1) | (*b == '1' ? 1 : 0));
            if (++used == 8)
                flush_byte();
        }
    }
    void put(const std::string& bits) { put(bits.c_str()); }
    void flush_byte() {
        bytes.push_back(static_cast<char>(acc));
        acc = 0;
        used = 0;
    }
    // Moves the waiting bits to the top of the byte and fills up with zeros: after "0011", used is
    // 4 and the byte becomes 0x30. On a byte boundary it does nothing, so calling it twice adds no
    // byte.
    void align() {
        if (used > 0) {
            acc = static_cast<uint8_t>(acc << (8 - used));
            flush_byte();
        }
    }
};

// ---- rows -----------------------------------------------------------------------------------

// The positions where the colour changes along a row of lengths (starting white), with the
// width appended twice as the coder's sentinels.
std::vector<int32_t> changes_of(const std::vector<int32_t>& lengths, int32_t width) {
    std::vector<int32_t> changes;
    int32_t pos = 0;
    bool black = false;
    for (int32_t v : lengths) {
        // A change is recorded only where the colour differs from the one before, so a row that
        // starts with set cells has its first change at 0. Lengths -2, 5, -3 with width 10 give 2,
        // 7, 10, 10.
        bool run_black = v > 0;
        if (run_black != black) {
            changes.push_back(pos);
            black = run_black;
        }
        pos += v > 0 ? v : -v;
    }
    // The coder looks at a change and at the one after it. Two copies of the width let both reads
    // stay inside the list when no real change is left.
    changes.push_back(width);
    changes.push_back(width);
    return changes;
}

// First change after a0 (at or after 0 when a0 is -1) whose new colour is not `black`.
size_t next_change(const std::vector<int32_t>& c, int32_t a0, bool black) {
    size_t k = 0;
    // Rows start white, so even indices are changes to black and odd ones changes to white. The
    // bound k + 2 stops the search at the first of the two sentinels, whatever its index.
    while (k + 2 < c.size() && (c[k] <= a0 || ((k % 2 == 0) == black)))
        ++k;
    return k;
}

// One row coded two-dimensionally against the reference row (ITU-T T.6).
void code_row_2d(bit_writer_t* w, const std::vector<int32_t>& cur, const std::vector<int32_t>& ref,
                 int32_t width) {
    // Example with width 10, an all-white reference and changes 2, 7, 10, 10: a1 = 2 is too far
    // from b1 = 10, so "001", white 2 and black 5 are written and a0 becomes 7. Then a1 and b1 are
    // both 10 and "1" ends the row. The same row coded again against itself takes just "111".
    int32_t a0 = -1;
    bool black = false;
    while (a0 < width) {
        size_t ia1 = 0;
        // Starting at -1, a0 lies before column 0, so a change at column 0 still counts as being
        // to its right.
        while (ia1 + 2 < cur.size() && cur[ia1] <= a0)
            ++ia1;
        int32_t a1 = cur[ia1];
        size_t ib1 = next_change(ref, a0, black);
        int32_t b1 = ref[ib1];
        int32_t b2 = ref[ib1 + 1 < ref.size() ? ib1 + 1 : ib1];
        // Pass mode: a run of the reference row ends before the current row changes at all. Only
        // a0 moves on; the colour stays, because no change of the current row has been coded yet.
        if (b2 < a1) {
            w->put("0001");
            a0 = b2;
        } else if (std::abs(a1 - b1) <= 3) {
            static const char* const VERTICAL[7] = {"0000010", "000010", "010",    "1",
                                                    "011",     "000011", "0000011"};
            // Index 3 is the exact match. A change two cells left of b1 gives index 1, "000010",
            // and two cells right gives index 5, "000011".
            w->put(VERTICAL[a1 - b1 + 3]);
            a0 = a1;
            black = !black;
        } else {
            // When a1 is already the width, a2 is the second sentinel and the second run is coded
            // with length 0. Two runs are written here, so the colour is the same afterwards and
            // isn't flipped.
            int32_t a2 = cur[ia1 + 1 < cur.size() ? ia1 + 1 : ia1];
            w->put("001");
            // The first run of a row is measured from column 0; using a0 = -1 as it stands would
            // make it one cell too long.
            w->put(ccitt_run_code(a1 - (a0 < 0 ? 0 : a0), black));
            w->put(ccitt_run_code(a2 - a1, !black));
            a0 = a2;
        }
    }
}

// One row coded one-dimensionally (Modified Huffman), ending on a byte.
void code_row_1d(bit_writer_t* w, const std::vector<int32_t>& lengths) {
    bool black = false;
    for (size_t i = 0; i < lengths.size(); ++i) {
        int32_t v = lengths[i];
        bool run_black = v > 0;
        // A decoder takes the first code of a row as white, so a row that begins with set cells
        // needs a white run of 0 in front. For the same reason the lengths must alternate in sign.
        if (i == 0 && run_black)
            w->put(ccitt_run_code(0, false));
        w->put(ccitt_run_code(v > 0 ? v : -v, run_black));
        black = run_black;
    }
    (void)black;
    // TIFF compression 2 starts each row on a byte boundary and has no end-of-line codes, so the
    // padding is what separates the rows.
    w->align();
}

// ---- file images ----------------------------------------------------------------------------

void put16(std::string* s, uint32_t v) {
    s->push_back(static_cast<char>(v & 0xFF));
    s->push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string* s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// A little-endian TIFF of one strip, tags in ascending order.
std::string tiff_file(int32_t width, int32_t height, int32_t compression, int32_t dpi_x,
                      int32_t dpi_y, const std::string& data) {
    struct entry_t {
        uint16_t tag, type;
        uint32_t value;
    };
    // Must equal the number of rows in the table below, since the offsets are computed from it:
    // the directory ends at 8 + 2 + 168 + 4 = 182, the two resolutions sit at 182 and 190, and the
    // strip starts at 198.
    constexpr uint32_t ENTRIES = 14;
    const uint32_t rational_x = 8 + 2 + ENTRIES * 12 + 4;
    const uint32_t rational_y = rational_x + 8;
    const uint32_t strip = rational_y + 8;
    const entry_t table[ENTRIES] = {
        {254, 4, 0},
        {256, 4, static_cast<uint32_t>(width)},
        {257, 4, static_cast<uint32_t>(height)},
        {258, 3, 1},
        {259, 3, static_cast<uint32_t>(compression)},
        {262, 3, 0}, // white is zero
        {266, 3, 1},
        {273, 4, strip},
        {274, 3, 1},
        {277, 3, 1},
        {278, 4, static_cast<uint32_t>(height)},
        {279, 4, static_cast<uint32_t>(data.size())},
        {282, 5, rational_x},
        {283, 5, rational_y},
    };
    std::string s = "II";
    put16(&s, 42);
    put32(&s, 8);
    put16(&s, ENTRIES);
    for (const entry_t& e : table) {
        put16(&s, e.tag);
        put16(&s, e.type);
        put32(&s, 1);
        // Type 3 is a 16-bit value, which in a little-endian file takes the first two bytes of the
        // four-byte field. The others fill the field, with type 5 storing the file offset of its
        // fraction.
        if (e.type == 3) {
            put16(&s, e.value);
            put16(&s, 0);
        } else {
            put32(&s, e.value);
        }
    }
    put32(&s, 0); // no further directory
    // Each resolution is a fraction of two 32-bit numbers, here a whole number over 1. They have
    // to follow the directory directly, at the offsets computed above.
    put32(&s, static_cast<uint32_t>(dpi_x));
    put32(&s, 1);
    put32(&s, static_cast<uint32_t>(dpi_y));
    put32(&s, 1);
    return s + data;
}

std::string bmp_header(int32_t width, int32_t height, int32_t bits, int32_t row_bytes,
                       int32_t ppm_x, int32_t ppm_y) {
    int32_t palette = bits == 1 ? 2 : 256;
    // File header and info header take 54 bytes and each palette entry 4, so pixels start at 62
    // for one bit and at 1078 for eight bits.
    uint32_t offset = 54 + 4 * static_cast<uint32_t>(palette);
    uint32_t image = static_cast<uint32_t>(row_bytes) * static_cast<uint32_t>(height);
    std::string s = "BM";
    put32(&s, image + offset);
    put32(&s, 0);
    put32(&s, offset);
    put32(&s, 40);
    put32(&s, static_cast<uint32_t>(width));
    // A positive height means that the bottom row is stored first, which is why rimg_top_down is
    // false for the BMP kinds.
    put32(&s, static_cast<uint32_t>(height));
    put16(&s, 1);
    put16(&s, static_cast<uint32_t>(bits));
    put32(&s, 0);
    put32(&s, image);
    put32(&s, static_cast<uint32_t>(ppm_x));
    put32(&s, static_cast<uint32_t>(ppm_y));
    put32(&s, 0);
    put32(&s, 0);
    for (int32_t i = 0; i < palette; ++i) {
        // 1 bit: 0 white, 1 black; 8 bits: grey levels.
        uint8_t level = bits == 1 ? (i == 0 ? 255 : 0) : static_cast<uint8_t>(i);
        s.append(3, static_cast<char>(level));
        s.push_back(0);
    }
    return s;
}

// A row of (level, length) entries as bytes of those levels.
void bmp_levels_8bit(std::string* out, const std::vector<int32_t>& entries, int32_t width) {
    // BMP rows are padded to a multiple of four bytes: width 5 gives 8. Bytes that no entry
    // reaches keep level 0.
    std::string row(static_cast<size_t>((width + 3) / 4 * 4), '\0');
    int32_t x = 0;
    for (size_t i = 0; i + 1 < entries.size(); i += 2)
        for (int32_t k = 0; k < entries[i + 1] && x < width; ++k, ++x)
            row[static_cast<size_t>(x)] = static_cast<char>(entries[i]);
    out->append(row);
}

void bmp_row(std::string* out, const std::vector<int32_t>& lengths, int32_t bits, int32_t width,
             int32_t row_bytes) {
    // The buffer has the padded size from the start, and the test x < width keeps lengths that add
    // up to more than the picture from writing past it.
    std::string row(static_cast<size_t>(row_bytes), '\0');
    int32_t x = 0;
    for (int32_t v : lengths) {
        int32_t n = v > 0 ? v : -v;
        for (int32_t k = 0; k < n && x < width; ++k, ++x) {
            // With eight bits a set cell gets level 0 and an unset one 255. With one bit only set
            // cells are written, matching palette entry 1, black; the leftmost column is the top
            // bit, so column 9 is mask 0x40 of byte 1.
            if (bits == 8)
                row[static_cast<size_t>(x)] = static_cast<char>(v > 0 ? 0 : 255);
            else if (v > 0)
                row[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
        }
    }
    out->append(row);
}

// The state of one picture between rows. The TIFF kinds collect their output in bits and the
// others in body; x0 and y0 matter only to the run file and the area text, whose headers state the
// box.
struct picture_t {
    int32_t kind;
    int32_t width, height;
    int32_t x0, y0;
    std::string body;         // rows as coded so far
    bit_writer_t bits;        // T.6 and T.4 streams
    std::vector<int32_t> ref; // T.6 reference row (its changes)
};

void write_row(picture_t* p, const std::vector<int32_t>& lengths) {
    switch (p->kind) {
    case RIMG_RUNFILE:
        // The count goes first, so that runfile_get_row knows how many lengths to read. Negative
        // lengths pass through the unsigned cast and come back unchanged from get32.
        put32(&p->body, static_cast<uint32_t>(lengths.size()));
        for (int32_t v : lengths)
            put32(&p->body, static_cast<uint32_t>(v));
        break;
    case RIMG_TIFF_T6: {
        std::vector<int32_t> cur = changes_of(lengths, p->width);
        code_row_2d(&p->bits, cur, p->ref, p->width);
        // The changes just coded become the reference for the next row, so rows can be neither
        // skipped nor reordered once coding has begun.
        p->ref.swap(cur);
        break;
    }
    case RIMG_TIFF_T4:
        code_row_1d(&p->bits, lengths);
        break;
    case RIMG_BMP_1BIT:
        bmp_row(&p->body, lengths, 1, p->width, ((p->width + 31) / 32) * 4);
        break;
    case RIMG_BMP_8BIT:
        bmp_row(&p->body, lengths, 8, p->width, (p->width + 3) / 4 * 4);
        break;
    case RIMG_GREY:
        bmp_levels_8bit(&p->body, lengths, p->width);
        break;
    case RIMG_AREA_TEXT: {
        // Lengths -2, 5, -3 become the line "3:-2,5,-3,", with a comma after the last value too.
        p->body += std::to_string(lengths.size()) + ":";
        for (int32_t v : lengths)
            p->body += std::to_string(v) + ",";
        p->body += "\n";
        break;
    }
    default:
        break;
    }
}

std::string runfile_header(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    std::string s;
    // Each character takes a whole 32-bit word, so the name fills words 0 to 9. Two more words
    // follow, then the box in words 12 to 15 and zeros up to word 31, the 32 words that
    // runfile_open reads.
    for (char c : std::string("kray-image"))
        put32(&s, static_cast<uint32_t>(c));
    put32(&s, 1);
    put32(&s, 0);
    for (int32_t v : {x0, y0, x1, y1})
        put32(&s, static_cast<uint32_t>(v));
    for (int32_t i = 16; i < 32; ++i)
        put32(&s, 0);
    return s;
}

std::string finish(picture_t* p, double sx, double sy) {
    // The scales are cells per millimetre: 25.4 turns them into dots per inch for TIFF, 1000 into
    // dots per metre for BMP.
    auto dpi = [](double scale) { return rast_round_half(scale * 25.4); };
    auto ppm = [](double scale) { return static_cast<int32_t>(scale * 1000 + 0.5); };
    switch (p->kind) {
    case RIMG_RUNFILE:
        // The box corners are inclusive, so the far corner is the origin plus the size less 1;
        // runfile_open adds the 1 again.
        return runfile_header(p->x0, p->y0, p->x0 + p->width - 1, p->y0 + p->height - 1) + p->body;
    case RIMG_TIFF_T6:
        // Two end-of-line codes in a row mark the end of T.6 data. They come before align, as only
        // the end of the whole strip is padded, not the single rows.
        p->bits.put("000000000001");
        p->bits.put("000000000001");
        p->bits.align();
        return tiff_file(p->width, p->height, 4, dpi(sx), dpi(sy), p->bits.bytes);
    case RIMG_TIFF_T4:
        p->bits.align();
        return tiff_file(p->width, p->height, 2, dpi(sx), dpi(sy), p->bits.bytes);
    case RIMG_BMP_1BIT:
        return bmp_header(p->width, p->height, 1, ((p->width + 31) / 32) * 4, ppm(sx), ppm(sy)) +
               p->body;
    case RIMG_BMP_8BIT:
    case RIMG_GREY:
        return bmp_header(p->width, p->height, 8, (p->width + 3) / 4 * 4, 0, 0) + p->body;
    case RIMG_AREA_TEXT: {
        char head[96];
        // Four 32-bit numbers take at most 11 characters each, so the line always fits the buffer.
        std::snprintf(head, sizeof head, "area %d %d %d %d\n", p->x0, p->y0, p->x0 + p->width - 1,
                      p->y0 + p->height - 1);
        return head + p->body;
    }
    default:
        return {};
    }
}

bool kind_known(int32_t kind) {
    // RIMG_GREY is left out on purpose: its rows are pairs of level and length, not signed
    // lengths, so the run exports and the run file conversion refuse it.
    return kind == RIMG_RUNFILE || kind == RIMG_TIFF_T6 || kind == RIMG_TIFF_T4 ||
           kind == RIMG_BMP_1BIT || kind == RIMG_BMP_8BIT || kind == RIMG_AREA_TEXT ||
           kind == RIMG_DRAWING;
}

void invert(std::vector<int32_t>* lengths) {
    for (int32_t& v : *lengths)
        v = -v;
}

// A debug drawing: pen 1, tag 10, and each set run of row r a line from (p / 100, r / 100) to
// ((p + length) / 100, r / 100), p its first column from 0.
int32_t write_drawing(const char* path, const rimg_picture_t& pic, int32_t progress,
                      const rimg_row_fn& row) {
    return file_replace_with(path, [&](FILE* file) -> int32_t {
        ire_put_header_to(file);
        ire_pen_reset();
        ire_pen_style_to(file, 1, -1);
        ire_tag_to(file, 10);
        std::vector<int32_t> lengths;
        for (int32_t r = 0; r < pic.height; ++r) {
            // The cancel flag is looked at only when sig_step returns nonzero, and with progress
            // off neither call is made.
            if (progress && sig_step() && sig_is_cancel())
                return -3;
            row(r, &lengths);
            int32_t p = 0;
            for (int32_t v : lengths) {
                // The line ends at the column after the run, so its length is the number of cells:
                // lengths -2, 3 in row 5 draw from (0.02, 0.05) to (0.05, 0.05).
                if (v > 0)
                    ire_line_to(file, line_t{{p / 100.0, r / 100.0}, {(p + v) / 100.0, r / 100.0}});
                p += v > 0 ? v : -v;
            }
        }
        return 0;
    });
}

} // namespace

int32_t rimg_export_plane(const rast_t* grid, const char* path, const span_plane_t** plane,
                          int32_t* width) {
    if (!grid || !path)
        return err_raise(ST_BAD_ARG);
    // This check doesn't depend on any progress flag: a cancel already pending ends the export
    // before a row is read. plane and width aren't set on this return or the one above.
    if (sig_is_cancel())
        return -3;
    *plane = grid->current;
    *width = grid->gx1 - grid->gx0;
    if (!*plane || *width <= 0 || (*plane)->rows <= 0)
        return err_raise(ST_RANGE);
    return 0;
}

// Tells a row callback which end to start from. Grid rows count from the bottom, so for these
// kinds the callback must give the last row first.
bool rimg_top_down(int32_t kind) {
    return kind == RIMG_TIFF_T6 || kind == RIMG_TIFF_T4;
}

int32_t rimg_write_rows(const char* path, const rimg_picture_t& pic, int32_t progress,
                        const rimg_row_fn& row) {
    if (progress && pic.height > 0)
        (void)sig_begin_steps(100, static_cast<uint32_t>(pic.height)); // progress only
    if (pic.kind == RIMG_DRAWING)
        return write_drawing(path, pic, progress, row);
    picture_t p{pic.kind, pic.width, pic.height, pic.x0, pic.y0, {}, {}, {}};
    // T.6 codes the first row against an imaginary white row, which as a list of changes is
    // nothing but the two sentinels.
    p.ref = {pic.width, pic.width};
    std::vector<int32_t> lengths;
    for (int32_t i = 0; i < pic.height; ++i) {
        if (progress && sig_step() && sig_is_cancel())
            return -3;
        row(i, &lengths);
        write_row(&p, lengths);
    }
    // All rows are in memory by now and the path hasn't been touched, so the cancel return in the
    // loop has nothing to undo.
    return file_replace(path, finish(&p, pic.sx, pic.sy));
}

namespace {

} // namespace

std::string ccitt_run_code(int32_t run, bool black) {
    std::string code;
    // Strictly greater, so that 2560 itself is left to makeup_code. A run of 5200 gives the 2560
    // code twice and leaves 80, which becomes the code for 64 and the terminating code for 16.
    while (run > 2560) {
        code += EXTENDED_MAKEUP[12];
        run -= 2560;
    }
    if (run >= 64) {
        code += makeup_code(run / 64 * 64, black);
        run %= 64;
    }
    // The terminating code is written even for a remainder of 0, since it is what tells a decoder
    // that the run is complete: 64 is a make-up code followed by the code for 0.
    code += black ? BLACK_TERM[run] : WHITE_TERM[run];
    return code;
}

void rimg_row_lengths(const span_row_t& row, int32_t width, std::vector<int32_t>* out) {
    out->clear();
    // Columns count from 1. Width 10 with edges 3, -5, 6, -7 joins the two touching runs into 3 to
    // 7 and gives -2, 5, -3, whose sizes add up to the width.
    int32_t pos = 1; // next column to emit
    int32_t depth = 0, start = 0;
    // The end below the start means that no run is waiting.
    int32_t pending_a = 0, pending_b = -1; // a set run waiting for a touching successor
    auto emit_set = [&](int32_t a, int32_t b) {
        a = a < 1 ? 1 : a;
        b = b > width ? width : b;
        // Drops a run that lies outside the picture or wholly in columns already emitted; a
        // partial overlap is cut by moving its start to pos.
        if (b < a || b < pos)
            return;
        if (a < pos)
            a = pos;
        if (a > pos)
            out->push_back(-(a - pos));
        out->push_back(b - a + 1);
        pos = b + 1;
    };
    for (int32_t k = 0; k < row.count; ++k) {
        int32_t v = row.edge[k];
        if (v > 0) {
            if (depth == 0)
                start = v;
            ++depth;
            continue;
        }
        if (depth == 1) {
            int32_t b = -v;
            // Without the join, two set lengths would follow each other, and the one-dimensional
            // coder would write two black runs where a decoder expects white in between.
            if (pending_b >= pending_a && start <= pending_b + 1) {
                pending_b = b > pending_b ? b : pending_b; // touching runs join
            } else {
                if (pending_b >= pending_a)
                    emit_set(pending_a, pending_b);
                pending_a = start;
                pending_b = b;
            }
        }
        --depth;
    }
    if (pending_b >= pending_a)
        emit_set(pending_a, pending_b);
    // Fills the row up to the picture width. An empty row becomes the single length -width, and a
    // row whose last run reaches the edge gets no tail.
    if (pos <= width)
        out->push_back(-(width - pos + 1));
}

void rimg_lengths_runs(const std::vector<int32_t>& lengths, std::vector<int32_t>* runs) {
    runs->clear();
    // Unset lengths only move the column on: -2, 5, -3 gives the one pair 3, 7, both ends
    // inclusive.
    int32_t col = 1;
    for (int32_t v : lengths) {
        if (v > 0) {
            runs->push_back(col);
            runs->push_back(col + v - 1);
        }
        col += v > 0 ? v : -v;
    }
}

namespace {

// The rows of the plane a run export writes: every row, or those whose index leaves `phase`
// over modulo `modulus`.
std::vector<int32_t> written_rows(int32_t rows, int32_t modulus, int32_t phase) {
    std::vector<int32_t> out;
    // With 8 rows, modulus 3 and phase 1 this picks 1, 4 and 7. A phase outside 0 to modulus - 1
    // picks nothing.
    for (int32_t i = 0; i < rows; ++i)
        if (modulus <= 1 || i % modulus == phase)
            out.push_back(i);
    return out;
}

// Lengths moved right by `shift` columns within a picture `extra` columns wider.
void shift_lengths(std::vector<int32_t>* lengths, int32_t shift, int32_t extra) {
    // Widens an unset run already at that end instead of adding a second one, so the lengths keep
    // alternating. With shift 4 and extra 6, lengths -2, 5, -3 become -6, 5, -5: 16 columns
    // instead of 10.
    auto pad = [](std::vector<int32_t>* l, bool front, int32_t n) {
        if (n <= 0)
            return;
        int32_t& edge = front ? l->front() : l->back();
        if (!l->empty() && edge < 0)
            edge -= n;
        else if (front)
            l->insert(l->begin(), -n);
        else
            l->push_back(-n);
    };
    if (lengths->empty()) {
        lengths->push_back(-extra);
        return;
    }
    pad(lengths, true, shift);
    pad(lengths, false, extra - shift);
}

int32_t export_rows(const rast_t* grid, const char* path, int32_t modulus, int32_t phase,
                    int32_t progress, int32_t kind, int32_t polarity, int32_t bands,
                    int32_t step) {
    if (!kind_known(kind))
        return err_raise(ST_BAD_ARG);
    const span_plane_t* plane = nullptr;
    int32_t width = 0;
    if (const int32_t st = rimg_export_plane(grid, path, &plane, &width))
        return st;
    const std::vector<int32_t> rows = written_rows(plane->rows, modulus, phase);
    const auto n = static_cast<int32_t>(rows.size());
    // The picture grows by the largest shift a row can get, so shifted rows lose no cells at the
    // right edge.
    const int32_t extra = bands > 1 ? step * (bands - 1) : 0;
    const bool top_down = rimg_top_down(kind);
    rimg_picture_t pic{kind, width + extra, n, grid->gx0, grid->gy0, grid->sx, grid->sy};
    return rimg_write_rows(path, pic, progress, [&](int32_t i, std::vector<int32_t>* lengths) {
        // The staircase is counted from the top of the picture, whichever end the file starts
        // with. With 3 bands and step 4 the extra width is 8, and rows from the top move by 8, 4,
        // 0, 8 and so on.
        const int32_t from_top = top_down ? i : n - 1 - i;
        rimg_row_lengths(plane->row[rows[static_cast<size_t>(top_down ? n - 1 - i : i)]], width,
                         lengths);
        // Comes before the inversion, so with polarity 0 the added margins turn into set cells
        // together with the rest of the background.
        if (extra > 0)
            shift_lengths(lengths, extra - step * (from_top % bands), extra);
        if (polarity == 0)
            invert(lengths);
    });
}

} // namespace

int32_t rimg_export_runs(const rast_t* grid, const char* path, int32_t modulus, int32_t phase,
                         int32_t progress, int32_t kind, int32_t polarity) {
    return export_rows(grid, path, modulus, phase, progress, kind, polarity, 1, 0);
}

int32_t rimg_export_banded(const rast_t* grid, const char* path, int32_t bands, int32_t step,
                           int32_t modulus, int32_t phase, int32_t progress, int32_t kind,
                           int32_t polarity) {
    // The limits keep the extra width from going negative. One band or a step of 0 gives the same
    // picture as rimg_export_runs.
    return export_rows(grid, path, modulus, phase, progress, kind, polarity, bands < 1 ? 1 : bands,
                       step < 0 ? 0 : step);
}

int32_t rimg_export(const rast_t* grid, const char* path, int32_t progress, int32_t kind,
                    int32_t polarity) {
    // Grey pictures take a path of their own, as export_rows would refuse the kind. For the others
    // a modulus of 0 selects every row.
    if (kind == RIMG_GREY)
        return rimg_export_grey(grid, path, nullptr, progress);
    return rimg_export_runs(grid, path, 0, 0, progress, kind, polarity);
}

int32_t rimg_size_estimate(double x0, double y0, double x1, double y1, double cell, int32_t type,
                           double* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = 0;
    if (std::fabs(x1 - x0) < 1e-6 || std::fabs(y1 - y0) < 1e-6 || cell < 1e-10)
        return 0;
    // Counts bare pixels, without headers, row padding or compression: a box of 10 by 20 with cell
    // 0.1 and type 0 gives 100 x 200 x 0.125 = 2500.
    double bytes_per_pixel = 1;
    if (type == 0 || type == -1)
        bytes_per_pixel = 0.125;
    else if (type == 1)
        bytes_per_pixel = 0.5;
    else if (type == 3)
        bytes_per_pixel = 3;
    *out = (std::fabs(x1 - x0) / cell) * (std::fabs(y1 - y0) / cell) * bytes_per_pixel;
    return 0;
}

// ---- the own run file read back ---------------------------------------------------------------

namespace {

// The counterpart of put32. On too few bytes it returns false and leaves both the value and the
// position as they were.
bool get32(runfile_t* f, int32_t* v) {
    if (f->pos + 4 > f->bytes.size())
        return false;
    // Putting the number together byte by byte gives the same result whatever the byte order of
    // the machine.
    const auto* b = reinterpret_cast<const uint8_t*>(f->bytes.data() + f->pos);
    *v =
        static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                             static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
    f->pos += 4;
    return true;
}

} // namespace

int32_t runfile_open(const char* path, runfile_t* file) {
    if (!path || !file)
        return err_raise(ST_BAD_ARG);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return err_raise(ST_WRITE_OPEN);
    // The whole file is held in memory, and pos is the place of the next read in it; rows can
    // therefore only be read forward, after the header.
    file->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    file->pos = 0;
    int32_t header[32];
    for (int32_t& v : header) {
        if (!get32(file, &v))
            return err_raise(ST_WRITE_OPEN);
    }
    const char* magic = "kray-image";
    for (int32_t i = 0; i < 10; ++i) {
        if (header[i] != magic[i])
            return err_raise(ST_WRITE_OPEN);
    }
    file->x0 = header[12];
    file->y0 = header[13];
    file->x1 = header[14];
    file->y1 = header[15];
    // Both corners belong to the box, so y0 = 0 and y1 = 99 give 100 rows.
    file->rows_left = file->y1 - file->y0 + 1;
    return 0;
}

int32_t runfile_get_row(runfile_t* file) {
    file->line.clear();
    if (file->rows_left <= 0)
        return -1;
    int32_t n = 0;
    if (!get32(file, &n))
        return -1;
    --file->rows_left;
    // A count of 0 is a valid empty row: the result is 0 and line stays empty.
    if (n <= 0)
        return 0;
    // Each length the writer produces covers at least one cell, so a row can't have more lengths
    // than the picture has columns. The check also bounds the loop below.
    if (n > file->x1 - file->x0 + 1) {
        std::printf("format error...\n");
        return -1;
    }
    for (int32_t i = 0; i < n; ++i) {
        int32_t v = 0;
        if (!get32(file, &v))
            return -1;
        file->line.push_back(v);
    }
    return 0;
}

int32_t rimg_convert_runfile(const char* in, const char* out, int32_t kind) {
    if (!kind_known(kind))
        return err_raise(ST_BAD_ARG);
    runfile_t f{};
    if (int32_t st = runfile_open(in, &f))
        return st;
    int32_t width = f.x1 - f.x0 + 1, rows = f.y1 - f.y0 + 1;
    // The rows are collected first because the run file starts at the bottom, while the TIFF kinds
    // need the last row at the front.
    std::vector<std::vector<int32_t>> all;
    while (runfile_get_row(&f) == 0)
        all.push_back(f.line);
    const bool top_down = rimg_top_down(kind);
    // Replaces the height from the header by the number of rows read, so the callback's index
    // stays within the list.
    rows = static_cast<int32_t>(all.size());
    // The run file stores no resolution, so a fixed scale is used, which finish turns into 100
    // dots per inch.
    rimg_picture_t pic{kind, width, rows, f.x0, f.y0, 100 / 25.4, 100 / 25.4};
    return rimg_write_rows(out, pic, 0, [&](int32_t i, std::vector<int32_t>* lengths) {
        *lengths = all[static_cast<size_t>(top_down ? rows - 1 - i : i)];
    });
}
