// The DOS version's files: condition sets read from their table file and converted into the
// board file's tables, and board data elements turned into element records and imported.
#include "TraceFile/db_build.h"
#include "TraceFile/dos_board_data.h"
#include "TraceFile/dos_condition_tables.h"
#include "TraceFile/record_store.h"
#include "TraceFile/trace_bytes.h"

#include "mware/database_fixture.h"
#include "mware/document_builder.h"
#include "mware/mw_conditions.h"

#include <fstream>

namespace {

using namespace tracefile;

// A condition table file: the header with the block size, then `blocks` blocks whose first
// two bytes hold the block's number.
std::string table_file(const std::string& path, std::int32_t size, int blocks) {
    std::vector<std::uint8_t> bytes(40 + static_cast<std::size_t>(size * blocks), 0);
    put_le<std::int32_t>(bytes.data(), 7, size);
    for (int k = 0; k < blocks && size >= 2; ++k)
        put_le<std::int16_t>(bytes.data(), 40 + static_cast<std::size_t>(k * size),
                             static_cast<std::int16_t>(100 + k));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

TEST(DosConditionTables, TheChosenSetIsReadFromItsPlace) {
    testing_support::TempDir dir;
    std::string block;
    EXPECT_EQ(DosTable_ReadBlock(table_file(dir.file("a.tbl"), 7000, 4), 3, block), 0);
    ASSERT_EQ(block.size(), kDosBlockBuffer);
    EXPECT_EQ(get_le<std::int16_t>(reinterpret_cast<const std::uint8_t*>(block.data()), 0), 103);
    struct Row {
        const char* what;
        std::int32_t size;
        int blocks, number, status;
    };
    for (const Row& row : {Row{"only one set", 7000, 1, 1, kDosTableShortBlock},
                           Row{"a set larger than the buffer", 8000, 2, 0, kDosTableBadHeader},
                           Row{"no set size", 0, 1, 0, kDosTableBadHeader}})
        EXPECT_EQ(DosTable_ReadBlock(table_file(dir.file("b.tbl"), row.size, row.blocks),
                                     row.number, block),
                  row.status)
            << row.what;
    EXPECT_EQ(DosTable_ReadBlock(dir.file("missing.tbl"), 0, block), kDosTableNoFile);
    std::ofstream(dir.file("short.tbl")) << "short";
    EXPECT_EQ(DosTable_ReadBlock(dir.file("short.tbl"), 0, block), kDosTableBadHeader);
}

TEST(DosConditionTables, EntriesBecomeBoardFileTables) {
    std::vector<std::uint8_t> b(kDosBlockBuffer, 0);
    const auto aperture = [&](std::size_t i, std::int16_t shape, double x, double y) {
        put_le<std::int16_t>(b.data(), 85 + 18 * i, shape);
        put_le<double>(b.data(), 85 + 18 * i + 2, x);
        put_le<double>(b.data(), 85 + 18 * i + 10, y);
    };
    aperture(0, 4, 0.5, 1.0);
    aperture(1, 5, 0.5, 1.0);
    aperture(2, 9, 0.3, 0.0);
    aperture(3, 1, 31.0, 0.0);
    put_le<double>(b.data(), 1885 + 8 * 7, 0.9);
    put_le<double>(b.data(), 1885 + 8 * 8, 40.0);
    put_le<double>(b.data(), 2685 + 8 * 18, 2.5);
    const auto land = [&](std::size_t i, std::int16_t a, std::int16_t c, std::int16_t d) {
        put_le<std::int16_t>(b.data(), 3010 + 6 * i, a);
        put_le<std::int16_t>(b.data(), 3010 + 6 * i + 2, c);
        put_le<std::int16_t>(b.data(), 3010 + 6 * i + 4, d);
    };
    land(0, 1, 10, 20);
    land(1, 0, 3, 0);
    land(2, 2, 4, 100);
    const TDosConditionSet set = DosTable_Convert(std::string(b.begin(), b.end()));

    EXPECT_EQ(set.apertures[0].shape, 3);
    EXPECT_DOUBLE_EQ(set.apertures[0].size1, 1.5);
    EXPECT_DOUBLE_EQ(set.apertures[0].size2, 1.0);
    EXPECT_EQ(set.apertures[1].shape, 3);
    EXPECT_DOUBLE_EQ(set.apertures[1].size2, 1.5);
    EXPECT_EQ(set.apertures[2].shape, 3) << "codes are held at 3";
    EXPECT_EQ(set.apertures[3].shape, 0);
    EXPECT_DOUBLE_EQ(set.apertures[3].size1, 0.0) << "a size of 31 is out of range";
    EXPECT_EQ(set.apertures[250].number, 250);
    EXPECT_DOUBLE_EQ(set.drills[7].size, 0.9);
    EXPECT_DOUBLE_EQ(set.drills[8].size, 0.0);
    EXPECT_DOUBLE_EQ(set.mills[18].size, 2.5);
    EXPECT_DOUBLE_EQ(set.routes[3].size, 2.5) << "tool 18 is routing entry 3";
    EXPECT_EQ(set.routes[29].number, 29);
    EXPECT_EQ(set.lands[0].first, 2);
    EXPECT_EQ(set.lands[0].second, 11);
    EXPECT_EQ(set.lands[0].third, 21);
    EXPECT_EQ(set.lands[1].second, 5) << "(0, 3, 0) is out of range";
    EXPECT_EQ(set.lands[2].first, 1);
    EXPECT_EQ(set.lands[2].third, 101);
    EXPECT_EQ(set.lands[20].number, 20);
    for (std::size_t i = 0; i < set.lands.size(); ++i)
        EXPECT_TRUE(IsValidLand(set.lands[i], i)) << i;
}

// An element of the board data file: kind, records, arc mark, layer and pen code, then the
// doubles from offset `from`.
std::vector<std::uint8_t> element(std::int16_t kind, std::int16_t layer, std::int16_t pen,
                                  std::size_t from, std::vector<double> values,
                                  std::int16_t arc_mark = 0) {
    std::vector<std::uint8_t> e(120, 0);
    put_le<std::int16_t>(e.data(), 0, kind);
    put_le<std::int16_t>(e.data(), 2, 1);
    put_le<std::int16_t>(e.data(), 4, arc_mark);
    put_le<std::int16_t>(e.data(), 10, layer);
    put_le<std::int16_t>(e.data(), 18, pen);
    for (std::size_t i = 0; i < values.size(); ++i)
        put_le<double>(e.data(), from + 8 * i, values[i]);
    return e;
}

class DosBoardData : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<cutils::TAperture> pattern(3);
        pattern[0].kind = cutils::apCircle;
        pattern[0].size1 = 0.4;
        pattern[1].kind = cutils::apRectangle;
        pattern[2].kind = cutils::apOblong;
        pattern[2].size1 = 0.4;
        DosBoard_BuildShapeTable(&pattern);
        ASSERT_TRUE(store.Create(10));
    }
    const TTraceRecord& last() const { return *store.At(0, store.Area0().used); }

    TRecordStore store;
};

TEST_F(DosBoardData, ElementsBecomeRecords) {
    EXPECT_EQ(DosPenField(205), 6);
    EXPECT_EQ(DosPenField(-3), 1);
    EXPECT_EQ(DosPenField(240), 1);
    EXPECT_EQ(DosPenField(150), 51);

    ASSERT_EQ(DosBoard_AddElement(store, element(1, 5, 205, 22, {1.0, 2.0}).data()), 0);
    EXPECT_EQ(last().kind(), kKindFlash);
    EXPECT_EQ(aperture_of(last().get<std::uint16_t>(36)), 5);
    EXPECT_EQ(last().get<double>(28), 2.0);

    ASSERT_EQ(DosBoard_AddElement(store, element(2, 2, 3, 22, {0, 0, 5, 0}).data()), 0);
    EXPECT_EQ(last().layer(), 7) << "a drill-layer line is routed";
    EXPECT_EQ(aperture_of(last().get<std::uint16_t>(52)), 0);

    const std::int32_t before = store.Area0().used;
    ASSERT_EQ(DosBoard_AddElement(store, element(2, 3, 0, 22, {1, 1, 1, 1.0000001}).data()), 0);
    EXPECT_EQ(store.Area0().used, before) << "a line without length is skipped";

    // Pen 2 is slot 3: an oblong, code 2, first size 0.4.
    ASSERT_EQ(DosBoard_AddElement(store, element(3, 0, 2, 24, {4, 5, 0.05, 0, 90}).data()), 0);
    EXPECT_EQ(last().kind(), kKindFlash | 0x400);
    EXPECT_EQ(last().get<double>(20), 4.0);
    ASSERT_EQ(DosBoard_AddElement(store, element(3, 0, 2, 24, {4, 5, 0.2, 0, 90}).data()), 0);
    EXPECT_EQ(last().kind(), kKindArc | 0x400);
    EXPECT_EQ(last().get<double>(52), 90.0);
    ASSERT_EQ(DosBoard_AddElement(store, element(3, 0, 2, 24, {4, 5, 0.2, 0, 90}, 106).data()), 0);
    EXPECT_EQ(last().kind(), kKindFlash | 0x400) << "the arc mark makes a marked arc a flash";
    // Pen 0 is slot 1, a circle: the mark only on flashes and arcs.
    ASSERT_EQ(DosBoard_AddElement(store, element(2, 1, 0, 22, {0, 0, 1, 1}).data()), 0);
    EXPECT_EQ(last().kind(), kKindLine);
    ASSERT_EQ(DosBoard_AddElement(store, element(1, 1, 0, 22, {0, 0}).data()), 0);
    EXPECT_EQ(last().kind(), kKindFlash | 0x800);
    // Pen 9 names no aperture: code 1.
    ASSERT_EQ(DosBoard_AddElement(store, element(2, 0, 9, 22, {0, 0, 1, 1}).data()), 0);
    EXPECT_EQ(last().kind(), kKindLine | 0x200);
}

TEST_F(DosBoardData, ATextOfFiftyCharactersTakesThreeRecords) {
    std::vector<std::uint8_t> e = element(5, 3, 0, 22, {2.0, 1.5, 30.0, 7.0, 8.0});
    const std::string text(50, 'q');
    std::copy(text.begin(), text.end(), e.begin() + 62);
    ASSERT_EQ(DosBoard_AddElement(store, e.data()), 0);
    EXPECT_EQ(store.Area0().used, 3);
    TTraceRecord r;
    std::string back;
    ASSERT_EQ(store.ReadRecord(0, 1, r, &back), 0);
    EXPECT_EQ(back, text);
    EXPECT_FLOAT_EQ(r.get<float>(20), 7.0f);
    EXPECT_FLOAT_EQ(r.get<float>(28), 2.0f);
    EXPECT_FLOAT_EQ(r.get<float>(40), 30.0f);
}

class DosBoardFile : public db_test::database_fixture {
protected:
    void SetUp() override {
        // Figures are drawn with pens: every board has apertures.
        mware::TCadFolder art(mware::tbSystem, "Artwork");
        art.layers = {mware::TCadLayer(0, "Top"), mware::TCadLayer(1, "Bottom")};
        art.apertures.resize(10);
        mware::TCadFolder cam(mware::tbProcsCont, "Process");
        cam.layers = {mware::TCadLayer(6, "Mill_Top"), mware::TCadLayer(7, "Mill_Bottom")};
        cam.apertures.resize(10);
        mware::TCadFolder routing(3, "Routing");
        routing.layers = {mware::TCadLayer(11, "Routing")};
        routing.apertures.resize(10);
        std::vector<mware::TCadFolder> templates{art, cam, routing};
        db.templates.clear(); // a fresh document of these boards only
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
        host.db = &db;
        host.props = &props;
        host.conditions = &conditions;
        DosBoard_BuildShapeTable(nullptr);
    }

    std::string board_file(const std::vector<std::vector<std::uint8_t>>& elements,
                           std::size_t blocks_each = 2) {
        std::vector<std::uint8_t> bytes(200, 0);
        put_le<std::int16_t>(bytes.data(), 0, 101);
        put_le<std::int16_t>(bytes.data(), 2, 4);
        for (const auto& e : elements) {
            const std::int16_t kind = get_le<std::int16_t>(e.data(), 0);
            const std::size_t blocks = kind == 5 ? 3 : kind >= 1 && kind <= 3 ? blocks_each : 1;
            bytes.insert(bytes.end(), e.begin(), e.begin() + static_cast<std::ptrdiff_t>(40 * blocks));
        }
        const std::string path = dir.file("board.dat");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    int read(const std::string& path, std::int64_t store_size = 60000) {
        DbBuild_Begin(host);
        const int status = DosBoard_Read(path, store_size);
        DbBuild_End();
        db.CollectProps(props);
        return status;
    }

    int count(int layer_type) {
        for (const mware::Prop_Board& b : props.boards)
            for (const mware::Prop_Layer& l : b.layer_props)
                if (l.layer_type == layer_type)
                    return l.live_pattern_count;
        return -1;
    }

    mware::TMWDBBuilderHost host;
    mware::TMWConditions conditions;
};

TEST_F(DosBoardFile, ElementsReachTheirLayersAndUnknownBlocksAreSkipped) {
    const std::string path = board_file({element(2, 3, 0, 22, {0, 0, 5, 0}),
                                         element(4, 0, 0, 22, {}),
                                         element(2, 2, 0, 22, {0, 0, 0, 5}),
                                         element(1, 0, 0, 22, {3, 3})});
    EXPECT_TRUE(DosBoard_IsBoardFile(path));
    EXPECT_EQ(read(path), 0);
    EXPECT_EQ(count(6), 1);
    EXPECT_EQ(count(11), 1);
    EXPECT_EQ(count(0), 1);
}

TEST_F(DosBoardFile, AFullStoreKeepsWhatWasStoredAndAnErrorElementKeepsNothing) {
    std::vector<std::vector<std::uint8_t>> flashes;
    for (int i = 0; i < 300; ++i)
        flashes.push_back(element(1, 0, 0, 22, {static_cast<double>(i), 0}));
    EXPECT_EQ(read(board_file(flashes), 100), kDosBoardStoreFailed);
    EXPECT_EQ(count(0), 256);

    db_test::database_fixture::props = mware::TProp_Cad();
    SetUp();
    flashes.resize(3);
    flashes.push_back(element(101, 0, 0, 22, {}));
    EXPECT_EQ(read(board_file(flashes)), kDosBoardShort);
    EXPECT_EQ(count(0), 0);

    std::ofstream(dir.file("other.dat")) << std::string(300, 'x');
    EXPECT_FALSE(DosBoard_IsBoardFile(dir.file("other.dat")));
    EXPECT_EQ(read(dir.file("other.dat")), kDosBoardNotBoard);
}

} // namespace
