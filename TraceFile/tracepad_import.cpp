/*
 * Reads a board file and passes its contents to the document builder through the DbBuild calls.
 * The reading function checks the header, loads the tables in section order and then places the
 * records in a store of their own. A scan over that store sends free elements straight to the
 * builder, while group records lead to a walk along their chain of children. A missing section
 * ends the reading with its status code, whereas a damaged table is noted and the reading goes on.
 * What the builder received before a failure is not taken back.
 */
#include "TraceFile/tracepad_import.h"

#include <exception>

#include "TraceFile/db_build.h"
#include "TraceFile/record_store.h"
#include "TraceFile/trace_file.h"

namespace tracefile {

namespace {

// The longest text the import takes; longer ones are cut.
constexpr std::size_t kMaxTextLength = 1023;

template <class Table, class Valid, class Collect>
bool load_table(const Table& table, Valid valid, Collect collect) {
    // Checks and collects in one pass, so entries before a bad one have already gone to the
    // builder. If entry 12 is invalid, entries 0 to 11 are kept and the rest are not looked at.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!valid(table[i], i))
            return false;
        collect(table[i]);
    }
    return true;
}

bool is_any(std::uint16_t kind, std::initializer_list<std::uint16_t> kinds) {
    for (std::uint16_t k : kinds)
        if (kind == k)
            return true;
    return false;
}

void import_arc(const TTraceRecord& r) {
    double a = r.get<double>(44);
    double b = r.get<double>(52);
    const std::uint16_t word = r.get<std::uint16_t>(60);
    // The angles are stored smaller first, so this mark is what restores the true start. It must
    // be applied before the direction is considered.
    if ((word & kArcStartsAtSecond) != 0)
        std::swap(a, b);
    const bool clockwise = (word & kArcClockwise) != 0;
    // Adds a turn where needed so that a clockwise arc runs downwards and the other kind upwards.
    // Start 350 and end 10 without the clockwise mark become 350 to 370; start 10 and end 350 with
    // it become 370 to 350. Equal angles are left alone.
    if (clockwise && a < b)
        a += 360.0;
    else if (!clockwise && a > b)
        b += 360.0;
    DbBuild_Arc(r.layer(), aperture_of(word), r.get<double>(20), r.get<double>(28),
                r.get<double>(36), a, b);
}

void import_text(const TRecordStore& store, std::int32_t number) {
    TTraceRecord r;
    std::string text;
    // The record is read again through the store because the text may go on in continuation
    // records, which a single record does not hold. A text that cannot be read is left out without
    // ending the import.
    if (store.ReadRecord(0, number, r, &text) != 0)
        return;
    // The limit counts bytes.
    if (text.size() > kMaxTextLength)
        text.resize(kMaxTextLength);
    // Both bytes pack several small fields. A style byte of 0x16, for example, gives 5 from bits 2
    // to 5 and 2 from bits 0 and 1.
    const std::uint8_t bases = r.bytes[49];
    const std::uint8_t style = r.bytes[50];
    // Text records hold their measures as 4-byte floats, unlike the doubles of the other elements,
    // so offsets here go up in steps of 4.
    const auto wide = [&r](std::size_t offset) { return static_cast<double>(r.get<float>(offset)); };
    DbBuild_Text(r.layer(), (style >> 2) & 0x0F, (bases >> 4) & 0x03, (bases >> 6) & 0x03,
                 style & 0x03, wide(28), wide(32), wide(36), wide(40), wide(44), wide(20),
                 wide(24), text);
}

// One drawn element by the low byte of its kind.
void import_element(const TRecordStore& store, std::int32_t number, const TTraceRecord& r) {
    switch (r.element()) {
    case kKindFlash:
        DbBuild_Flash(r.layer(), aperture_of(r.get<std::uint16_t>(36)), r.get<double>(20),
                      r.get<double>(28), r.get<double>(38));
        break;
    case kKindLine:
        DbBuild_Line(r.layer(), aperture_of(r.get<std::uint16_t>(52)), r.get<double>(20),
                     r.get<double>(28), r.get<double>(36), r.get<double>(44));
        break;
    case kKindArc:
        import_arc(r);
        break;
    case kKindText:
        import_text(store, number);
        break;
    // A group record met inside a chain ends up here and is passed over; the scan over all records
    // visits it by itself.
    default:
        break;
    }
}

// A group record whose first child is a drawn element: its chain as one builder group. A head
// whose child is a body is reached through the body.
void import_group(const TRecordStore& store, std::int32_t number, const TTraceRecord& g) {
    const std::int32_t first = g.first_child();
    const TTraceRecord* child = first > 0 ? store.At(0, first) : nullptr;
    // Covers an empty group, an unreadable child and a head above a body. The body has its own
    // record, which the scan also reaches, so the elements are not handed over twice.
    if (child == nullptr || child->is_group())
        return;
    int role = g.role();
    int open_flag = -1, second_byte = -1, group_number = 0, head_first_child = 0, body_mark = 0;
    // A body is reported under the role of its parent, with details from the head. Other group
    // records keep their own role and the defaults above: -1 for the two bytes and 0 for the rest.
    if (role == kRoleGroupBody) {
        role = g.parent_role();
        open_flag = g.open_flag();
        second_byte = g.second_group_byte();
        const TTraceRecord* head = g.parent() > 0 ? store.At(0, g.parent()) : nullptr;
        // A stored number 3 is passed on as 4; a body without such a head passes 0.
        if (head != nullptr && role == kRoleGroupHead)
            group_number = head->group_number() + 1;
        if (head != nullptr && role == kRoleAreaHead) {
            head_first_child = head->first_child();
            // Here 1 marks the body that is the area head's first child and -1 a later one, while
            // 0 stands for a group that belongs to no area head.
            body_mark = head_first_child == number ? 1 : -1;
        }
    }
    DbBuild_GroupBegin(g.layer(), role, second_byte, open_flag, group_number, head_first_child,
                       number, body_mark);
    // A chain longer than the records used runs in a circle.
    std::int64_t steps = 0;
    const std::int64_t used = store.Area0().used;
    // With 5 records used the loop makes at most 6 passes, so a circular chain ends, though its
    // elements may be handed over more than once.
    for (std::int32_t n = first; n > 0 && steps++ <= used;) {
        const TTraceRecord* r = store.At(0, n);
        if (r == nullptr)
            break;
        // Skipped records still supply the link to the next one, so a void element does not cut
        // the chain.
        if (!r->is_continuation() && !r->is_void())
            import_element(store, n, *r);
        n = r->next();
    }
    DbBuild_GroupEnd();
}

} // namespace

bool TracePad_LoadLandTable(const TLandTable& table) {
    // The entry number is not passed to the builder, so the order of these calls is all that tells
    // the position.
    return load_table(table, IsValidLand, [](const TLandEntry& e) {
        DbBuild_RandCombi(e.first, e.second, e.third);
    });
}

bool TracePad_LoadPatternApertures(const TApertureTable& table) {
    return load_table(table, IsValidAperture, [](const TApertureEntry& e) {
        // Indexed by the shape code: 0 and 1 both give 2, 2 gives 3 and 3 gives 4. Entries with
        // other codes are not collected, yet they do not make the table damaged.
        static const int kinds[] = {2, 2, 3, 4};
        if (e.shape >= 0 && e.shape <= 3)
            DbBuild_PatternAperture(e.number, kinds[e.shape], e.size1, e.size2);
    });
}

bool TracePad_LoadDrillTable(const TDrillTable& table) {
    return load_table(table, IsValidSize,
                      [](const TSizeEntry& e) { DbBuild_DrillAperture(e.number, e.size); });
}

bool TracePad_LoadMillTable(const TToolTable& table) {
    return load_table(table, IsValidSize,
                      [](const TSizeEntry& e) { DbBuild_MillAperture(e.number, e.size); });
}

bool TracePad_LoadRouteTable(const TToolTable& table) {
    return load_table(table, IsValidSize,
                      [](const TSizeEntry& e) { DbBuild_RouteAperture(e.number, e.size); });
}

bool TracePad_ImportRecords(const TRecordStore& store) {
    if (!store.Exists() || store.Area0().used <= 0)
        return false;
    const std::int32_t first = store.Area0().first;
    const std::int32_t last = first + store.Area0().used - 1;
    try {
        for (std::int32_t n = first; n <= last; ++n) {
            const TTraceRecord* r = store.At(0, n);
            if (r == nullptr || r->is_continuation() || r->is_void())
                continue;
            const std::uint16_t kind = r->kind();
            // The low byte is the element and the high byte its marks: 513 is 0x0201, a flash with
            // a mark. Kinds with the in-group mark 0x1000 are absent on purpose of the group walk,
            // which handles them, and text is accepted without marks alone.
            const bool drawn = is_any(kind, {1, 513, 1025, 2049, 2, 514, 1026, 2050, 4, 516,
                                             1028, 2052, 8});
            if (drawn && r->parent_role() == 0)
                import_element(store, n, *r);
            else if (is_any(kind, {32, 4128, 8224}))
                import_group(store, n, *r);
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

TTracePadImportResult TracePad_ReadFile(const std::string& path) {
    TTracePadImportResult result;
    TTraceFile file;
    std::string name;
    std::int32_t format = 0;
    if (!file.Open(path, false) || !file.ReadHeader(&name, &format, nullptr) ||
        name != kTracePadFormatName || format != kTracePadFormatNumber) {
        result.status = kStatusBadHeader;
        return result;
    }
    std::string data;
    // The board data has to be present, but its contents are not used.
    if (!file.ReadSection(kSectionBoard, &data, nullptr)) {
        result.status = kStatusNoBoardData;
        return result;
    }
    bool tables_whole = true;
    const auto table = [&](std::int32_t section, int missing, auto load) {
        // After the first missing section the remaining calls do nothing, so the status keeps the
        // first failure's code.
        if (result.status != 0)
            return;
        if (!file.ReadSection(section, &data, nullptr)) {
            result.status = missing;
            return;
        }
        // The load call stands on the left so that it runs even when an earlier table was damaged;
        // swapped, the && would skip it.
        tables_whole = load(data) && tables_whole;
    };
    table(kSectionLands, kStatusNoLands, [](const std::string& bytes) {
        TLandTable t;
        DecodeLands(bytes, t);
        return TracePad_LoadLandTable(t);
    });
    table(kSectionApertures, kStatusNoApertures, [](const std::string& bytes) {
        TApertureTable t;
        DecodeApertures(bytes, t);
        return TracePad_LoadPatternApertures(t);
    });
    table(kSectionDrills, kStatusNoDrills, [](const std::string& bytes) {
        TDrillTable t;
        DecodeSizes(bytes, t);
        return TracePad_LoadDrillTable(t);
    });
    table(kSectionMills, kStatusNoMills, [](const std::string& bytes) {
        TToolTable t;
        DecodeSizes(bytes, t);
        return TracePad_LoadMillTable(t);
    });
    table(kSectionRoutes, kStatusNoRoutes, [](const std::string& bytes) {
        TToolTable t;
        DecodeSizes(bytes, t);
        return TracePad_LoadRouteTable(t);
    });
    // Set before the status is tested, so damage found ahead of a missing section is still
    // reported.
    result.damaged_tables = !tables_whole;
    if (result.status != 0)
        return result;

    std::int32_t length = 0;
    // Asks for the length alone, as the store has to be created for the right number of records
    // before the bytes are read.
    if (!file.ReadSection(kSectionRecords, nullptr, &length)) {
        result.status = kStatusNoRecords;
        return result;
    }
    // The division drops an incomplete record at the end: 200 bytes give 3 records, and the 8
    // bytes left over are cut off below.
    const std::int32_t count = length / static_cast<std::int32_t>(kRecordSize);
    TRecordStore store;
    TRecordStore::Statuses statuses;
    // The store limits its size, so the capacity it really got is compared with the count; a
    // larger file is refused here and not imported in part.
    if (!store.Create(count) || store.Status('R', statuses) != 0 || statuses[0].capacity < count) {
        result.store_failed = true;
        return result;
    }
    if (!file.ReadSection(kSectionRecords, &data, nullptr) ||
        !store.Fill(data.substr(0, static_cast<std::size_t>(count) * kRecordSize))) {
        result.status = kStatusBadRecords;
        return result;
    }
    // The scan takes its range from the used count, so the count has to be written back to the
    // store before the import starts.
    statuses[0].used = count;
    statuses[0].used2 = 0;
    statuses[0].reserve_used = 0;
    store.Status('w', statuses);
    TracePad_ImportRecords(store);
    return result;
}

} // namespace tracefile
