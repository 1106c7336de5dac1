/*
 * Turns a DOS board file into TRACE/PAD records and imports them. DosBoard_Read takes the elements
 * block by block, DosBoard_AddElement converts each one and appends it to a record store, and the
 * full store goes to the importer at the end. Flashes, lines and arcs on layers 0 and 1 also
 * consult the process-wide shape table, so DosBoard_BuildShapeTable has to run before the read for
 * the marks to match the current apertures.
 */
#include "TraceFile/dos_board_data.h"

#include <cmath>
#include <cstring>
#include <fstream>

#include "TraceFile/record_store.h"
#include "TraceFile/trace_bytes.h"
#include "TraceFile/tracepad_import.h"

namespace tracefile {

namespace {

constexpr std::size_t kHeaderSize = 200;
constexpr std::size_t kBlockSize = 40;
constexpr std::size_t kElementSize = 3 * kBlockSize;
constexpr std::int16_t kKindFlashElement = 1, kKindLineElement = 2, kKindArcElement = 3,
                       kKindTextElement = 5, kKindError = 101;
constexpr std::int16_t kArcAsFlash = 106;

// Starts zeroed; until it is built, slots have shape 0, which adds no mark.
TShapeTable& shape_table() {
    static TShapeTable table{};
    return table;
}

// Pen fields count from 1, so field 1 is the first array element; a number outside 1 to 300 gives
// null.
const TShapeSlot* slot(int number) {
    if (number < 1 || number > 300)
        return nullptr;
    return &shape_table()[static_cast<std::size_t>(number - 1)];
}

// Length of an element in 40-byte blocks, its first included. Unknown kinds count as one block,
// which lets the reader step over them.
std::size_t blocks_of(std::int16_t kind) {
    switch (kind) {
    case kKindFlashElement:
    case kKindLineElement:
    case kKindArcElement:
        return 2;
    case kKindTextElement:
        return 3;
    default:
        return 1;
    }
}

double at(const std::uint8_t* element, std::size_t offset) {
    return get_le<double>(element, offset);
}

// Builds the record for an arc element, which becomes a flash in three cases: on layer 2, when the
// element asks for it and its pen's slot gives a mark, or when the radius is small against the
// aperture.
TTraceRecord arc_or_flash(const std::uint8_t* e, int layer, int pen) {
    TTraceRecord r;
    r.bytes[8] = static_cast<std::uint8_t>(layer);
    const double radius = at(e, 40);
    std::uint16_t kind = kKindArc;
    bool flash = layer == 2;
    if (!flash) {
        kind = DosBoard_ShapeMarks(layer, pen, kind);
        const TShapeSlot* s = slot(pen);
        if (kind != kKindArc && get_le<std::int16_t>(e, 4) == kArcAsFlash) {
            // Swaps the low byte to the flash kind and keeps the shape mark in the high byte.
            kind = static_cast<std::uint16_t>(kKindFlash | (kind & 0xFF00));
            flash = true;
        } else if (s != nullptr && s->size1 * 0.25 >= radius) {
            kind = kKindFlash;
            flash = true;
        }
        // Needed for the small-radius case, whose kind was just reset to a bare flash; marks that
        // are already set stay as they are.
        kind = DosBoard_ShapeMarks(layer, pen, kind);
    } else {
        kind = kKindFlash;
    }
    r.set<std::uint16_t>(5, kind);
    r.set<double>(20, at(e, 24));
    r.set<double>(28, at(e, 32));
    // The two layouts differ from offset 36 on: a flash keeps its pen there, while an arc has its
    // radius there and its pen at 60.
    if (flash) {
        r.set<std::uint16_t>(36, static_cast<std::uint16_t>(pen));
    } else {
        r.set<double>(36, radius);
        r.set<double>(44, at(e, 48));
        r.set<double>(52, at(e, 56));
        r.set<std::uint16_t>(60, static_cast<std::uint16_t>(pen));
    }
    return r;
}

} // namespace

// Each range of codes counts from its own start: 150 gives 51, and both 205 and 225 give 6. Codes
// outside 0 to 239 give 1.
int DosPenField(int pen_code) {
    int index = 0;
    if (pen_code >= 0 && pen_code <= 99)
        index = pen_code;
    else if (pen_code >= 100 && pen_code <= 199)
        index = pen_code - 100;
    else if (pen_code >= 200 && pen_code <= 219)
        index = pen_code - 200;
    else if (pen_code >= 220 && pen_code <= 239)
        index = pen_code - 220;
    return index + 1;
}

void DosBoard_BuildShapeTable(const std::vector<cutils::TAperture>* pattern_apertures) {
    if (pattern_apertures == nullptr)
        return;
    TShapeTable& table = shape_table();
    for (std::size_t i = 0; i < table.size(); ++i) {
        TShapeSlot& s = table[i];
        // Slots past the end of the aperture list are reset too, so nothing remains from an
        // earlier import; apertures beyond the 300th are ignored.
        s = {static_cast<std::int16_t>(i + 1), 1, 0.0, 0.0};
        if (i >= pattern_apertures->size())
            continue;
        const cutils::TAperture& a = (*pattern_apertures)[i];
        s.shape = a.kind == cutils::apCircle ? 3 : a.kind == cutils::apRectangle ? 4 : 2;
        s.size1 = a.size1;
        s.size2 = a.size2;
    }
}

const TShapeTable& DosBoard_ShapeTable() {
    return shape_table();
}

std::uint16_t DosBoard_ShapeMarks(int layer, int pen_field, std::uint16_t kind) {
    if ((layer != 0 && layer != 1) || (kind & 0xFF) == kKindText)
        return kind;
    const TShapeSlot* s = slot(pen_field);
    if (s == nullptr)
        return kind;
    switch (s->shape) {
    case 1:
        return static_cast<std::uint16_t>(kind | 0x200);
    case 2:
        return static_cast<std::uint16_t>(kind | 0x400);
    case 3:
        // The exact comparison means a circle marks only bare flashes and arcs; lines stay
        // unmarked, and so does a kind that already carries a mark.
        return kind == kKindFlash || kind == kKindArc ? static_cast<std::uint16_t>(kind | 0x800)
                                                      : kind;
    default:
        return kind;
    }
}

bool DosBoard_IsBoardFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::uint8_t header[kHeaderSize];
    if (!in || !in.read(reinterpret_cast<char*>(header), kHeaderSize))
        return false;
    return get_le<std::int16_t>(header, 0) == 101 && get_le<std::int16_t>(header, 2) == 4;
}

int DosBoard_AddElement(TRecordStore& store, const std::uint8_t* e) {
    const std::int16_t kind = get_le<std::int16_t>(e, 0);
    // A line shorter than 1e-6 is skipped and reported as success, so the read goes on.
    if (kind == kKindLineElement &&
        std::hypot(at(e, 38) - at(e, 22), at(e, 46) - at(e, 30)) < 1e-6)
        return 0;
    // An element whose second word is 2 needs room for two records. With 319999 used, it is
    // refused while a one-record element still fits.
    const std::int16_t needed = get_le<std::int16_t>(e, 2) == 2 ? 2 : 1;
    if (store.Area0().used + needed > kDosRecordLimit)
        return -1;
    int layer = get_le<std::int16_t>(e, 10) & 0xFF;
    int pen = DosPenField(get_le<std::int16_t>(e, 18));
    TTraceRecord r;
    std::string text;
    switch (kind) {
    case kKindFlashElement:
        r.set<std::uint16_t>(5, DosBoard_ShapeMarks(layer, pen, kKindFlash));
        r.set<std::uint16_t>(36, static_cast<std::uint16_t>(pen));
        r.set<double>(20, at(e, 22));
        r.set<double>(28, at(e, 30));
        break;
    case kKindLineElement:
        // Lines on layer 2 move to layer 7 with pen 1; flashes and arcs stay on layer 2.
        if (layer == 2) {
            layer = 7;
            pen = 1;
        }
        r.set<std::uint16_t>(5, DosBoard_ShapeMarks(layer, pen, kKindLine));
        r.set<std::uint16_t>(52, static_cast<std::uint16_t>(pen));
        r.set<double>(20, at(e, 22));
        r.set<double>(28, at(e, 30));
        r.set<double>(36, at(e, 38));
        r.set<double>(44, at(e, 46));
        break;
    case kKindArcElement:
        r = arc_or_flash(e, layer, pen);
        break;
    case kKindTextElement: {
        r.set<std::uint16_t>(5, kKindText);
        r.set<std::uint16_t>(48, static_cast<std::uint16_t>(pen & kPenMask));
        r.set<float>(20, static_cast<float>(at(e, 46)));
        r.set<float>(24, static_cast<float>(at(e, 54)));
        r.set<float>(28, static_cast<float>(at(e, 22)));
        r.set<float>(32, static_cast<float>(at(e, 30)));
        r.set<float>(40, static_cast<float>(at(e, 38)));
        // The text may fill the rest of the 120-byte element, 58 bytes from offset 62.
        text = get_text(e, 62, kElementSize - 62);
        r.set<std::int16_t>(52, static_cast<std::int16_t>(text.size()));
        break;
    }
    default:
        return 0;
    }
    // Set after the switch because the line case may have changed the layer.
    r.bytes[8] = static_cast<std::uint8_t>(layer);
    return store.Append(r, text) > 0 ? 0 : -1;
}

int DosBoard_Read(const std::string& path, std::int64_t store_size) {
    if (!DosBoard_IsBoardFile(path))
        return kDosBoardNotBoard;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return kDosBoardNoFile;
    TRecordStore store;
    TRecordStore::Statuses statuses;
    if (!store.Create(store_size) || store.Status('I', statuses) != 0)
        return kDosBoardNoStore;
    char header[kHeaderSize];
    if (!in.read(header, kHeaderSize))
        return kDosBoardShort;
    int status = 0;
    std::uint8_t element[kElementSize];
    while (status == 0) {
        // Clearing the buffer keeps bytes of a longer element before it out of the third block of
        // a two-block one.
        std::memset(element, 0, sizeof element);
        if (!in.read(reinterpret_cast<char*>(element), kBlockSize))
            break;
        const std::int16_t kind = get_le<std::int16_t>(element, 0);
        if (kind == kKindError)
            return kDosBoardShort; // nothing of the file is imported
        const std::size_t blocks = blocks_of(kind);
        // One-block kinds carry nothing to import, and their single block has already been read.
        if (blocks == 1)
            continue;
        if (!in.read(reinterpret_cast<char*>(element) + kBlockSize,
                     static_cast<std::streamsize>((blocks - 1) * kBlockSize)))
            break; // a cut element ends the drawing
        std::int16_t layer = get_le<std::int16_t>(element, 10);
        // Layers 7 and 8 move up to 8 and 9, which keeps them apart from the layer 7 that
        // DosBoard_AddElement gives to lines of layer 2.
        if (layer == 7 || layer == 8)
            put_le<std::int16_t>(element, 10, static_cast<std::int16_t>(layer + 1));
        if (DosBoard_AddElement(store, element) != 0)
            status = kDosBoardStoreFailed;
    }
    in.close();
    // Also reached after a cut element or a failed store, so the records gathered up to then are
    // imported.
    TracePad_ImportRecords(store);
    return status;
}

} // namespace tracefile
