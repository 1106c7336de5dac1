/*
 * Runs condition records through their life: filled in memory, turned into aperture tables and
 * entry texts, written to a file, read back and compared. File tests often look at the stored keys
 * through TMemIniFile between the write and the read, so that matching mistakes in writer and
 * reader do not cancel out. The conversion conditions, with their artwork and drill formats, get
 * the same treatment, and the display lengths are checked for drift. Loading at startup and saving
 * at the end run with scripted user services, installed first, which collect the messages for
 * counting.
 */
#include "mware/condition_file.h"
#include "mware/display_units.h"
#include "mware/mw_conditions.h"
#include "mware/numbered_key.h"
#include "mware/trans_condition.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

using mware::TArtWork;
using mware::TMWConditions;
using mware::TRandCombi;

// The result of the read is not checked, so a file that cannot be read shows up only in the
// comparison the caller makes.
std::string read_all(const std::string& path) {
    std::string bytes;
    platform::read_file(path, bytes);
    return bytes;
}

// The division picks the shape: 0 is a circle, 1 a line, 2 a rectangle, 3 an oblong, 4 a polygon
// and 5 no shape. Sides matters for polygons, where the second width is not a size.
TArtWork artwork(int dcode, int division, double w1, double w2 = 0, int sides = 0) {
    TArtWork a(division);
    a.DCode = dcode;
    a.Width1 = w1;
    a.Width2 = w2;
    a.Sides = sides;
    return a;
}

// A record as a load gives it, with real values in every list.
TMWConditions sample_record() {
    TMWConditions c;
    // The list begins with reserved positions, which a read sets to division 5 whatever the file
    // says. They hold 5 here already, so the record can come back unchanged.
    for (int i = 0; i < 4; ++i)
        c.ArtWorks.push_back(artwork(i, 5, 0));
    c.ArtWorks.push_back(artwork(10, 0, 0.25));
    c.ArtWorks.push_back(artwork(11, 2, 1.5, 0.8));
    c.ArtWorks.push_back(artwork(12, 3, 2.0, 1.0));
    // The second width repeats the six sides on purpose: the file has one place for both, and a
    // read fills both from it. Any other width here would not survive the round trip.
    c.ArtWorks.push_back(artwork(13, 4, 1.2, 6, 6));
    // 300 holes and 30 entries in the lists below are the sizes a read gives, so the lists can be
    // compared whole. Values at the first and last position show that neither end is lost.
    c.Holes.assign(300, 0.0);
    c.Holes[0] = 0.8;
    c.Holes[299] = 3.175;
    c.Rands.assign(30, TRandCombi{});
    // The order is side, pad, hole, and the numbers count from one: pad 5 is ArtWorks[4], 0.25
    // wide, and hole 1 is Holes[0], 0.8. Hole 300 below is therefore the last one, Holes[299], and
    // 0 stands for no hole.
    c.Rands[0] = {0, 5, 1};
    c.Rands[29] = {2, 8, 300};
    c.Outlines.assign(30, 0.2);
    c.OutwardForms.assign(30, 1.0);
    c.DXFWidths = {0.1, 0.35};
    return c;
}

TEST(ConditionRecord, DerivedAperturesFollowTheDivision) {
    TMWConditions c = sample_record();
    c.ArtWorks.push_back(artwork(14, 1, 0.3));
    c.MakeApertureTables();
    ASSERT_EQ(c.ArtWorkApertures.size(), 9u);
    EXPECT_EQ(c.ArtWorkApertures[0].kind, cutils::apNone);
    EXPECT_EQ(c.ArtWorkApertures[4].kind, cutils::apCircle);
    EXPECT_EQ(c.ArtWorkApertures[5].kind, cutils::apRectangle);
    EXPECT_DOUBLE_EQ(c.ArtWorkApertures[5].size2, 0.8);
    EXPECT_EQ(c.ArtWorkApertures[6].kind, cutils::apOblong);
    EXPECT_EQ(c.ArtWorkApertures[7].kind, cutils::apPolygon);
    EXPECT_EQ(c.ArtWorkApertures[7].vertices, 6);
    // The sample polygon has 6 in its second width, which is its number of sides, so it must not
    // turn up as a size.
    EXPECT_DOUBLE_EQ(c.ArtWorkApertures[7].size2, 0.0);
    EXPECT_EQ(c.ArtWorkApertures[8].kind, cutils::apCircle); // a line entry is a circle
    // The number is the D code, 14, and not the list position, 8.
    EXPECT_EQ(c.ArtWorkApertures[8].number, 14);
    // Hole apertures are numbered by their list position.
    EXPECT_EQ(c.HoleApertures[0].number, 0);
    EXPECT_DOUBLE_EQ(c.HoleApertures[0].size1, 0.8);
    EXPECT_EQ(c.OutlineApertures.size(), 30u);
    EXPECT_EQ(c.OutwardFormApertures.size(), 30u);

    TMWConditions empty;
    // Making the tables of a record without entries is allowed and gives empty tables.
    empty.MakeApertureTables();
    EXPECT_TRUE(empty.ArtWorkApertures.empty() && empty.HoleApertures.empty());
}

TEST(ConditionRecord, EntryTextsInBothLanguagesAndUnits) {
    TMWConditions c = sample_record();
    c.ArtWorks.push_back(artwork(14, 1, 0.3));
    c.Rands[1] = {1, 2, 0};  // pad among the reserved entries, no hole
    c.Rands[2] = {0, 99, 0}; // pad beyond the list
    // The first argument chooses the language, true for Japanese, and the second the unit, 1 for
    // millimetres and 0 for inches.
    c.MakeEntryTexts(false, 1);
    // An entry without a shape shows asterisks in place of its width.
    EXPECT_EQ(c.ArtWorkTexts[0], "No.  0 Type:* Width1:*.***");
    EXPECT_EQ(c.ArtWorkTexts[5], "No. 11 Type:R Width1:1.500 Width2:0.800");
    EXPECT_EQ(c.ArtWorkTexts[7], "No. 13 Type:P Width1:1.200 Sides: 6");
    EXPECT_EQ(c.ArtWorkTexts[8], "No. 14 Type:L Width1:0.300");
    EXPECT_EQ(c.HoleTexts[0], "No.  0 Hole:0.800");
    EXPECT_EQ(c.RandTexts[0], "No.  0  Top   Type:F Width1:0.250 Hole:0.8");
    // Pad 2 is ArtWorks[1], a reserved entry, and gives the same asterisks as pad 99 in the next
    // text, which lies beyond the list.
    EXPECT_EQ(c.RandTexts[1], "No.  1  Btm  Type:* Width1:*.*** Hole:***");
    EXPECT_EQ(c.RandTexts[2], "No.  2  Top   Type:* Width1:*.*** Hole:***");
    EXPECT_EQ(c.RandTexts[29].substr(0, 12), "No. 29 Both ");
    // Nothing here called MakeApertureTables; making the texts brings the tables up to date as
    // well.
    EXPECT_EQ(c.ArtWorkApertures.size(), c.ArtWorks.size());

    c.MakeEntryTexts(true, 0);
    // 3.175 mm is 0.125 inch. The 0.25 mm of the next check is 0.0098 inch and rounds to 0.010.
    EXPECT_EQ(c.HoleTexts[299], "No. 299 穴径:0.125");
    EXPECT_EQ(c.ArtWorkTexts[4], "No. 10 区分:C 線幅1:0.010");

    c.SetHoles({1.0});
    EXPECT_TRUE(c.HoleTexts.empty()) << "a change empties the texts until they are made again";
}

TEST(ConditionRecord, SettersMarkChangesAndCutApertureLists) {
    // 350 is more than the cut lists take, so the limits of 300 and 30 both come into play.
    std::vector<cutils::TAperture> apertures(350);
    for (std::size_t i = 0; i < apertures.size(); ++i) {
        // Numbers start at 10 so that they differ from the list positions.
        apertures[i].number = static_cast<int>(i) + 10;
        apertures[i].kind = cutils::apCircle;
        apertures[i].size1 = 0.1 * static_cast<double>(i);
    }
    apertures[1].kind = cutils::apPolygon;
    apertures[1].vertices = 8;
    apertures[1].size2 = 45;
    apertures[2].kind = cutils::apMacro;

    TMWConditions c;
    c.SetHolesFromApertures(apertures);
    EXPECT_EQ(c.Holes.size(), 300u);
    c.SetOutlinesFromApertures(apertures);
    EXPECT_EQ(c.Outlines.size(), 30u);
    c.SetOutwardFormsFromApertures(apertures);
    EXPECT_EQ(c.OutwardForms.size(), 30u);
    // Only the setters that take apertures cut the list. Plain values are kept in full, and the
    // hole apertures follow them at once.
    c.SetHoles(std::vector<double>(350, 0.5));
    EXPECT_EQ(c.Holes.size(), 350u);
    EXPECT_EQ(c.HoleApertures.size(), 350u);

    c.SetArtWorksFromApertures(apertures);
    EXPECT_EQ(c.ArtWorks[1].Division, 4);
    EXPECT_EQ(c.ArtWorks[1].Sides, 8);
    // The 45 in the polygon's second size is not carried over.
    EXPECT_DOUBLE_EQ(c.ArtWorks[1].Width2, 0.0);
    // A macro has no division of its own and becomes an entry without a shape.
    EXPECT_EQ(c.ArtWorks[2].Division, 5);
    EXPECT_TRUE(c.ArtWorksChanged && c.HolesChanged && c.OutlinesChanged && c.OutwardFormsChanged &&
                c.Modified);
    // Checked before the lands are set: a change to the other lists must not mark them.
    EXPECT_FALSE(c.RandsChanged);

    c.SetRandCombis({{0, 1, 1}});
    EXPECT_TRUE(c.RandsChanged);
}

// The directory is declared before the path because members are initialised in that order and the
// path is made from it.
class ConditionFile : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    std::string path = dir.file("Standard.cnd");
};

TEST_F(ConditionFile, EveryValueRoundTrips) {
    const TMWConditions written = sample_record();
    // Starts at a value no success gives, so the check for 0 proves that the call stored it.
    int code = -1;
    ASSERT_TRUE(mware::WriteConditionFile(path, written, code));
    EXPECT_EQ(code, 0);

    TMWConditions read;
    ASSERT_TRUE(mware::ReadConditionFile(path, read, code));
    EXPECT_EQ(code, 0);
    // The name comes from the path that was read; the written record had none, so it is not
    // compared with it.
    EXPECT_EQ(read.FileName, path);
    ASSERT_EQ(read.ArtWorks.size(), written.ArtWorks.size());
    for (std::size_t i = 0; i < read.ArtWorks.size(); ++i) {
        EXPECT_EQ(read.ArtWorks[i].DCode, written.ArtWorks[i].DCode);
        EXPECT_EQ(read.ArtWorks[i].Division, written.ArtWorks[i].Division);
        EXPECT_DOUBLE_EQ(read.ArtWorks[i].Width1, written.ArtWorks[i].Width1);
        EXPECT_DOUBLE_EQ(read.ArtWorks[i].Width2, written.ArtWorks[i].Width2);
        EXPECT_EQ(read.ArtWorks[i].Sides, written.ArtWorks[i].Sides);
    }
    // Exact equality holds because the sample values have at most six decimals, as many as the
    // file keeps.
    EXPECT_EQ(read.Holes, written.Holes);
    EXPECT_EQ(read.Outlines, written.Outlines);
    EXPECT_EQ(read.OutwardForms, written.OutwardForms);
    EXPECT_EQ(read.DXFWidths, written.DXFWidths);
    ASSERT_EQ(read.Rands.size(), 30u);
    EXPECT_EQ(read.Rands[29].ArtWorkNo, 8);
    EXPECT_EQ(read.Rands[29].HoleNo, 300);
    // A read builds the aperture tables itself, without a further call.
    EXPECT_EQ(read.ArtWorkApertures.size(), read.ArtWorks.size());

    // Written again, the file is the same byte for byte.
    const std::string first = read_all(path);
    ASSERT_TRUE(mware::WriteConditionFile(path, read, code));
    EXPECT_EQ(read_all(path), first);
}

TEST_F(ConditionFile, WrittenLayoutAndItsLimits) {
    TMWConditions c;
    // What counts is the position and not the D code: this entry has code 10 but stands first, so
    // it loses its shape on reading.
    c.ArtWorks.push_back(artwork(10, 0, 0.1)); // a real aperture at a reserved position
    c.ArtWorks.push_back(artwork(1, 1, 0.2));
    c.ArtWorks.push_back(artwork(2, 0, 0.2));
    c.ArtWorks.push_back(artwork(3, 0, 0.2));
    c.ArtWorks.push_back(artwork(20, 1, 0.4));
    c.ArtWorks.push_back(artwork(21, 4, 1.0, 0, 6));
    // Keys are made from the D code, so this entry overwrites the keys of the earlier D20. The
    // total still counts 7 entries, and a read gives two with the same values.
    c.ArtWorks.push_back(artwork(20, 2, 0.9, 0.5)); // shares the keys of D20
    c.Rands.assign(40, TRandCombi{1, 2, 3});
    int code = -1;
    ASSERT_TRUE(mware::WriteConditionFile(path, c, code));

    const TMemIniFile ini(path);
    EXPECT_EQ(ini.ReadString("ArtWork", "ArtWorkTotal", ""), "7");
    // For a polygon the second number is the sides, padded to two places, and not the second
    // width, which was 0. The read puts this 6 into both fields.
    EXPECT_EQ(ini.ReadString("ArtWork", "ArtworkNo021Code", ""), "1.000000; 6");
    EXPECT_EQ(ini.ReadString("ArtWork", "ArtworkNo020Division", ""), "2");
    // All 40 lands are written, the last as number 39, but a read keeps 30.
    EXPECT_EQ(ini.ReadString("Rand", "RandNo039", ""), "1;2;3");
    // Lists that are empty leave no section behind. A read still fills the holes up to 300 and the
    // DXF widths up to 2.
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"ArtWork", "Rand"}));

    TMWConditions read;
    ASSERT_TRUE(mware::ReadConditionFile(path, read, code));
    EXPECT_EQ(read.ArtWorks[0].Division, 5) << "reserved positions lose their shapes";
    EXPECT_EQ(read.ArtWorks[4].Division, 2) << "both D20 entries carry the later values";
    EXPECT_DOUBLE_EQ(read.ArtWorks[4].Width2, 0.5);
    EXPECT_EQ(read.ArtWorks[5].Sides, 6);
    EXPECT_DOUBLE_EQ(read.ArtWorks[5].Width2, 6.0);
    EXPECT_EQ(read.Rands.size(), 30u);
    EXPECT_EQ(read.Holes.size(), 300u);
    EXPECT_EQ(read.DXFWidths.size(), 2u);

    TMWConditions none;
    ASSERT_TRUE(mware::WriteConditionFile(path, none, code));
    // The record still holds the seven entries of the read before, so an empty result shows that a
    // read replaces the list and does not add to it.
    ASSERT_TRUE(mware::ReadConditionFile(path, read, code));
    EXPECT_TRUE(read.ArtWorks.empty());
    EXPECT_FALSE(TMemIniFile(path).SectionExists("Rand")) << "the old file is replaced whole";
}

// Every number as printf's "%1.6f" writes it and the sides of a polygon as "%2d", for the
// values where a formatter of its own could part from printf.
TEST_F(ConditionFile, NumbersAreWrittenAsPrintfWritesThem) {
    // Several values sit next to a rounding step of the sixth decimal, where the exact binary
    // value decides and not the decimal text. Others check the sign of a negative value that
    // rounds to zero, infinities, NaN and very long numbers.
    const std::vector<double> values = {0.0,         -0.0,         0.1,          5e-7,
                                        1.5e-6,      2.5e-6,       1.0000005,    -2.5e-7,
                                        0.125,       1234567.8901, 1e15 + 0.3,   -1e40,
                                        4.9406564584124654e-324,   2.2250738585072014e-308,
                                        std::nan(""), -std::nan(""), HUGE_VAL,    -HUGE_VAL,
                                        1e56,        -1e300,       1.7976931348623157e308};
    TMWConditions c;
    c.Holes = values;
    // The sides are part of the D code, 88 to 112, so the entries do not share keys. The range
    // covers the padding to two places, as in " 5", and -12, which is wider than that.
    for (int sides = -12; sides <= 12; ++sides)
        c.ArtWorks.push_back(artwork(100 + sides, 4, 0.5, 0, sides));
    int code = -1;
    ASSERT_TRUE(mware::WriteConditionFile(path, c, code));

    const TMemIniFile ini(path);
    // The largest double has 309 digits before the point; with sign, point, six decimals and the
    // closing zero the text takes 318 bytes.
    char expected[400];
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::snprintf(expected, sizeof expected, "%1.6f", values[i]);
        EXPECT_EQ(ini.ReadString("Hole", mware::numbered_key("HoleNo", static_cast<int>(i)), ""),
                  expected);
    }

    for (int sides = -12; sides <= 12; ++sides) {
        std::snprintf(expected, sizeof expected, "%1.6f;%2d", 0.5, sides);
        EXPECT_EQ(ini.ReadString("ArtWork", mware::numbered_key("ArtworkNo", 100 + sides) + "Code",
                                 ""),
                  expected);
    }
}

// Every digit is written: a value whose text is longer than a short buffer reads back as
// itself (it was cut after 63 characters and read back some powers of ten smaller).
TEST_F(ConditionFile, HugeValuesReadBackAsWritten) {
    // 1e56 is 57 digits, a point and six decimals, 64 characters, just over the 63 named above.
    // 123.456 is there as an ordinary value.
    const std::vector<double> values = {1e56, -1e300, 1.7976931348623157e308, 123.456};
    TMWConditions c;
    c.Holes = values;
    int code = -1;
    ASSERT_TRUE(mware::WriteConditionFile(path, c, code));
    TMWConditions back;
    ASSERT_TRUE(mware::ReadConditionFile(path, back, code));
    // The list may be longer than what was written, since a read fills it up to its fixed size.
    ASSERT_GE(back.Holes.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(back.Holes[i], values[i]) << i;
}

TEST_F(ConditionFile, ARewriteKeepsTheLineEndsOfTheOldFile) {
    platform::write_file_atomically(path, "; written on Windows\r\n[Hole]\r\nHoleNo000=1\r\n");
    int code = -1;
    ASSERT_TRUE(mware::WriteConditionFile(path, sample_record(), code));
    const std::string text = read_all(path);
    std::size_t lines = 0, crlf = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        lines += text[i] == '\n';
        // Counts the line feeds that follow a carriage return. If both counts agree, no line ends
        // in a bare line feed; the test for i > 0 keeps the look back inside the text.
        crlf += text[i] == '\n' && i > 0 && text[i - 1] == '\r';
    }
    EXPECT_GT(lines, 300u); // the holes alone
    EXPECT_EQ(crlf, lines);
    EXPECT_EQ(text.find("written on Windows"), std::string::npos) << "the old file is replaced";

    TMWConditions read;
    ASSERT_TRUE(mware::ReadConditionFile(path, read, code));
    EXPECT_EQ(read.Holes, sample_record().Holes);
}

TEST_F(ConditionFile, OlderFixedLayoutAndLandTexts) {
    {
        TMemIniFile ini(path);
        // No ArtWorkTotal is written, which marks the older layout: 300 entries, with the D code
        // equal to the position.
        ini.WriteString("ArtWork", "ArtworkNo002Division", "3");
        ini.WriteString("ArtWork", "ArtworkNo010Division", "1");
        ini.WriteString("ArtWork", "ArtworkNo010Code", "0.5;0.0");
        ini.WriteString("ArtWork", "ArtworkNo011Division", "4");
        ini.WriteString("ArtWork", "ArtworkNo011Code", "1.0;8;9");
        ini.WriteString("Rand", "RandNo000", "1;7");
        ini.WriteString("Rand", "RandNo001", "2;3;4;5");
        // The keys are in memory until this call puts them into the file for the read below.
        ini.UpdateFile();
    }
    TMWConditions c;
    int code = -1;
    ASSERT_TRUE(mware::ReadConditionFile(path, c, code));
    ASSERT_EQ(c.ArtWorks.size(), 300u);
    EXPECT_EQ(c.ArtWorks[299].DCode, 299);
    EXPECT_EQ(c.ArtWorks[2].Division, 5);
    // Stored as division 1, read as 0, with its width kept.
    EXPECT_EQ(c.ArtWorks[10].Division, 0);
    EXPECT_DOUBLE_EQ(c.ArtWorks[10].Width1, 0.5);
    // Only the first separator splits the code "1.0;8;9". The rest, "8;9", loses its separator and
    // becomes 89, just as "4;5" becomes hole 45 in the land text.
    EXPECT_EQ(c.ArtWorks[11].Sides, 89) << "further separators are dropped";
    EXPECT_EQ(c.Rands[0].Side, 1);
    EXPECT_EQ(c.Rands[0].ArtWorkNo, 7);
    // "1;7" has no third number, which reads as no hole.
    EXPECT_EQ(c.Rands[0].HoleNo, 0);
    EXPECT_EQ(c.Rands[1].HoleNo, 45);
}

TEST_F(ConditionFile, FailuresLeaveTheRecordAndTheFile) {
    TMWConditions c = sample_record();
    int code = -1;
    EXPECT_FALSE(mware::ReadConditionFile("", c, code));
    // 2 stands for an empty path, 1 for a file that is not there.
    EXPECT_EQ(code, 2);
    EXPECT_FALSE(mware::WriteConditionFile("", c, code));
    EXPECT_EQ(code, 2);

    EXPECT_FALSE(mware::ReadConditionFile(dir.file("missing.cnd"), c, code));
    EXPECT_EQ(code, 1);
    // The name is taken over even though nothing was read, while the values stay as they were.
    EXPECT_EQ(c.FileName, dir.file("missing.cnd"));
    EXPECT_EQ(c.Holes[0], 0.8);

    // A damaged value stops the read with the key named; nothing of the record changes.
    ASSERT_TRUE(mware::WriteConditionFile(path, TMWConditions(), code));
    {
        TMemIniFile ini(path);
        ini.WriteString("Hole", "HoleNo007", "0.8mm");
        ini.UpdateFile();
    }
    // A damaged value is raised as an exception and not returned as false, so a caller has to be
    // ready for both.
    try {
        mware::ReadConditionFile(path, c, code);
        FAIL() << "a damaged value must raise";
    } catch (const EConvertError& error) {
        EXPECT_NE(std::string(error.what()).find("HoleNo007"), std::string::npos);
    }
    EXPECT_EQ(c.ArtWorks.size(), 8u);
    EXPECT_EQ(c.Holes[299], 3.175);

    // A file that cannot be replaced stays as it was.
    const std::string before = read_all(path);
    const std::string locked = dir.file("locked");
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    // A failed write leaves the code alone, so a caller must go by the returned value.
    code = 7;
    // Permissions do not hold root back, so the write would succeed there and the check would not
    // apply.
    if (::geteuid() != 0) {
        EXPECT_FALSE(mware::WriteConditionFile(locked + "/x.cnd", c, code));
        EXPECT_EQ(code, 7);
    }
    EXPECT_EQ(read_all(path), before);
}

TEST_F(ConditionFile, StartupLoadFallsBackToDefaultsWithAMessage) {
    // Points the startup path into the test's directory, and so has to come before the first load.
    testing_support::ScopedEnv documents("QXPATH_COMMON_DOCUMENTS", dir.path());
    platform::ScriptedUserServices services;
    platform::ScopedUserServices installed(services);

    TMWConditions c;
    EXPECT_FALSE(mware::LoadStartupConditions(c));
    // The path is set even when the load fails, so that a later save knows where to write.
    EXPECT_EQ(c.FileName, mware::StartupConditionFilePath());
    EXPECT_EQ(c.ArtWorks.size(), 300u);
    EXPECT_EQ(c.Holes.size(), 300u);
    EXPECT_EQ(services.messages().size(), 1u);
    // Falling back to the defaults does not count as a change.
    EXPECT_FALSE(c.Modified);

    // The folder does not exist yet, and the damaged file has to be put where the startup load
    // looks for it.
    std::filesystem::create_directories(dir.path() + "/Veltris Software/QX Path");
    const std::string damaged = "[Outline]\nOutlineNo003=abc\n";
    platform::write_file_atomically(c.FileName, damaged);
    EXPECT_FALSE(mware::LoadStartupConditions(c));
    EXPECT_EQ(services.messages().size(), 2u);
    // The exception of a damaged value does not get out of the startup load; it becomes a message
    // that names the key.
    EXPECT_NE(services.messages().back().text.find("OutlineNo003"), std::string::npos);
    EXPECT_EQ(read_all(c.FileName), damaged) << "the damaged file is kept for the user";

    TMWConditions good = sample_record();
    int code = 0;
    ASSERT_TRUE(mware::WriteConditionFile(c.FileName, good, code));
    EXPECT_TRUE(mware::LoadStartupConditions(c));
    // Still two messages: a load that succeeds shows none.
    EXPECT_EQ(services.messages().size(), 2u);
    EXPECT_EQ(c.Holes[0], 0.8);
}

TEST(ConversionConditionFile, FormatStatementsRoundTrip) {
    testing_support::TempDir dir;
    const std::string path = dir.file("ConvConditions.ini");
    mware::TTransCondition written;
    written.Artwork().zero_omission = 2;
    written.Artwork().absolute = false;
    written.Artwork().x_int_digits = 2;
    written.Artwork().x_dec_digits = 4;
    written.Artwork().y_int_digits = 2;
    written.Artwork().y_dec_digits = 4;
    written.Artwork().inch = false;
    written.Drill().zero_omission = 1;
    written.Drill().x_int_digits = 3;
    written.Drill().y_int_digits = 3;
    written.Drill().x_dec_digits = 4;
    written.Drill().y_dec_digits = 4;
    written.Drill().positive = false;
    int code = 0;
    ASSERT_TRUE(mware::WriteConvConditionFile(path, written, code));
    const TMemIniFile ini(path);
    // The text is put together from the fields: zero omission 2 gives T, not absolute gives I,
    // then come 2 integer and 4 decimal digits for either axis. The drill block has omission 1 for
    // L and keeps the default, absolute, for A.
    EXPECT_EQ(ini.ReadString("Artwork", "FS", ""), "TIX24Y24");
    EXPECT_EQ(ini.ReadString("Artwork", "MO", ""), "MM");
    EXPECT_EQ(ini.ReadString("Hole", "Hole_FS", ""), "LAX34Y34");
    EXPECT_EQ(ini.ReadString("Hole", "Hole_IP", ""), "NEG");

    mware::TTransCondition read;
    ASSERT_TRUE(mware::ReadConvConditionFile(path, read, code));
    EXPECT_EQ(read.FileName, path);
    for (int b = 0; b < 2; ++b) {
        const cutils::TGerber274Param& w = written.Params[b];
        const cutils::TGerber274Param& r = read.Params[b];
        // The format fields are compared through their text, which covers zero omission, the
        // absolute flag and the digits at once.
        EXPECT_EQ(mware::FormatStatementText(r), mware::FormatStatementText(w));
        EXPECT_EQ(r.inch, w.inch);
        EXPECT_EQ(r.positive, w.positive);
        // Both statements stood in the file, so the read marks them as given, whatever the written
        // record said.
        EXPECT_TRUE(r.mo_given && r.ip_given);
    }
    cutils::TGerber274Param unset;
    unset.zero_omission = 0;
    // A zero omission of 0 is written as T, like 2.
    EXPECT_EQ(mware::FormatStatementText(unset).substr(0, 1), "T");
}

TEST(ConversionConditionFile, MissingKeysAndFiles) {
    testing_support::TempDir dir;
    const std::string path = dir.file("ConvConditions.ini");
    // CM is no unit the reader accepts, and the drill section is missing altogether, so one read
    // covers a bad value and absent keys.
    platform::write_file_atomically(path, "[Artwork]\nFS=LAX25Y25\nMO=CM\nIP=POS\n");
    mware::TTransCondition c;
    c.Drill().inch = false;
    c.Drill().mo_given = true;
    c.Drill().zero_omission = 0;
    c.Drill().x_int_digits = 3;
    int code = 5;
    ASSERT_TRUE(mware::ReadConvConditionFile(path, c, code));
    // Unlike the read of a condition file, a success leaves the code as it was.
    EXPECT_EQ(code, 5);
    EXPECT_FALSE(c.Artwork().mo_given);
    EXPECT_TRUE(c.Artwork().ip_given);
    EXPECT_EQ(c.Artwork().x_dec_digits, 5);
    EXPECT_EQ(c.Drill().x_int_digits, 3);
    // Without a format key the digits set before stay, 3 here, but a zero omission of 0 becomes 1.
    // The given mark of the unit is cleared while the unit itself stays.
    EXPECT_EQ(c.Drill().zero_omission, 1);
    EXPECT_FALSE(c.Drill().mo_given);
    EXPECT_FALSE(c.Drill().inch);

    EXPECT_FALSE(mware::ReadConvConditionFile(dir.file("none.ini"), c, code));
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(mware::ReadConvConditionFile("", c, code));
    EXPECT_EQ(code, 2);

    testing_support::ScopedEnv documents("QXPATH_COMMON_DOCUMENTS", dir.path());
    platform::ScriptedUserServices services;
    platform::ScopedUserServices installed(services);
    // No file lies at the startup path, so the defaults replace the values set and read above: the
    // artwork goes from LAX25Y25 to LAX34Y34.
    EXPECT_FALSE(mware::LoadStartupConvConditions(c));
    // The default formats: artwork LAX34Y34 and drill data LAX23Y23, millimetres, positive.
    EXPECT_EQ(mware::FormatStatementText(c.Artwork()), "LAX34Y34");
    EXPECT_EQ(mware::FormatStatementText(c.Drill()), "LAX23Y23");
    for (const cutils::TGerber274Param& block : {c.Artwork(), c.Drill()}) {
        EXPECT_TRUE(block.mo_given && !block.inch);
        EXPECT_TRUE(block.ip_given && block.positive);
    }
    EXPECT_EQ(c.FileName, mware::StartupConvConditionFilePath());
    EXPECT_EQ(services.messages().size(), 1u);
}

TEST(DisplayUnits, InchDisplayRoundTripsWithoutDrift) {
    struct Case {
        double mm;
        int metric;
        const char* shown;
    };
    // A metric flag of 0 shows inches of 25.39998628 mm: 0.2 mm is 0.00787 inch and shows as
    // 0.008.
    const Case cases[] = {{25.39998628, 0, "1.000"}, {0.2, 0, "0.008"}, {0.2, 1, "0.200"},
                          {3.175, 0, "0.125"},       {0.0, 0, "0.000"}, {1.0 / 3.0, 1, "0.333"}};
    for (const Case& c : cases) {
        const std::string shown = mware::format_display_length(c.mm, c.metric);
        EXPECT_EQ(shown, c.shown);
        double value = c.mm;
        // Shown and given back a hundred times, the stored value never moves.
        for (int i = 0; i < 100; ++i) {
            // The first two texts are the one shown and the one given back. As they are equal, the
            // stored value must stay; converting 0.008 inch back would turn 0.2 mm into 0.2032.
            ASSERT_TRUE(mware::take_display_length(shown, shown, c.metric, value));
            ASSERT_TRUE(mware::take_display_length(mware::format_display_length(value, c.metric),
                                                   mware::format_display_length(value, c.metric),
                                                   c.metric, value));
        }
        // Compared exactly, since even a small drift would add up over repeated edits.
        EXPECT_EQ(value, c.mm);
    }
    double value = 0;
    ASSERT_TRUE(mware::take_display_length("0.008", "0.010", 0, value));
    // The text was changed, so this time it is converted: 0.010 times 25.39998628.
    EXPECT_DOUBLE_EQ(value, 0.2539998628);
    EXPECT_EQ(mware::format_display_length(value, 0), "0.010");
    // Empty and blank text, a decimal comma, words, nan and a number beyond the range of a double
    // are refused, and the value passed in keeps its 7.
    for (const char* bad : {"", " ", "1,5", "abc", "nan", "1e999"}) {
        value = 7;
        EXPECT_FALSE(mware::parse_display_length(bad, 1, value)) << bad;
        EXPECT_EQ(value, 7);
    }
}

} // namespace

namespace {

TEST(ConditionFilesAtEnd, WrittenWhenChangedAndFailuresReported) {
    testing_support::TempDir dir;
    platform::ScriptedUserServices services;
    platform::ScopedUserServices installed(services);
    // The lists are filled directly and not through the setters, so the record does not count as
    // modified.
    TMWConditions c = sample_record();
    c.FileName = dir.file("Standard.cnd");
    mware::TTransCondition t;
    t.FileName = dir.file("ConvConditions.ini");

    EXPECT_TRUE(mware::SaveConditionFiles(c, t, false));
    EXPECT_FALSE(platform::file_exists(c.FileName)) << "an unchanged record is not written";
    // The conversion conditions have no such test: they are written on this save although nothing
    // in them was changed.
    EXPECT_TRUE(platform::file_exists(t.FileName));

    // The last argument has the record written although it is not marked as modified.
    EXPECT_TRUE(mware::SaveConditionFiles(c, t, true));
    EXPECT_TRUE(platform::file_exists(c.FileName));
    EXPECT_TRUE(services.messages().empty());

    // Removed so that its absence at the end shows that the failed save never got as far as this
    // file.
    std::filesystem::remove(t.FileName);
    // With the last argument false, this mark is what makes the save try the record, whose folder
    // does not exist.
    c.Modified = true;
    c.FileName = dir.file("no such folder/Standard.cnd");
    EXPECT_FALSE(mware::SaveConditionFiles(c, t, false));
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_NE(services.messages()[0].text.find("no such folder"), std::string::npos);
    EXPECT_FALSE(platform::file_exists(t.FileName)) << "a failed condition file stops the save";
}

} // namespace
