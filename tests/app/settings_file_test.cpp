// The program settings file: every key read by its rules, written back, and a file that is
// missing, empty or damaged starting the defaults without losing anything else.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/program_settings.h"
#include "platform/ini_file.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

namespace {

using testing_support::file_contents;
using testing_support::write_file;

// Checks reading and writing of the program settings against a file in a temporary folder. Most
// tests give the file's text to read(), which stores it and returns the settings made from it. The
// writing tests call WriteProgramSettings themselves, then either read the file back into new
// settings or look at the raw keys with TMemIniFile. The second way matters because a key can be
// right after reading and still be stored in another form.
class SettingsFileTest : public ::testing::Test {
protected:
    // Starts from new settings each time, so a key that is missing or refused shows up as the
    // default and not as a value left by an earlier call.
    ProgramSettings read(const std::string& contents, bool japanese = false,
                         bool rectiform = false) {
        write_file(path(), contents);
        ProgramSettings settings;
        ReadProgramSettings(path(), japanese, rectiform, settings);
        return settings;
    }
    // One fixed name in the test's own folder; calling read() twice in a test replaces the first
    // contents.
    std::string path() const { return dir_.file("qxpath.ini"); }

    testing_support::TempDir dir_;
};

TEST_F(SettingsFileTest, MissingEmptyAndDamagedFilesKeepTheDefaults) {
    // The untouched object stands for the built-in width, so the test does not repeat that number.
    const ProgramSettings defaults;
    // Three kinds of trouble: an empty file, bytes with a section header that is never closed, and
    // proper keys whose values are empty, not numbers or negative.
    for (const std::string& contents :
         {std::string(), std::string("\x01\x02garbage\n[SystemDefine\nDECIMAL_PLACE\n==\n"),
          std::string("[SystemDefine]\nDECIMAL_PLACE=\nSEARCH_AREA_BY_PIXEL=abc\nGRID_MAJORX=x\n"
                      "MAX_CANDIDATE_NUM=-4\nWheelScrollMin=-5\n[qxpath]\nWIDTH=wide\n")}) {
        const ProgramSettings s = read(contents);
        EXPECT_EQ(s.Width, defaults.Width);
        EXPECT_EQ(s.DecimalPlaces, 3);
        EXPECT_EQ(s.SearchAreaByPixel, 7);
        EXPECT_DOUBLE_EQ(s.GridMajorX, 2.54);
        EXPECT_EQ(s.MaxCandidateNum, 40);
        EXPECT_EQ(s.WheelScrollMin, 100);
        EXPECT_TRUE(s.GridView);
        EXPECT_EQ(s.CurrentFontName, "Arial");
        // Stops here if the list has another size, since the next line reads its first entry.
        ASSERT_EQ(s.FontNames.size(), 16u);
        EXPECT_EQ(s.FontNames[0], "(stroke_font)");
    }
    ProgramSettings s;
    // This file was never created. The Japanese flag changes the default font, so the defaults
    // depend on the language even without any file.
    ReadProgramSettings(dir_.file("none.ini"), true, false, s);
    EXPECT_EQ(s.CurrentFontName, "ＭＳ Ｐゴシック");
}

TEST_F(SettingsFileTest, ValuesByTheirRules) {
    // One file mixes good and bad values on purpose: a bad key may cost only its own value, and
    // those around it must still be read.
    const ProgramSettings s = read("[qxpath]\nTOP=10\nLEFT=20\nWIDTH=800\nHEIGHT=600\n"
                                   "WINDOWSTATE=maximize\n"
                                   "[WindowInfo]\nWheelScrollMin= 40 \nCursorType=65533\n"
                                   "[SystemDefine]\nGRID_VIEW=0\nSNAP_TYPE=x\nDISPLAY_UNIT=0\n"
                                   "DECIMAL_PLACE=19\nSYSTEM_GRID=abc\nSYSTEM_GROUPING=-1\n"
                                   "SYSTEM_BACKGROUND=40\nDEF_LAYER_COLOR3=-2\n"
                                   "DEF_LAYER_COLOR4=9\nGRID_MAJORX=0\nGRID_MAJORY=1.27\n"
                                   "GRID_MINORX=0\nALPHABLEND_DENSITY=900\nUSE_DEBUGTOOLBAR=1\n"
                                   "PREVIOUS_APPLICATION=ModeCAM40RS\nPROCESS_LOG_LEVEL=z\n"
                                   "[Study]\nVIEW_VLT_HEADER_INFOS=0\nTIPS_OBJECT_INFOS=1\n"
                                   "CAM_PROCESS_ANIMATION_NEW=1\n");
    EXPECT_EQ(s.Top, 10);
    EXPECT_EQ(s.Left, 20);
    EXPECT_EQ(s.Width, 800);
    EXPECT_FALSE(s.Maximized) << "MAXIMIZE is compared with its case";
    // The blanks around " 40 " do not spoil the number.
    EXPECT_EQ(s.WheelScrollMin, 40);
    // The stored number is a signed 16-bit value written without its sign: 65533 - 65536 = -3.
    EXPECT_EQ(s.CursorType, -3);
    EXPECT_FALSE(s.GridView);
    EXPECT_EQ(s.SnapType, 0);
    EXPECT_EQ(s.DisplayUnit, 0);
    // 19 is the highest number of decimals accepted; 20 falls back to 3 in the next test.
    EXPECT_EQ(s.DecimalPlaces, 19);
    EXPECT_EQ(s.NumberFormat, "%1.19f");
    // A colour index that is not a number reads as 0; one below 0 or beyond the palette is
    // not taken.
    EXPECT_EQ(s.SystemColorIndices, (std::array<int, 5>{0, 12, 11, 15, 4}));
    // The -2 is not taken, so this slot keeps its default, while the valid 9 beside it is.
    EXPECT_EQ(s.DefaultLayerColors[3], 0);
    EXPECT_EQ(s.DefaultLayerColors[4], 9);
    // A pitch of 0 is refused for X and the default stays, yet Y takes its own 1.27: the axes are
    // judged separately.
    EXPECT_DOUBLE_EQ(s.GridMajorX, 2.54);
    EXPECT_DOUBLE_EQ(s.GridMajorY, 1.27);
    // The minor divisions refuse 0 too and stay at 5.
    EXPECT_EQ(s.GridMinorX, 5);
    // Too large a density is cut to the upper limit and not replaced by a default: 900 becomes
    // 255.
    EXPECT_EQ(s.AlphaBlendDensity, 255);
    EXPECT_EQ(s.UseDebugToolbar, 1);
    EXPECT_EQ(s.PreviousApplication, "ModeCAM40RS");
    // A level that is not a number gives 1, unlike the snap type above, where it gives 0.
    EXPECT_EQ(s.ProcessLogLevel, 1);
    EXPECT_FALSE(s.ViewVltHeaderInfos);
    EXPECT_TRUE(s.ObjectInfoTips);
    EXPECT_TRUE(s.ProcessAnimation);
}

TEST_F(SettingsFileTest, DecimalPlacesOutsideTheRangeGiveThree) {
    // 0 and 20 lie just outside the two ends of the range. The format must be made from the
    // corrected number, or it would disagree with the decimals.
    for (const char* value : {"0", "20", "-1"}) {
        const ProgramSettings s = read(std::string("[SystemDefine]\nDECIMAL_PLACE=") + value);
        EXPECT_EQ(s.DecimalPlaces, 3) << value;
        EXPECT_EQ(s.NumberFormat, "%1.3f") << value;
    }
}

TEST_F(SettingsFileTest, RecentFilesKeepTheirMostRecentPlace) {
    // The second /a.vlt is dropped in favour of the earlier place, and the missing RFILES3 does
    // not end the list, so /c.vlt is still found.
    const ProgramSettings s = read("[RecentFiles]\nRFILES0=/a.vlt\nRFILES1=/b.vlt\n"
                                   "RFILES2=/a.vlt\nRFILES4=/c.vlt\n");
    EXPECT_EQ(s.RecentFiles, (std::vector<std::string>{"/a.vlt", "/b.vlt", "/c.vlt"}));
}

TEST_F(SettingsFileTest, FontSlots) {
    // Names are read only with a slot count, below it, without their quotes; empty quoted
    // names of the first slots become the language's font.
    ProgramSettings s = read("[SystemDefine]\nRESITED_FONT_NUM=3\nRESITED_FONT_NAME_00=\"\"\n"
                             "RESITED_FONT_NAME_01=\"Times\"\nRESITED_FONT_NAME_05=Late\n"
                             "CURRENT_FONT_NAME=Nowhere\n");
    // Slot 0 is quoted and empty and becomes Arial, slot 1 loses its quotes, slot 2 has no key and
    // stays empty. Slot 5 is beyond the count of 3 and is ignored.
    EXPECT_EQ(s.FontNames, (std::vector<std::string>{"Arial", "Times", ""}));
    // "Nowhere" is not among the names read, so the language's font is used as the current one.
    EXPECT_EQ(s.CurrentFontName, "Arial");
    s = read("[SystemDefine]\nRESITED_FONT_NUM=3\nRESITED_FONT_NAME_00=\"\"\n", true);
    EXPECT_EQ(s.FontNames[0], "ＭＳ Ｐゴシック");
    // Without the count no name is read; an absurd count is bounded.
    s = read("[SystemDefine]\nRESITED_FONT_NAME_00=Mine\n");
    EXPECT_EQ(s.FontNames.size(), 16u);
    EXPECT_EQ(s.FontNames[0], "(stroke_font)");
    // The count comes from a file anyone can edit, so it is limited to 16 before the list gets its
    // size; the name in slot 0 is still read.
    s = read("[SystemDefine]\nRESITED_FONT_NUM=2000000000\nRESITED_FONT_NAME_00=Mine\n");
    EXPECT_EQ(s.FontNames.size(), 16u);
    EXPECT_EQ(s.FontNames[0], "Mine");
}

TEST_F(SettingsFileTest, SpecialMarkPoints) {
    // The six entries are numbered 0 to 5, and a bad one is skipped without ending the list. Only
    // entry 1 survives.
    const ProgramSettings s = read("[Study]\nSPECIAL_MARKPOINTS_NUM=6\n"
                                   "SPECIAL_MARKPOINTS_NAME_1=M1,255,10.5,-3\n"
                                   "SPECIAL_MARKPOINTS_NAME_2=M2,,1,2\n"
                                   "SPECIAL_MARKPOINTS_NAME_3=G,255,1,2\n"
                                   "SPECIAL_MARKPOINTS_NAME_4=M3,red,1,x\n"
                                   "SPECIAL_MARKPOINTS_NAME_5=M1,7,0,0\n");
    // Entry 0 is missing, entry 2 has three pieces, G is built in, M3 has no position and the
    // second M1 exists already.
    ASSERT_EQ(s.SpecialMarkPoints.size(), 1u);
    EXPECT_EQ(s.SpecialMarkPoints[0].Name, "M1");
    // Colour and position show that the first M1 was kept, as the later one has 7 and (0, 0).
    EXPECT_EQ(s.SpecialMarkPoints[0].Color, 255);
    EXPECT_DOUBLE_EQ(s.SpecialMarkPoints[0].X, 10.5);
    EXPECT_DOUBLE_EQ(s.SpecialMarkPoints[0].Y, -3.0);
}

TEST_F(SettingsFileTest, RectiformKeepsNoPreviousMode) {
    // The last flag selects rectiform, for which the stored mode is ignored although the key is in
    // the file.
    EXPECT_TRUE(read("[SystemDefine]\nPREVIOUS_APPLICATION=Simplan\n", false, true)
                    .PreviousApplication.empty());
    EXPECT_EQ(SettingsFilePath("/d", true), "/d/rectiform.ini");
    EXPECT_EQ(SettingsFilePath("/d", false), "/d/qxpath.ini");
}

TEST_F(SettingsFileTest, RoundTripKeepsEveryOtherKey) {
    // Keys the settings do not use, a user's comment and a high recent file number: writing must
    // change the file in place and not build a new one.
    const std::string others = "; the user's note\n[Directories]\nGERBER=/home/u/gerber\n"
                               "[Study]\nMERGE_DUPLICATE_POLYGONS=1\nDLL_DEBUG_FILEPATH=0\n"
                               "[SystemDefine]\nRECTIFORM_DEBUGLAYER_DIAGNOSIS=1\n"
                               "[RecentFiles]\nRFILES5=/old.vlt\n";
    write_file(path(), others);
    ProgramSettings s;
    // Read before the changes, as the program does at its start, so unchanged fields carry the
    // file's values or the defaults.
    ReadProgramSettings(path(), false, false, s);
    s.Top = 33;
    s.Maximized = true;
    s.DecimalPlaces = 4;
    s.GridMajorX = 1.25;
    s.SystemColorIndices[1] = 7;
    s.DefaultLayerColors[9] = 3;
    // The gap in the middle tests that a later name keeps its slot: "C" must come back at index 2,
    // not 1.
    s.FontNames = {"A", "", "C"};
    s.CurrentFontName = "C";
    s.PreviousApplication = "Converter";
    s.RecentFiles = {"/new.vlt"};
    s.SpecialMarkPoints = {{"Mark", 255, 1.5, -2.0}};
    s.BackupCheckCount = 70;
    s.CursorType = -3;
    WriteProgramSettings(path(), s, false);

    // Read into a second object, so that each value compared below has really passed through the
    // file.
    ProgramSettings back;
    ReadProgramSettings(path(), false, false, back);
    EXPECT_EQ(back.Top, 33);
    EXPECT_TRUE(back.Maximized);
    EXPECT_EQ(back.DecimalPlaces, 4);
    EXPECT_DOUBLE_EQ(back.GridMajorX, 1.25);
    EXPECT_EQ(back.SystemColorIndices[1], 7);
    EXPECT_EQ(back.DefaultLayerColors[9], 3);
    // Sixteen slots now, the three names back; the empty slot reads back as the font of
    // the first slots.
    ASSERT_EQ(back.FontNames.size(), 16u);
    EXPECT_EQ(back.FontNames[0], "A");
    EXPECT_EQ(back.FontNames[1], "Arial");
    EXPECT_EQ(back.FontNames[2], "C");
    EXPECT_EQ(back.CurrentFontName, "C");
    EXPECT_EQ(back.PreviousApplication, "Converter");
    // Guards the access to the first mark in the next line.
    ASSERT_EQ(back.SpecialMarkPoints.size(), 1u);
    EXPECT_EQ(back.SpecialMarkPoints[0].Name, "Mark");
    EXPECT_EQ(back.BackupCheckCount, 70);
    EXPECT_EQ(back.CursorType, -3);
    // The keys of the recent list beyond its length stay as they were.
    EXPECT_EQ(back.RecentFiles, (std::vector<std::string>{"/new.vlt", "/old.vlt"}));

    // The raw keys are looked at from here on, since ReadProgramSettings says nothing about keys
    // it does not use.
    const TMemIniFile ini(path());
    EXPECT_EQ(ini.ReadString("Directories", "GERBER", ""), "/home/u/gerber");
    EXPECT_EQ(ini.ReadString("Study", "MERGE_DUPLICATE_POLYGONS", ""), "1");
    EXPECT_EQ(ini.ReadString("SystemDefine", "RECTIFORM_DEBUGLAYER_DIAGNOSIS", ""), "1");
    EXPECT_EQ(ini.ReadString("SystemDefine", "RESITED_FONT_NUM", ""), "16");
    // An empty slot is stored as two quote characters. Reading turns that into the language's
    // font, which is why index 1 came back as Arial.
    EXPECT_EQ(ini.ReadString("SystemDefine", "RESITED_FONT_NAME_01", ""), "\"\"");
    // A comment is not a key, so it has to be searched for in the file's text.
    EXPECT_NE(file_contents(path()).find("; the user's note"), std::string::npos);
}

TEST_F(SettingsFileTest, TheHeightMapReliefIsKeptBetweenRuns) {
    EXPECT_FALSE(ProgramSettings().HeightMapRelief) << "off in a fresh installation";
    EXPECT_FALSE(read("").HeightMapRelief);
    // The order matters: the second pass finds the 1 of the first in the same file and must
    // overwrite it with 0.
    for (const bool shown : {true, false}) {
        ProgramSettings s;
        s.HeightMapRelief = shown;
        WriteProgramSettings(path(), s, false);
        EXPECT_EQ(TMemIniFile(path()).ReadString("SystemDefine", "HEIGHT_MAP_RELIEF", ""),
                  shown ? "1" : "0");
        ProgramSettings back;
        ReadProgramSettings(path(), false, false, back);
        EXPECT_EQ(back.HeightMapRelief, shown);
    }
}

TEST_F(SettingsFileTest, NothingWrittenWithoutMarksOrRecentFilesKeepsTheOldKeys) {
    write_file(path(), "[Study]\nSPECIAL_MARKPOINTS_NUM=1\nSPECIAL_MARKPOINTS_NAME_0=Old,1,2,3\n"
                       "[RecentFiles]\nRFILES0=/kept.vlt\n");
    // These settings are never read from the file, so their lists of marks and recent files are
    // empty. An empty list must leave the stored entries alone and not erase them.
    ProgramSettings s;
    WriteProgramSettings(path(), s, true);
    const TMemIniFile ini(path());
    EXPECT_EQ(ini.ReadString("Study", "SPECIAL_MARKPOINTS_NAME_0", ""), "Old,1,2,3");
    EXPECT_EQ(ini.ReadString("RecentFiles", "RFILES0", ""), "/kept.vlt");
    // Written with the rectiform flag, so no previous mode may appear in the file.
    EXPECT_FALSE(ini.ValueExists("SystemDefine", "PREVIOUS_APPLICATION"));
}

TEST_F(SettingsFileTest, AReadOnlyFolderIsLeftAlone) {
    // Root may write into any folder whatever its mode, so the refusal expected below could not
    // happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    const std::string folder = dir_.file("locked");
    ::mkdir(folder.c_str(), 0500);
    // Mode 0500 lets the owner list and enter the folder but not create a file in it.
    EXPECT_FALSE(SettingsFolderWritable(folder));
    EXPECT_TRUE(SettingsFolderWritable(dir_.path()));
    // The check of the writable folder must not leave a test file with contents behind.
    EXPECT_FALSE(testing_support::file_contents(dir_.file("test_ini.ini")).size() > 0);
    ::chmod(folder.c_str(), 0700);
}

} // namespace
