// The DXF reader: lines and groups, sections, header, classes and tables, blocks and entities,
// and the refusals of bad input.

#include "dxf_test_support.h"

#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using cutils::Tdxf_basis;
using dxf_test::Groups;
using dxf_test::join;
using dxf_test::section;

// Empty input is reported to the user through the message service and not through the trace, which
// keeps the caller's text. The scripted service is declared before the scope that installs it, so
// it outlives the installation.
TEST(DxfReader, EmptyFileIsRefusedWithItsMessage) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    Tdxf_basis document;
    std::string trace = "kept";
    EXPECT_FALSE(document.dxf_in_bytes("", trace, nullptr));
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].text, "ファイルが空です");
    EXPECT_EQ(trace, "kept");
}

// Unlike empty input, a failed opening is explained in the trace. Only the file name is looked
// for, which leaves the wording of the message free.
TEST(DxfReader, FileThatCannotBeOpenedIsRefused) {
    Tdxf_basis document;
    std::string trace;
    EXPECT_FALSE(document.dxf_in("/nonexistent/folder/drawing.dxf", trace, nullptr));
    EXPECT_NE(trace.find("drawing.dxf"), std::string::npos);
}

// A code line that is not a number stops the reading and names its zero-based line.
TEST(DxfReader, CodeLineThatIsNotANumberIsRefused) {
    struct Case {
        const char* text;
        const char* trace;
    } cases[] = {
        {"-1\nX\n", "Invalid integer number at0:\n-1"},
        {"0\nSECTION\nA2\nENTITIES\n", "Invalid integer number at2:\nA2"},
        {"AutoCAD Binary DXF\r\n\x1a", "Invalid integer number at0:\nAutoCAD Binary DXF"},
        {"0\nSECTION\n2.5\nX\n", "Invalid integer number at2:\n2.5"},
    };
    for (const Case& c : cases) {
        Tdxf_basis document;
        std::string trace;
        EXPECT_FALSE(document.dxf_in_bytes(c.text, trace, nullptr)) << c.text;
        EXPECT_EQ(trace, c.trace);
        // The refusal must leave no entities behind, also where a SECTION record was read before
        // the bad line.
        EXPECT_TRUE(document.entities.entities.empty());
    }
}

TEST(DxfReader, LineEndsOfEveryKindAndBlankCodesAreRead) {
    // The same drawing is built with a line feed, with both characters and with a lone carriage
    // return. Its first code is written as "  0", so every round also covers blanks before a code.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const std::string e = end;
        const std::string text = "  0" + e + "SECTION" + e + "2" + e + "ENTITIES" + e + "0" + e +
                                 "POINT" + e + "10" + e + "1.5" + e + "20" + e + "-2" + e + "0" +
                                 e + "ENDSEC" + e + "0" + e + "EOF" + e;
        Tdxf_basis document;
        std::string trace;
        ASSERT_TRUE(document.dxf_in_bytes(text, trace, nullptr));
        ASSERT_EQ(document.entities.entities.size(), 1u);
        const auto& point = dxf_test::entity<cutils::TdxfEntityPoint>(document, 0);
        // Exact comparison is fine here because 1.5 and -2 have exact binary forms.
        EXPECT_EQ(point.position.x, 1.5);
        EXPECT_EQ(point.position.y, -2.0);
    }
}

TEST(DxfReader, TruncatedFileKeepsWhatWasComplete) {
    const std::string whole = dxf_test::dxf_text(section("ENTITIES", {{0, "LINE"},
                                                                      {10, "1"},
                                                                      {20, "2"},
                                                                      {11, "3"},
                                                                      {21, "4"},
                                                                      {0, "CIRCLE"},
                                                                      {10, "0"},
                                                                      {40, "1"}}));
    // Cut inside the CIRCLE: the section never ends, so nothing reaches the document, and no
    // cut makes the reader fail or crash.
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
        // The cuts start at 1, because a cut at 0 would give the empty text, which is refused.
        // They run through codes, values and line ends, so half a name or a code without its value
        // must also count as an orderly end of input.
        Tdxf_basis document;
        std::string trace;
        EXPECT_TRUE(document.dxf_in_bytes(whole.substr(0, cut), trace, nullptr)) << cut;
    }
    Tdxf_basis document;
    std::string trace;
    ASSERT_TRUE(document.dxf_in_bytes(whole, trace, nullptr));
    EXPECT_EQ(document.entities.entities.size(), 2u);
}

TEST(DxfReader, ValueThatDoesNotConvertRaisesTheConversionError) {
    // Each record holds one value that cannot be taken as its group's type: two points in a
    // number, trailing letters, nan and infinity, a value above the single precision limit of
    // about 3.4e38, and a colour that is not a whole number.
    const Groups records[] = {
        {{0, "LINE"}, {10, "1.2.3"}, {20, "0"}},
        {{0, "ARC"}, {40, "1e999x"}},
        {{0, "LINE"}, {10, "nan"}},
        {{0, "LINE"}, {11, "-inf"}},
        {{0, "CIRCLE"}, {40, "1e39"}}, // beyond single precision
        {{0, "LINE"}, {62, "7x"}},
    };
    for (const Groups& record : records) {
        Tdxf_basis document;
        std::string trace;
        // A bad value leaves the reader as an exception, whereas a bad code line gives a false
        // return with a trace. Callers have to be ready for both.
        EXPECT_THROW(dxf_test::read(document, section("ENTITIES", record), trace), EConvertError)
            << record[1].second;
        // The entity with the bad value must not remain in the document as a half-filled record.
        EXPECT_TRUE(document.entities.entities.empty());
    }
    Tdxf_basis header;
    std::string trace;
    // The conversion rule holds for coordinates of header variables as well, not only for
    // entities.
    EXPECT_THROW(dxf_test::read(header, section("HEADER", {{9, "$EXTMIN"}, {10, "inf"}}), trace),
                 EConvertError);
}

TEST(DxfReader, CancelFromTheCallbackStopsTheReading) {
    Groups body;
    // 200 points give 600 groups, enough for the reader to make the 60 progress calls that the
    // later of the two stops needs.
    for (int i = 0; i < 200; ++i)
        body.insert(body.end(), {{0, "POINT"}, {10, std::to_string(i)}, {20, "0"}});
    const std::string text = dxf_test::dxf_text(section("ENTITIES", body));
    for (int stop_at : {5, 60}) {
        Tdxf_basis document;
        std::string trace = "untouched";
        int calls = 0;
        int last = -1;
        bool rising = true;
        const bool read = document.dxf_in_bytes(
            text, trace, [&](const std::string& label, int percent, bool& cancel) {
                EXPECT_TRUE(label.empty());
                // The percentage may stay or grow, and may fall only to 0, which leaves the reader
                // free to start its count again for another stage.
                rising = rising && (percent >= last || percent == 0);
                last = percent;
                // The request turns true at call number `stop_at` and would stay true afterwards.
                // It is given both through the reference and as the return value, so the test does
                // not depend on which of the two the reader looks at.
                cancel = ++calls >= stop_at;
                return cancel;
            });
        EXPECT_FALSE(read);
        EXPECT_TRUE(rising);
        // Equality shows that the callback is not called again once it has asked to stop.
        EXPECT_EQ(calls, stop_at);
        // A cancelled reading leaves the caller's trace alone, while a completed one replaces it,
        // even by an empty text.
        EXPECT_EQ(trace, "untouched");
    }
}

TEST(DxfReader, SectionsOfOtherNamesAndEmptyDrawingsGiveEmptyDocuments) {
    // Four inputs that are accepted and give nothing: no groups at all, a section the reader has
    // no use for, a section without a name, and "SECTION " with a trailing blank. The blank makes
    // it a different word, so the POINT after it belongs to no section.
    const Groups drawings[] = {
        {},
        section("THUMBNAILIMAGE", {{90, "3"}, {310, "ABCDEF"}}),
        {{0, "SECTION"}},
        {{0, "SECTION "}, {2, "ENTITIES"}, {0, "POINT"}, {0, "ENDSEC"}},
    };
    for (const Groups& groups : drawings) {
        Tdxf_basis document;
        std::string trace = "x";
        ASSERT_TRUE(dxf_test::read(document, groups, trace));
        EXPECT_TRUE(document.entities.entities.empty());
        EXPECT_EQ(trace, "");
    }
}

// Entity names are compared exactly: "line" and "LINE " are unknown just like ELLIPSE. Unknown
// entities are passed over with a trace entry, and reading goes on with the next one.
TEST(DxfReader, EntitiesSectionKeepsKnownKindsAndTracesOthers) {
    Tdxf_basis document;
    std::string trace;
    ASSERT_TRUE(dxf_test::read(document,
                               section("ENTITIES", {{0, "LINE"},
                                                    {10, "1"},
                                                    {20, "2"},
                                                    {30, "0"},
                                                    {11, "3"},
                                                    {21, "4"},
                                                    {31, "0"},
                                                    {0, "ELLIPSE"},
                                                    {10, "0"},
                                                    {0, "line"},
                                                    {0, "LINE "},
                                                    {0, "CIRCLE"},
                                                    {40, "0.1"}}),
                               trace));
    ASSERT_EQ(document.entities.entities.size(), 2u);
    const auto& line = dxf_test::entity<cutils::TdxfEntityLine>(document, 0);
    EXPECT_EQ(line.entity_code, cutils::dxfLine);
    EXPECT_EQ(line.start.z, 0.0);
    EXPECT_EQ(line.end.x, 3.0);
    const auto& circle = dxf_test::entity<cutils::TdxfEntityCircle>(document, 1);
    EXPECT_EQ(circle.radius, 0.1f); // single precision
    // Widened to double, the stored radius is about 0.1000000015. Code that compares a radius with
    // a double literal has to allow for this.
    EXPECT_NE(static_cast<double>(circle.radius), 0.1);
    // The number in brackets is the count of lines read so far. ELLIPSE is the tenth group with
    // SECTION and its name included, and ten groups of two lines make 20.
    EXPECT_NE(trace.find("-- Unknown Entity found in ENTITIES : (20) : ELLIPSE\n"),
              std::string::npos);
    EXPECT_NE(trace.find(") : line\n"), std::string::npos);
    EXPECT_NE(trace.find(") : LINE \n"), std::string::npos);
    EXPECT_NE(trace.find("ENTITIES SECTION has made from 2 entities\n"), std::string::npos);
    // The LINE's own first group is traced by its reading.
    EXPECT_NE(trace.find("  Unknown Tables p->first and data in LINE entity\n  (6) : 0 -> LINE\n"),
              std::string::npos);
}

TEST(DxfReader, HeaderVariablesByType) {
    Tdxf_basis document;
    std::string trace;
    ASSERT_TRUE(dxf_test::read(
        document,
        section("HEADER",
                {{9, "$ACADVER"}, {1, "AC1015"},   {9, "$EXTMIN"},   {10, "-1.5"},   {20, "2"},
                 {30, "3"},       {9, "$INSBASE"}, {10, "4"},        {20, "5"},      {9, "$ANGDIR"},
                 {70, "0"},       {9, "$LTSCALE"}, {40, "0.1"},      {9, "$CLAYER"}, {8, " walls"},
                 {9, "$USERI3"},  {70, "-7"},      {9, "$TILEMODE"}, {70, "0"},      {9, "$NOSUCH"},
                 {70, "1"}}),
        trace));
    const cutils::Tdxfheader& h = document.header;
    // The version text is stored as its number, and AC1015 is 7 in the scheme of
    // `dxf_version_code`.
    EXPECT_EQ(h.ACADVER, 7);
    EXPECT_EQ(h.EXTMIN.x, -1.5);
    EXPECT_EQ(h.EXTMIN.y, 2.0);
    EXPECT_EQ(h.EXTMIN.z, 3.0);
    EXPECT_EQ(h.EXTMIN.mask, 0);
    EXPECT_EQ(h.INSBASE.z, 1.0); // no group 30: z keeps its default
    EXPECT_FALSE(h.ANGDIR);
    EXPECT_EQ(h.LTSCALE, 0.1f);
    // The blank before the layer name survives. Blanks are dropped from code lines but belong to
    // the value of a text group.
    EXPECT_EQ(h.CLAYER, " walls");
    // The digit of $USERI3 is used as the index itself, so it is element 3 and not the third
    // element.
    EXPECT_EQ(h.USERI[3], -7);
    EXPECT_EQ(h.TILEMODE, 0);
    // $NOSUCH is the 23rd group, which gives 46 lines. The entry also shows the group that follows
    // the unknown name, with its code and value.
    EXPECT_NE(trace.find("Unknown HEADER code in (46) : $NOSUCH : 70 / 1\n"), std::string::npos);

    // Clearing brings back the defaults, which are not all zero. The drawing set TILEMODE to 0 and
    // ANGDIR to false, the opposite of their defaults, so a `clear` that did nothing would be
    // noticed.
    document.clear();
    EXPECT_EQ(document.header.ACADVER, 0);
    EXPECT_EQ(document.header.TILEMODE, 1);
    EXPECT_TRUE(document.header.ANGDIR);
}

// The numbers are codes and do not run on evenly, so they must be taken from the function and not
// worked out. Unknown versions, lower case and the empty text all give 0, the same value a cleared
// header holds.
TEST(DxfReader, VersionCodes) {
    const std::pair<const char*, int> cases[] = {{"AC1006", 1}, {"AC1009", 2}, {"AC1012", 4},
                                                 {"AC1014", 5}, {"AC1015", 7}, {"AC1018", 11},
                                                 {"AC1021", 0}, {"ac1015", 0}, {"", 0}};
    for (const auto& [text, code] : cases)
        EXPECT_EQ(cutils::dxf_version_code(text), code) << text;
}

TEST(DxfReader, ClassesAndTables) {
    Tdxf_basis document;
    std::string trace;
    const Groups classes =
        section("CLASSES",
                {{0, "CLASS"}, {1, "ACDBDICTIONARYWDFLT"}, {90, "0"}, {0, "CLASS"}, {90, "1025"}});
    // The records leave out some groups and repeat others on purpose, so the checks below cover
    // defaults, repeated groups and groups that a table does not know.
    const Groups tables =
        section("TABLES",
                {{0, "LAYER"},  {2, "before"}, // before any TABLE: ignored
                 {0, "TABLE"},  {2, "LAYER"},    {5, "2"},        {330, "0"},      {0, "LAYER"},
                 {2, "A"},      {62, "-7"},      {290, "0"},      {1001, "X"},     {0, "LAYER"},
                 {2, "B"},      {70, "0"},       {0, "LAYER"},    {2, "C"},        {0, "ENDTAB"},
                 {0, "TABLE"},  {2, "LTYPE"},    {0, "LTYPE"},    {2, "DASHED"},   {49, "0.5"},
                 {49, "-0.25"}, {49, "0"},       {46, "1"},       {46, "2"},       {0, "ENDTAB"},
                 {0, "TABLE"},  {2, "DIMSTYLE"}, {0, "DIMSTYLE"}, {2, "STANDARD"}, {40, "1.5"},
                 {70, "3"},     {1000, "x"},     {0, "ENDTAB"},   {0, "TABLE"},    {2, "VPORT"},
                 {0, "VPORT"},  {2, "*ACTIVE"},  {75, "0"},       {12, "5"},       {22, "6"},
                 {110, "1"},    {0, "VPORT"},    {2, "SECOND"},   {0, "ENDTAB"},   {0, "TABLE"},
                 {2, "APPID"},  {0, "APPID"},    {2, "ACAD"},     {70, "0"},       {0, "ENDTAB"}});
    ASSERT_TRUE(dxf_test::read(document, join({classes, tables}), trace));

    ASSERT_EQ(document.classes.size(), 2u);
    EXPECT_EQ(document.classes[0].record_name, "ACDBDICTIONARYWDFLT");
    EXPECT_EQ(document.classes[1].proxy_flags, 1025);

    const auto& layers = document.tables.layer;
    EXPECT_EQ(layers.handle, "2");
    // Three and not four: the LAYER record ahead of the first TABLE belongs to no table.
    ASSERT_EQ(layers.records.size(), 3u);
    // The sign of the colour is kept and not turned into a separate field.
    EXPECT_EQ(layers.records[0].colour, -7);
    EXPECT_FALSE(layers.records[0].plot);
    // Plotting is on unless group 290 says 0. Layer B has no such group and keeps the default.
    EXPECT_TRUE(layers.records[1].plot);
    EXPECT_EQ(layers.records[1].flags, 0);
    // Without group 70 the flags are 1. Layer B gives 0 explicitly, and that has to win over the
    // default.
    EXPECT_EQ(layers.records[2].flags, 1);
    EXPECT_NE(trace.find("------------ LAYER -------------\n"), std::string::npos);
    EXPECT_NE(trace.find("Total 3(s) LAYER BLOCK readed\n"), std::string::npos);
    EXPECT_NE(trace.find("Unknown Tables p->first and data in LAYER\n"), std::string::npos);

    const auto& ltype = document.tables.ltype.records.at(0);
    // Every group 49 appends one length in file order, and the final 0 is a length like the
    // others, not an end mark.
    EXPECT_EQ(ltype.dash_lengths, (std::list<float>{0.5f, -0.25f, 0.0f}));
    // Group 46 comes twice, with 1 and then 2; a single field keeps the last value.
    EXPECT_EQ(ltype.scale, 2.0f);

    const auto& dimstyle = document.tables.dimstyle.records.at(0);
    // Values stay text and are indexed by group code, which makes the valid indices 0 to 372. Code
    // 40 fills slot 40; code 70 goes to `flags` and leaves slot 70 empty; code 1000 lies beyond
    // the range and is only traced.
    EXPECT_EQ(dimstyle.values.size(), 373u);
    EXPECT_EQ(dimstyle.values[40], "1.5");
    EXPECT_EQ(dimstyle.flags, "3");
    EXPECT_EQ(dimstyle.values[70], "");
    EXPECT_NE(trace.find(" : 1000 -> x\n"), std::string::npos);

    const auto& vports = document.tables.vport.records;
    ASSERT_EQ(vports.size(), 2u);
    EXPECT_FALSE(vports[0].snap_on);
    // Snap is on by default, so only the first viewport, with its group 75 of 0, has it off.
    EXPECT_TRUE(vports[1].snap_on);
    EXPECT_EQ(vports[0].centre.x, 5.0);
    EXPECT_EQ(vports[0].centre.mask, 0);
    // Only group 110 was given for this point and the mask is 1, whereas the centre above got both
    // of its groups and has mask 0.
    EXPECT_EQ(vports[0].ucs_origin.mask, 1);

    ASSERT_EQ(document.tables.appid.records.size(), 1u);
    const auto& extra = document.tables.appid.records[0].extra_pairs;
    // The name and the flags are taken by the record itself. What is left over is its opening
    // group, code 0 with APPID, and this table keeps it as a pair.
    ASSERT_EQ(extra.size(), 1u);
    EXPECT_EQ(extra[0].first, 0);
    EXPECT_EQ(extra[0].second, "APPID");
}

TEST(DxfReader, BlocksAreReadLessTheirBasePoint) {
    Tdxf_basis document;
    std::string trace;
    ASSERT_TRUE(dxf_test::read(
        document,
        section("BLOCKS", {{0, "BLOCK"},  {2, "A"},   {8, "L1"},      {10, "10"},    {20, "5"},
                           {30, "0"},     {4, "odd"}, {0, "LINE"},    {10, "10"},    {20, "5"},
                           {30, "0"},     {11, "20"}, {21, "5"},      {31, "0"},     {0, "ENDBLK"},
                           {0, "BLOCK"},  {2, "B"},   {0, "ELLIPSE"}, {0, "ENDBLK"}, {0, "BLOCK"},
                           {2, "no end"}, {0, "LINE"}}),
        trace));
    // The third block has no ENDBLK before the section ends and is dropped together with its LINE.
    ASSERT_EQ(document.blocks.blocks.size(), 2u);
    const cutils::TdxfBlockBasis& a = document.blocks.blocks.front();
    EXPECT_EQ(a.name, "A");
    // A block without group 70 gets flags of 1, the same default as a layer.
    EXPECT_EQ(a.flags, 1);
    ASSERT_EQ(a.entities.size(), 1u);
    const auto& line = dynamic_cast<const cutils::TdxfEntityLine&>(*a.entities.front());
    // The base point (10, 5) is subtracted from the coordinates: the start (10, 5) becomes (0, 0)
    // and the end (20, 5) becomes (10, 0). Whoever places the block must therefore not subtract
    // the base again.
    EXPECT_EQ(line.start.x, 0.0);
    EXPECT_EQ(line.start.y, 0.0);
    EXPECT_EQ(line.end.x, 10.0);
    EXPECT_EQ(line.end.y, 0.0);
    // The drawing gives no extrusion, so this is the default, pointing along z.
    EXPECT_EQ(line.extrusion.z, 1.0);
    const cutils::TdxfBlockBasis& b = document.blocks.blocks.back();
    EXPECT_EQ(b.layer, "");
    // A block whose only entity is of an unknown kind is still kept, with an empty entity list.
    EXPECT_TRUE(b.entities.empty());
    EXPECT_NE(trace.find("This Block (A) has made from 1 entities\n"), std::string::npos);
    EXPECT_NE(trace.find("This Block (B) has made from 0 entities\n"), std::string::npos);
    EXPECT_NE(trace.find("Unknown Tables pp->first and data in 1st BLOCK block\n"),
              std::string::npos);
    EXPECT_NE(trace.find("-- Unknown Entity found in this Block \n("), std::string::npos);
}

} // namespace
