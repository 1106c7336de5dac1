/*
 * Collects drill points and outline chains from the live parts of the model, turns them into
 * 64-byte records in a temporary record store, and writes these with the tables as one board file.
 * RecordWriter is the path from model geometry to the store: it lays out the records, opens and
 * closes groups, and counts what the store refuses. The export function creates the store, runs
 * the passes through one writer, takes counts and bytes from the store before destroying it, and
 * then encodes and writes the file. Refused records do not stop the export.
 */
#include "TraceFile/tracepad_export.h"

#include <vector>

#include "TraceFile/record_store.h"
#include "TraceFile/trace_file.h"
#include "TraceFile/trace_tables.h"
#include "mware/board_outline_run.h"
#include "mware/cad_kinds.h"
#include "mware/contour_sources.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "platform/file_io.h"
#include "usrcl/geometric2/polyarc2.h"

namespace tracefile {

namespace {

using board_type = mware::mware_basis::board_type;
using pattern_type = mware::mware_basis::pattern_type;
using figure_type = mware::db_cad2::figure_type;

constexpr double kDegreesPerRadian = 57.29577951308232;
// The board of the routing outlines and their tools.
constexpr mware::TCadBoardType kRoutingBoard = 3;

// The -1 becomes pen word 0 through pen_word_of, and pen index 0 becomes 1, so "no pen" and the
// first pen stay apart in the file.
int pen_of(const pattern_type& pattern) {
    return pattern.without_pen() ? -1 : static_cast<int>(pattern.pen_index());
}

// Every live pattern of the layers of one type on the boards of one type, in model order.
template <class Visit>
void each_pattern(const mware::mware_basis& database, int btype, int ltype, Visit visit) {
    for (const board_type& board : database.main_model.boards()) {
        if (!mware::is_live(board.prop()) || board.prop().board_type != btype)
            continue;
        for (const auto& layer : board.layers()) {
            if (!mware::is_live(layer.prop()) || layer.prop().layer_type != ltype)
                continue;
            for (const pattern_type& pattern : layer.patterns())
                if (mware::is_live(pattern.prop()))
                    visit(pattern);
        }
    }
}

// The size table of the last live board of the type: entry i the first size of aperture i;
// entries past the board's table (or without a board) size 0.
template <std::size_t N>
std::array<TSizeEntry, N> size_table(const mware::mware_basis& database, int btype) {
    std::array<TSizeEntry, N> table{};
    const board_type* found = nullptr;
    for (const board_type& board : database.main_model.boards())
        if (mware::is_live(board.prop()) && board.prop().board_type == btype)
            found = &board;
    for (std::size_t i = 0; i < N; ++i) {
        // The number is set even where no aperture exists, because the reader stops at the first
        // entry whose number differs from its position. Unused entries therefore read as valid
        // entries of size 0.
        table[i].number = static_cast<std::int16_t>(i);
        if (found != nullptr && i < found->prop().apertures.size())
            table[i].size = found->prop().apertures[i].size1;
    }
    return table;
}

// Builds records and appends them to a store it does not own. It leaves the depth, parent and next
// fields at zero, and passes group membership to the store through PushGroup and PopGroup.
class RecordWriter {
public:
    explicit RecordWriter(TRecordStore& store) : store_(store) {}

    // The pen word is at offset 36 here, but at 52 for a line and at 60 for an arc. The import
    // reads the same offsets, so both sides must change together.
    void Flash(int layer, int pen, double x, double y) {
        TTraceRecord r = Start(kKindFlash, layer);
        r.set<double>(20, x);
        r.set<double>(28, y);
        r.set<std::uint16_t>(36, pen_word_of(pen));
        r.set<double>(38, 0.0);
        Add(r);
    }

    void Line(int layer, int pen, const usrcl::geometric::line2<double>& line) {
        TTraceRecord r = Start(kKindLine, layer);
        r.set<double>(20, line.point0().x());
        r.set<double>(28, line.point0().y());
        r.set<double>(36, line.point1().x());
        r.set<double>(44, line.point1().y());
        r.set<std::uint16_t>(52, pen_word_of(pen));
        Add(r);
    }

    // The smaller angle is stored first; an arc whose start is not below its end runs from the
    // second stored angle, clockwise.
    void Arc(int layer, int pen, const usrcl::geometric::arc2<double>& arc) {
        TTraceRecord r = Start(kKindArc, layer);
        const double start = arc.angle0() * kDegreesPerRadian;
        const double end = arc.angle1() * kDegreesPerRadian;
        // An arc from 90 to 10 degrees is stored as 10 and 90 with both marks set; one from 10 to
        // 90 has the same two angles and no marks. Equal angles count as turned.
        const bool turned = start >= end;
        r.set<double>(20, arc.center.x());
        r.set<double>(28, arc.center.y());
        r.set<double>(36, arc.radius);
        r.set<double>(44, turned ? end : start);
        r.set<double>(52, turned ? start : end);
        std::uint16_t word = pen_word_of(pen);
        if (turned)
            word |= kArcStartsAtSecond | kArcClockwise;
        r.set<std::uint16_t>(60, word);
        Add(r);
    }

    // A pattern's group number above 0 puts its records under a group head and body.
    void BeginGroup(int layer, int group_number) {
        // The kind is 0x20 | 0x1000 = 4128, one of the group kinds the import looks for. The roles
        // then tell the head from the body.
        TTraceRecord head = Start(kKindGroup | kInGroupMark, layer);
        head.set<std::uint16_t>(1, kRoleGroupHead);
        head.set<std::int16_t>(30, static_cast<std::int16_t>(group_number));
        const std::int32_t head_number = Add(head);
        // A number of 0 or less means the record was not stored, so there is nothing to push. The
        // head has to be pushed before the body is appended, and the body before the drawn records
        // that follow.
        if (head_number > 0)
            store_.PushGroup(0, head_number);
        TTraceRecord body = Start(kKindGroup | kInGroupMark, layer);
        body.set<std::uint16_t>(1, kRoleGroupBody);
        body.bytes[29] = 1;
        const std::int32_t body_number = Add(body);
        if (body_number > 0)
            store_.PushGroup(0, body_number);
        // Set after both group records, so that the drawn records from here on carry the in-group
        // mark.
        in_group_ = true;
    }

    // Takes off the body and then the head, the reverse of BeginGroup, and clears the group state
    // so that the next record starts outside a group.
    void EndGroup() {
        store_.PopGroup(0);
        store_.PopGroup(0);
        store_.ResetGroups(0);
        in_group_ = false;
    }

    std::int32_t dropped() const { return dropped_; }

private:
    TTraceRecord Start(std::uint16_t kind, int layer) const {
        TTraceRecord r;
        // Group records bring their mark in the kind argument; drawn ones get it here. A line
        // inside a group has kind 0x1002 = 4098, which the import's scan does not accept as a free
        // element, so it is reached through its group's chain and not imported twice.
        const bool drawn = (kind & 0xFF) != kKindGroup;
        r.set<std::uint16_t>(5, drawn && in_group_ ? kind | kInGroupMark : kind);
        r.bytes[8] = static_cast<std::uint8_t>(layer);
        return r;
    }

    // Counts a refused record and lets the export go on. Group heads and bodies that do not fit
    // are counted too, not just drawn elements.
    std::int32_t Add(const TTraceRecord& record) {
        const std::int32_t number = store_.Append(record);
        if (number <= 0)
            ++dropped_;
        return number;
    }

    TRecordStore& store_;
    bool in_group_ = false;
    std::int32_t dropped_ = 0;
};

// A pattern's figure may be nested, so it is broken down into leaves first. Leaves that are not
// flashes are passed over, and the flashes go to file layer 2.
void write_drill_flashes(const mware::mware_basis& database, RecordWriter& out) {
    each_pattern(database, mware::tbDrill, mware::tcDrill, [&](const pattern_type& pattern) {
        std::vector<figure_type> leaves;
        pattern.figure().decompose(leaves);
        for (const figure_type& leaf : leaves)
            if (const auto* flash = boost::get<figure_type::flush_type>(&leaf.variant))
                out.Flash(2, pen_of(pattern), flash->point.x(), flash->point.y());
    });
}

void write_chains(const mware::mware_basis& database, TRecordStore& store, RecordWriter& out,
                  int btype, int ltype, int layer) {
    // Begins the pass outside groups, whatever the pass before it left in the store.
    store.ResetGroups(0);
    each_pattern(database, btype, ltype, [&](const pattern_type& pattern) {
        std::vector<figure_type> leaves;
        pattern.figure().decompose(leaves);
        for (const figure_type& leaf : leaves) {
            const auto* chain = boost::get<figure_type::polyarc_type>(&leaf.variant);
            if (chain == nullptr)
                continue;
            usrcl::geometric::dedge_list edges;
            usrcl::geometric::edges(*chain, 0.001, edges);
            // Tested before the group is opened, so a chain without edges leaves no empty group
            // behind.
            if (edges.empty())
                continue;
            // The group is opened per chain and not per pattern: a pattern with story 3 and two
            // chains gives two groups, both numbered 3.
            const bool grouped = pattern.story() > 0;
            if (grouped)
                out.BeginGroup(layer, pattern.story());
            for (const auto& edge : edges) {
                // An edge that is not a line is taken as an arc; boost::get on a reference throws
                // if it holds another type.
                if (const auto* line = boost::get<usrcl::geometric::line2<double>>(&edge))
                    out.Line(layer, pen_of(pattern), *line);
                else
                    out.Arc(layer, pen_of(pattern),
                            boost::get<usrcl::geometric::arc2<double>>(edge));
            }
            if (grouped)
                out.EndGroup();
        }
    });
}

TLandTable land_table() {
    TLandTable table{};
    // The middle value 5 lies within the 1 to 300 that IsValidLand demands. With 0 there, the
    // reader would reject the table at its first entry.
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = {static_cast<std::int16_t>(i), 0, 5, 0};
    return table;
}

TApertureTable pattern_apertures() {
    TApertureTable table{};
    // The model's pattern apertures are not used: all 300 entries are circles (shape 1) of the
    // same size.
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = {static_cast<std::int16_t>(i), 1, 0.3, 0.0};
    return table;
}

TToolTable spare_tools() {
    TToolTable table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = {static_cast<std::int16_t>(i), 0.3};
    return table;
}

TExportStep failed_step(platform::write_step step) {
    switch (step) {
    case platform::write_step::create:
        return kExportOpen;
    case platform::write_step::rename:
        return kExportReplace;
    // Whatever step is neither creating nor renaming is reported as a write failure.
    default:
        return kExportWrite;
    }
}

} // namespace

TTracePadExportResult TracePad_WriteFile(const mware::mware_basis& database,
                                         const std::string& path, std::int64_t store_size) {
    TTracePadExportResult result;
    TRecordStore store;
    if (!store.Create(store_size)) {
        result.failed = kExportStore;
        return result;
    }
    RecordWriter writer(store);
    // The order of these passes is the order of the records in the file: drill points on layer 2,
    // the two milling sides on 3 and 4, then routing on 7.
    write_drill_flashes(database, writer);
    write_chains(database, store, writer, mware::tbProcsCont, mware::tcProcsTop, 3);
    write_chains(database, store, writer, mware::tbProcsCont, mware::tcProcsBottom, 4);
    write_chains(database, store, writer, kRoutingBoard, mware::tcRouting, 7);
    // Both counts are taken while the store still exists. They stay in the result even if a later
    // step fails, and dropped records alone leave the result at kExportDone.
    result.dropped = writer.dropped();
    result.records = store.Area0().used;

    // UsedBytes is called while this list is built, so the list must come before Destroy. The size
    // tables take their lengths, 300 or 30, from the template argument, which must agree with the
    // table the import decodes for that section.
    const std::vector<TTraceSection> sections = {
        {kSectionBoard, EncodeBoardData()},
        {kSectionLands, EncodeLands(land_table())},
        {kSectionApertures, EncodeApertures(pattern_apertures())},
        {kSectionDrills, EncodeSizes(size_table<300>(database, mware::tbDrill))},
        {kSectionMills, EncodeSizes(size_table<30>(database, mware::tbProcsCont))},
        {kSectionSpares, EncodeSizes(spare_tools())},
        {kSectionRoutes, EncodeSizes(size_table<30>(database, kRoutingBoard))},
        {kSectionRecords, store.UsedBytes()},
    };
    store.Destroy();
    std::string bytes;
    // On failure the number of the section concerned is put into the result; nothing has been
    // written to the path at that point.
    if (!EncodeTraceFile(kTracePadFormatName, kTracePadFormatNumber, 0, sections, bytes,
                         &result.section)) {
        result.failed = kExportSection;
        return result;
    }
    platform::write_failure failure;
    if (!platform::write_file_atomically(path, bytes, failure))
        result.failed = failed_step(failure.step);
    return result;
}

} // namespace tracefile
