// The stored form of the property records, the Gerber parameter block and the aperture records:
// layer kind numbering, counters stored one lower, older pattern records, members that are not
// stored, and damaged records refused.

#include "model_samples.h"

#include "mware/record_codec.h"

#include <gtest/gtest.h>

namespace {

using namespace mware_test;
using mware::body_reader;
using mware::body_writer;

// Works for each record type that has a write_record overload. The checks are EXPECT, not ASSERT,
// because a function that returns a value cannot use ASSERT; a failed write is reported and the
// bytes so far are still returned.
template <class Record> std::string bytes_of(const Record& record) {
    std::string out;
    body_writer w(out);
    mware::write_record(w, record);
    EXPECT_TRUE(w.good());
    return out;
}

// True only if the record was accepted and used up the whole string, so leftover bytes count as a
// failure just as a short record does.
template <class Record> bool read_all(const std::string& bytes, Record& out) {
    body_reader r(bytes);
    return mware::read_record(r, out) && r.remaining() == 0;
}

// A failed read is reported here but does not stop the caller, which then goes on to compare
// whatever the failed read left in the record.
template <class Record> Record round_trip(const Record& record) {
    Record read;
    EXPECT_TRUE(read_all(bytes_of(record), read));
    return read;
}

// A stored layer property record with the given kind codes, mark and draw style.
std::string layer_record(std::int32_t kind, std::int32_t mark, std::int32_t draw_style) {
    // The layout is fixed by hand, so a change that writer and reader share still shows. The name
    // takes 5 bytes (a 4-byte length and one character) and the whole record 63. The -1 and 0
    // after the handle are the two counters, each one below its value in memory; the last two
    // numbers are the pattern and element counts.
    return i32(0) + text("L") + i32(4) + i32(-1) + i32(0) + byte(true) + byte(false) + i32(0xFFFF) +
           i32(0xFFFF) + i32(0xFFFF) + i32(2) + i32(draw_style) + i32(kind) + i32(kind) +
           i32(mark) + i32(3) + i32(9);
}

TEST(LayerPropCodec, KindsAreStoredWithoutTheKindFive) {
    const struct {
        // Kinds 0 to 4 keep their number and those above 4 go down by one: 6 is written as 5 and
        // read as 6. Kind 5 is written as 4 and so comes back as 4. The negative kind is shifted
        // in the same way. The last column is layer_type3, which the test never sets: the reader
        // gives it.
        std::int32_t kind, stored, read_back, third;
    } cases[] = {
        {0, 0, 0, 0}, {3, 3, 3, 0},    {4, 4, 4, 0},    {5, 4, 4, 0},
        {6, 5, 6, 5}, {13, 12, 13, 5}, {19, 18, 19, 5}, {-1, -2, -1, 5},
    };
    for (const auto& c : cases) {
        mware::Prop_Layer layer("L");
        layer.layer_type = c.kind;
        layer.layer_type2 = c.kind;
        const std::string written = bytes_of(layer);
        ASSERT_EQ(written.size(), 63u);
        // Skips to the first kind at byte 43: the leading number (4), the name (5), eight 32-bit
        // values (32) and the two flag bytes (2).
        body_reader r(std::string_view(written).substr(4 + 5 + 4 * 8 + 2));
        // The mark starts at 1 so that a read which leaves it alone cannot pass for the 0 expected
        // below.
        std::int32_t stored = 0, stored2 = 0, mark = 1;
        r.read_int32(stored);
        r.read_int32(stored2);
        r.read_int32(mark);
        EXPECT_EQ(stored, c.stored) << c.kind;
        EXPECT_EQ(stored2, c.stored) << c.kind;
        EXPECT_EQ(mark, 0);
        const mware::Prop_Layer read = round_trip(layer);
        EXPECT_EQ(read.layer_type, c.read_back) << c.kind;
        EXPECT_EQ(read.layer_type2, c.read_back) << c.kind;
        EXPECT_EQ(read.layer_type3, c.third) << c.kind;
    }
}

TEST(LayerPropCodec, MarkOtherThanZeroReadsKindsAsStored) {
    mware::Prop_Layer read;
    // With mark 5 the stored 6 stays 6; under mark 0 the shift would have made it 7.
    ASSERT_TRUE(read_all(layer_record(6, 5, 7), read));
    EXPECT_EQ(read.layer_type, 6);
    EXPECT_EQ(read.layer_type2, 6);
    EXPECT_EQ(read.layer_type3, 5);
}

TEST(LayerPropCodec, CountersAndDrawStyle) {
    mware::Prop_Layer read;
    // 263 is 0x107; only the 7 in its low byte survives as the draw style.
    ASSERT_TRUE(read_all(layer_record(0, 0, 263), read));
    EXPECT_EQ(read.draw_style, 7);
    EXPECT_EQ(read.last_pattern_id, 0);
    EXPECT_EQ(read.next_group_no, 1);
    EXPECT_EQ(read.handle, 4);
    EXPECT_EQ(read.pattern_count, 3);
    // The record holds one pattern count, and the reader puts it in both the total and the live
    // count.
    EXPECT_EQ(read.live_pattern_count, 3);
    EXPECT_EQ(read.element_count, 9);

    // Only three members are set, so the comparison also pins the defaults of Prop_Layer: colours,
    // flags, draw style 7 and the starting counters. Changing a default there changes these bytes.
    mware::Prop_Layer layer("L");
    layer.handle = 4;
    layer.pattern_count = 3;
    layer.element_count = 9;
    EXPECT_EQ(bytes_of(layer), layer_record(0, 0, 7));
}

TEST(LayerPropCodec, ViewStateIsNotStored) {
    mware::Prop_Layer layer("L");
    layer.gerber_out = true;
    layer.pick_mode = 2;
    layer.deleted = true;
    layer.undone = true;
    // 17 and 20 differ on purpose: the live count comes back as 20, taken from the stored total.
    layer.live_pattern_count = 17;
    layer.pattern_count = 20;
    const mware::Prop_Layer read = round_trip(layer);
    EXPECT_FALSE(read.gerber_out || read.deleted || read.undone);
    EXPECT_EQ(read.pick_mode, 0);
    EXPECT_EQ(read.live_pattern_count, 20);
}

// Names in documents written on Windows are Shift-JIS; they read back as UTF-8.
TEST(LayerPropCodec, ShiftJisNamesAreReadAsUtf8) {
    // Replaces the 5 bytes of the name behind the leading number; text() writes the new length
    // along with the new characters.
    std::string bytes = layer_record(0, 0, 7);
    bytes.replace(4, 5, text("\x83\x8c\x83\x43\x83\x84"));
    mware::Prop_Layer read;
    ASSERT_TRUE(read_all(bytes, read));
    EXPECT_EQ(read.name, "\u30ec\u30a4\u30e4");
    // A name that is already UTF-8 must not be converted a second time. The literal is UTF-8 only
    // if the compiler's execution character set is.
    mware::Prop_Layer utf8("\u30ec\u30a4\u30e4");
    EXPECT_EQ(round_trip(utf8).name, utf8.name);
}

TEST(PatternPropCodec, CurrentAndOlderVersions) {
    mware::Prop_Pattern p = pattern_prop(7, mware::psKindChain);
    p.group_no = 3;
    // The largest value a 16-bit field can hold; it must not come back as -1.
    p.paste_no = 65535;
    // The two steps are not part of the record, so 4 and 5 read back as 0.
    p.delete_step = 4;
    p.create_step = 5;
    const std::string written = bytes_of(p);
    EXPECT_EQ(written, i32(1) + i32(7) + u16(3) + u16(65535) + i32(0x250));
    mware::Prop_Pattern read;
    ASSERT_TRUE(read_all(written, read));
    EXPECT_EQ(read.id, 7u);
    EXPECT_EQ(read.group_no, 3);
    EXPECT_EQ(read.paste_no, 65535);
    EXPECT_EQ(read.state, 0x250u);
    EXPECT_EQ(read.delete_step, 0);
    EXPECT_EQ(read.create_step, 0);

    // A leading 0 marks the older form, with group and paste numbers in 32 bits. Only the low 16
    // are kept: 65537 is 65536 + 1 and gives 1, 0x20002 gives 2.
    ASSERT_TRUE(read_all(i32(0) + i32(9) + i32(65537) + i32(0x20002) + i32(0x50), read));
    EXPECT_EQ(read.id, 9u);
    EXPECT_EQ(read.group_no, 1);
    EXPECT_EQ(read.paste_no, 2);

    // Laid out like the current form, but a leading number of 2 is refused.
    EXPECT_FALSE(read_all(i32(2) + i32(9) + u16(1) + u16(2) + i32(0x50), read));
    EXPECT_EQ(read.id, 9u);
}

// The file holds no element list, so the bit that promises one is dropped.
TEST(PatternPropCodec, ElementMarksBitIsCleared) {
    mware::Prop_Pattern p;
    // 0x8151 without the bit 0x8000 is 0x0151; the other bits must pass unchanged.
    p.state = 0x8151;
    p.element_marks = {1, 2};
    const mware::Prop_Pattern read = round_trip(p);
    EXPECT_EQ(read.state, 0x0151u);
    EXPECT_TRUE(read.element_marks.empty());
}

TEST(ApertureCodec, EveryListReadsBackAsStored) {
    cutils::TAperture a;
    a.number = 11;
    a.kind = cutils::apMacro;
    a.size1 = 1.25;
    a.vertices = 6;
    a.size2 = 30;
    a.hole1 = 0.3;
    a.hole2 = 0.4;
    a.macro_name = "DONUT";
    a.parameters = {0.5, 0.2};
    a.variables = {0.5, 0.2, 1.0};
    cutils::TMacroPolygon<double> clear;
    clear.exposure = false;
    // The doubles are compared exactly, so they have to be stored at full precision. The default
    // polygon next to this one has its exposure on, which shows that each polygon keeps its own
    // flag.
    clear.points = {{0, 0, 0.5, 0, 6.283185307179586}, {1, 1, 0, 0, 0}};
    a.polygons = {cutils::TMacroPolygon<double>(), clear};
    const cutils::TAperture read = round_trip(a);
    EXPECT_EQ(read.number, 11);
    EXPECT_EQ(read.kind, cutils::apMacro);
    EXPECT_EQ(read.size1, 1.25);
    EXPECT_EQ(read.vertices, 6);
    EXPECT_EQ(read.size2, 30);
    EXPECT_EQ(read.hole1, 0.3);
    EXPECT_EQ(read.hole2, 0.4);
    EXPECT_EQ(read.macro_name, "DONUT");
    EXPECT_EQ(read.parameters, a.parameters);
    EXPECT_EQ(read.variables, a.variables);
    ASSERT_EQ(read.polygons.size(), 2u);
    EXPECT_TRUE(read.polygons[0].exposure);
    EXPECT_FALSE(read.polygons[1].exposure);
    ASSERT_EQ(read.polygons[1].points.size(), 2u);
    EXPECT_EQ(read.polygons[1].points[0].radius, 0.5);
    EXPECT_EQ(read.polygons[1].points[0].end_angle, 6.283185307179586);
    EXPECT_EQ(read.polygons[1].points[1].x, 1);

    cutils::TGBMacroAperture macro("DONUT");
    macro.word = -5;
    macro.lines = {"1,1,$1,0,0", "$3=$1-$2"};
    const cutils::TGBMacroAperture macro_read = round_trip(macro);
    EXPECT_EQ(macro_read.word, -5);
    EXPECT_EQ(macro_read.name, "DONUT");
    EXPECT_EQ(macro_read.lines, macro.lines);
}

TEST(GerberParamCodec, EveryStoredMemberReadsBack) {
    cutils::TGerber274Param p;
    // Pins the size of a default block, so a member added to or dropped from both writer and
    // reader is still noticed.
    EXPECT_EQ(bytes_of(p).size(), 177u);
    p.as_given = p.fs_given = p.mo_given = p.ij_given = p.io_given = p.ip_given = true;
    p.ir_given = p.mi_given = p.of_given = p.sf_given = p.sr_given = p.ad_given = true;
    p.axis_a = 'Y';
    p.axis_b = 'X';
    p.zero_omission = 2;
    p.absolute = p.inch = p.positive = false;
    p.n_digits = 1;
    p.g_digits = 2;
    p.d_digits = 3;
    p.m_digits = 4;
    p.x_int_digits = 2;
    p.x_dec_digits = 5;
    p.y_int_digits = 3;
    p.y_dec_digits = 6;
    p.include_files = {"a.inc"};
    p.ij_a = "C";
    p.ij_b = "L";
    p.image_name = "TOP";
    p.io_x = 1.5;
    p.io_y = -2.5;
    p.image_rotation = 90;
    p.knockout = "CX0Y0";
    p.mirror_x = p.mirror_y = true;
    p.offset_x = 0.125;
    p.offset_y = 0.25;
    p.scale_x = 2;
    p.scale_y = 3;
    p.plotter_film = "film";
    p.sr_x = 2;
    p.sr_y = 3;
    p.sr_i = 10;
    p.sr_j = 20;
    p.reserved_text = "kept";
    p.title = "Top copper";
    p.reserved_flag_a = p.reserved_flag_b = false;

    const cutils::TGerber274Param r = round_trip(p);
    EXPECT_TRUE(r.include_files.empty());
    cutils::TGerber274Param expected = p;
    expected.include_files.clear();
    // Comparing bytes covers the stored members without naming each one. A member the writer
    // leaves out would be missing on both sides, which is why some are also checked directly
    // below.
    EXPECT_EQ(bytes_of(r), bytes_of(expected));
    EXPECT_EQ(r.axis_a, 'Y');
    EXPECT_EQ(r.zero_omission, 2);
    EXPECT_EQ(r.y_dec_digits, 6);
    EXPECT_EQ(r.knockout, "CX0Y0");
    EXPECT_EQ(r.sr_j, 20);
    EXPECT_EQ(r.title, "Top copper");
    EXPECT_FALSE(r.reserved_flag_b);
    EXPECT_TRUE(r.ad_given);
}

// Shared by the board tests, which rely on the two layers, their order and their names. The totals
// 12 and 30 are not derived from the layers, so a reader that recounted them would be caught.
mware::Prop_Board sample_board_props() {
    mware::Prop_Board b("Main");
    b.handle = 3;
    b.board_type = mware::tbDrill;
    b.reserved_flag = false;
    b.layer_props = {mware::Prop_Layer("Top"), mware::Prop_Layer("Drill")};
    b.layer_props[1].layer_type = mware::tcDrill;
    b.apertures.resize(2);
    b.apertures[1].size1 = 0.8;
    b.macro_apertures = {cutils::TGBMacroAperture("M1")};
    b.pattern_total = 12;
    b.element_total = 30;
    return b;
}

TEST(BoardPropCodec, StoredMembersReadBackAndViewStateDoesNot) {
    mware::Prop_Board b = sample_board_props();
    b.apertures_changed = true;
    b.pen_marks = {'m'};
    b.deleted = b.undone = true;
    b.gerber_param.include_files = {"x.inc"};
    const mware::Prop_Board read = round_trip(b);
    EXPECT_EQ(read.name, "Main");
    EXPECT_EQ(read.handle, 3);
    EXPECT_EQ(read.board_type, mware::tbDrill);
    EXPECT_FALSE(read.reserved_flag);
    ASSERT_EQ(read.layer_props.size(), 2u);
    EXPECT_EQ(read.layer_props[1].name, "Drill");
    EXPECT_EQ(read.layer_props[1].layer_type, mware::tcDrill);
    ASSERT_EQ(read.apertures.size(), 2u);
    EXPECT_EQ(read.apertures[1].size1, 0.8);
    ASSERT_EQ(read.macro_apertures.size(), 1u);
    EXPECT_EQ(read.macro_apertures[0].name, "M1");
    EXPECT_EQ(read.pattern_total, 12);
    EXPECT_EQ(read.element_total, 30);
    EXPECT_FALSE(read.apertures_changed || read.deleted || read.undone);
    EXPECT_TRUE(read.pen_marks.empty());
    EXPECT_TRUE(read.gerber_param.include_files.empty());
}

TEST(BoardPropCodec, LayersTheDocumentDoesNotKeepAreLeftOut) {
    mware::Prop_Board b = sample_board_props();
    // Placed between the two kept layers, which moves "Drill" to index 2. The stored layer count
    // has to be that of the kept layers, 2 and not 3, or the reader would take the bytes that
    // follow for a layer.
    b.layer_props.insert(b.layer_props.begin() + 1, mware::Prop_Layer("scratch"));
    b.layer_props[1].layer_type = mware::tcNotStored;
    const mware::Prop_Board read = round_trip(b);
    ASSERT_EQ(read.layer_props.size(), 2u);
    EXPECT_EQ(read.layer_props[0].name, "Top");
    EXPECT_EQ(read.layer_props[1].name, "Drill");
}

TEST(BoardPropCodec, EveryCutOrCorruptRecordIsRefused) {
    const std::string good = bytes_of(sample_board_props());
    std::vector<std::string> damaged;
    // Every proper prefix, from the empty string to one byte short of the full record, so a cut
    // falls inside each field in turn.
    for (std::size_t n = 0; n < good.size(); ++n)
        damaged.push_back(good.substr(0, n));
    damaged.push_back(i32(0) + i32(-1));      // name length
    damaged.push_back(i32(0) + i32(1 << 30)); // name longer than the record
    // A board that is well formed up to its flag, then -3 where more data should begin; the next
    // one has the largest 32-bit integer there. Neither has any bytes after it.
    damaged.push_back(i32(0) + text("B") + i32(0) + i32(0) + byte(true) + i32(-3));
    damaged.push_back(i32(0) + text("B") + i32(0) + i32(0) + byte(true) + i32(0x7FFFFFFF));
    for (const std::string& bytes : damaged) {
        // A refused read must leave the target as it was, even when the cut comes after the name
        // and layers were already decoded. A reader that filled the target as it went would fail
        // here.
        mware::Prop_Board target("kept");
        EXPECT_FALSE(read_all(bytes, target)) << bytes.size();
        EXPECT_EQ(target.name, "kept");
        EXPECT_TRUE(target.layer_props.empty());
    }
}

} // namespace
