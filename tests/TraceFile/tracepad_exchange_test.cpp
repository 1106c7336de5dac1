// TRACE/PAD board files written from a document and read into another: the records and tables
// as the older program lays them out, the figures that come back, and the damaged files the
// import refuses with its status while keeping what it collected before.
#include "TraceFile/db_build.h"
#include "TraceFile/record_store.h"
#include "TraceFile/trace_file.h"
#include "TraceFile/trace_tables.h"
#include "TraceFile/tracepad_export.h"
#include "TraceFile/tracepad_import.h"

#include "mware/database_fixture.h"
#include "mware/document_builder.h"
#include "mware/mw_conditions.h"
#include "support/write_faults.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace db_test;
using namespace tracefile;

constexpr double kPi = 3.14159265358979323846;

class TracePadExchange : public database_fixture {
public:
    void SetUp() override { restart_with_boards(); }

    // The five boards of a document and their layers, as the language file gives them.
    void restart_with_boards() {
        props = mware::TProp_Cad();
        mware::TCadFolder art(mware::tbSystem, "Artwork");
        art.layers = {mware::TCadLayer(0, "Top"), mware::TCadLayer(1, "Bottom")};
        mware::TCadFolder cam(mware::tbProcsCont, "Process");
        cam.layers = {mware::TCadLayer(6, "Mill_Top"), mware::TCadLayer(7, "Mill_Bottom")};
        cam.apertures = circles(30, 0.1);
        mware::TCadFolder drill(mware::tbDrill, "Drill");
        drill.layers = {mware::TCadLayer(mware::tcDrill, "Drill")};
        drill.apertures = circles(300, 0.5);
        mware::TCadFolder routing(3, "Routing");
        routing.layers = {mware::TCadLayer(11, "Routing")};
        routing.apertures = circles(30, 1.0);
        mware::TCadFolder support(4, "Support");
        support.layers = {mware::TCadLayer(12, "Supp_Top"), mware::TCadLayer(13, "Supp_Bottom")};
        std::vector<mware::TCadFolder> templates{art, cam, drill, routing, support};
        db.templates.clear(); // a fresh document of these boards only
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
    }

    static std::vector<cutils::TAperture> circles(int count, double first) {
        std::vector<cutils::TAperture> out(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            out[static_cast<std::size_t>(i)].number = i;
            out[static_cast<std::size_t>(i)].kind = cutils::apCircle;
            out[static_cast<std::size_t>(i)].size1 = first + 0.01 * i;
        }
        return out;
    }

    // (board handle, layer handle) of the layer of that type.
    std::pair<int, int> layer_of(int layer_type) {
        for (const mware::Prop_Board& b : props.boards)
            for (const mware::Prop_Layer& l : b.layer_props)
                if (l.layer_type == layer_type)
                    return {b.handle, l.handle};
        ADD_FAILURE() << "no layer of type " << layer_type;
        return {0, 0};
    }

    void put(int layer_type, const figure& f, int pen, int story = 0) {
        const auto [board, layer] = layer_of(layer_type);
        add(board, layer, f, pen);
        this->layer(board, layer).patterns().back().story() = story;
    }

    std::vector<const pattern*> live(int layer_type) {
        const auto [board, layer] = layer_of(layer_type);
        std::vector<const pattern*> out;
        for (const pattern& p : this->layer(board, layer).patterns())
            if (mware::is_live(p.prop()))
                out.push_back(&p);
        return out;
    }

    // Reads the file into the document through the builder, as the import command does.
    TTracePadImportResult import(const std::string& path) {
        mware::TMWDBBuilderHost host;
        host.db = &db;
        host.props = &props;
        host.conditions = &conditions;
        DbBuild_Begin(host);
        const TTracePadImportResult result = TracePad_ReadFile(path);
        DbBuild_End();
        db.CollectProps(props);
        return result;
    }

    // The element records of a written file.
    std::vector<TTraceRecord> records(const std::string& path) {
        TTraceFile file;
        EXPECT_TRUE(file.Open(path, false));
        std::string data;
        std::vector<TTraceRecord> out;
        if (!file.ReadSection(kSectionRecords, &data, nullptr))
            return out;
        for (std::size_t at = 0; at + kRecordSize <= data.size(); at += kRecordSize) {
            TTraceRecord r;
            std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(at), kRecordSize,
                        r.bytes.begin());
            out.push_back(r);
        }
        return out;
    }

    // A board file from sections given in any order.
    std::string board_file(const std::vector<std::pair<std::int32_t, std::string>>& sections,
                           std::int32_t format = 1) {
        const std::string path = dir.file("board.pcb");
        std::remove(path.c_str());
        TTraceFile file;
        EXPECT_TRUE(file.Open(path));
        EXPECT_TRUE(file.WriteHeader(kTracePadFormatName, format, 0));
        for (const auto& [number, data] : sections)
            EXPECT_TRUE(file.AppendSection(number, data));
        return path;
    }

    static std::vector<std::pair<std::int32_t, std::string>> tables() {
        TLandTable lands{};
        for (std::size_t i = 0; i < lands.size(); ++i)
            lands[i] = {static_cast<std::int16_t>(i), 1, 7, 2};
        TApertureTable apertures{};
        for (std::size_t i = 0; i < apertures.size(); ++i)
            apertures[i] = {static_cast<std::int16_t>(i), static_cast<std::int16_t>(i % 5), 0.2,
                            0.4};
        TDrillTable drills{};
        for (std::size_t i = 0; i < drills.size(); ++i)
            drills[i] = {static_cast<std::int16_t>(i), 0.8};
        TToolTable tools{};
        for (std::size_t i = 0; i < tools.size(); ++i)
            tools[i] = {static_cast<std::int16_t>(i), 2.0};
        return {{kSectionRoutes, EncodeSizes(tools)},
                {kSectionBoard, EncodeBoardData()},
                {kSectionApertures, EncodeApertures(apertures)},
                {kSectionLands, EncodeLands(lands)},
                {kSectionDrills, EncodeSizes(drills)},
                {kSectionMills, EncodeSizes(tools)}};
    }

    mware::TMWConditions conditions;
};

figure arc_chain(double cx, double cy, double r, double a0, double a1) {
    chain::arcs_type v;
    v.push_back(geo::arc2<double>(point(cx, cy), r, a0, a1));
    return figure(chain(v, false, false, false));
}

TEST_F(TracePadExchange, WrittenRecordsFollowTheOlderLayout) {
    put(mware::tcDrill, flash(1, 2, kPi / 4), 3);
    put(6, corners({point(0, 0), point(4, 0), point(4, 3), point(0, 3)}, true, false), 2);
    put(6, corners({point(10, 0), point(14, 0), point(14, 3), point(10, 3)}, true, false), 2, 5);
    put(7, arc_chain(0, 0, 2, kPi / 2, 0), 1);
    put(7, arc_chain(0, 0, 2, 0, kPi / 2), 1);
    put(11, corners({point(0, 0), point(9, 0)}, false, false), 0);
    const std::string path = dir.file("out.pcb");
    const TTracePadExportResult result = TracePad_WriteFile(db, path, 60000);
    ASSERT_EQ(result.failed, kExportDone);
    const std::vector<TTraceRecord> r = records(path);
    // Drill flash, 4 lines, head, body, 4 lines, 2 arcs, 1 routing line.
    ASSERT_EQ(r.size(), 14u);
    ASSERT_EQ(result.records, 14);
    EXPECT_EQ(r[0].kind(), kKindFlash);
    EXPECT_EQ(r[0].layer(), 2);
    EXPECT_EQ(r[0].get<double>(38), 0.0) << "drill flashes are written unturned";
    EXPECT_EQ(aperture_of(r[0].get<std::uint16_t>(36)), 3);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(r[static_cast<std::size_t>(i)].kind(), kKindLine);
        EXPECT_EQ(r[static_cast<std::size_t>(i)].layer(), 3);
        EXPECT_EQ(r[static_cast<std::size_t>(i)].next(), -1);
    }
    const TTraceRecord& head = r[5];
    const TTraceRecord& body = r[6];
    EXPECT_EQ(head.kind(), 0x1020);
    EXPECT_EQ(head.role(), kRoleGroupHead);
    EXPECT_EQ(head.group_number(), 5);
    EXPECT_EQ(head.first_child(), 7);
    EXPECT_EQ(body.role(), kRoleGroupBody);
    EXPECT_EQ(body.parent(), 6);
    EXPECT_EQ(body.parent_role(), kRoleGroupHead);
    EXPECT_EQ(body.first_child(), 8);
    EXPECT_EQ(body.open_flag(), 0);
    for (int i = 7; i <= 10; ++i) {
        EXPECT_EQ(r[static_cast<std::size_t>(i)].kind(), 0x1002);
        EXPECT_EQ(r[static_cast<std::size_t>(i)].parent(), 7);
        EXPECT_EQ(r[static_cast<std::size_t>(i)].next(), i == 10 ? -1 : i + 2);
    }
    // 90 to 0 degrees clockwise: 0 and 90 with both marks; 0 to 90: without.
    for (const auto& [index, marks] : {std::pair<std::size_t, std::uint16_t>{11, 0xC000},
                                       std::pair<std::size_t, std::uint16_t>{12, 0}}) {
        EXPECT_EQ(r[index].kind(), kKindArc);
        EXPECT_EQ(r[index].layer(), 4);
        EXPECT_NEAR(r[index].get<double>(44), 0.0, 1e-9);
        EXPECT_NEAR(r[index].get<double>(52), 90.0, 1e-9);
        EXPECT_EQ(r[index].get<std::uint16_t>(60) & 0xC000, marks);
    }
    EXPECT_EQ(r[13].layer(), 7);

    // The tables: sizes of the boards' apertures, the constant ones as written.
    TTraceFile file;
    ASSERT_TRUE(file.Open(path, false));
    std::string data;
    ASSERT_TRUE(file.ReadSection(kSectionDrills, &data, nullptr));
    TDrillTable drills;
    DecodeSizes(data, drills);
    EXPECT_DOUBLE_EQ(drills[7].size, 0.57);
    ASSERT_TRUE(file.ReadSection(kSectionLands, &data, nullptr));
    TLandTable lands;
    DecodeLands(data, lands);
    EXPECT_EQ(lands[29].number, 29);
    EXPECT_EQ(lands[29].second, 5);
    std::int32_t length = 0;
    ASSERT_TRUE(file.ReadSection(kSectionBoard, nullptr, &length));
    EXPECT_EQ(length, 210);
}

TEST_F(TracePadExchange, AnExportedDocumentImportsBack) {
    put(mware::tcDrill, flash(1, 2), 3);
    put(mware::tcDrill, flash(5, 6), 4);
    put(6, corners({point(10, 0), point(14, 0), point(14, 3), point(10, 3)}, true, false), 2, 5);
    put(7, arc_chain(0, 0, 2, kPi / 2, 0), 1);
    put(11, corners({point(0, 0), point(9, 0)}, false, false), 6);
    const std::string path = dir.file("board.pcb");
    ASSERT_EQ(TracePad_WriteFile(db, path, 60000).failed, kExportDone);

    restart_with_boards();
    const TTracePadImportResult result = import(path);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.damaged_tables);
    EXPECT_FALSE(result.store_failed);

    const auto holes = live(mware::tcDrill);
    ASSERT_EQ(holes.size(), 2u);
    const auto& hole = boost::get<figure::flush_type>(holes[1]->figure().variant);
    EXPECT_EQ(hole.point, point(5, 6));
    EXPECT_EQ(holes[1]->pen_index(), 4u);

    const auto mill = live(6);
    ASSERT_EQ(mill.size(), 1u);
    const chain& outline = boost::get<chain>(mill[0]->figure().variant);
    EXPECT_TRUE(outline.closed);
    for (const point corner : {point(10, 0), point(14, 0), point(14, 3), point(10, 3)})
        EXPECT_TRUE(std::any_of(outline.arcs.begin(), outline.arcs.end(),
                                [&](const auto& v) { return v.radius == 0 && v.center == corner; }))
            << corner.x() << " " << corner.y();
    for (const auto& v : outline.arcs)
        EXPECT_TRUE(v.center.x() >= 10 && v.center.x() <= 14 && v.center.y() >= 0 &&
                    v.center.y() <= 3);
    EXPECT_EQ(mill[0]->story(), 6) << "the older program counts groups from the head's number + 1";

    const auto bottom = live(7);
    ASSERT_EQ(bottom.size(), 1u);
    const chain& bent = boost::get<chain>(bottom[0]->figure().variant);
    ASSERT_EQ(bent.arcs.size(), 1u);
    EXPECT_NEAR(bent.arcs[0].point0().x(), 0.0, 1e-9);
    EXPECT_NEAR(bent.arcs[0].point0().y(), 2.0, 1e-9);
    EXPECT_NEAR(bent.arcs[0].point1().x(), 2.0, 1e-9) << "clockwise from the top to the right";

    const auto route = live(11);
    ASSERT_EQ(route.size(), 1u);
    EXPECT_EQ(route[0]->pen_index(), 6u);

    // Tool tables: the drill board's sizes came back.
    for (const mware::Prop_Board& b : props.boards)
        if (b.board_type == mware::tbDrill) {
            ASSERT_EQ(b.apertures.size(), 300u);
            EXPECT_DOUBLE_EQ(b.apertures[7].size1, 0.57);
        }
}

TEST_F(TracePadExchange, AnEmptyDocumentWritesTablesWithoutRecords) {
    const std::string path = dir.file("empty.pcb");
    ASSERT_EQ(TracePad_WriteFile(db, path, 60000).failed, kExportDone);
    TTraceFile file;
    ASSERT_TRUE(file.Open(path, false));
    for (std::int32_t section : {101, 201, 202, 203, 204, 205, 206})
        EXPECT_TRUE(file.ReadSection(section, nullptr, nullptr)) << section;
    EXPECT_FALSE(file.ReadSection(kSectionRecords, nullptr, nullptr));
    file.Close();
    EXPECT_EQ(import(path).status, kStatusNoRecords);
}

TEST_F(TracePadExchange, AFullStoreDropsTheRestAndSaysHowMany) {
    for (int i = 0; i < 300; ++i)
        put(mware::tcDrill, flash(i, 0), 0);
    const TTracePadExportResult result = TracePad_WriteFile(db, dir.file("full.pcb"), 100);
    EXPECT_EQ(result.failed, kExportDone);
    EXPECT_EQ(result.records, 256);
    EXPECT_EQ(result.dropped, 44);
}

namespace {

std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

// A replacement that fails at any step reports where and keeps the earlier file, with no
// temporary file left beside it.
TEST_F(TracePadExchange, AFailedExportKeepsTheEarlierFile) {
    put(mware::tcDrill, flash(1, 2), 0);
    const std::string path = dir.file("kept.pcb");
    const struct {
        platform::write_step step;
        TExportStep reported;
    } rows[] = {
        {platform::write_step::create, kExportOpen},    {platform::write_step::write, kExportWrite},
        {platform::write_step::sync, kExportWrite},     {platform::write_step::close, kExportWrite},
        {platform::write_step::rename, kExportReplace},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing_support::write_step_name(row.step));
        testing_support::write_file(path, "earlier");
        {
            const testing_support::WriteFaultAt fault(row.step);
            EXPECT_EQ(TracePad_WriteFile(db, path, 10).failed, row.reported);
        }
        EXPECT_EQ(testing_support::file_contents(path), "earlier");
        EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"kept.pcb"});
    }
    ASSERT_EQ(TracePad_WriteFile(db, path, 10).failed, kExportDone);
    EXPECT_EQ(import(path).status, 0);
}

TEST_F(TracePadExchange, DamagedFilesGiveTheirStatusAndKeepWhatCameBefore) {
    struct Row {
        const char* what;
        std::int32_t format;
        std::vector<std::int32_t> left_out;
        int status;
        bool drill_table_taken;
    };
    const Row rows[] = {
        {"format number 2", 2, {}, kStatusBadHeader, false},
        {"no board data", 1, {101}, kStatusNoBoardData, false},
        {"no land table", 1, {201}, kStatusNoLands, false},
        {"no routing table", 1, {206}, kStatusNoRoutes, true},
        {"no records", 1, {}, kStatusNoRecords, true},
    };
    for (const Row& row : rows) {
        restart_with_boards();
        std::vector<std::pair<std::int32_t, std::string>> sections;
        for (const auto& s : tables())
            if (std::find(row.left_out.begin(), row.left_out.end(), s.first) == row.left_out.end())
                sections.push_back(s);
        const TTracePadImportResult result = import(board_file(sections, row.format));
        EXPECT_EQ(result.status, row.status) << row.what;
        for (const mware::Prop_Board& b : props.boards)
            if (b.board_type == mware::tbDrill) {
                EXPECT_EQ(b.apertures.size() == 300 && b.apertures[0].size1 == 0.8,
                          row.drill_table_taken)
                    << row.what;
            }
    }
}

TEST_F(TracePadExchange, ATableIsTakenUpToItsFirstBadEntry) {
    auto sections = tables();
    TApertureTable apertures{};
    for (std::size_t i = 0; i < apertures.size(); ++i)
        apertures[i] = {static_cast<std::int16_t>(i == 10 ? 11 : i), 2, 0.5, 0.25};
    sections.emplace_back(kSectionRecords, std::string());
    for (auto& s : sections)
        if (s.first == kSectionApertures)
            s.second = EncodeApertures(apertures);
    const TTracePadImportResult result = import(board_file(sections));
    EXPECT_TRUE(result.damaged_tables);
    // An empty record section appends nothing, so the file has none: the records are missing.
    EXPECT_EQ(result.status, kStatusNoRecords);
    for (const mware::Prop_Board& b : props.boards)
        if (b.board_type == mware::tbSystem) {
            ASSERT_EQ(b.apertures.size(), 10u);
            EXPECT_EQ(b.apertures[9].kind, cutils::apRectangle);
        }
}

TEST_F(TracePadExchange, RecordsOfTheWalkAndTheirArcs) {
    TRecordStore store;
    ASSERT_TRUE(store.Create(10));
    const auto arc = [](double a, double b, std::uint16_t marks) {
        TTraceRecord r;
        r.set<std::uint16_t>(5, kKindArc);
        r.bytes[8] = 3;
        r.set<double>(36, 1.0);
        r.set<double>(44, a);
        r.set<double>(52, b);
        r.set<std::uint16_t>(60, static_cast<std::uint16_t>(marks | 1));
        return r;
    };
    store.Append(arc(0, 90, 0xC000));
    store.Append(arc(350, 10, 0));
    TTraceRecord grouped_line;
    grouped_line.set<std::uint16_t>(5, 0x1002);
    grouped_line.bytes[8] = 3;
    grouped_line.set<double>(36, 5.0);
    store.Append(grouped_line);
    TTraceRecord empty_group;
    empty_group.set<std::uint16_t>(5, kKindGroup);
    empty_group.set<std::uint16_t>(1, kRoleGroupHead);
    store.Append(empty_group);
    mware::TMWDBBuilderHost host;
    host.db = &db;
    host.props = &props;
    host.conditions = &conditions;
    DbBuild_Begin(host);
    EXPECT_TRUE(TracePad_ImportRecords(store));
    const auto& pending = mware::db_builder()->pending();
    std::vector<const mware::PendingElement*> elements;
    for (const auto& [key, list] : pending)
        for (const auto& e : list)
            elements.push_back(&e);
    // The grouped line outside a group and the empty group give nothing.
    ASSERT_EQ(elements.size(), 2u);
    const auto& first = elements[0]->prim.chain().arcs[0];
    EXPECT_NEAR(first.angle0(), kPi / 2, 1e-12);
    EXPECT_NEAR(first.angle1(), 0.0, 1e-12);
    EXPECT_EQ(elements[0]->pen, 0);
    const auto& second = elements[1]->prim.chain().arcs[0];
    EXPECT_NEAR(second.angle0() * 180 / kPi, 350.0, 1e-9);
    EXPECT_NEAR(second.angle1() * 180 / kPi, 370.0, 1e-9);
    mware::db_builder().reset();
    EXPECT_FALSE(TracePad_ImportRecords(TRecordStore()));
}

} // namespace
